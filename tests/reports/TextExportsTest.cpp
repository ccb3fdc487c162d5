// The text exports: the graph-data text and file of a frequency and a time
// plot (sample axis, values, the missing right trace), the file's overwrite
// question and its failure, and the input-parameter text with its blocks,
// row labels and plate rows.

#include "reports/TextExports.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReportFixture.h"
#include "reports/ReportTables.h"

namespace trev::test {
namespace {

// Cuts the text at each CR LF pair and also checks its form, since the checks below do not stop
// the test. Text after the last pair is reported but not returned: "a\r\nb" gives the one line
// "a", with start at 3 against a size of 4.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The condition sets end before anything reads it, and the step skips the two characters of the
  // pair.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
  // A CR or LF standing alone does not split the text, so it would still be inside a line here.
  for (const std::string& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
  return lines;
}

// Binary mode keeps CR LF as it is on disk; text mode on Windows would turn it into LF and
// SplitCrLf would find no lines. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The label may have at most 31 bytes, because the unsigned subtraction would wrap round for a
// longer one.
std::string Pad31(const std::string& label) { return label + std::string(31 - label.size(), ' '); }

class TextExportsTest : public ReportFixture {
 protected:
  // A plot of made-up values: left i * 1000 scaled by 1000, right i / 2 - 10.
  void MadeUpPlot(int16_t code, bool right) {
    Load(kSingle);
    Design& d = m_->design;
    d.Title = "Made-up \"plot\"";
    // 100 steps from 1e6 to 2e6, divided by the factor 1e6, give the sample axis 1.00, 1.01 ...
    // 2.00 MHz.
    d.Freq.FStart = 1e6;
    d.Freq.FStop = 2e6;
    d.Freq.NFreq = 100;
    d.Freq.FreqFactor = 1e6f;
    d.Freq.FreqUnit = "MHz";
    // At 1e8 samples/s the step is 0.01 usec, so the last of the 1024 points, number 1023, lies at
    // 10.23 usec.
    d.NTime = 1024;
    m_->sampling.TimeSampleRate = 1e8;
    ps_->time = {"usec", 1e-6};
    ps_->PlotTypeCode = code;
    ps_->PlotTitle = "Plot title";
    AxisState& ax = ps_->axis;
    // Starts from defaults, so nothing set on the axis earlier, such as a zero scale, carries over
    // into this plot.
    ax = AxisState{};
    ax.LeftScale = 1000;
    ax.RightScale = 1;
    ax.LeftName = "Z";
    ax.LeftPrefix = "K";
    ax.LeftUnit = "Ohms";
    ax.RightName = "Theta";
    ax.RightUnit = "Degrees";
    ax.RightAxisUsed = right;
    // Fills the whole array, so frequency and time plots find values at every point they have.
    // After scaling, point i reads i on the left and i / 2 - 10 on the right.
    for (size_t i = 0; i < ps_->arrays.PlotValues.size(); ++i)
      ps_->arrays.PlotValues[i] = {1000.0 * static_cast<double>(i), 0.5 * static_cast<double>(i) - 10};
  }
};

TEST_F(TextExportsTest, GraphDataTextOfAFrequencyPlot) {
  for (bool right : {true, false}) {
    MadeUpPlot(TxZ, right);
    std::string text;
    GraphDataToClipboard(text, ctx_);
    const auto lines = SplitCrLf(text);
    // Five heading lines, then 101 points, because 100 frequency steps have both their ends
    // written.
    ASSERT_EQ(lines.size(), 5u + 101u);
    EXPECT_EQ(lines[0], "Title: Made-up \"plot\"");
    EXPECT_EQ(lines[1], "Plot Title: Plot title");
    EXPECT_EQ(lines[2], "Data Units");
    // The headings name the right trace and its unit even when that trace is not in use.
    EXPECT_EQ(lines[3], "Frequency\tZ\tTheta");
    EXPECT_EQ(lines[4], "MHz\tKOhms\tDegrees");
    if (right) {
      EXPECT_EQ(lines[5], "1.00000E+00\t0.00000E+00\t-1.00000E+01");
      // Point 50: 1 + 50 * 0.01 = 1.5 MHz, 50000 / 1000 = 50 on the left, 50 / 2 - 10 = 15 on the
      // right.
      EXPECT_EQ(lines[55], "1.50000E+00\t5.00000E+01\t1.50000E+01");
      EXPECT_EQ(lines[105], "2.00000E+00\t1.00000E+02\t4.00000E+01");
    } else {
      // The clipboard text writes 0.000 for a missing right trace, so each row keeps its three
      // columns.
      EXPECT_EQ(lines[5], "1.00000E+00\t0.00000E+00\t0.000");
      EXPECT_EQ(lines[105], "2.00000E+00\t1.00000E+02\t0.000");
    }
  }
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(TextExportsTest, GraphDataTextOfATimePlot) {
  MadeUpPlot(TxWfm, false);
  std::string text;
  GraphDataToClipboard(text, ctx_);
  const auto lines = SplitCrLf(text);
  // A time plot has exactly NTime rows, starting at 0, without the extra end point of a frequency
  // plot.
  ASSERT_EQ(lines.size(), 5u + 1024u);
  EXPECT_EQ(lines[3], "Time\tZ\tTheta");
  EXPECT_EQ(lines[4], "usec\tKOhms\tDegrees");
  EXPECT_EQ(lines[5], "0.00000E+00\t0.00000E+00\t0.000");
  EXPECT_EQ(lines[6], "1.00000E-02\t1.00000E+00\t0.000");  // 1 / (1e8 samples/s in usec)
  EXPECT_EQ(lines.back(), "1.02300E+01\t1.02300E+03\t0.000");

  // A value that cannot be computed ends the text where it is; the box says why.
  ps_->axis.LeftScale = 0;
  GraphDataToClipboard(text, ctx_);
  // What follows the last CR LF is the row that was broken off: its time and tab were already out
  // when the left value failed. Five full lines before it also show that the call starts the
  // reused string afresh.
  const size_t header = text.rfind("\r\n") + 2;
  EXPECT_EQ(SplitCrLf(text.substr(0, header)).size(), 5u);
  EXPECT_EQ(text.substr(header), "0.00000E+00\t");
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "ERROR in GraphDataToClipboard of PRINTIT");
}

// A plotted value that is not finite is not drawn, and both exports write
// nothing for it (never "1.#QNAN" or "1.#INF").
TEST_F(TextExportsTest, ValuesThatAreNotFiniteAreWrittenAsNothing) {
  MadeUpPlot(TxZ, true);
  // Point 1 loses both values and point 2 just its left one, which shows that each trace is judged
  // by itself.
  ps_->arrays.PlotValues[1] = {std::nan(""), HUGE_VAL};
  ps_->arrays.PlotValues[2] = {-HUGE_VAL, 1.0};
  std::string text;
  GraphDataToClipboard(text, ctx_);
  const auto lines = SplitCrLf(text);
  // The sample axis value and the tabs stay, so a value that is left out does not shift its
  // neighbours.
  EXPECT_EQ(lines[6], "1.01000E+00\t\t");
  EXPECT_EQ(lines[7], "1.02000E+00\t\t1.00000E+00");
  const auto file = SplitCrLf(GraphDataFileText(ctx_));
  // The file has one heading line more than the clipboard text, so point 1 is at index 7 here and
  // not 6.
  EXPECT_EQ(file[7], "\"1.01000E+00\",\"\",\"\"");
  EXPECT_EQ(file[8], "\"1.02000E+00\",\"\",\"1.00000E+00\"");
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(TextExportsTest, GraphDataFileOfQuotedFieldsReplacedOnlyWhenAgreedAndWhole) {
  // A fresh folder for each run, removed with the object, so the first save meets no existing file
  // and asks nothing.
  QTemporaryDir tmp;
  const std::string path = tmp.path().toStdString() + "/GRAPH1.DAT";
  MadeUpPlot(TxWfm, false);
  SaveGraphData(path, ctx_);
  EXPECT_TRUE(host_.boxes.empty());
  auto lines = SplitCrLf(ReadFile(path));
  // Six heading lines: the program version, then the five that the clipboard text has too.
  ASSERT_EQ(lines.size(), 6u + 1024u);
  EXPECT_EQ(lines[0], "\"Trevalon for Windows Version 4.01\"");
  EXPECT_EQ(lines[1], "\"Title: Made-up \"plot\"\"");  // a quote inside is written as it is
  EXPECT_EQ(lines[2], "\"Plot Title: Plot title\"");
  EXPECT_EQ(lines[3], "\"Data Units\"");
  EXPECT_EQ(lines[4], "\"Time\",\"Z\",\"Theta\"");
  EXPECT_EQ(lines[5], "\"usec\",\"KOhms\",\"Degrees\"");
  // Unlike the clipboard's 0.000, a missing right trace is an empty quoted field in the file.
  EXPECT_EQ(lines[6], "\"0.00000E+00\",\"0.00000E+00\",\"\"");
  EXPECT_EQ(lines.back(), "\"1.02300E+01\",\"1.02300E+03\",\"\"");

  // A frequency plot with its right trace, onto the existing file: No keeps it.
  MadeUpPlot(TxZ, true);
  const std::string before = ReadFile(path);
  // The answer has to be in place before the call, because the question comes up inside it.
  host_.Answer(vbNo);
  SaveGraphData(path, ctx_);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, "Overwrite existing file?");
  EXPECT_EQ(host_.boxes[0].title, "Trevalon Save Graph Data");
  // The second button, No, is the default, so pressing Enter keeps the existing file.
  EXPECT_EQ(host_.boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_EQ(ReadFile(path), before);

  // Yes replaces it.
  host_.Clear();
  host_.Answer(vbYes);
  SaveGraphData(path, ctx_);
  lines = SplitCrLf(ReadFile(path));
  // 101 rows and not 1024: the new text replaces the old one entirely.
  ASSERT_EQ(lines.size(), 6u + 101u);
  EXPECT_EQ(lines[4], "\"Frequency\",\"Z\",\"Theta\"");
  EXPECT_EQ(lines[6], "\"1.00000E+00\",\"0.00000E+00\",\"-1.00000E+01\"");

  // A failure part way leaves the old file whole.
  const std::string good = ReadFile(path);
  // The first right value, -10 / 0, cannot be computed, so the export fails after its headings are
  // made.
  ps_->axis.RightScale = 0;
  host_.Clear();
  host_.Answer(vbYes);
  SaveGraphData(path, ctx_);
  // The overwrite question comes first, then the error.
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].prompt,
            "Error occurred trying to close file.\r\n" + path + ": Division by zero");
  EXPECT_EQ(host_.boxes[1].style, vbOKOnly + vbExclamation);
  EXPECT_EQ(host_.boxes[1].title, "Trevalon Save Graph Data");
  EXPECT_EQ(ReadFile(path), good);
  // So does a folder that cannot be written.
  host_.Clear();
  const std::string missing = tmp.path().toStdString() + "/no such folder/GRAPH1.DAT";
  SaveGraphData(missing, ctx_);
  // No file exists at that path, so there is no overwrite question and the error is the sole box.
  ASSERT_EQ(host_.boxes.size(), 1u);
  // The box names the file and the system's reason.
  EXPECT_EQ(host_.boxes[0].prompt.rfind("Error occurred trying to close file.\r\n" + missing + ": ", 0), 0u)
      << host_.boxes[0].prompt;
  // GRAPH1.DAT is the single entry left, so neither failed save leaves a partial file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path().toStdString()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(TextExportsTest, InputTextBlocksInOrder) {
  Load(kTwoLayers, TxExcite);
  std::string text;
  // Detail 1 lists every row of the element table; 2, used further down, gives the short one.
  ParasToClipboard(text, 1, ctx_);
  EXPECT_TRUE(host_.boxes.empty());
  const auto lines = SplitCrLf(text);
  // Comparing the whole list fixes block order, blanks and closing tabs as well. The figures agree
  // with each other: layer 1 has a wavelength of 2700 m/s / 5 MHz = 0.54 mm, and 0.25 of it is
  // 0.135 mm.
  const std::vector<std::string> expected = {
      "TREVALON INPUT PARAMETERS \tProgram version: Trevalon for Windows Version 4.1.0",
      "Data file: two matching layers 5MHz.dat\tDate and time calculated: 12-18-2026 12:42:26",
      "5 MHz PZT-5H, two matching layers, tungsten-epoxy backing",
      "EXCITATION WAVEFORM",
      "Sine wave burst 5. MHz, 2. cycles, delay: 0. usec, phase: 0. degrees, 1023 points",
      "FREQUENCY AND TIME",
      "Design center frequency Fd = 5.000 MHz\tFrequency range of calculation: 0.000  to 12.000 MHz",
      "Number of points in frequency domain: 1200\tTime domain: 4096",
      "PIEZOELECTRIC ELEMENT DESCRIPTION",
      "Element size: 6 mm disk\tElement area: 28.2743 mm^2",
      Pad31("PARAMETER") + "\tVALUE  \tUNITS",
      Pad31("Thickness") + "\t0.45600\tmm",
      Pad31("Parallel frequency Fp") + "\t5.00000\tMHz",
      Pad31("Material") + "\tPZT-5H type (soft PZT)\t",
      Pad31("Polarity") + "\t+\t",
      Pad31("Longititudinal impedance") + "\t34.200\tMRayls",
      Pad31("Longitudinal velocity") + "\t4560.0\tm/sec",
      Pad31("Shear velocity") + "\t1750.0\tm/sec",
      Pad31("Density") + "\t7500.0\tkg/m^3",
      Pad31("Clamped capacit. Co") + "\t806.7\tpF",
      Pad31("Clamped dielectric const.") + "\t1470.00\tE33s",
      Pad31("Thickness coupling kt") + "\t0.5050\t",
      Pad31("Electrical loss tangent") + "\t0.0200\ttan de",
      Pad31("Mechanical loss tangent") + "\t0.0150\ttan dm",
      Pad31("Vendor") + "\tgeneric\t",
      Pad31("Data source") + "\ttextbook values\t",
      "ACOUSTIC LAYERS",
      "FACE\tMATL\t\tSHEAR\tLONG.\tLONG\tLOSS\tLOSS\tLOSS\tREL.\tTHICK\tTHICK\t",
      "PLATE\tNAME\t\tVEL.\tVEL.\tIMPED.\tALPHA\tAT F\t   N\tAREA\tLambdas\t  \t",
      "No.\t\t\tm/sec\tm/sec\tMRayls\tdB/cm\tMHz\t\t\tAt Fd\t  mm\t",
      "1\tTungsten/alumin\t1300.0\t2700.0\t8.910\t8.000\t5.000\t1.00\t1.000\t0.25000\t0.13500\t",
      "2\tLow-density epo\t1150.0\t2450.0\t2.328\t10.000\t5.000\t1.10\t1.000\t0.25000\t0.12250\t",
      "BACKPLATES",
      "1\tTungsten-loaded\t900.0\t1800.0\t5.040\t30.000\t5.000\t1.00\t1.000\t8.33333\t3.00000\t",
      "ACOUSTIC LOAD IMPEDANCES:   Rear: 5.000   MRayls\tFront: 1.480   MRayls",
      "ELECTRICAL TERMINATIONS:   Transmitter output = 50.0  Ohms\tReceiver input = 50.0 Ohms",
      "ELECTRICAL MATCHING NETWORK: ",
      "No electrical matching network",
  };
  EXPECT_EQ(lines, expected);

