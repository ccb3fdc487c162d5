#include "app/Shared.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glob.h>
#include <locale.h>
#include <sys/stat.h>

#include "base/VbError.h"

namespace trev {

DecimalRead ReadDecimal(std::string_view text, bool pointDecimal, double& value) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  std::string point = ".", group;
  if (pointDecimal) {
    if (cLocale == nullptr) Raise(ErrInvalidCall);
  } else {
    const lconv* lc = std::localeconv();
    if (lc->decimal_point) point = lc->decimal_point;
    if (lc->thousands_sep) group = lc->thousands_sep;
  }
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return DecimalRead::NotNumber;
  std::string s(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  // Digit grouping of the locale is accepted and dropped.
  if (!group.empty() && group != point) {
    for (size_t p; (p = s.find(group)) != std::string::npos;) s.erase(p, group.size());
  }
  // Only decimal numbers: the C conversion would also take hexadecimal,
  // "inf" and "nan", which neither a text field nor a data file means.
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
                    s.compare(i, point.size(), point) == 0;
    if (!ok) return DecimalRead::NotNumber;
  }
  errno = 0;
  char* end = nullptr;
  value = pointDecimal ? strtod_l(s.c_str(), &end, cLocale) : std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') return DecimalRead::NotNumber;
  if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0))
    return DecimalRead::Overflow;
  return errno == ERANGE ? DecimalRead::Underflow : DecimalRead::Number;
}

double ConvertToDouble(const std::string& text) {
  double v = 0.0;
  return ReadDecimal(text, false, v) == DecimalRead::Number ? v : 0.0;
}

namespace {

bool IsRegularFile(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  if (path.find_first_of("*?") == std::string::npos) return IsRegularFile(path.c_str());
  // Only * and ? are wildcards: brackets and backslashes are taken literally.
  std::string pattern;
  for (char c : path) {
    if (c == '[' || c == '\\') pattern += '\\';
    pattern += c;
  }
  glob_t g{};
  bool found = false;
  if (::glob(pattern.c_str(), 0, nullptr, &g) == 0) {
    for (size_t i = 0; i < g.gl_pathc && !found; ++i) found = IsRegularFile(g.gl_pathv[i]);
  }
  ::globfree(&g);
  return found;
}

namespace {

// The first character of s (one UTF-8 sequence), as the delimiter to match.
std::string FirstCharacter(const std::string& s) {
  if (s.empty()) return s;
  size_t len = 1;
  while (len < s.size() && (static_cast<unsigned char>(s[len]) & 0xC0) == 0x80) ++len;
  return s.substr(0, len);
}

// 1-based position of d in line at or after start, 0 when there is none.
size_t InStr(size_t start, const std::string& line, const std::string& d) {
  if (line.empty() || start > line.size()) return 0;
  if (d.empty()) return start;
  const auto p = line.find(d, start - 1);
  return p == std::string::npos ? 0 : p + 1;
}

}  // namespace

std::string GetDelimitedWord(const std::string& line, int32_t n, const std::string& delimiters) {
  const std::string d = FirstCharacter(delimiters);
  size_t start = 1;
  // start = position of the next d + 1 character (the delimiter's bytes), or 1.
  for (int32_t i = 1; i < n; ++i) {
    const size_t p = InStr(start, line, d);
    start = p == 0 ? 1 : p + std::max<size_t>(d.size(), 1);
  }
  long long stop = static_cast<long long>(InStr(start, line, d)) - 1;
  if (stop < 1) stop = static_cast<long long>(line.size());
  const long long count = stop - static_cast<long long>(start) + 1;
  if (count <= 0 || start > line.size()) return std::string();
  return line.substr(start - 1, static_cast<size_t>(count));
}

bool SaveFileAtomically(const std::string& path, const std::string& text, std::string* reason) {
  QSaveFile file(QString::fromStdString(path));
  // The reason is Qt's where it knows one; a short write is no error to Qt,
  // and the system's error of the write that stopped it is the reason.
  const auto failed = [&] {
    const int error = errno;
    if (reason != nullptr)
      *reason = file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                     : std::string(std::strerror(error));
    return false;
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return failed();
  const qint64 size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size) {
    failed();
    file.cancelWriting();
    file.commit();  // removes the temporary file
    return false;
  }
  return file.commit() || failed();
}

std::string FileReasonLine(const std::string& path, const std::string& reason) {
  return reason.empty() ? path : path + ": " + reason;
}

}  // namespace trev
