#pragma once
// A folder in which no file can be made, for the tests of failed saves, with
// the reason the system gives for it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace trev::test {

struct UnwritableFolder {
  std::string path;
  std::string reason;  // what the system says to a file made there
};

// A folder "read-only" in parent without write permission. The superuser
// writes into any such folder, so it gets /sys instead, where no one can make
// a file. The reason is the one a file made there is refused with.
inline UnwritableFolder MakeUnwritableFolder(const std::string& parent) {
  UnwritableFolder f;
  if (::geteuid() == 0) {
    f.path = "/sys";
  } else {
    f.path = parent + "/read-only";
    ::mkdir(f.path.c_str(), 0555);
  }
  const std::string probe = f.path + "/probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {  // not unwritable after all: the tests that use it fail
    ::close(fd);
    ::unlink(probe.c_str());
  } else {
    f.reason = std::strerror(errno);
  }
  return f;
}

}  // namespace trev::test
