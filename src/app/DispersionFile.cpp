#include "app/DispersionFile.h"

#include <algorithm>

#include "base/FileName.h"
#include "base/ItemList.h"

namespace trev {

bool ParseDispersionText(std::string_view text, DispersionFileData& out, DataFileError& err) {
  const std::vector<std::string_view> lines = SplitDataLines(text);
  if (lines.empty()) {
    err = {ErrInputPastEnd, VbErrorDescription(ErrInputPastEnd), 1};
    return false;
  }
  DispersionFileData data;
  data.comment = std::string(lines[0]);
  const size_t n = std::min<size_t>(lines.size() - 1, kFreqSamples);
  data.factors.reserve(n);
  for (size_t j = 0; j < n; ++j) {
    try {
      data.factors.push_back(ConvertDataNumber(lines[j + 1]));
    } catch (const VbError& e) {
      err = {e.Number(), e.Description(), static_cast<int>(j + 2)};
      return false;
    }
  }
  out = std::move(data);
  return true;
}

bool ReadDispersionFile(const std::string& path, DispersionFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataFile(path, text, err) && ParseDispersionText(text, out, err);
}

void StoreDispersion(DispersionTable& table, int slot, const std::string& path,
                     const DispersionFileData& data) {
  if (slot < 0 || slot >= kDispSlots) Raise(ErrSubscript);
  table.DispFileComment[slot] = data.comment;
  table.DispFileName[slot] = ExtractFileName(path);
  const size_t n = std::min<size_t>(data.factors.size(), kFreqSamples);
  std::copy_n(data.factors.begin(), n, table.DispFactor[slot].begin());
}

}  // namespace trev
