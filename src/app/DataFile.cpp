#include "app/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "base/ItemList.h"

namespace trev {

std::vector<std::string_view> SplitDataLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    lines.push_back(text.substr(start, end - start));
    if (end < n && text[end] == '\r') {
      ++end;
      if (end < n && text[end] == '\n') ++end;
    } else if (end < n) {
      ++end;  // a line feed alone
    }
    start = end;
  }
  return lines;
}

namespace {

// The strict conversion with the given decimal point and digit grouping;
// loc: the C locale for strtod_l, or null for the process's locale.
double ConvertNumber(std::string_view text, const std::string& point, const std::string& group,
                     locale_t loc) {
  std::string s(text);
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) Raise(ErrTypeMismatch);
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  if (!group.empty() && group != point) {
    for (size_t p; (p = s.find(group)) != std::string::npos;) s.erase(p, group.size());
  }
  // Decimal numbers only: no hexadecimal, "inf" or "nan".
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
                    s.compare(i, point.size(), point) == 0;
    if (!ok) Raise(ErrTypeMismatch);
  }
  errno = 0;
  char* end = nullptr;
  const double v = loc != nullptr ? strtod_l(s.c_str(), &end, loc) : std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') Raise(ErrTypeMismatch);
  if (!std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1.0)) Raise(ErrOverflow);
  return v;  // an underflow gives the nearest small number or 0
}

}  // namespace

double ConvertDataNumber(std::string_view text) {
  const lconv* lc = std::localeconv();
  const std::string point = lc->decimal_point ? lc->decimal_point : ".";
  const std::string group = lc->thousands_sep ? lc->thousands_sep : "";
  return ConvertNumber(text, point, group, nullptr);
}

double ConvertPointNumber(std::string_view text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  if (c == nullptr) Raise(ErrInvalidCall);
  return ConvertNumber(text, ".", "", c);
}

bool LoadDataFile(const std::string& path, std::string& text, DataFileError& err) {
  try {
    text = LoadTextFile(path);
    return true;
  } catch (const VbError& e) {
    err = {e.Number(), e.Description(), 0};
    return false;
  }
}

bool ParseDataLines(std::string_view text, std::string& comment, size_t maxSamples,
                    const std::function<void(std::string_view line)>& take, DataFileError& err) {
  const std::vector<std::string_view> lines = SplitDataLines(text);
  if (lines.empty()) {
    err = {ErrInputPastEnd, VbErrorDescription(ErrInputPastEnd), 1};
    return false;
  }
  comment = std::string(lines[0]);
  const size_t n = std::min(lines.size() - 1, maxSamples);
  for (size_t j = 0; j < n; ++j) {
    try {
      take(lines[j + 1]);
    } catch (const VbError& e) {
      err = {e.Number(), e.Description(), static_cast<int>(j + 2)};
      return false;
    }
  }
  return true;
}

std::string DataFileErrorText(const DataFileError& e, const std::string& path) {
  std::string text = "The following error occured: \r\nError # " + std::to_string(e.number) +
                     "\r\n" + e.description;
  if (!path.empty()) {
    text += "\r\n" + path;
    if (e.line > 0) text += ", line " + std::to_string(e.line);
  }
  return text;
}

}  // namespace trev
