#pragma once
// Velocity dispersion files: a comment line, then one velocity factor per
// line for frequency samples 0, 1, 2, ... (at most 16001 factors; later lines
// are ignored). The reader takes the whole file before anything is stored,
// so a file that cannot be read, or a factor line that is not a number,
// leaves the dispersion table as it was.

#include <initializer_list>
#include <string>
#include <vector>

#include "app/DataFile.h"
#include "model/Design.h"
#include "model/EditState.h"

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

// What a dialog's "Select File" does with the file chosen: reads it and stores
// it into each of the slots. A file that cannot be read whole shows one
// message box (critical icon, the given title, the text of DataFileErrorText)
// and changes nothing. True when the file was stored.
bool LoadDispersionFile(DispersionTable& table, std::initializer_list<int> slots,
                        const std::string& path, const std::string& title);

// A slot without dispersion: every factor 1.0, no file name, no comment.
void ClearDispersion(DispersionTable& table, int slot);

// The backup a layer or plate dialog takes of the slots it edits in place,
// and the restore of its Cancel (the names first, then the factors).
void BackupDispersion(const DispersionTable& table, DispersionBackup& backup,
                      std::initializer_list<int> slots);
void RestoreDispersion(DispersionTable& table, const DispersionBackup& backup,
                       std::initializer_list<int> slots);

}  // namespace trev
