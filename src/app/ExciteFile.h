#pragma once
// Excitation files (".xct", folder "EXCITE"): a comment line, then the
// waveform's samples, sample 0 first, at the time sample interval in force
// when the excitation is used. The samples are decimal numbers with a point
// as the decimal separator, each ended by a comma, a blank or a line end, in
// any mix (one per line, or several on a line); empty items between
// separators are skipped. At most 16001 numbers are read (samples
// 0..16000); anything after them is ignored.
//
// The reader takes the whole file before anything is stored, so a file that
// cannot be read, or an item that is not a number, leaves the excitation as
// it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataFile.h"
#include "model/Model.h"

namespace trev {

inline constexpr int32_t kMaxExciteFileSamples = 16001;

struct ExciteFileData {
  std::string comment;          // the first line, whole
  std::vector<double> samples;  // at most 16001
};

// Reads the file at path. False on failure, with the error in err: no file
// or an unreadable one (ErrFileNotFound, ErrPathFileAccess), an empty file
// (ErrInputPastEnd), an item that is not a number (ErrTypeMismatch, and
// ErrOverflow beyond the range of a double, with its line number).
bool ReadExciteFile(const std::string& path, ExciteFileData& out, DataFileError& err);
// The same from the file's content.
bool ParseExciteText(std::string_view text, ExciteFileData& out, DataFileError& err);

// The last index of the record a file gives: its record ends at the last
// number read, and spans at least samples 0..1 (zeros where the file has
// none), so a file of k numbers gives max(k - 1, 1).
int32_t ExciteRecordEnd(const ExciteFileData& data);

// Stores a file read as the working copy's file: its path, its comment and
// its record (TempFileWfm, zero beyond the record; TempFilePoints).
void StoreExciteFile(ExciteEditState& t, const std::string& path, const ExciteFileData& data);

// Reads the file at path as the working copy's file (StoreExciteFile). A
// file that cannot be read shows one message box titled "Open Excitation
// File", with a critical icon, naming the error, the file and the line
// (DataFileErrorText), and changes nothing. True when the file was read.
bool OpenExciteFile(ExciteEditState& t, const std::string& path);
// The same for a file's content already in memory.
bool OpenExciteText(ExciteEditState& t, const std::string& path, std::string_view text);

}  // namespace trev
