#pragma once
// What the readers of the data files (acoustic load, velocity dispersion and
// excitation files) share: the file read whole, split into lines, and the
// strict number conversion of their number lines.
//
// A line ends at a carriage return, which may be followed by a line feed, or
// at a line feed alone (files written on this system). A last line without a
// line end counts; an empty file has no line at all.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/VbError.h"

namespace trev {

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitDataLines(std::string_view text);

// The number a data line holds, read as a dialog's text is (the locale's
// decimal separator; blanks around it allowed), except that a text which is
// not a number is an error: ErrTypeMismatch, and ErrOverflow for a number
// beyond the range of a double. Never gives a value that is not finite.
double ConvertDataNumber(std::string_view text);
// The same with a point as the decimal separator and no digit grouping,
// whatever the locale: the numbers of files that separate them by commas.
double ConvertPointNumber(std::string_view text);

// A data-file reader's error: the VB error, and where it was found (the line
// number from 1; 0 for the file as a whole).
struct DataFileError {
  int number = 0;
  std::string description;
  int line = 0;
};

// The whole content of the data file at path; false with the error (no file
// or a folder: ErrFileNotFound; unreadable: ErrPathFileAccess) in err.
bool LoadDataFile(const std::string& path, std::string& text, DataFileError& err);

// Walks a data file's text: the first line is its comment; the sample lines
// after it, at most maxSamples of them (later lines are not looked at), go
// one by one to take, which raises a VbError for a line it cannot read.
// Blank lines (empty, or blanks and tabs only) at the end of the file end the
// data, as editors and spreadsheets write them; a blank line between sample
// lines still goes to take. False for an empty text (ErrInputPastEnd) and at
// the first line take rejects, with that line's number in err.
bool ParseDataLines(std::string_view text, std::string& comment, size_t maxSamples,
                    const std::function<void(std::string_view line)>& take, DataFileError& err);

// "The following error occured: " CR LF "Error # <n>" CR LF "<description>",
// followed, when known, by a line with the file's path and the line number,
// so that the user knows which file and line to mend.
std::string DataFileErrorText(const DataFileError& e, const std::string& path);

}  // namespace trev
