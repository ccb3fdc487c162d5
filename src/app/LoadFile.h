#pragma once
// Acoustic load files (".lac"): a comment line, then per frequency sample
// 0, 1, 2, ... one line "re,im" of the factors that multiply the typed load
// impedance (at most 16001 samples; later lines are ignored). A sample line
// without a comma gives the same number for both parts; text after a second
// comma is ignored.
//
// The reader takes the whole file before anything is stored, so a file that
// cannot be read, or a sample line that is not two numbers, leaves the loads
// as they were.

#include <string>
#include <string_view>
#include <vector>

#include "app/DataFile.h"
#include "model/Design.h"

namespace trev {

struct LoadFileData {
  std::string comment;     // the first line, whole
  std::vector<double> re;  // samples 0..re.size() - 1, at most 16001
  std::vector<double> im;  // as many as re
};

// Reads the file at path. False on failure, with the error in err: no file or
// an unreadable one (ErrFileNotFound, ErrPathFileAccess), an empty file
// (ErrInputPastEnd), a part that is not a number (ErrTypeMismatch,
// ErrOverflow, with its line number).
bool ReadLoadFile(const std::string& path, LoadFileData& out, DataFileError& err);
// The same from the file's content.
bool ParseLoadText(std::string_view text, LoadFileData& out, DataFileError& err);

// Stores a file read into the front (back false) or rear side: its comment,
// its path as the side's load file, and the factors of the samples it has;
// every later sample takes 1 + 0j (not an earlier file's factor), and the
// side's file count is the file's.
void StoreLoad(AcousticLoads& loads, bool back, const std::string& path, const LoadFileData& data);

// What a side's factors cover when the number of samples its file gave
// differs from the design's NFreq + 1: the file, both counts and what the
// samples beyond the shorter one hold. Empty when the counts agree.
std::string LoadSampleCountText(const AcousticLoads& loads, bool back, int32_t nFreq);

// One message box (exclamation icon, kLoadSamplesTitle) with the count text
// of each side asked for whose counts differ; nothing when none differ.
inline constexpr const char* kLoadSamplesTitle = "Acoustic Load File";
void SayLoadSampleCounts(const AcousticLoads& loads, int32_t nFreq, bool front, bool back);

// The title of the message a side's failed read shows.
const char* LoadFileErrorTitle(bool back);

// The read of a side's load file by the loads dialog: the file is read and
// stored; a failure shows its message (critical icon, LoadFileErrorTitle,
// DataFileErrorText) and changes nothing. True when the file was stored.
bool ReadSideLoadFile(AcousticLoads& loads, bool back, const std::string& path);
// The same with the file's content already in memory.
bool ReadSideLoadText(AcousticLoads& loads, bool back, const std::string& path,
                      std::string_view text);

}  // namespace trev
