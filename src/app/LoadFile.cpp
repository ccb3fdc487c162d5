/*
 * Reads the complex load factors of one side, front or rear, and stores them in the acoustic
 * loads. ReadSideLoadFile and ReadSideLoadText obtain a LoadFileData from a path or from memory,
 * then share StoreOrReport, which stores it or shows the message. The back flag passes through
 * unchanged and picks both the arrays written and the message title.
 */
#include "app/LoadFile.h"

#include <algorithm>

#include "app/Shared.h"
#include "base/MsgBox.h"

namespace trev {

bool ParseLoadText(std::string_view text, LoadFileData& out, DataFileError& err) {
  LoadFileData data;
  std::string line;
  const auto take = [&](std::string_view sample) {
    line.assign(sample);
    // Both parts are converted before either is stored, so re and im grow in step. For "1.5,0.2"
    // word 1 gives re = 1.5 and word 2 gives im = 0.2.
    const double re = ConvertDataNumber(GetDelimitedWord(line, 1, ","));
    const double im = ConvertDataNumber(GetDelimitedWord(line, 2, ","));
    data.re.push_back(re);
    data.im.push_back(im);
  };
  if (!ParseDataLines(text, data.comment, kFreqSamples, take, err)) return false;
  out = std::move(data);
  return true;
}

bool ReadLoadFile(const std::string& path, LoadFileData& out, DataFileError& err) {
  std::string text;
  return LoadDataFile(path, text, err) && ParseLoadText(text, out, err);
}

void StoreLoad(AcousticLoads& loads, bool back, const std::string& path, const LoadFileData& data) {
  // The count n is taken from re but also drives the copy of im, so unequal lengths raise here,
  // before the side is touched.
  if (data.re.size() != data.im.size()) Raise(ErrSubscript);
  const size_t n = std::min<size_t>(data.re.size(), kFreqSamples);
  FreqArray& re = back ? loads.ZBackFileRe : loads.ZFrontFileRe;
  FreqArray& im = back ? loads.ZBackFileIm : loads.ZFrontFileIm;
  (back ? loads.BackLoadComment : loads.FrontLoadComment) = data.comment;
  (back ? loads.BackLoadFile : loads.FrontLoadFile) = path;
  // Only samples 0..n - 1 are overwritten; a file of 10 lines leaves sample 10 onwards with the
  // factors the side had before.
  std::copy_n(data.re.begin(), n, re.begin());
  std::copy_n(data.im.begin(), n, im.begin());
}

const char* LoadFileErrorTitle(bool back) {
  return back ? "open Rear Acoustic Load file" : "open Front Acoustic Load file";
}

namespace {

// The data is looked at only when read is true, and err only when it is false.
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
