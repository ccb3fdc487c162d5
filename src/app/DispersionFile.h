#pragma once
// Velocity dispersion files: a comment line, then one velocity factor per
// line for frequency samples 0, 1, 2, ... (at most 16001 factors; later lines
// are ignored). The reader takes the whole file before anything is stored,
// so a file that cannot be read, or a factor line that is not a number,
// leaves the dispersion table as it was.

#include <string>
#include <vector>

#include "app/DataFile.h"
#include "model/Design.h"

namespace trev {

struct DispersionFileData {
  std::string comment;          // the first line, whole
  std::vector<double> factors;  // samples 0..factors.size() - 1, at most 16001
};

// Reads the file at path. False on failure, with the error in err: no file
// or an unreadable one (ErrFileNotFound, ErrPathFileAccess), an empty file
// (ErrInputPastEnd), a factor line that is not a number (ErrTypeMismatch,
// ErrOverflow, with its line number).
bool ReadDispersionFile(const std::string& path, DispersionFileData& out, DataFileError& err);
// The same from the file's content.
bool ParseDispersionText(std::string_view text, DispersionFileData& out, DataFileError& err);

// Stores a file read into one slot: its comment, the file part of its path,
// and the factors of the samples it has; the other samples keep theirs.
void StoreDispersion(DispersionTable& table, int slot, const std::string& path,
                     const DispersionFileData& data);

}  // namespace trev
