#include "app/Dsn.h"

#include <odbcinst.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/Shared.h"
#include "base/MsgBox.h"
#include "base/VbError.h"

namespace trev {

namespace {

constexpr char kOdbcIni[] = "odbc.ini";

// Points the installer's profile calls at the user's data sources (the file
// named by ODBCINI, else ~/.odbc.ini) for the lifetime of the object, then
// restores the mode that was set before.
class UserDsnMode {
 public:
  UserDsnMode() {
    if (!SQLGetConfigMode(&previous_)) previous_ = ODBC_BOTH_DSN;
    SQLSetConfigMode(ODBC_USER_DSN);
  }
  ~UserDsnMode() { SQLSetConfigMode(previous_); }
  UserDsnMode(const UserDsnMode&) = delete;
  UserDsnMode& operator=(const UserDsnMode&) = delete;

 private:
  UWORD previous_ = ODBC_BOTH_DSN;
};

// The "DBQ" entry of the user data source DSN, empty when there is none.
std::string RegisteredPath(const std::string& DSN) {
  char buf[1024] = {};
  SQLGetPrivateProfileString(DSN.c_str(), "DBQ", "", buf, sizeof buf, kOdbcIni);
  buf[sizeof buf - 1] = '\0';
  return std::string(buf);
}

void Register(const std::string& DSN, const std::string& Driver, const std::string& DBPath) {
  // The SQLite driver has no setup routine, so SQLConfigDataSource cannot
  // add its data sources: the section is written directly. "Database" is the
  // key the SQLite driver reads, "DBQ" the one the registration looks for.
  SQLWriteDSNToIni(DSN.c_str(), Driver.c_str());
  SQLWritePrivateProfileString(DSN.c_str(), "DBQ", DBPath.c_str(), kOdbcIni);
  SQLWritePrivateProfileString(DSN.c_str(), "Database", DBPath.c_str(), kOdbcIni);
}

void Unregister(const std::string& DSN) {
  // Writing a null entry removes the whole section. Unlike SQLRemoveDSNFromIni
  // this also drops the installer's cached reads of the section, so a look-up
  // right after the removal no longer finds it.
  SQLWritePrivateProfileString(DSN.c_str(), nullptr, nullptr, kOdbcIni);
}

}  // namespace

std::string UserDataSourceFile() {
  if (const char* ini = std::getenv("ODBCINI"); ini != nullptr && *ini != '\0') return ini;
  const passwd* user = ::getpwuid(::getuid());
  const std::string home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/home";
  return home + "/.odbc.ini";
}

bool DataSourceFileUsable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

void MakeDSN(const std::string& DSN, const std::string& Driver, const std::string& DBPath,
             int32_t Action) {
  Trap("MakeDSN", "FILES", [&] {
    // The installer opens the data-source file by name and reads it to its
    // end: a FIFO there would block the start-up for ever and a device
    // never ends. Such a file counts as a failed registration, which is not
    // reported.
    if (!DataSourceFileUsable(UserDataSourceFile())) return;
    const UserDsnMode mode;
    const std::string registered = RegisteredPath(DSN);
    const bool act = (Action == DsnAdd && registered.empty()) ||
                     (Action == DsnRemove && !registered.empty());
    if (!act) return;
    if (!FileExists(DBPath)) {
      MsgBox("Database file doesn't exist!\r\n" + DBPath, vbOKOnly + vbCritical, kApplicationTitle);
      return;
    }
    if (Action == DsnAdd) {
      Register(DSN, Driver, DBPath);
    } else {
      Unregister(DSN);
    }
  });
}

void RegisterDataSources(const std::string& programDir) {
  MakeDSN("acoustic", "SQLite3", programDir + "/Database/Acoustic.db", DsnAdd);
  MakeDSN("pzmatls", "SQLite3", programDir + "/Database/pzmatls.db", DsnAdd);
}

}  // namespace trev
