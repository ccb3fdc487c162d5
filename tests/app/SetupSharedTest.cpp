/*
 * Checks how the display settings are written to and read from the setup file, and how small
 * helpers treat dialog numbers, paths, wildcards and delimited fields. The setup tests write into
 * a temporary folder of their own and create a recording host before the calls, so that message
 * boxes can be counted and their texts compared. Settings read back are compared field by field
 * with a fixed sample or with the first-run values. The sample exists as a structure, as file text
 * and as a list of strings, and these must be changed together.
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

// Owns a new, uniquely named folder and deletes it with its contents when it goes out of scope. A
// test that makes one inside a loop therefore starts each case without the files of the case
// before.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the unique name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/trev_setup_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~TempFolder() { fs::remove_all(dir_); }
  // An empty name gives the folder's own path with a trailing separator, which the tests use where
  // a folder is wanted.
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before the caller reads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream f(dir_ / name, std::ios::binary);
    std::ostringstream s;
    // For a missing or empty file nothing is inserted and the result is an empty string, so a
    // comparison with expected text fails instead of throwing.
    s << f.rdbuf();
    return s.str();
  }

 private:
  fs::path dir_;
};

// The fractions 62.5, 0.25 and 92.5 are exact in binary, so they survive the trip through text and
// can be compared with plain equality, also as float.
DisplaySetup SampleSetup() {
  DisplaySetup s;
  s.PlotTypeCode = 23;
  // Within each list: six impedance forms, "Linear"/"Log", nine waveform views.
  s.PlotFormSel = {5, 1, 0, 1, 0, 8, 7, 4, 0, 1, 0, 1, 6, 5, 0, 1, 3, 2, 3, 2};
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

// Uses EXPECT throughout, so one run shows every field that differs. A field added to the settings
// must be added here as well, or a loss of it goes unseen.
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

// The ten lines are the plot type, the twenty forms in rows of 7, 7, 4 and 2, then FaceSel with
// BackSel, then ReportDetail, PhaseMode and FontSizeIndex, and last LogRng, TWindow and AmplWindow
// on a line each. Every line, the last included, ends in CR LF.
const char* const kSampleText =
    "23\r\n5,1,0,1,0,8,7\r\n4,0,1,0,1,6,5\r\n0,1,3,2\r\n3,2\r\n3,13\r\n2,1,2\r\n62.5\r\n0.25\r\n92.5\r\n";

}  // namespace

TEST(SetupFile, WritesTenLinesAndReadsThemBack) {
  TempFolder dir;
  test::RecordingHost boxes;
  const DisplaySetup written = SampleSetup();
  // Writing goes through PzSetupPath and reading through a literal name, which also shows that the
  // path function puts PZSETUP directly in the given folder.
  writePzSetup(PzSetupPath(dir / ""), written);
  EXPECT_EQ(dir.Read("PZSETUP"), kSampleText);
  DisplaySetup read;
  PlotStartState plot;
  ReadPzSetup(dir / "PZSETUP", read, plot);
  EXPECT_TRUE(boxes.boxes.empty());
  ExpectSameSetup(written, read);
  // Reading also prepares the plot's start state: the type just read counts as the last one, the
  // cursor line is 102 blanks and no list entry is selected (-1).
  EXPECT_EQ(plot.LastPlotType, 23);
  EXPECT_EQ(plot.CursorBlankLine, std::string(102, ' '));
  EXPECT_EQ(plot.LastListIndex, -1);
}

TEST(SetupFile, ShippedFileReadsAndWritesBackUnchanged) {
  TempFolder dir;
  test::RecordingHost boxes;
  const std::string shipped = std::string(TREV_SOURCE_DIR) + "/program/PZSETUP";
  DisplaySetup s;
  PlotStartState plot;
  ReadPzSetup(shipped, s, plot);
  // The copy goes to the temporary folder, so the shipped file itself is never written. The
  // comparison is byte for byte, line ends and number formats included.
  writePzSetup(dir / "PZSETUP", s);
  std::ifstream f(shipped, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  EXPECT_EQ(dir.Read("PZSETUP"), text.str());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SetupFile, OneLineFileReadsLikeTheTenLineFile) {
  TempFolder dir;
  // The same 29 values on a single line, with a bare LF and .25 without its leading zero: the
  // reader must take values in order, wherever the lines break.
  dir.Write("PZSETUP", "23,5,1,0,1,0,8,7,4,0,1,0,1,6,5,0,1,3,2,3,2,3,13,2,1,2,62.5,.25,92.5\n");
  test::RecordingHost boxes;
  DisplaySetup s;
  PlotStartState plot;
  ReadPzSetup(dir / "PZSETUP", s, plot);
  EXPECT_TRUE(boxes.boxes.empty());
  ExpectSameSetup(SampleSetup(), s);
}

// The settings a first run starts with are those of the file delivered.
TEST(SetupFile, TheFirstRunSettingsAreThoseOfTheDeliveredFile) {
  test::RecordingHost boxes;
  DisplaySetup shipped;
  PlotStartState plot;
  ReadPzSetup(std::string(TREV_SOURCE_DIR) + "/program/PZSETUP", shipped, plot);
  EXPECT_TRUE(boxes.boxes.empty());
  // Ties the values built into the program to the delivered file; changing one without the other
  // fails here.
  ExpectSameSetup(shipped, FirstRunSetup());
}

// A file that cannot be read whole: one box naming the file and the reason,
// and what it does not give takes its first-run value, so that the program
// has a plot to show.
TEST(SetupFile, MissingOrShortFileTakesFirstRunValuesForTheRest) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* prompt;  // the file's path and ": " and the reason follow on the next line
    const char* reason;
    const char* note;
    int16_t plotType;
    std::array<int16_t, 3> forms;  // the first three display forms
  } cases[] = {
      {"missing", nullptr, "Error: 53. File not found", std::strerror(ENOENT),
       "The settings not read take their first-run values.", 11, {0, 1, 1}},
      {"short", "23\r\n5,0,0\r\n", "Error: 62. Input past end of file", "",
       "The settings not read take their first-run values.", 23, {5, 0, 0}},
      {"short, with a form beyond its list", "23\r\n5,0,2\r\n",
       "Error: 62. Input past end of file", "",
       "The settings not read, and those outside their ranges, take their first-run values.", 23,
       {5, 0, 1}},
      {"short, with a word for a number", "23\r\n5,0,x\r\n", "Error: 62. Input past end of file",
       "", "The settings not read, and those outside their ranges, take their first-run values.",
       23, {5, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    // A null text writes nothing, which is how the first case gets its missing file.
    if (c.text) dir.Write("PZSETUP", c.text);
    test::RecordingHost boxes;
    DisplaySetup s;
    PlotStartState plot;
    ReadPzSetup(dir / "PZSETUP", s, plot);
    // Must stop here on failure, since the next lines index the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "ERROR in ReadPzSetup of FILES");
    const std::string path = dir / "PZSETUP";
    // With an empty reason the middle line is the path alone, without the colon.
    EXPECT_EQ(boxes.boxes[0].prompt, std::string(c.prompt) + "\r\n" +
                                         (*c.reason ? path + ": " + c.reason : path) + "\r\n" +
                                         c.note);
    DisplaySetup expected = FirstRunSetup();
    expected.PlotTypeCode = c.plotType;
    // Only the first three forms are replaced; the other seventeen stay at first-run values. For
    // "5,0,2" the third form picks from the two entries Linear and Log, so 2 is out of range and
    // the first-run 1 is expected: 5, 0, 1.
    std::copy(c.forms.begin(), c.forms.end(), expected.PlotFormSel.begin());
    ExpectSameSetup(expected, s);
    EXPECT_EQ(plot.LastPlotType, c.plotType);
    EXPECT_EQ(plot.LastListIndex, -1);
    EXPECT_EQ(plot.CursorBlankLine, std::string(102, ' '));
  }
}

// Each value outside the range the program keeps it in, not finite, beyond
// its type or no number at all, takes its first-run value; the others, also
// those after it, stay as read, and one notice names the file and says when
// it is rewritten.
TEST(SetupFile, ValuesOutsideTheirRangesTakeTheirFirstRunValues) {
  // A setting of the sample file (in file order: 0 the plot type, 1..20 the
  // forms, 21 FaceSel, ..., 26 LogRng, 27 TWindow, 28 AmplWindow) changed.
  struct Case {
    int index;
    const char* text;
    // True if the value must be replaced and announced, false if it must be kept silently. Several
    // cases sit on either side of a limit: for LogRng 0.5 and 250 are replaced while 1 and 200 are
    // kept, and for AmplWindow 4 and 101 are replaced while 5 and 100 are kept.
    bool corrected;
  } cases[] = {
      {0, "99", true},       {0, "0", true},        {0, "53", false},     {1, "32767", true},
      {1, "6", true},        {2, "2", true},        {2, "-1", true},      {6, "9", true},
      {6, "8", false},       {19, "6", true},       {1, "40000", true},   {21, "0", true},
      {21, "11", true},      {21, "10", false},     {22, "11", true},     {22, "22", true},
      {22, "21", false},     {23, "0", true},       {23, "3", true},      {24, "3", true},
      {25, "32767", true},   {25, "2", false},      {26, "1.#QNAN", true}, {26, "1e308", true},
      {26, "0.5", true},     {26, "250", true},     {26, "1", false},     {26, "200", false},
      {27, "1.#QNAN", true}, {27, "1e308", true},   {27, "1.#INF", true}, {27, "0.2", true},
      {27, "100", true},     {27, "99.5", false},   {28, "-1.#INF", true}, {28, "4", true},
      {28, "101", true},     {28, "5", false},      {28, "100", false},
      // Values that are no numbers.
      {0, "NaN", true},      {1, "abc", true},      {21, "1e400", true},  {23, "\"2\"", true},
      {26, "NaN", true},     {26, "-1e400", true},  {27, "x", true},      {28, "1.5.2", true},
  };
  // The sample settings once more, as 29 strings in file order, so that a case can put any text in
  // place of one value.
  const std::vector<std::string> sample = {
      "23", "5", "1", "0", "1", "0", "8", "7", "4", "0", "1", "0", "1", "6", "5",
      "0",  "1", "3", "2", "3", "2", "3", "13", "2", "1", "2", "62.5", "0.25", "92.5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + ": " + c.text);
    std::vector<std::string> values = sample;
    values[static_cast<size_t>(c.index)] = c.text;
    std::string text;
    for (const auto& v : values) text += v + ",";
    // Turns the comma left after the last value into the line end; a trailing comma would add an
    // empty field.
    text.back() = '\n';
    TempFolder dir;
    dir.Write("PZSETUP", text);
    test::RecordingHost boxes;
    DisplaySetup s;
    PlotStartState plot;
    ReadPzSetup(dir / "PZSETUP", s, plot);

    // What the sample gives, with the changed value as read or as a first run has it.
    std::vector<std::string> want = sample;
    // A replaced value keeps the sample's text here, so that this second file reads without a
    // notice; its first-run value is put in further down.
    if (!c.corrected) want[static_cast<size_t>(c.index)] = c.text;
    std::string wantText;
    for (const auto& v : want) wantText += v + ",";
    wantText.back() = '\n';
    dir.Write("want", wantText);
    DisplaySetup expected;
    PlotStartState ignored;
    {
      // Takes the boxes of this helper read, so that those in `boxes` come from the read under
      // test alone. Its braces end it before the checks below.
      test::RecordingHost quiet;
      ReadPzSetup(dir / "want", expected, ignored);
      ASSERT_TRUE(quiet.boxes.empty());
    }
    if (c.corrected) {
      const DisplaySetup first = FirstRunSetup();
      switch (c.index) {
        case 0: expected.PlotTypeCode = first.PlotTypeCode; break;
        case 21: expected.FaceSel = first.FaceSel; break;
        case 22: expected.BackSel = first.BackSel; break;
        case 23: expected.ReportDetail = first.ReportDetail; break;
        case 24: expected.PhaseMode = first.PhaseMode; break;
        case 25: expected.FontSizeIndex = first.FontSizeIndex; break;
        case 26: expected.LogRng = first.LogRng; break;
        case 27: expected.TWindow = first.TWindow; break;
        case 28: expected.AmplWindow = first.AmplWindow; break;
        // File positions 1 to 20 are form slots 0 to 19. Position 6, for example, is slot 5, a
        // list of nine waveform views, which is why 8 is kept and 9 goes back to the first-run
        // form.
        default: {
          const auto slot = static_cast<size_t>(c.index - 1);
          expected.PlotFormSel[slot] = first.PlotFormSel[slot];
        }
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      // A correction comes under the application's title, not the ERROR title used when a file
      // cannot be read whole.
      EXPECT_EQ(boxes.boxes[0].title, kApplicationTitle);
      EXPECT_EQ(boxes.boxes[0].prompt,
                "Settings outside their ranges take their first-run values in this run; the "
                "setup file is rewritten with them when a plot is next shown:\r\n" +
                    (dir / "PZSETUP"));
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
    // Compares all the settings, so it also shows that the values after the changed one were still
    // read in their right places.
    ExpectSameSetup(expected, s);
  }
}

TEST(SetupFile, UnwritableSetupFileIsReported) {
  TempFolder dir;
  dir.Write("plain", "x");
  test::RecordingHost boxes;
  // An ordinary file stands where the path needs a folder, so the open fails with ENOTDIR. Unlike
  // a folder without write permission, this fails for the root user too.
  writePzSetup(dir / "plain/PZSETUP", SampleSetup());
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"ERROR in writePzSetup of FILES"});
  EXPECT_EQ(boxes.boxes[0].prompt, "Error: 75. Path/File access error\r\n" + (dir / "plain/PZSETUP") +
                                       ": " + std::strerror(ENOTDIR));
  // With a record of what was said, a failure is said once.
  boxes.Clear();
  // The caller keeps this flag between calls. The first failure shows a box and sets it, and the
  // next two find it set and stay silent: three calls, one box.
  bool shown = false;
  for (int i = 0; i < 3; ++i) writePzSetup(dir / "plain/PZSETUP", SampleSetup(), &shown);
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"ERROR in writePzSetup of FILES"});
  EXPECT_TRUE(shown);
}

// The whole text must be one finite decimal number, apart from blanks around it. "12abc" gives 0
// and not 12, and hexadecimal, inf, nan and the overflowing 1e999 give 0 as well, so callers
// cannot tell bad text from a typed zero.
TEST(ConvertToDouble, DialogTexts) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},       {"abc", 0},     {" 2.5 ", 2.5}, {"1e3", 1000}, {"-4", -4},   {".25", 0.25},
      {"1E-05", 1e-5}, {"12abc", 0}, {"0x10", 0},    {"inf", 0},    {"nan", 0},   {"1e999", 0},
      {"   ", 0},    {"+7", 7},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ConvertToDouble(text), want) << '"' << text << '"';
}

// Both slash and backslash separate, and the last of either kind counts, even in a mixed path. A
// path ending in a separator has an empty file name.
TEST(ExtractFileName, PathsOfBothSystems) {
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

// The star and question mark are wildcards, but square brackets are ordinary characters:
// "a[1].dat" finds the file of that name and "a1.dat" finds nothing. A folder never counts,
// whether named outright or matched by a pattern.
TEST(FileExists, OrdinaryFilesOnly) {
  TempFolder dir;
  dir.Write("design1.dat", "x");
  dir.Write("a[1].dat", "x");
  fs::create_directory(dir / "folder.dat");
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

// Fields count from 1. Asking for a field past the last gives the first one ("a,b" with 3 gives
// "a"), an empty last field gives an empty string, and an empty first field gives the whole line
// (",5"). Only the first character of the delimiters separates, with case respected: ";," splits
// "a;b,c" into "a" and "b,c".
TEST(GetDelimitedWord, FieldsOfALine) {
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
  // In the last case the delimiter is one UTF-8 character of two bytes, and both must be skipped
  // to get "b". Its literal is written in two pieces because the letter b would otherwise be taken
  // as another hexadecimal digit of the escape.
  for (const Case& c : cases)
    EXPECT_EQ(GetDelimitedWord(c.line, c.n, c.delimiters), c.want) << c.line << " #" << c.n;
}
