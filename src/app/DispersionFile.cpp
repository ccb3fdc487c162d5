#include "app/DispersionFile.h"

#include <algorithm>

#include "base/FileName.h"

namespace trev {

bool ParseDispersionText(std::string_view text, DispersionFileData& out, DataFileError& err) {
  DispersionFileData data;
  const auto take = [&data](std::string_view line) { data.factors.push_back(ConvertDataNumber(line)); };
  if (!ParseDataLines(text, data.comment, kFreqSamples, take, err)) return false;
  out = std::move(data);
  return true;
}

bool ReadDispersionFile(const std::string& path, DispersionFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataText(path, text, err) && ParseDispersionText(text, out, err);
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
