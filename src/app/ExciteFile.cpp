/*
 * Reads an excitation waveform and puts it into the editor's working copy. OpenExciteFile and
 * OpenExciteText differ only in where the text comes from; both parse into a local record and hand
 * it to Opened, which either stores it or shows the error. StoreExciteFile sets path, comment,
 * samples and end index together, so they describe the same file.
 */
#include "app/ExciteFile.h"

#include <algorithm>
#include <limits>

#include "base/MsgBox.h"

namespace trev {

bool ParseExciteText(std::string_view text, ExciteFileData& out, DataFileError& err) {
  ExciteFileData data;
  // A line holds any number of samples; once the record is full, the lines
  // left are not read.
  const auto take = [&data](std::string_view line) {
    size_t pos = 0;
    while (pos < line.size() && static_cast<int32_t>(data.samples.size()) < kMaxExciteFileSamples) {
      // With no separator left, find_first_of gives npos and min turns it into the line's end. For
      // "1, 2" the items end at 1, 2 and 4: "1" is stored, the empty item between comma and blank
      // is skipped, "2" is stored, and pos = 5 ends the loop.
      const size_t end = std::min(line.find_first_of(", ", pos), line.size());
      if (end > pos) data.samples.push_back(ConvertPointNumber(line.substr(pos, end - pos)));
      pos = end + 1;
    }
  };
  // The limit here is on samples, not lines, so the line count is left open and take itself stops
  // adding.
  if (!ParseDataLines(text, data.comment, std::numeric_limits<size_t>::max(), take, err))
    return false;
  out = std::move(data);
  return true;
}

bool ReadExciteFile(const std::string& path, ExciteFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataFile(path, text, err) && ParseExciteText(text, out, err);
}

int32_t ExciteRecordEnd(const ExciteFileData& data) {
  const auto k = static_cast<int32_t>(std::min<size_t>(data.samples.size(), kMaxExciteFileSamples));
  // Five samples give 4; none or one gives 1.
  return std::max(k - 1, int32_t{1});
}

void StoreExciteFile(ExciteEditState& t, const std::string& path, const ExciteFileData& data) {
  t.TempExciteFile = path;
  t.TempExciteComment = data.comment;
  const size_t n = std::min<size_t>(data.samples.size(), kMaxExciteFileSamples);
  std::copy_n(data.samples.begin(), n, t.TempFileWfm.begin());
  // Zeroing the tail keeps samples of a longer, earlier file from showing up behind a shorter one.
  std::fill(t.TempFileWfm.begin() + static_cast<std::ptrdiff_t>(n), t.TempFileWfm.end(), 0.0);
  t.TempFilePoints = ExciteRecordEnd(data);
}

namespace {

bool Opened(ExciteEditState& t, const std::string& path, bool read, const ExciteFileData& data,
            const DataFileError& err) {
  if (read) StoreExciteFile(t, path, data);
  else Messages().MsgBox(DataFileErrorText(err, path), vbCritical, "Open Excitation File");
  return read;
}

}  // namespace

bool OpenExciteFile(ExciteEditState& t, const std::string& path) {
  ExciteFileData data;
  DataFileError err;
  const bool read = ReadExciteFile(path, data, err);
  return Opened(t, path, read, data, err);
}

bool OpenExciteText(ExciteEditState& t, const std::string& path, std::string_view text) {
  ExciteFileData data;
  DataFileError err;
  const bool read = ParseExciteText(text, data, err);
  return Opened(t, path, read, data, err);
}

}  // namespace trev
