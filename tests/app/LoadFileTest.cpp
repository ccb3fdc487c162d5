// The acoustic load file reader: the sample lines and their fields, the 16001
// sample limit, partial files, bad lines and the store into one side.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LoadFile.h"
#include "fuzz/ReaderChecks.h"

namespace trev {
namespace {

// One number alone fills both parts, so "2" gives 2 + 2j, while "1.5 , 2e-3" shows that blanks
// around a field are dropped. The comparisons are exact.
TEST(LoadFileReader, SampleLinesAndTheirFields) {
  struct Case {
    const char* text;
    std::vector<double> re, im;
  };
  const Case cases[] = {
      {"c\r\n1,0\r\n0.5,-0.25\r\n", {1, 0.5}, {0, -0.25}},
      {"c\n2\n", {2}, {2}},                   // one number: both parts
      {"c\r1,2,junk\r", {1}, {2}},            // after a second comma: ignored
      {"c\r\n 1.5 , 2e-3 \r\n", {1.5}, {2e-3}},
      {"only a comment", {}, {}},
  };
  for (const Case& c : cases) {
    LoadFileData d;
    DataFileError err;
    ASSERT_TRUE(ParseLoadText(c.text, d, err)) << c.text;
    EXPECT_EQ(d.re, c.re) << c.text;
    EXPECT_EQ(d.im, c.im) << c.text;
  }
  LoadFileData d;
  DataFileError err;
  // Each sample's real part is its own index, so the last value kept shows where reading stopped:
  // 16001 samples run from 0 to 16000.
  std::string big = "c\r\n";
  for (int i = 0; i < 17000; ++i) big += std::to_string(i) + ",1\r\n";
  big += "not a number\r\n";  // beyond sample 16000: never read
  ASSERT_TRUE(ParseLoadText(big, d, err));
  ASSERT_EQ(d.re.size(), 16001u);
  EXPECT_EQ(d.re.back(), 16000.0);
}

// Each text is parsed twice: ReadSideLoadText shows the message and must leave the loads alone,
// then ParseLoadText yields the error number and line, which the first call's bool result doesn't
// give.
TEST(LoadFileReader, BadLinesAreReportedWithTheirLineAndStoreNothing) {
  struct Case {
    const char* text;
    int number, line;
  };
  const Case cases[] = {
      {"", ErrInputPastEnd, 1},
      {"c\r\n1,0\r\n\r\n2,0\r\n", ErrTypeMismatch, 3},  // a blank line between samples
      {"c\r\n1,0\r\n,1\r\n", ErrTypeMismatch, 3},
      {"c\r\n1,x\r\n", ErrTypeMismatch, 2},
      {"c\r\n1,nan\r\n", ErrTypeMismatch, 2},
      {"c\r\n1e999,0\r\n", ErrOverflow, 2},
      {"c\r\n0x10,0\r\n", ErrTypeMismatch, 2},
  };
  for (const Case& c : cases) {
    auto loads = std::make_unique<AcousticLoads>();
    // 0.5 occurs in none of the bad texts, so a partial store would show: the "1,0" ahead of a bad
    // third line would turn element 0 into 1.
    loads->ZFrontFileRe.fill(0.5);
    loads->FrontLoadFile = "earlier.lac";
    loads->FrontLoadComment = "earlier";
    const auto before = std::make_unique<AcousticLoads>(*loads);
    fuzz::QuietHost host;
    // The host is a local of this loop pass, so the previous one must be put back before the pass
    // ends, or the global pointer would dangle. The check in between is an EXPECT, which doesn't
    // return early and skip that.
    MessageHost* previous = SetMessageHost(&host);
    EXPECT_FALSE(ReadSideLoadText(*loads, false, "/x/bad.lac", c.text)) << c.text;
    SetMessageHost(previous);
    DataFileError err;
    LoadFileData d;
    EXPECT_FALSE(ParseLoadText(c.text, d, err));
    EXPECT_EQ(err.number, c.number) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_EQ(host.count, 1);
    EXPECT_EQ(host.lastTitle, "open Front Acoustic Load file");
    // The expected prompt is built from the second parse's error, which ties the message to the
    // same number and line.
    EXPECT_EQ(host.lastPrompt, DataFileErrorText(err, "/x/bad.lac"));
    EXPECT_EQ(loads->ZFrontFileRe, before->ZFrontFileRe) << c.text;
    EXPECT_EQ(loads->FrontLoadFile, "earlier.lac");
    EXPECT_EQ(loads->FrontLoadComment, "earlier");
  }
  LoadFileData d;
  DataFileError err;
  EXPECT_FALSE(ReadLoadFile("/no/such/file.lac", d, err));
  EXPECT_EQ(err.number, ErrFileNotFound);
}

// A file's samples on its side, and 1 + 0j beyond them, not an earlier
// file's factors.
TEST(LoadFileReader, StoreSetsTheSamplesReadAndOnePlusZeroJBeyond) {
  auto loads = std::make_unique<AcousticLoads>();
  EXPECT_EQ(loads->ZFrontFileRe[16000], 1.0);  // no file read yet
  for (FreqArray* a : {&loads->ZFrontFileRe, &loads->ZBackFileRe, &loads->ZBackFileIm}) a->fill(0.5);
  loads->FrontFileSamples = loads->BackFileSamples = kFreqSamples;
  const LoadFileData d{"rear", {1, 2, 3}, {-1, -2, -3}};
  StoreLoad(*loads, true, "/folder/rear.lac", d);
  EXPECT_EQ(loads->BackLoadFile, "/folder/rear.lac");
  EXPECT_EQ(loads->BackLoadComment, "rear");
  EXPECT_EQ(loads->BackFileSamples, 3);
  EXPECT_EQ(loads->ZBackFileRe[2], 3.0);
  EXPECT_EQ(loads->ZBackFileIm[2], -3.0);
  // Index 3 is the first beyond the three samples read, and 16000 is the last of the grid.
  for (int i : {3, 16000}) {
    EXPECT_EQ(loads->ZBackFileRe[i], 1.0) << i;
    EXPECT_EQ(loads->ZBackFileIm[i], 0.0) << i;
  }
  EXPECT_EQ(loads->ZFrontFileRe[16000], 0.5);  // the other side untouched
  EXPECT_EQ(loads->FrontFileSamples, kFreqSamples);
  EXPECT_EQ(loads->FrontLoadComment, "");
}

// The count text: the file, both counts and what the samples beyond the
// shorter one hold; nothing when the file covers the grid exactly.
TEST(LoadFileReader, SampleCountTextNamesTheFileTheCountsAndTheRest) {
  auto loads = std::make_unique<AcousticLoads>();
  loads->BackLoadFile = "/loads/gel.lac";
  struct Case {
    // held is a count but nFreq is the highest index, so the grid has nFreq + 1 samples: 1001 held
    // matches nFreq 1000 exactly, and with nFreq 200 the surplus starts at sample 201.
    int32_t held, nFreq;
    const char* text;
  };
  const Case cases[] = {
      {1001, 1000, ""},
      {1001, 16000,
       "The rear load file \"/loads/gel.lac\" gives factors for 1001 samples (0 to 1000); the "
       "design has 16001 frequency samples (0 to 16000).\r\nSamples 1001 to 16000 take the "
       "factor 1 + 0j: the typed impedance alone."},
      {16001, 200,
       "The rear load file \"/loads/gel.lac\" gives factors for 16001 samples (0 to 16000); the "
       "design has 201 frequency samples (0 to 200).\r\nThe file's samples 201 to 16000 are not "
       "used by this frequency grid."},
      {0, 2,
       "The rear load file \"/loads/gel.lac\" gives factors for no samples; the design has 3 "
       "frequency samples (0 to 2).\r\nSamples 0 to 2 take the factor 1 + 0j: the typed "
       "impedance alone."},
  };
  for (const Case& c : cases) {
    // Only the count changes between cases.
    loads->BackFileSamples = c.held;
    EXPECT_EQ(LoadSampleCountText(*loads, true, c.nFreq), c.text) << c.held << " " << c.nFreq;
  }
}

}  // namespace
}  // namespace trev
