/*
 * Reads acoustic load files into factors per frequency sample and stores them in the front or rear
 * side of the loads. ReadSideLoadFile and ReadSideLoadText parse into a local LoadFileData, and
 * StoreOrReport then either stores it or shows the error, so the loads change only after a
 * complete read. LoadSampleCountText and SayLoadSampleCounts compare the stored sample count with
 * the design's frequency grid and tell the user of a difference.
 */
#include "app/LoadFile.h"

#include <algorithm>

#include "app/Shared.h"
#include "base/MsgBox.h"
#include "model/Calcs.h"

namespace trev {

bool ParseLoadText(std::string_view text, LoadFileData& out, DataFileError& err) {
  LoadFileData data;
  std::string line;
  const auto take = [&](std::string_view sample) {
    line.assign(sample);
    // Both parts are converted before either is stored, so re and im stay the same length even
    // when the second part raises an error.
    const double re = ConvertDataNumber(GetDelimitedWord(line, 1, ","));
    const double im = ConvertDataNumber(GetDelimitedWord(line, 2, ","));
    data.re.push_back(re);
    data.im.push_back(im);
  };
  if (!ParseDataLines(text, data.comment, kFreqSamples, take, err)) return false;
  // Reached only after a complete parse; on failure out keeps what it held.
  out = std::move(data);
  return true;
}

bool ReadLoadFile(const std::string& path, LoadFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataFile(path, text, err) && ParseLoadText(text, out, err);
}

void StoreLoad(AcousticLoads& loads, bool back, const std::string& path, const LoadFileData& data) {
  // One count serves both copies, so vectors of unequal length are refused before anything in
  // loads changes.
  if (data.re.size() != data.im.size()) Raise(ErrSubscript);
  const size_t n = std::min<size_t>(data.re.size(), kFreqSamples);
  FreqArray& re = back ? loads.ZBackFileRe : loads.ZFrontFileRe;
  FreqArray& im = back ? loads.ZBackFileIm : loads.ZFrontFileIm;
  (back ? loads.BackLoadComment : loads.FrontLoadComment) = data.comment;
  (back ? loads.BackLoadFile : loads.FrontLoadFile) = path;
  std::copy_n(data.re.begin(), n, re.begin());
  std::copy_n(data.im.begin(), n, im.begin());
  // Gives the samples from n on the factor 1 + 0j and records n as the side's count: a file of 100
  // samples sets 0 to 99 and resets the rest.
  KeepLoadFactors(loads, back, static_cast<int32_t>(n));
}

namespace {

// "samples 0 to n - 1", or "no samples".
std::string SampleRange(int32_t n) {
  if (n <= 0) return "no samples";
  if (n == 1) return "1 sample (0)";
  return std::to_string(n) + " samples (0 to " + std::to_string(n - 1) + ")";
}

}  // namespace

std::string LoadSampleCountText(const AcousticLoads& loads, bool back, int32_t nFreq) {
  const int32_t held = back ? loads.BackFileSamples : loads.FrontFileSamples;
  // nFreq is the last index, so 1000 means 1001 samples. A file of 801 then leaves 801 to 1000
  // without a factor of its own; one of 1200 has 1001 to 1199 unused.
  const int32_t grid = nFreq + 1;
  if (held == grid) return {};
  const std::string& file = back ? loads.BackLoadFile : loads.FrontLoadFile;
  std::string text = std::string(back ? "The rear" : "The front") + " load file \"" + file +
                     "\" gives factors for " + SampleRange(held) + "; the design has " +
                     std::to_string(grid) + " frequency samples (0 to " + std::to_string(nFreq) +
                     ").\r\n";
  if (held < grid)
    text += "Samples " + std::to_string(held) + " to " + std::to_string(nFreq) +
            " take the factor 1 + 0j: the typed impedance alone.";
  else
    text += "The file's samples " + std::to_string(grid) + " to " + std::to_string(held - 1) +
            " are not used by this frequency grid.";
  return text;
}

void SayLoadSampleCounts(const AcousticLoads& loads, int32_t nFreq, bool front, bool back) {
  std::string text;
  // false is the front and true the rear, so the front's text comes first; a blank line parts the
  // two when both differ.
  for (const bool side : {false, true}) {
    if (!(side ? back : front)) continue;
    const std::string one = LoadSampleCountText(loads, side, nFreq);
    if (one.empty()) continue;
    if (!text.empty()) text += "\r\n\r\n";
    text += one;
  }
  if (!text.empty()) MsgBox(text, vbExclamation, kLoadSamplesTitle);
}

const char* LoadFileErrorTitle(bool back) {
  return back ? "open Rear Acoustic Load file" : "open Front Acoustic Load file";
}

namespace {

bool StoreOrReport(AcousticLoads& loads, bool back, const std::string& path, bool read,
                   const LoadFileData& data, const DataFileError& err) {
  if (!read) {
    MsgBox(DataFileErrorText(err, path), vbCritical, LoadFileErrorTitle(back));
    return false;
  }
  StoreLoad(loads, back, path, data);
  return true;
}

}  // namespace

bool ReadSideLoadFile(AcousticLoads& loads, bool back, const std::string& path) {
  LoadFileData data;
  DataFileError err;
  const bool read = ReadLoadFile(path, data, err);
  return StoreOrReport(loads, back, path, read, data, err);
}

bool ReadSideLoadText(AcousticLoads& loads, bool back, const std::string& path,
                      std::string_view text) {
  LoadFileData data;
  DataFileError err;
  const bool read = ParseLoadText(text, data, err);
  return StoreOrReport(loads, back, path, read, data, err);
}

}  // namespace trev
