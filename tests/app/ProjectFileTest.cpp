/*
 * Checks that a design written as a project file opens again with the same values, and that a
 * failed read or write leaves the open design or the old file as it was. The file tests share a
 * fixture that gives them a fresh temporary folder, a recording host and the display settings the
 * reader fills. The usual path is a seeded sample model, saved to text, perhaps damaged line by
 * line, then read into a model with quite different contents, so that a field the reader skips
 * shows up. Message boxes are captured by a local recorder and compared by text, title and style.
 * The last two tests run the list routines directly on in-memory text.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DataFile.h"
#include "app/DesignSamples.h"
#include "app/ProjectFile.h"
#include "base/NumText.h"
#include "support/RecordingHost.h"
#include "support/UnwritableFolder.h"

using namespace trev;
using namespace trev::test;
namespace fs = std::filesystem;

namespace {

// First line of the box for a read that fails. The tests expect CR LF and the file's path after
// it, followed by a line number and item when the contents are at fault, or by a bare reason when
// the file could not be read at all.
const char* const kOpenError = "Error encountered while trying to open file, please retry.";
const char* const kCloseError = "Error occurred trying to close file.";
// The second button of a Yes/No box is No, so pressing Enter at the revert and overwrite questions
// keeps what is there.
constexpr int kQuestion = vbYesNo + vbQuestion + vbDefaultButton2;
constexpr int kWarning = vbOKOnly + vbExclamation;

// Logs the reader's calls in order, so a test can check their sequence as well as their presence.
// The caption starts empty; the reader compares it with the path being opened, so a test gets the
// revert question by setting it to name that file.
struct TestHost : ProjectFileHost {
  std::string caption;
  std::vector<std::string> calls;
  std::string Caption() override { return caption; }
  void ClearPlotArrays() override { calls.push_back("ClearPlotArrays"); }
  void SetAutoScales() override { calls.push_back("SetAutoScales"); }
  void EnableItems(bool on) override { calls.push_back(on ? "EnableItems(True)" : "EnableItems(False)"); }
  void EnableConvolve(int16_t type) override { calls.push_back("EnableConvolve(" + std::to_string(type) + ")"); }
  void UpdateMenu() override { calls.push_back("UpdateMenu"); }
};

// Binary mode keeps CR LF as two characters, which the layout tests depend on. A file that cannot
// be opened gives an empty string rather than an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole contents, so the damaged-file loops can reuse one name without meeting the
// overwrite question. The stream closes on return, so the text is on file before the next read.
void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// Splits at CR LF and drops whatever follows the last one: "a\r\nb" gives just "a". Joining the
// result therefore restores the text only if it ended with a line end, a property the layout test
// uses.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The condition both searches and stores the position; moving on by 2 steps over the CR and the
  // LF.
  for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(text.substr(start, p - start));
  return lines;
}

// Puts CR LF after each line, the last included, so an unedited list from Lines gives back the
// writer's text. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Google Test builds a new fixture object for each test, so host_.calls starts empty. Tests that
// read several times clear it themselves.
class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's with the name it picks, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/trev_projectfile_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Writes m to a new file and returns its path.
  std::string Saved(Model& m, const std::string& name = "design.dat") {
    // A successful write also changes m: it sets FileVersion to 4 and clears DesignChanged. Saving
    // twice under one name would bring up the overwrite question, so callers that save more than
    // once in a test pass different names.
    const std::string p = PathOf(name);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is only
    // reported here and the test goes on.
    EXPECT_TRUE(WriteProjectFile(m, p));
    return p;
  }

  // The reader also takes the host, display setup and time scale; handing over the fixture's
  // members lets tests look at host_ after the read.
  bool Read(Model& m, const std::string& path) { return ReadProjectFile(m, path, host_, setup_, ts_); }

  fs::path dir_;
  TestHost host_;
  DisplaySetup setup_;
  TimeScale ts_;
};

// A model unlike every sample, to read into.
std::unique_ptr<Model> OtherModel() {
  // Large counts and a seed of 7, which no other test uses, make leftovers visible: after a read,
  // a value still equal to this model's was not replaced. DesignChanged is set so that a
  // successful read can be seen to clear it.
  SampleSpec s;
  s.layers = 2;
  s.faces = s.backs = 10;
  s.frontComplex = s.backComplex = s.dispersion = true;
  s.exciteType = 2;
  s.nExcite = 4095;
  s.nFreq = 200;
  auto m = SampleModel(s, 7);
  m->file.DesignChanged = true;
  return m;
}

// A small design with a face plate and a tone burst, whose file is damaged
// in the tests of failed reads.
std::unique_ptr<Model> SmallDesign() {
  // Kept small so that positions are easy to follow: nFreq 4 stores frequency samples 0 to 4, five
  // in all, and nExcite 7 stores waveform samples 0 to 7, eight in all.
  SampleSpec shape;
  shape.faces = 1;
  shape.exciteType = 1;
  shape.nExcite = 7;
  shape.nFreq = 4;
  return SampleModel(shape, 2);
}

// ---------------------------------------------------------------------------

TEST_F(ProjectFile, EveryStoredFieldSurvivesWriteAndRead) {
  // After the name come layers, face and back plates, front and back complex loads, dispersion,
  // excitation type, nExcite and nFreq; omitted ones keep their defaults. nExcite is the last
  // index, so 39999 means 40000 samples, a count that a signed 16-bit integer could not hold.
  const SampleSpec shapes[] = {
      {"one layer, no plates", 1, 0, 0},
      {"two layers, ten plates on each side", 2, 10, 10},
      {"ten face plates, complex loads with files", 1, 10, 0, true, true},
      {"front load file only, dispersion data", 2, 3, 2, true, false, true},
      {"tone burst", 1, 1, 1, false, true, false, 1, 1023},
      {"excitation file", 2, 2, 0, false, false, true, 2, 511},
      {"40000-sample excitation", 1, 0, 4, false, false, false, 1, 39999, 2000},
  };
  for (const SampleSpec& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Declared without being passed on: while it exists it captures the message boxes that the
    // code under test shows. It is made anew for each shape, so counts do not carry over.
    RecordingHost boxes;
    auto original = SampleModel(shape, 1);
    // Set beforehand so that the check after the save proves the write cleared it, and not that it
    // was false all along.
    original->file.DesignChanged = true;
    const std::string path = Saved(*original, std::string(shape.name) + ".dat");
    EXPECT_EQ(original->file.FileVersion, 4.0f);
    EXPECT_FALSE(original->file.DesignChanged);

    auto read = OtherModel();
    // host_ is shared by the whole loop; without this, the calls of earlier shapes would be
    // compared too.
    host_.calls.clear();
    ASSERT_TRUE(Read(*read, path));
    EXPECT_TRUE(boxes.boxes.empty());
    // Extent::Stored limits the comparison to what the file carries. Extent::Everything, used
    // after failed reads, also covers values outside the file.
    ExpectSameModel(*original, *read, Extent::Stored);
    EXPECT_EQ(read->file.VersionLine, "Trevalon for Windows Version 4.1.0");
    EXPECT_FALSE(read->file.DesignChanged);
    // The order is part of the check: plot arrays are cleared first and the menu is updated last.
    // EnableConvolve must receive the type just read, not the 2 that OtherModel had.
    const std::vector<std::string> calls = {"ClearPlotArrays", "SetAutoScales", "EnableItems(True)",
                                            "EnableConvolve(" + std::to_string(shape.exciteType) + ")",
                                            "UpdateMenu"};
    EXPECT_EQ(host_.calls, calls);
  }
}

// A design whose results hold numbers that are not finite (an impedance at a
// lossless resonance, say) is written with their texts and opened again.
TEST_F(ProjectFile, NumbersThatAreNotFiniteSurviveWriteAndRead) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  auto original = SampleModel({}, 1);
  // Both infinities go to index 3 because a sample's real and imaginary parts share a line; the
  // search below can then look for the pair with its comma.
  original->results.ZinElecRe[3] = kInf;
  original->results.ZinElecIm[3] = -kInf;
  original->results.EffTx[4] = std::nan("");
  original->design.Atten.AttenRate = std::numeric_limits<float>::infinity();
  const std::string path = Saved(*original);
  EXPECT_NE(ReadAll(path).find("1.#INF,-1.#INF"), std::string::npos);

  RecordingHost boxes;
  auto read = OtherModel();
  ASSERT_TRUE(Read(*read, path));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(read->results.ZinElecRe[3], kInf);
  EXPECT_EQ(read->results.ZinElecIm[3], -kInf);
  EXPECT_TRUE(std::isnan(read->results.EffTx[4]));
  EXPECT_EQ(read->design.Atten.AttenRate, std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so the whole-model comparison would fail on this element even after
  // a correct read. It was checked with isnan above and is now set to zero on both sides.
  read->results.EffTx[4] = original->results.EffTx[4] = 0.0;
  ExpectSameModel(*original, *read, Extent::Stored);
}

TEST_F(ProjectFile, ValuesTheFileDoesNotHoldKeepTheirContents) {
  // Two face plates, no back plates and excitation type 0 leave a lot out of the file: the further
  // plate slots, the excitation file's name and comment, and the waveform.
  SampleSpec shape;
  shape.faces = 2;
  shape.exciteType = 0;
  auto original = SampleModel(shape, 1);
  const std::string path = Saved(*original);

  auto read = OtherModel();
  // A copy taken before the read is the reference for what must stay. It is on the heap, like the
  // other models here.
  const auto before = std::make_unique<Model>(*read);
  ASSERT_TRUE(Read(*read, path));
  const Design& d = read->design;
  const Design& b = before->design;
  // The file fills face slots 1 and 2, so slots from 3 on must still hold the old plates. The back
  // side has none stored, and the same range is checked there.
  for (int i = 3; i <= kMaxPlates; ++i) {
    EXPECT_EQ(d.Face.Matl[i].Name, b.Face.Matl[i].Name);
    EXPECT_EQ(d.Face.Thick[i], b.Face.Thick[i]);
    EXPECT_EQ(d.Back.Matl[i].Name, b.Back.Matl[i].Name);
  }
  EXPECT_EQ(d.Excite.ExciteFile, b.Excite.ExciteFile);
  EXPECT_EQ(d.Excite.ExciteComment, b.Excite.ExciteComment);
  EXPECT_EQ(d.Excite.NExcite, b.Excite.NExcite);
  ExpectSameArray("ExciteWfm", b.Excite.ExciteWfm, d.Excite.ExciteWfm, kTimeSamples - 1);
  // Layer 2 of a one-layer design is the placeholder, not the old layer.
  EXPECT_EQ(d.Piezo.PZMatl[2].Name, "None");
}

// A complex side opens with the factors saved, sample for sample, as many
// as the file holds; the samples beyond the saved grid and a real side's
// factors are no file's: 1 + 0j, not the factors of the design open before.
TEST_F(ProjectFile, LoadFactorsNoFileHoldsAreOnePlusZeroJ) {
  SampleSpec shape;
  shape.frontComplex = true;
  // The 51 samples and the index limit 50 below are written out for this default; if the default
  // changes, the test stops here instead of failing in confusing ways further down.
  ASSERT_EQ(shape.nFreq, 50);
  auto original = SampleModel(shape, 1);
  const std::string path = Saved(*original);
  auto read = OtherModel();  // both sides complex over 0..200
  ASSERT_TRUE(Read(*read, path));
  const AcousticLoads& l = read->design.Loads;
  const AcousticLoads& o = original->design.Loads;
  EXPECT_TRUE(l.FrontComplexOn);
  EXPECT_FALSE(l.BackComplexOn);
  EXPECT_EQ(l.FrontFileSamples, 51);
  EXPECT_EQ(l.BackFileSamples, 0);
  // Runs over the whole array, not just the grid in the file, because OtherModel had factors up to
  // index 200. A fatal check stops at the first wrong index, which is printed, instead of flooding
  // the output.
  for (int i = 0; i <= kMaxFreqIndex; ++i) {
    const bool saved = i <= 50;
    ASSERT_EQ(l.ZFrontFileRe[i], saved ? o.ZFrontFileRe[i] : 1.0) << i;
    ASSERT_EQ(l.ZFrontFileIm[i], saved ? o.ZFrontFileIm[i] : 0.0) << i;
    ASSERT_EQ(l.ZBackFileRe[i], 1.0) << i;
    ASSERT_EQ(l.ZBackFileIm[i], 0.0) << i;
  }
}

// Unlike a read with excitation type 0, which leaves the old waveform alone, a read that brings a
// waveform must zero the rest of the array. Otherwise samples 100 to 4095 of the earlier design
// would trail behind the new one.
TEST_F(ProjectFile, WaveformBeyondTheStoredSamplesIsCleared) {
  SampleSpec shape;
  shape.exciteType = 2;
  // The last index, so samples 0 to 99 are stored and clearing starts at 100.
  shape.nExcite = 99;
  auto original = SampleModel(shape, 1);
  const std::string path = Saved(*original);
  auto read = OtherModel();  // 4096 samples
  ASSERT_TRUE(Read(*read, path));
  EXPECT_EQ(read->design.Excite.NExcite, 99);
  EXPECT_EQ(read->design.Excite.ExciteWfm[99], original->design.Excite.ExciteWfm[99]);
  for (int i = 100; i < kTimeSamples; ++i) ASSERT_EQ(read->design.Excite.ExciteWfm[i], 0.0) << i;
}

// Pins down the text itself, which a round trip cannot do: a writer and reader changed in the same
// way would still agree with each other. Indexes into lines are 0-based, and nFreq 2 keeps the
// frequency tables short.
TEST_F(ProjectFile, LayoutOfAOneLayerDesignWithoutPlates) {
  SampleSpec shape;
  shape.nFreq = 2;
  auto m = SampleModel(shape, 3);
  const std::string text = ReadAll(Saved(*m));
  // The first LF must be the second half of the first CR LF, which rules out a bare LF ahead of
  // it.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  const auto lines = Lines(text);
  EXPECT_EQ(Joined(lines), text);  // every line ends with CR LF
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines[0], "\"Trevalon for Windows Version 4.1.0\"");
  EXPECT_EQ(lines[2], "4");
  EXPECT_EQ(lines[6], "\"[ Number of piezoelectric layers and connectivity ]\"");
  EXPECT_EQ(lines[7], "1,0,\"None\"");
  EXPECT_EQ(lines[9], "\"[ Piezoelectric layer 1 ]\"");
  EXPECT_EQ(lines[14], "\"[ Piezoelectric layer thickness and polarity ]\"");
  EXPECT_EQ(lines[16], "\"[ Piezoelectric layer area, shape, and dimensions ]\"");
  EXPECT_EQ(lines[19], "\"[ Velocity dispersion On/Off in piezo, face, and back layers ]\"");
  EXPECT_EQ(lines[20], "#FALSE#,#TRUE#,#FALSE#");
  EXPECT_EQ(lines[22], "2,4096");
  // A side without plates: its heading, then one thickness and the area 1.
  const std::vector<std::string> front = {"\"[ Front layer acoustic properties ]\"",
                                          "\"[ Front layer thicknesses ]\"",
                                          DefaultText(m->design.Piezo.PZThick[1] / 2),
                                          "\"[ Front layer areas ]\"", "1"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 29, lines.begin() + 34), front);
  EXPECT_EQ(lines[39], "#FALSE#");
  EXPECT_EQ(lines[40], "\"blank\"");
  EXPECT_EQ(lines[41], "\"none\"");
  EXPECT_EQ(lines[42], "\"[ Zfront Re, Im ]\"");
}

// Type 0 ends with the generator settings, type 1 adds the waveform, and type 2 puts the file name
// and comment between the two. The waveform's count line is the last index: "1" is followed by two
// samples, 0.5 and -2.
TEST_F(ProjectFile, TheFileEndsAccordingToTheExcitationType) {
  struct Case {
    int16_t type;
    std::vector<std::string> tail;
  } cases[] = {
      {0, {"\"[ Excitation Waveform Type ]\"", "0", "\"[ Function Generator Settings ]\"",
           "1,2500000,1.5,1.5E-07,0.25,1000"}},
      {1, {"\"[ Excitation Waveform Type ]\"", "1", "\"[ Function Generator Settings ]\"",
           "1,2500000,1.5,1.5E-07,0.25,1000", "\"[ Excitation Waveform Data ]\"", "1", "0.5", "-2"}},
      {2, {"\"[ Excitation Waveform Type ]\"", "2", "\"[ Function Generator Settings ]\"",
           "1,2500000,1.5,1.5E-07,0.25,1000", "\"[ Excitation File ]\"", "\"b.xct\",\"line, with comma\"",
           "\"[ Excitation Waveform Data ]\"", "1", "0.5", "-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto m = SampleModel({}, 0);
    Excitation& ex = m->design.Excite;
    ex.ExciteType = c.type;
    // The fields set here appear in the settings line "1,2500000,1.5,1.5E-07,0.25,1000" as its
    // first, third, fifth and sixth items; the other two come from the sample model.
    ex.BurstShape = 1;
    ex.ExciteCycles = 1.5f;
    ex.ExcitePhase = 0.25f;
    ex.ExcitePoints = 1000;
    ex.ExciteFile = "b.xct";
    // The comma checks that the text is quoted and so stays one item.
    ex.ExciteComment = "line, with comma";
    ex.NExcite = 1;
    ex.ExciteWfm[0] = 0.5;
    ex.ExciteWfm[1] = -2;
    // The type goes into the name so that the second and third saves do not run into the overwrite
    // question.
    const auto lines = Lines(ReadAll(Saved(*m, "type" + std::to_string(c.type) + ".dat")));
    // Must be fatal: with fewer lines than the tail, the iterator arithmetic below would start
    // before the beginning of the list.
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - c.tail.size(), lines.end()), c.tail);
  }
}

// A format 3 file has a single load value per side and no dispersion data, so the reader must fill
// those arrays itself. Reading into OtherModel, which has complex loads and dispersion switched
// on, shows that nothing of them is left.
TEST_F(ProjectFile, FormatThreeFileReadsWithConstantLoadsAndNoDispersion) {
  RecordingHost boxes;
  auto m = OtherModel();
  ASSERT_TRUE(Read(*m, std::string(TREV_SOURCE_DIR) + "/tests/app/data/format3.dat"));
  EXPECT_TRUE(boxes.boxes.empty());
  const Design& d = m->design;
  EXPECT_EQ(m->file.VersionLine, "Trevalon for Windows Version 3.0");
  EXPECT_EQ(m->file.FileVersion, 3.0f);
  EXPECT_EQ(m->results.CalcDateTime, "10-02-1999 14:03:11");
  EXPECT_EQ(d.Title, "Old design, version 3");
  EXPECT_EQ(d.Freq.NFreq, 4);
  EXPECT_EQ(d.Freq.FreqUnit, "MHz");
  EXPECT_EQ(d.Piezo.PZMatl[1].Name, "PZT-5A");
  EXPECT_EQ(d.Piezo.PZMatl[1].Coupling, 0.49);
  EXPECT_EQ(d.Piezo.PZMatl[1].TanDm, 1.33e-2);
  EXPECT_EQ(d.Piezo.PZThick[1], 8.7e-4);
  EXPECT_EQ(d.Face.Num, 1);
  EXPECT_EQ(d.Face.Matl[1].Comments, "cast, then machined");
  EXPECT_EQ(d.Face.Matl[1].LossExp, 1.5f);
  EXPECT_EQ(d.Face.Thick[1], 2.5e-4);
  EXPECT_EQ(d.Back.Num, 0);
  // NFreq is 4, so the grid has samples 0 to 4; the constant load must be repeated at each of
  // them.
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(d.Loads.ZLoadFrontRe[i], 1500000.0);
    EXPECT_EQ(d.Loads.ZLoadFrontIm[i], 0.0);
    EXPECT_EQ(d.Loads.ZLoadBackRe[i], 400.0);
    EXPECT_EQ(d.Loads.ZLoadBackIm[i], 0.0);
  }
  EXPECT_FALSE(d.Loads.FrontComplexOn);
  EXPECT_FALSE(d.Loads.BackComplexOn);
  EXPECT_EQ(d.Loads.FrontLoadFile, "blank");
  EXPECT_EQ(d.Loads.BackLoadComment, "none");
  for (int k = 0; k < kDispSlots; ++k) {
    EXPECT_EQ(d.Disp.DispFileName[k], "blank");
    EXPECT_EQ(d.Disp.DispFileComment[k], "blank");
    // The factors are reset over the full array, beyond the file's five samples, because the
    // earlier design had data up to index 200.
    for (int j = 0; j <= kMaxFreqIndex; ++j) ASSERT_EQ(d.Disp.DispFactor[k][j], 1.0) << k << "," << j;
  }
  EXPECT_TRUE(d.Atten.AttenEnable);
  EXPECT_EQ(d.Atten.AttenRate, 0.5f);
  EXPECT_EQ(d.Net.ElNet[1][0], 1.0);
  EXPECT_EQ(d.Net.ElNet[1][1], 10.0);
  EXPECT_EQ(m->results.ZinElecRe[4], 14.0);
  EXPECT_EQ(m->results.TwoWayIm[3], -3.5);
  EXPECT_EQ(d.Excite.ExciteType, 1);
  EXPECT_EQ(d.Excite.ExcitePoints, 63);
  // The burst of its settings at the file's 256 MHz, not its four samples:
  // 63 points of a 2.5 MHz sine, to unit peak (at sample 26).
  EXPECT_EQ(d.Excite.NExcite, 63);
  // Phase step per sample, about 0.0614 radians. A quarter period is 256 / 2.5 / 4 = 25.6 samples,
  // so sample 26 lies nearest the crest and is the divisor that gives unit peak; the trough near
  // 76.8 is past the burst. Sample 3 comes to about 0.183.
  const double w = 2 * M_PI * 2.5e6 / 256e6;
  EXPECT_NEAR(d.Excite.ExciteWfm[3], std::sin(3 * w) / std::sin(26 * w), 1e-12);
  EXPECT_EQ(d.Excite.ExciteWfm[26], 1.0);
  EXPECT_EQ(d.Excite.ExciteWfm[64], 0.0);

  // Written back as format 4, it reads the same.
  const std::string path = Saved(*m, "converted.dat");
  // The third line holds the format number: saving converts the design to format 4.
  EXPECT_EQ(Lines(ReadAll(path))[2], "4");
  auto again = OtherModel();
  ASSERT_TRUE(Read(*again, path));
  ExpectSameModel(*m, *again, Extent::Stored);
}

// The reader wants a quoted text where a heading belongs but does not compare its wording. The
// replacement includes a comma to show that the quotes, not the commas, set its bounds.
TEST_F(ProjectFile, EditedHeadingsReadTheSame) {
  SampleSpec shape;
  shape.layers = 2;
  shape.faces = 2;
  shape.dispersion = true;
  shape.exciteType = 2;
  shape.nExcite = 10;
  auto m = SampleModel(shape, 4);
  auto lines = Lines(ReadAll(Saved(*m)));
  int edited = 0;
  for (auto& l : lines) {
    if (l.starts_with("\"[ ") || l.starts_with("\"Velocity dispersion ")) {
      l = "\"-- edited, by hand --\"";
      ++edited;
    }
  }
  // Guards the test itself: if the prefixes above no longer matched, an unedited file would be
  // read and the comparison would pass without proving anything.
  EXPECT_GT(edited, 30);
  const std::string path = PathOf("edited.dat");
  WriteAll(path, Joined(lines));
  auto read = OtherModel();
  ASSERT_TRUE(Read(*read, path));
  ExpectSameModel(*m, *read, Extent::Stored);
}

// Removing each CR leaves files as an editor with LF line ends would save them. The shape has two
// layers, a plate on each side, a complex front load, dispersion and a burst, so many kinds of
// section are covered.
TEST_F(ProjectFile, FileWithLineFeedsOnlyReadsTheSame) {
  auto m = SampleModel({"", 2, 1, 1, true, false, true, 1, 20}, 5);
  std::string text = ReadAll(Saved(*m));
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  WriteAll(PathOf("lf.dat"), lf);
  auto read = OtherModel();
  ASSERT_TRUE(Read(*read, PathOf("lf.dat")));
  ExpectSameModel(*m, *read, Extent::Stored);
}

// Each damaged file gives the reader's one message and leaves the open design
// exactly as it was.
TEST_F(ProjectFile, DamagedFileLeavesTheOpenDesignUntouched) {
  auto good = SmallDesign();
  const auto lines = Lines(ReadAll(Saved(*good, "good.dat")));
  // Finds the first line with the given start and replaces the one offset lines below it; 1 means
  // the data line under a heading. The ADD_FAILURE matters: the empty text returned when nothing
  // matches is itself a damaged file, so the read would fail as expected and hide the missing
  // heading.
  auto withLine = [&](const std::string& startsWith, const std::string& replacement, int offset = 0) {
    auto l = lines;
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i].starts_with(startsWith)) {
        l[i + offset] = replacement;
        return Joined(l);
      }
    ADD_FAILURE() << "no line " << startsWith;
    return std::string();
  };
  auto firstLines = [&](size_t n) { return Joined(std::vector<std::string>(lines.begin(), lines.begin() + n)); };

  // Covers an empty file, cuts at several depths, items of the wrong kind, and counts just outside
  // or far outside their ranges. 40000 is there because it does not fit a signed 16-bit integer
  // and must not wrap round to an accepted value. Exact messages are left to the next test.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"only the version line", firstLines(1)},
      {"ends in the piezoelectric layer", firstLines(11)},
      {"ends in the results", firstLines(lines.size() / 2)},
      {"ends before the last waveform sample", firstLines(lines.size() - 1)},
      {"garbled number", withLine("\"[ Electrical terminations", "50,1.2.3", 1)},
      {"string for a number", withLine("\"[ Electrical terminations", "\"50\",1000", 1)},
      {"11 face plates", withLine("\"[ Number of face and back layers ]\"", "11,0", 1)},
      {"negative plate count", withLine("\"[ Number of face and back layers ]\"", "1,-1", 1)},
      {"three piezoelectric layers", withLine("\"[ Number of piezoelectric layers", "3,0,\"None\"", 1)},
      {"NFreq 20000", withLine("\"[ Number of points", "20000,4096", 1)},
      {"NFreq 1", withLine("\"[ Number of points", "1,4096", 1)},
      {"NTime 131072", withLine("\"[ Number of points", "4,131072", 1)},
      {"NExcite 70000", withLine("\"[ Excitation Waveform Data ]\"", "70000", 1)},
      {"NExcite -5", withLine("\"[ Excitation Waveform Data ]\"", "-5", 1)},
      {"plate count beyond 16 bits", withLine("\"[ Number of face and back layers ]\"", "40000,0", 1)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const std::string path = PathOf("bad.dat");
    WriteAll(path, text);
    auto open = OtherModel();
    const auto before = std::make_unique<Model>(*open);
    RecordingHost boxes;
    // Without clearing, the single call expected at the end of this pass would be joined by those
    // of earlier cases.
    host_.calls.clear();
    EXPECT_FALSE(Read(*open, path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The second line names the file, the line and what stopped the reading.
    const std::string named = std::string(kOpenError) + "\r\n" + path + ", line ";
    EXPECT_TRUE(boxes.boxes[0].prompt.starts_with(named)) << boxes.boxes[0].prompt;
    // A prompt longer than this prefix shows that something follows "line ", whatever the case.
    EXPECT_GT(boxes.boxes[0].prompt.size(), named.size());
    EXPECT_EQ(boxes.boxes[0].title, "Trevalon");
    EXPECT_EQ(boxes.boxes[0].style, kWarning);
    ExpectSameModel(*before, *open, Extent::Everything);
    // The plot arrays are cleared before the outcome is known, so that call appears even for a
    // failed read; the calls that set scales and menus must not.
    EXPECT_EQ(host_.calls, std::vector<std::string>{"ClearPlotArrays"});
  }
}

// Data out of step with what the reader expects is a read error naming the
// line and what was expected there, not a design read from the wrong places:
// a heading stands where the format puts one, and the file ends after the
// last item read (empty lines aside), that item with its line end.
TEST_F(ProjectFile, DataOutOfStepIsARecognisedReadError) {
  auto good = SmallDesign();
  const std::string text = ReadAll(Saved(*good, "good.dat"));
  const auto lines = Lines(text);
  // The 1-based number of the first line that starts so.
  auto lineOf = [&](const std::string& startsWith) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].starts_with(startsWith)) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no line " << startsWith;
    return 0;
  };
  auto replaced = [&](int line, const std::string& by) {
    auto l = lines;
    l[static_cast<size_t>(line - 1)] = by;
    return Joined(l);
  };
  const int points = lineOf("\"[ Number of points") + 1;
  // With NFreq lowered to 2 the reader takes samples 0 to 2 from lines zfront + 1 to + 3. The back
  // switch and name then use both numbers of zfront + 4, and the comment uses the first of zfront
  // + 5. The next heading is due at the second number there, so the error names zfront + 5.
  const int zfront = lineOf("\"[ Zfront Re, Im ]\"");
  const int zinAc = lineOf("\"[ Zin Acoustic Re, Im ]\"");
  const int last = static_cast<int>(lines.size());
  // A number cut short can still be a valid number, as 0.25 becomes 0.2. The missing line end is
  // what gives the cut away.
  std::string cut = text.substr(0, text.size() - 2);  // no line end ...
  cut.pop_back();                                      // ... and its last digit gone
  // nExcite is 7, so the waveform ends with index 7. Lowering the count to 6 leaves that last line
  // unread, which is why that case reports the line called last.
  const std::string lastSample = "ExciteWfm(7)";
  ASSERT_EQ(lines[static_cast<size_t>(last - 1)], DefaultText(good->design.Excite.ExciteWfm[7]));
  // At least two characters are needed so that something of the number remains once its last digit
  // is removed.
  ASSERT_GT(lines.back().size(), 1u);

  const struct {
    const char* name;
    std::string text;
    int line;
    std::string what;
  } cases[] = {
      // Five samples stored, two read: the back load's switch, name and
      // comment are then taken from the front load's numbers.
      {"fewer frequency samples than stored", replaced(points, "2,4096"), zfront + 5,
       "a heading line such as \"[ Zback Re, Im ]\" was expected"},
      {"a line of numbers for a heading", replaced(zinAc, "1,2"), zinAc,
       "a heading line such as \"[ Zin Acoustic Re, Im ]\" was expected"},
      {"fewer waveform samples than stored", replaced(lineOf("\"[ Excitation Waveform Data") + 1, "6"),
       last, "the end of the file was expected after the last item, ExciteWfm(6)"},
      {"a line after the last", text + "0.5\r\n", last + 1,
       "the end of the file was expected after the last item, " + lastSample},
      {"cut inside its last number", cut, last,
       "the last item, " + lastSample + ", has no line end: the file was cut short"},
      {"a string for a number", replaced(points, "\"4\",4096"), points, "NFreq: Type mismatch"},
      {"a count beyond the arrays", replaced(points, "20000,4096"), points,
       "NFreq: Subscript out of range: 20000 is not within 2 to 16000"},
      {"ends early", Joined(std::vector<std::string>(lines.begin(), lines.begin() + zfront + 2)),
       zfront + 3, "ZFrontFileRe(2): Input past end of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("bad.dat");
    WriteAll(path, c.text);
    auto open = OtherModel();
    const auto before = std::make_unique<Model>(*open);
    RecordingHost boxes;
    EXPECT_FALSE(Read(*open, path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The separator depends on the kind of message: a sentence starting "a " or "the " follows the
    // line number after a colon, while an item name such as NFreq follows after a comma.
    EXPECT_EQ(boxes.boxes[0].prompt, std::string(kOpenError) + "\r\n" + path + ", line " +
                                         std::to_string(c.line) + (c.what.starts_with("a ") ||
                                                                           c.what.starts_with("the ")
                                                                       ? ": "
                                                                       : ", ") +
                                         c.what);
    ExpectSameModel(*before, *open, Extent::Everything);
  }

  // Empty lines after the end are no data.
  WriteAll(PathOf("trailing.dat"), text + "\r\n\r\n  \r\n");
  auto read = OtherModel();
  RecordingHost boxes;
  ASSERT_TRUE(Read(*read, PathOf("trailing.dat")));
  EXPECT_TRUE(boxes.boxes.empty());
  ExpectSameModel(*good, *read, Extent::Stored);
}

// Only a regular file is read: a FIFO is not waited for (no program writes
// it), and a file larger than any the program writes is refused before it is
// read, naming its size; the open design stays.
TEST_F(ProjectFile, FilesThatAreNoProjectFilesAreRefusedBeforeReading) {
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
  // check the file type first would hang this test.
  const std::string fifo = PathOf("fifo.dat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = PathOf("big.dat");
  // resize_file works on an existing file, so an empty one is created first.
  WriteAll(big, "");
  fs::resize_file(big, kLargestReadFile + 1);  // sparse: takes no room
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "not a regular file"},
      {big, "too large: " + std::to_string(kLargestReadFile + 1) + " bytes, the limit is " +
                std::to_string(kLargestReadFile) + " bytes"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    auto open = OtherModel();
    const auto before = std::make_unique<Model>(*open);
    RecordingHost boxes;
    EXPECT_FALSE(Read(*open, path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The reason follows the path directly, with no line number, because no contents were read.
    EXPECT_EQ(boxes.boxes[0].prompt, std::string(kOpenError) + "\r\n" + path + ": " + reason);
    ExpectSameModel(*before, *open, Extent::Everything);
  }
}

// The limit counts every item the largest design writes: its texts, and its
// numbers per frequency sample, per excitation sample and the others.
TEST_F(ProjectFile, TheLargestDesignFitsTheLimitOfTheReaders) {
  // Sets each count to its maximum and switches on each optional section, so the text has as many
  // items as the writer can produce. The constants behind the readers' size limit are then
  // compared with a real count.
  SampleSpec s;
  s.layers = 2;
  s.faces = s.backs = kMaxPlates;
  s.frontComplex = s.backComplex = s.dispersion = true;
  s.exciteType = 2;
  s.nExcite = kTimeSamples - 1;
  s.nFreq = kMaxFreqIndex;
  auto m = SampleModel(s, 3);
  const std::string text = ProjectFileText(*m);
  // The writer puts no quote inside a text and no line end inside an item.
  uint64_t texts = 0, numbers = 0;
  for (const std::string& line : Lines(text)) {
    // p stands at the start of an item. A quoted text is skipped to just past its closing quote,
    // so commas inside it are not taken as separators; a number runs to the next comma. For
    // 1,0,"None" p goes 0, 2, 4 and ends at 10, the line's length, having counted two numbers and
    // one text.
    for (size_t p = 0;;) {
      if (line[p] == '"') {
        ++texts;
        p = line.find('"', p + 1) + 1;
      } else {
        ++numbers;
        p = line.find(',', p);
      }
      if (p == std::string::npos || p >= line.size()) break;
      ++p;
    }
  }
  EXPECT_EQ(texts, kProjectTexts);
  // Numbers that grow with the arrays: a fixed count for each frequency sample, plus one for each
  // waveform sample.
  const uint64_t perSample = kProjectNumbersPerFreqSample * kFreqSamples + kTimeSamples;
  // 339 is what remains for this design: counts, settings, material data and the like. Adding a
  // stored number changes it, and the next check tells whether the allowance in
  // kProjectOtherNumbers still covers it.
  EXPECT_EQ(numbers, perSample + 339);
  EXPECT_LE(339u, kProjectOtherNumbers);
  // A minus sign, a long mantissa and a three-digit negative exponent together make the widest
  // text a number can take, which the limit assumes for each number.
  EXPECT_EQ(DefaultText(-1.23456789012345e-308).size(), kWidestNumberText);
  EXPECT_LT(text.size(), kLargestReadFile);
}

// The reason is the system's own text for ENOENT. Comparing the full list of titles also proves
// that no second box followed the first.
TEST_F(ProjectFile, MissingFileGivesTheMessageOnce) {
  RecordingHost boxes;
  auto open = OtherModel();
  const auto before = std::make_unique<Model>(*open);
  EXPECT_FALSE(Read(*open, PathOf("nothing-here.dat")));
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Trevalon"});
  EXPECT_EQ(boxes.boxes[0].prompt, std::string(kOpenError) + "\r\n" + PathOf("nothing-here.dat") +
                                       ": " + std::strerror(ENOENT));
  ExpectSameModel(*before, *open, Extent::Everything);
}

// The time size is the length of the inverse transform: each size the
// time-points dialog offers reads; a file holding any other is refused,
// naming the line, the item and the sizes allowed, and the open design stays.
TEST_F(ProjectFile, TimeSizeIsAPowerOfTwoFrom256To65536) {
  auto m = SampleModel({}, 1);
  const std::string text = ReadAll(Saved(*m));
  // The leading comma and the line end make the match cover the whole second item, so the size
  // cannot match part of a longer number.
  const std::string stored = "," + std::to_string(m->design.NTime) + "\r\n";
  // The search starts at the heading because the same digits could stand earlier in the file.
  const size_t at = text.find(stored, text.find("[ Number of points"));
  ASSERT_NE(at, std::string::npos);
  // Counts the line ends ahead of the match and adds 1, giving the 1-based number that the message
  // uses.
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
  // 128 and 131072 are powers of two just outside the range; 255, 257, 1000, 2047 and 3072 are not
  // powers of two. 0 and -256 check that zero and a negative number are not let through by a bit
  // test.
  const struct {
    int32_t ntime;
    bool reads;
  } cases[] = {
      {256, true},   {512, true},   {65536, true},  {128, false},   {255, false},  {257, false},
      {1000, false}, {2047, false}, {3072, false},  {131072, false}, {0, false},   {-256, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntime);
    const std::string path = PathOf("ntime.dat");
    // Replaces the comma and the number but keeps the line end: the tail begins 2 characters
    // before the end of the match. For ",4096\r\n", 7 characters long, that is at + 5, where the
    // CR stands.
    WriteAll(path, text.substr(0, at) + "," + std::to_string(c.ntime) + text.substr(at + stored.size() - 2));
    auto open = OtherModel();
    const auto before = std::make_unique<Model>(*open);
    RecordingHost boxes;
    EXPECT_EQ(Read(*open, path), c.reads);
    if (c.reads) {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(open->design.NTime, c.ntime);
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].prompt,
                std::string(kOpenError) + "\r\n" + path + ", line " + std::to_string(line) +
                    ", NTime: Invalid property value: " + std::to_string(c.ntime) +
                    " is not a power of two from 256 to 65536");
      ExpectSameModel(*before, *open, Extent::Everything);
    }
  }
}

// Opening the file already named in the caption would discard edits, so the reader asks first.
// Answering No makes the read return false without an error box and leaves the design as it was.
TEST_F(ProjectFile, RevertQuestionForTheFileShown) {
  auto m = SampleModel({}, 1);
  const std::string path = Saved(*m);
  // This is the form in which the reader recognises the file as the one shown; in the other tests
  // the caption is empty and no question comes.
  host_.caption = "Trevalon: " + path;
  for (int answer : {vbNo, vbYes}) {
    SCOPED_TRACE(answer);
    RecordingHost boxes;
    boxes.Answer(answer);
    auto open = OtherModel();
    const auto before = std::make_unique<Model>(*open);
    host_.calls.clear();
    EXPECT_EQ(Read(*open, path), answer == vbYes);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Revert to the saved file ?");
    EXPECT_EQ(boxes.boxes[0].title, "File Open");
    EXPECT_EQ(boxes.boxes[0].style, kQuestion);
    // Clearing the plot arrays comes before the answer takes effect: on No it is the one call
    // made, on Yes the first of several.
    EXPECT_EQ(host_.calls.front(), "ClearPlotArrays");
    if (answer == vbNo) {
      EXPECT_EQ(host_.calls.size(), 1u);
      ExpectSameModel(*before, *open, Extent::Everything);
    } else {
      ExpectSameModel(*m, *open, Extent::Stored);
    }
  }
}

// DesignChanged has to follow the real outcome: still set when the user declines, cleared once the
// file is replaced. Each block has its own recorder, so its answer and its box count stand alone.
TEST_F(ProjectFile, OverwriteQuestion) {
  const std::string path = PathOf("old.dat");
  WriteAll(path, "old contents\r\n");
  auto m = SampleModel({}, 1);
  m->file.DesignChanged = true;
  {
    RecordingHost boxes;
    boxes.Answer(vbNo);
    EXPECT_FALSE(WriteProjectFile(*m, path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Overwrite existing file?");
    EXPECT_EQ(boxes.boxes[0].title, "Trevalon Save File");
    EXPECT_EQ(boxes.boxes[0].style, kQuestion);
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    EXPECT_TRUE(m->file.DesignChanged);
  }
  {
    RecordingHost boxes;
    boxes.Answer(vbYes);
    EXPECT_TRUE(WriteProjectFile(*m, path));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(ReadAll(path).starts_with("\"Trevalon for Windows Version 4.1.0\"\r\n"));
    EXPECT_FALSE(m->file.DesignChanged);
  }
}

// A save into a folder that cannot exist or cannot be written fails with the
// close-error box, whose second line names the file and the system's reason.
TEST_F(ProjectFile, WriteIntoAFolderThatCannotExistOrBeWrittenFails) {
  WriteAll(PathOf("plain"), "x");
  const UnwritableFolder readOnly = MakeUnwritableFolder(dir_.string());
  // A path below the plain file "plain" fails with ENOTDIR. For the unwritable folder the expected
  // reason is supplied by the helper together with the path, not fixed here.
  const std::pair<std::string, std::string> cases[] = {
      {PathOf("plain") + "/design.dat", std::strerror(ENOTDIR)},
      {readOnly.path + "/design.dat", readOnly.reason},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    auto m = SampleModel({}, 1);
    m->file.DesignChanged = true;
    RecordingHost boxes;
    EXPECT_FALSE(WriteProjectFile(*m, path));
    // One box only: there is no file at either path, so no overwrite question precedes the error.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, std::string(kCloseError) + "\r\n" + path + ": " + reason);
    EXPECT_EQ(boxes.boxes[0].title, "Trevalon Save File");
    EXPECT_EQ(boxes.boxes[0].style, kWarning);
    EXPECT_TRUE(m->file.DesignChanged);
  }
}

// A write that fails part way (here the file-size limit, which holds for every
// user) leaves the file it would replace byte for byte, and no temporary file.
TEST_F(ProjectFile, WriteFailingPartWayKeepsTheOldFile) {
  auto old = SampleModel({}, 1);
  const std::string path = Saved(*old);
  const std::string before = ReadAll(path);

  SampleSpec big;
  // Samples 0 to 4000 in each frequency table make the text larger than the 64 KiB allowed below,
  // so the write breaks off part way.
  big.nFreq = 4000;
  auto m = SampleModel(big, 2);
  m->file.DesignChanged = true;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, which is what allows an unprivileged
  // process to raise the soft one again afterwards.
  small.rlim_cur = 64 * 1024;
  // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit fails
  // with EFBIG, which the code under test can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  RecordingHost boxes;
  boxes.Answer(vbYes);
  // The result is kept and checked later, so that the limit and the signal handler are restored
  // before any expectation can write output.
  const bool written = WriteProjectFile(*m, path);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  // Two boxes with the same title: the overwrite question, answered Yes, and then the error.
  EXPECT_EQ(boxes.Titles(), (std::vector<std::string>{"Trevalon Save File", "Trevalon Save File"}));
  EXPECT_EQ(boxes.boxes.back().prompt,
            std::string(kCloseError) + "\r\n" + path + ": " + std::strerror(EFBIG));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(m->file.DesignChanged);
  // Counts the folder's entries: the old file alone gives 1, and a leftover temporary file would
  // make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A design whose counts lie outside the arrays, or whose time size the
// reader refuses, is not written at all.
TEST_F(ProjectFile, DesignBeyondTheArraysIsNotWritten) {
  auto old = SampleModel({}, 1);
  const std::string path = Saved(*old);
  const std::string before = ReadAll(path);
  // Each change breaks one rule of an otherwise good design: 11 plates exceed the ten slots of a
  // side, and 1000 is not a power of two. The reader refuses the same values, so saving them would
  // give a file that cannot be opened.
  const struct {
    const char* name;
    std::function<void(Design&)> change;
    const char* reason;
  } cases[] = {
      {"11 face plates", [](Design& d) { d.Face.Num = 11; }, "Subscript out of range"},
      {"time size 1000", [](Design& d) { d.NTime = 1000; },
       "Invalid property value: 1000 is not a power of two from 256 to 65536"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = SampleModel({}, 2);
    c.change(m->design);
    RecordingHost boxes;
    boxes.Answer(vbYes);
    EXPECT_FALSE(WriteProjectFile(*m, path));
    // Looks at the last box, so the check holds whether or not the overwrite question came before
    // the error.
    EXPECT_EQ(boxes.boxes.back().prompt, std::string(kCloseError) + "\r\n" + path + ": " + c.reason);
    EXPECT_EQ(ReadAll(path), before);
  }
}

// These routines do not let an error escape to the caller; they show one box whose title names the
// routine.
TEST(ListRoutines, TrapTheirOwnErrors) {
  struct Case {
    const char* title;
    std::function<void()> run;
  };
  // Four elements allow indexes 0 to 3. The count passed to the routines is a last index, so 4 is
  // already one too far for AryOutput, and 1 makes AryInput want two numbers where its text has
  // one. The "x" in the AryInput2 text fails as a number.
  std::array<double, 4> a{}, b{};
  std::string scratch;
  const Case cases[] = {
      {"ERROR in AryInput of FILES", [&] { ItemReader in("\"h\"\r\n1\r\n"); AryInput(in, 1, a, scratch); }},
      {"ERROR in AryInput2 of FILES", [&] { ItemReader in("\"h\"\r\n1,x\r\n"); AryInput2(in, 0, a, b, scratch); }},
      {"ERROR in AryOutput of FILES", [&] { ItemWriter out; AryOutput(out, 4, a, "h"); }},
      {"ERROR in AryOutput2 of FILES", [&] { ItemWriter out; AryOutput2(out, 9, a, b, "h"); }},
  };
  for (const Case& c : cases) {
    RecordingHost boxes;
    c.run();
    EXPECT_EQ(boxes.Titles(), std::vector<std::string>{c.title});
  }
}

// Writes a single and a paired list and reads both back, fixing the meaning of the count: 2 stands
// for the three elements 0 to 2.
TEST(ListRoutines, WriteAndReadALists) {
  std::array<double, 4> a{0.5, -2, 1e-5, 7}, b{1, 2, 3, 4};
  ItemWriter out;
  AryOutput(out, 2, a, "[ A ]");
  AryOutput2(out, 1, a, b, "[ AB ]");
  EXPECT_EQ(out.Text(), "\"[ A ]\"\r\n0.5\r\n-2\r\n1E-05\r\n\"[ AB ]\"\r\n0.5,1\r\n-2,2\r\n");
  std::array<double, 4> x{}, y{}, z{};
  std::string scratch;
  // One reader serves both lists: AryInput must stop exactly after its third number for AryInput2
  // to find its heading next.
  ItemReader in(out.Text());
  AryInput(in, 2, x, scratch);
  EXPECT_EQ(scratch, "[ A ]");
  AryInput2(in, 1, y, z, scratch);
  EXPECT_EQ(scratch, "[ AB ]");
  // The fourth element stays 0 because the 7 at index 3 lies beyond the count and was neither
  // written nor read.
  EXPECT_EQ(x, (std::array<double, 4>{0.5, -2, 1e-5, 0}));
  EXPECT_EQ(y, (std::array<double, 4>{0.5, -2, 0, 0}));
  EXPECT_EQ(z, (std::array<double, 4>{1, 2, 0, 0}));
}

}  // namespace