  // Partial detail: the four rows; an impulse excitation: an empty line.
  m_->design.Excite.ExciteType = 0;
  ParasToClipboard(text, 2, ctx_);
  const auto partial = SplitCrLf(text);
  // Four of the fifteen element rows remain, hence 11 fewer. The impulse does not change the
  // count, since its empty line takes the place of the burst's description.
  ASSERT_EQ(partial.size(), expected.size() - 11);
  EXPECT_EQ(partial[3], "EXCITATION WAVEFORM");
  EXPECT_EQ(partial[4], "");
  EXPECT_EQ(partial[14], Pad31("Polarity") + "\t+\t");
  EXPECT_EQ(partial[15], "ACOUSTIC LAYERS");
  Show(TxWfm);
  ParasToClipboard(text, 1, ctx_);
  // With another plot type shown, the excitation block goes altogether, heading included, and the
  // next block moves up to index 3.
  EXPECT_EQ(SplitCrLf(text)[3], "FREQUENCY AND TIME");
}

TEST_F(TextExportsTest, InputTextOfOtherDesigns) {
  // Two layers: rear and front columns; the connection.
  Load(kBilaminar);
  std::string text;
  ParasToClipboard(text, 2, ctx_);
  auto lines = SplitCrLf(text);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Connection = Parallel"));
  EXPECT_TRUE(has(Pad31("PARAMETER") + "\tREAR LAYER\tFRONT LAYER\tUNITS"));
  EXPECT_TRUE(has(Pad31("Thickness") + "\t0.54380\t0.54380\tmm"));
  EXPECT_TRUE(has(Pad31("Polarity & connection") + "\t+\t+\tParallel"));
  EXPECT_TRUE(has("No Backplates"));

  // No face plates: the back table has its own headings.
  m_->design.Back = m_->design.Face;
  // Zeroed after the copy, or the back side would get no plates either.
  m_->design.Face.Num = 0;
  ParasToClipboard(text, 2, ctx_);
  lines = SplitCrLf(text);
  const auto layers = std::find(lines.begin(), lines.end(), "ACOUSTIC LAYERS");
  // Makes sure that the two lines read below exist; a heading that was not found fails here too.
  ASSERT_LT(layers + 3, lines.end());
  EXPECT_EQ(layers[1], "No Faceplates");
  EXPECT_EQ(layers[2].rfind("BACK\tMATL\t\t", 0), 0u);

  // A network: every element on one line.
  Load(kNetwork);
  ParasToClipboard(text, 1, ctx_);
  lines = SplitCrLf(text);
  std::string network;
  // Elements count from 1 and end at the first row whose first entry is 0, or at kMaxNetRows. The
  // bound is tested before the row is read.
  for (int16_t k = 1; k <= kMaxNetRows && m_->design.Net.ElNet[k][0] != 0; ++k)
    network += (k > 1 ? ", " : "") + GetElNetString(k, m_->design.Net);
  // Without at least two elements the joining by commas would go untested.
  ASSERT_NE(network.find(", "), std::string::npos);
  EXPECT_EQ(lines.back(), network);
  EXPECT_EQ(lines[lines.size() - 2], "ELECTRICAL MATCHING NETWORK: ");
}

TEST_F(TextExportsTest, RowLabelsAndPlateNamesAreCutAndPadded) {
  struct Case {
    std::string label, written;
  };
  // A label gets 30 characters and at least one blank, 31 in all, so labels of 30, 31 and 45
  // letters come out alike.
  for (const Case& c : {Case{std::string(31, 'L'), std::string(30, 'L') + " "},
                        Case{std::string(30, 'L'), std::string(30, 'L') + " "},
                        Case{std::string(45, 'L'), std::string(30, 'L') + " "},
                        Case{"Short", "Short" + std::string(26, ' ')},
                        Case{"", std::string(31, ' ')}}) {
    std::string text;
    // With false, one value column is written and the second value, 0, does not appear; the call
    // with true below writes both.
    TabPrnClip(text, false, c.label, 1.5, 0, "mm", "0.00");
    EXPECT_EQ(text, c.written + "\t1.50\tmm\r\n") << c.label;
    text.clear();
    TabPrnStrClip(text, true, c.label, "rear", "front", "u");
    EXPECT_EQ(text, c.written + "\trear\tfront\tu\r\n") << c.label;
  }
  struct Name {
    std::string name, written;
  };
  // Plate names are cut or padded to 15 with no closing blank. The cut counts characters, not
  // bytes: "Grün-Epoxidharz" is 15 characters but 16 bytes in UTF-8.
  for (const Name& n : {Name{"Twenty character nam", "Twenty characte"},
                        Name{"Abc", "Abc" + std::string(12, ' ')},
                        Name{"Exactly fifteen", "Exactly fifteen"},
                        Name{"Grün-Epoxidharz mit", "Grün-Epoxidharz"}}) {
    std::string text;
    // The values 1 to 9 differ, so two swapped columns or a wrong number of decimals would show in
    // the row.
    TPNumClip(text, 3, n.name, 1, 2, 3, 4, 5, 6, 7, 8, 9, "end");
    EXPECT_EQ(text, "3\t" + n.written +
                        "\t1.0\t2.0\t3.000\t4.000\t5.000\t6.00\t7.000\t8.00000\t9.00000\tend\r\n")
        << n.name;
  }
}

}  // namespace
}  // namespace trev::test
