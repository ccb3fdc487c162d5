/*
 * Exercises the settings file and a few text and path helpers, using real files in a throwaway
 * folder. The settings tests write a DisplaySetup or a hand-made text, read it into a fresh
 * DisplaySetup and PlotStartState, and compare the fields or the bytes on disk. Errors show up as
 * message boxes collected by a RecordingHost, which each of these tests creates before the calls
 * it watches. The helper tests are tables of inputs and wanted results.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Setup.h"
#include "app/Shared.h"
#include "support/RecordingHost.h"

using namespace trev;
namespace fs = std::filesystem;

namespace {

// Each instance owns a directory of its own and deletes it with its contents when it goes out of
// scope, so no test sees another's files.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char tmpl[] = "/tmp/trev_setup_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~TempFolder() { fs::remove_all(dir_); }
  // An empty name gives the folder path with a trailing slash, which some tests pass on purpose.
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const std::string& name) const {
    std::ifstream f(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  fs::path dir_;
};

// The three fractional values are exact in binary, so they survive the trip through text and can
// be compared with plain equality.
DisplaySetup SampleSetup() {
  DisplaySetup s;
  s.PlotTypeCode = 23;
  for (int i = 0; i < 20; ++i) s.PlotFormSel[i] = static_cast<int16_t>(i % 6);
  s.FaceSel = 3;
  s.BackSel = 13;
  s.ReportDetail = 2;
  s.PhaseMode = 1;
  s.FontSizeIndex = 2;
  s.LogRng = 62.5;
  s.TWindow = 0.25f;
  s.AmplWindow = 92.5f;
  return s;
}

// Compares field by field so that a failure names the field. A new setting must be added here and
// in SampleSetup, or its loss goes unnoticed.
void ExpectSameSetup(const DisplaySetup& a, const DisplaySetup& b) {
  EXPECT_EQ(a.PlotTypeCode, b.PlotTypeCode);
  EXPECT_EQ(a.PlotFormSel, b.PlotFormSel);
  EXPECT_EQ(a.FaceSel, b.FaceSel);
  EXPECT_EQ(a.BackSel, b.BackSel);
  EXPECT_EQ(a.ReportDetail, b.ReportDetail);
  EXPECT_EQ(a.PhaseMode, b.PhaseMode);
  EXPECT_EQ(a.FontSizeIndex, b.FontSizeIndex);
  EXPECT_EQ(a.LogRng, b.LogRng);
  EXPECT_EQ(a.TWindow, b.TWindow);
  EXPECT_EQ(a.AmplWindow, b.AmplWindow);
}

// The 20 plot forms are split over rows of 7, 7, 4 and 2. With i % 6 the rows start at entries 0,
// 7, 14 and 18, hence with 0, 1, 2 and 0.
const char* const kSampleText =
    "23\r\n0,1,2,3,4,5,0\r\n1,2,3,4,5,0,1\r\n2,3,4,5\r\n0,1\r\n3,13\r\n2,1,2\r\n62.5\r\n0.25\r\n92.5\r\n";

}  // namespace

TEST(SetupFile, WritesTenLinesAndReadsThemBack) {
  TempFolder dir;
  test::RecordingHost boxes;
  const DisplaySetup written = SampleSetup();
  writePzSetup(PzSetupPath(dir / ""), written);
  EXPECT_EQ(dir.Read("PZSETUP"), kSampleText);
  DisplaySetup read;
  PlotStartState plot;
  ReadPzSetup(dir / "PZSETUP", read, plot);
  EXPECT_TRUE(boxes.boxes.empty());
  ExpectSameSetup(written, read);
  // A complete read also prepares the plot state: the last plot type is taken from the first item
  // of the file.
  EXPECT_EQ(plot.LastPlotType, 23);
  EXPECT_EQ(plot.CursorBlankLine, std::string(102, ' '));
  EXPECT_EQ(plot.LastListIndex, -1);
}

// The round trip must match byte for byte, so a change of number format or line layout in the
// writer fails here.
TEST(SetupFile, ShippedFileReadsAndWritesBackUnchanged) {
  TempFolder dir;
  test::RecordingHost boxes;
  const std::string shipped = std::string(TREV_SOURCE_DIR) + "/program/PZSETUP";
  DisplaySetup s;
  PlotStartState plot;
  ReadPzSetup(shipped, s, plot);
  writePzSetup(dir / "PZSETUP", s);
  std::ifstream f(shipped, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  EXPECT_EQ(dir.Read("PZSETUP"), text.str());
  EXPECT_TRUE(boxes.boxes.empty());
}

// Commas and line ends separate items alike, so only the order of the 29 items counts, not their
// division into lines.
TEST(SetupFile, OneLineFileReadsLikeTheTenLineFile) {
  TempFolder dir;
  dir.Write("PZSETUP", "23,0,1,2,3,4,5,0,1,2,3,4,5,0,1,2,3,4,5,0,1,3,13,2,1,2,62.5,.25,92.5\n");
  test::RecordingHost boxes;
  DisplaySetup s;
  PlotStartState plot;
  ReadPzSetup(dir / "PZSETUP", s, plot);
  EXPECT_TRUE(boxes.boxes.empty());
  ExpectSameSetup(SampleSetup(), s);
}

TEST(SetupFile, MissingOrShortFileKeepsWhatWasRead) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* prompt;  // the file's path and ": " and the reason follow on the next line
    const char* reason;
    int16_t plotType;
  } cases[] = {
      {"missing", nullptr, "Error: 53. File not found", std::strerror(ENOENT), 0},
      {"short", "23\r\n0,1,2\r\n", "Error: 62. Input past end of file", "", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    if (c.text) dir.Write("PZSETUP", c.text);
    test::RecordingHost boxes;
    DisplaySetup s;
    PlotStartState plot;
    ReadPzSetup(dir / "PZSETUP", s, plot);
    // Asserted, not expected, because the lines below index the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "ERROR in ReadPzSetup of FILES");
    const std::string path = dir / "PZSETUP";
    // Without a system reason the second line is the path alone, with no colon.
    EXPECT_EQ(boxes.boxes[0].prompt, std::string(c.prompt) + "\r\n" +
                                         (*c.reason ? path + ": " + c.reason : path));
    EXPECT_EQ(s.PlotTypeCode, c.plotType);
    // The short file holds 23 and then 0, 1, 2, so entry 2 has been read while entry 3 keeps its
    // initial zero.
    EXPECT_EQ(s.PlotFormSel[2], c.text ? 2 : 0);
    EXPECT_EQ(s.PlotFormSel[3], 0);
    EXPECT_EQ(s.LogRng, 0.0);
    EXPECT_EQ(plot.LastListIndex, 0);  // not set
    EXPECT_TRUE(plot.CursorBlankLine.empty());
  }
}

// An ordinary file stands where the path needs a folder. That fails with ENOTDIR for every user,
// whereas permission bits would not stop root.
TEST(SetupFile, UnwritableSetupFileIsReported) {
  TempFolder dir;
  dir.Write("plain", "x");
  test::RecordingHost boxes;
  writePzSetup(dir / "plain/PZSETUP", SampleSetup());
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"ERROR in writePzSetup of FILES"});
  EXPECT_EQ(boxes.boxes[0].prompt, "Error: 75. Path/File access error\r\n" + (dir / "plain/PZSETUP") +
                                       ": " + std::strerror(ENOTDIR));
}

TEST(ConvertToDouble, DialogTexts) {
  // The whole text must be a finite decimal number, apart from blanks around it; otherwise the
  // result is 0. So "12abc" gives 0 and not 12, and "1e999" gives 0 because it overflows.
  const std::pair<const char*, double> cases[] = {
      {"", 0},       {"abc", 0},     {" 2.5 ", 2.5}, {"1e3", 1000}, {"-4", -4},   {".25", 0.25},
      {"1E-05", 1e-5}, {"12abc", 0}, {"0x10", 0},    {"inf", 0},    {"nan", 0},   {"1e999", 0},
      {"   ", 0},    {"+7", 7},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ConvertToDouble(text), want) << '"' << text << '"';
}

TEST(ExtractFileName, PathsOfBothSystems) {
  // The last separator of either kind decides, and a path that ends in one has an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\DATA\\design1.dat", "design1.dat"},
      {"design1.dat", "design1.dat"},
      {"C:\\DATA\\", ""},
      {"/work/program/DATA/x.dat", "x.dat"},
      {"/work/DATA\\mixed.dat", "mixed.dat"},
      {"", ""},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(ExtractFileName(path), want) << path;
}

TEST(FileExists, OrdinaryFilesOnly) {
  TempFolder dir;
  dir.Write("design1.dat", "x");
  dir.Write("a[1].dat", "x");
  fs::create_directory(dir / "folder.dat");
  // Only * and ? act as wildcards. Brackets are literal: "a[1]*" finds "a[1].dat", where a shell
  // pattern would look for names starting with "a1". A folder does not count, even when a pattern
  // matches it.
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {dir / "design1.dat", true},
      {dir / "missing.dat", false},
      {dir / "folder.dat", false},
      {dir / "", false},
      {dir / "*.dat", true},
      {dir / "design?.dat", true},
      {dir / "*.xct", false},
      {dir / "folder*", false},
      {dir / "a[1].dat", true},
      {dir / "a[1]*", true},
      {dir / "a1.dat", false},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(FileExists(path), want) << path;
}

TEST(GetDelimitedWord, FieldsOfALine) {
  // Fields count from 1, and only the first character of the delimiters splits, so ";," cuts
  // "a;b,c" into "a" and "b,c". That character may take several bytes, as in the last case. A
  // number past the last field returns the first one ("a" for field 3 of "a,b"), and a line that
  // starts with the delimiter comes back whole as field 1.
  struct Case {
    const char* line;
    int32_t n;
    const char* delimiters;
    const char* want;
  } cases[] = {
      {"1.5,2.25", 1, ",", "1.5"}, {"1.5,2.25", 2, ",", "2.25"}, {"7", 1, ",", "7"},
      {"7", 2, ",", "7"},          {"a,b", 3, ",", "a"},         {",5", 1, ",", ",5"},
      {"a,", 2, ",", ""},          {"a;b,c", 2, ";,", "b,c"},    {"a,b,c", 2, ",", "b"},
      {"a,b,c", 3, ",", "c"},      {"", 1, ",", ""},             {"aXbxc", 2, "x", "c"},
      {"a\xC2\xB5" "b", 2, "\xC2\xB5", "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetDelimitedWord(c.line, c.n, c.delimiters), c.want) << c.line << " #" << c.n;
}
