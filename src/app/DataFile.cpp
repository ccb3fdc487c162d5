/*
 * Loads a text data file whole, cuts it into lines and passes the sample lines to a caller's
 * function, with errors gathered in a DataFileError. A reader calls LoadDataFile, then
 * ParseDataLines with a function that may convert numbers through ConvertDataNumber or
 * ConvertPointNumber; a VbError raised there comes back as false with the line number.
 * DataFileErrorText turns that record into the message. The lines are views into the caller's
 * text, which must outlive them.
 */
#include "app/DataFile.h"

#include <algorithm>

#include "app/Shared.h"
#include "base/ItemList.h"

namespace trev {

std::vector<std::string_view> SplitDataLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = text.size();
  // A final line end adds no empty line, since start then equals n: "a\r\n\nb\n" gives "a", "" and
  // "b".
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

// The strict reading, a text that is not a number being an error.
double ConvertNumber(std::string_view text, bool pointDecimal) {
  double v = 0.0;
  switch (ReadDecimal(text, pointDecimal, v)) {
    case DecimalRead::NotNumber: Raise(ErrTypeMismatch);
    case DecimalRead::Overflow: Raise(ErrOverflow);
    default: return v;  // an underflow gives the nearest small number or 0
  }
}

}  // namespace

double ConvertDataNumber(std::string_view text) { return ConvertNumber(text, false); }

double ConvertPointNumber(std::string_view text) { return ConvertNumber(text, true); }

bool LoadDataFile(const std::string& path, std::string& text, DataFileError& err) {
  std::string reason;
  try {
    text = LoadTextFile(path, &reason, kLargestReadFile);
    return true;
  } catch (const VbError& e) {
    err = {e.Number(), e.Description(), 0, reason};
    return false;
  }
}

bool ParseDataLines(std::string_view text, std::string& comment, size_t maxSamples,
                    const std::function<void(std::string_view line)>& take, DataFileError& err) {
  const std::vector<std::string_view> lines = SplitDataLines(text);
  if (lines.empty()) {
    err = {ErrInputPastEnd, VbErrorDescription(ErrInputPastEnd), 1, {}};
    return false;
  }
  comment = std::string(lines[0]);
  // The sample lines end at the last one that is not blank.
  const auto blank = [](std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
  };
  size_t samples = lines.size() - 1;
  while (samples > 0 && blank(lines[samples])) --samples;
  const size_t n = std::min(samples, maxSamples);
  for (size_t j = 0; j < n; ++j) {
    try {
      take(lines[j + 1]);
    } catch (const VbError& e) {
      err = {e.Number(), e.Description(), static_cast<int>(j + 2), {}};
      return false;
    }
  }
  return true;
}

std::string DataFileErrorText(const DataFileError& e, const std::string& path) {
  std::string text = "The following error occured: \r\nError # " + std::to_string(e.number) +
                     "\r\n" + e.description;
  if (!path.empty()) {
    if (e.line > 0) text += "\r\n" + path + ", line " + std::to_string(e.line);
    else text += "\r\n" + FileReasonLine(path, e.reason);
  }
  return text;
}

}  // namespace trev
