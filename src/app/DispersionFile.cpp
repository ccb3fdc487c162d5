/*
 * Fills slots of a dispersion table from a file's factors, and clears, backs up and restores them.
 * LoadDispersionFile runs the whole path: it checks the slots, reads into a local record, and
 * stores that one record in each slot. Each function that changes or copies a slot raises an error
 * for a number outside 0..kDispSlots - 1.
 */
#include "app/DispersionFile.h"

#include <algorithm>

#include "base/FileName.h"
#include "base/ItemList.h"
#include "base/MsgBox.h"

namespace trev {

namespace {

// Raises "Subscript out of range" for a slot beyond the table.
void CheckSlot(int slot) { CheckIndex(slot, 0, kDispSlots - 1); }

}  // namespace

bool ParseDispersionText(std::string_view text, DispersionFileData& out, DataFileError& err) {
  DispersionFileData data;
  const auto take = [&data](std::string_view line) { data.factors.push_back(ConvertDataNumber(line)); };
  // Parsing fills a local record, so out keeps its old content when a line is rejected.
  if (!ParseDataLines(text, data.comment, kFreqSamples, take, err)) return false;
  out = std::move(data);
  return true;
}

bool ReadDispersionFile(const std::string& path, DispersionFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataFile(path, text, err) && ParseDispersionText(text, out, err);
}

void StoreDispersion(DispersionTable& table, int slot, const std::string& path,
                     const DispersionFileData& data) {
  CheckSlot(slot);
  table.DispFileComment[slot] = data.comment;
  table.DispFileName[slot] = ExtractFileName(path);
  const size_t n = std::min<size_t>(data.factors.size(), kFreqSamples);
  // A short file replaces only the front of the slot: three factors overwrite samples 0..2, and
  // the rest stay as they were.
  std::copy_n(data.factors.begin(), n, table.DispFactor[slot].begin());
}

bool LoadDispersionFile(DispersionTable& table, std::initializer_list<int> slots,
                        const std::string& path, const std::string& title) {
  // With all slots checked before the read, a bad number raises before a message box appears or an
  // earlier slot in the list is changed.
  for (int slot : slots) CheckSlot(slot);
  DispersionFileData data;
  DataFileError err;
  if (!ReadDispersionFile(path, data, err)) {
    MsgBox(DataFileErrorText(err, path), vbOKOnly + vbCritical, title);
    return false;
  }
  for (int slot : slots) StoreDispersion(table, slot, path, data);
  return true;
}

void ClearDispersion(DispersionTable& table, int slot) {
  CheckSlot(slot);
  table.DispFileName[slot].clear();
  table.DispFileComment[slot].clear();
  table.DispFactor[slot].fill(1.0);
}

void BackupDispersion(const DispersionTable& table, DispersionBackup& backup,
                      std::initializer_list<int> slots) {
  for (int slot : slots) {
    CheckSlot(slot);
    backup.DispFileNameBak[slot] = table.DispFileName[slot];
    backup.DispFileCommentBak[slot] = table.DispFileComment[slot];
    backup.DispFactorBak[slot] = table.DispFactor[slot];
  }
}

// The backup is indexed by the table's own slot numbers, so pass slots that BackupDispersion was
// given; another slot receives whatever the backup holds for it.
void RestoreDispersion(DispersionTable& table, const DispersionBackup& backup,
                       std::initializer_list<int> slots) {
  for (int slot : slots) {
    CheckSlot(slot);
    table.DispFileName[slot] = backup.DispFileNameBak[slot];
    table.DispFileComment[slot] = backup.DispFileCommentBak[slot];
  }
  for (int slot : slots) table.DispFactor[slot] = backup.DispFactorBak[slot];
}

}  // namespace trev
