#pragma once
// What the readers of the data files (acoustic load, velocity dispersion and
// excitation files) share: the file read whole, split into lines, and the
// strict number conversion of their number lines.
//
// A line ends at a carriage return, which may be followed by a line feed, or
// at a line feed alone (files written on this system). A last line without a
// line end counts; an empty file has no line at all.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/VbError.h"
#include "model/Design.h"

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
// number from 1; 0 for the file as a whole, with the system's reason or why
// the file was refused, when known).
struct DataFileError {
  int number = 0;
  std::string description;
  int line = 0;
  std::string reason;
};

// The largest file the program writes: the project file of the largest
// design, which has the largest grids (16001 frequency samples, 65536
// excitation samples), two piezoelectric layers and ten plates on each side,
// every number in its widest text and every text as wide as a text box takes
// it. A project, load, dispersion or excitation file larger than this holds
// nothing the program could use and is refused before it is read.
inline constexpr uint64_t kLargestTextItem = 32767;  // characters a text box takes
inline constexpr uint64_t kWidestNumberText = 22;   // "-1.23456789012345E-308"
// Numbers of each frequency sample: the factors of the two complex loads (4),
// the 22 dispersion slots and the six result pairs (12).
inline constexpr uint64_t kProjectNumbersPerFreqSample = 38;
// The numbers of the largest design that are neither per frequency sample nor
// excitation samples (counts, layer and plate properties, the network, ...)
// are 339; the texts, headings included, 216.
inline constexpr uint64_t kProjectOtherNumbers = 400;
inline constexpr uint64_t kProjectTexts = 216;
inline constexpr uint64_t kLargestReadFile =
    (kProjectNumbersPerFreqSample * kFreqSamples + kTimeSamples + kProjectOtherNumbers) *
        (kWidestNumberText + 2) +                // each followed by a comma or CR LF
    kProjectTexts * (kLargestTextItem + 2 + 2);  // in quotes, followed by a comma or CR LF

// The whole content of the data file at path, opened as LoadTextFile opens
// it and refused when it is larger than kLargestReadFile; false with the
// error (no file or a folder: ErrFileNotFound; unreadable, not a regular
// file or too large: ErrPathFileAccess, with the reason) in err.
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
// followed, when known, by a line with the file's path and the line number
// or the reason, so that the user knows which file and line to mend.
std::string DataFileErrorText(const DataFileError& e, const std::string& path);

}  // namespace trev
