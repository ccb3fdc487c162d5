// The design report on a recording surface: the header, the blocks in their
// order and their conditions, the title's wrapping, the loads' switch to
// MRayls, the wrapped network, paging on the printer, the piezoelectric and
// plate tables, the cursor, and a failing block that the report survives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ReportFixture.h"
#include "plotting/QtSurface.h"
#include "reports/ReportTables.h"
#include "support/LargestDesign.h"

namespace trev::test {
namespace {

// The height of one line at a font size on a recording surface of the page
// scale (10 units over the surface height).
double LineStep(const RecordingSurface& s, double points, double unitsHigh) {
  // Points become twips and then screen pixels, with 1.2 times the font size as the line distance.
  // An 8 point line therefore takes 0.8 of the step of a 10 point one.
  const double pixels = 1.2 * points * kTwipsPerPoint / kTwipsPerScreenPixel;
  // The units are spread over the height in pixels less one, so the first and the last pixel row
  // carry the two end values of the scale.
  return pixels * unitsHigh / (s.Height() / kTwipsPerScreenPixel - 1);
}

using ReportTest = ReportFixture;

// One printed page is checked from the top down: the header first, then the body's position and
// line distance, then the sequence of blocks. The y scale falls from 10 at the top to 0 at the
// bottom, so a lower line has a smaller y.
TEST_F(ReportTest, HeaderAndBodyBlocksInTheirOrder) {
  Load(kTwoLayers, TxTFPress);
  // Detail 2 selects the short piezoelectric table of four rows; the value 1 gives the full one.
  setup_.ReportDetail = 2;
  auto s = Render(SurfaceKind::Printer);
  // The streamed message is evaluated only when the check fails, so boxes[0] is not read while the
  // list is empty.
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
  EXPECT_EQ(s->pages, 1);

  // The header at the top left, underlined, in the graph's label size, with
  // the stamp as near the right edge as whole pairs of blanks allow.
  const auto header = std::find_if(s->texts.begin(), s->texts.end(), [](const RecordedText& t) {
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    return t.text.rfind("Trevalon Transducer Design Report", 0) == 0;
  });
  // Stops the test here, because the checks below dereference the iterator.
  ASSERT_NE(header, s->texts.end());
  EXPECT_EQ(header->x, 0);
  EXPECT_EQ(header->y, 10);
  EXPECT_TRUE(header->underline);
  EXPECT_EQ(header->fontSize, 10);
  EXPECT_NE(header->text.find("  Printed: "), std::string::npos);
  // TextWidth measures in the surface's current font size, which after the render is no longer the
  // header's, so it is set back before the widths are taken.
  s->FontSize = header->fontSize;
  const double width = s->TextWidth(header->text), pair = s->TextWidth("  ");
  // The padding grows by pairs of blanks, so the end of the header cannot hit the edge exactly. It
  // has to fall in a window two pairs wide that ends one pair short of 10; the tiny tolerance
  // absorbs rounding in the width.
  EXPECT_LE(width, 10 - pair + 1e-9);
  EXPECT_GT(width, 10 - 3 * pair);

  // The body from halfway down, in 8 points, one line after another.
  const auto lines = Lines(*s);
  ASSERT_FALSE(lines.empty());
  // Half of the scale from 10 to 0, below the area of the graph.
  EXPECT_EQ(lines[0].y, 5);
  EXPECT_EQ(lines[0].parts[0].fontSize, 8);
  s->FontSize = 8;
  // The upper line is the minuend because y decreases down the page. The font size was set to 8
  // just before for measuring; the step itself comes from LineStep.
  EXPECT_NEAR(lines[0].y - lines[1].y, LineStep(*s, 8, 10), 1e-9);
  EXPECT_EQ(lines[0].parts[1].x, 4.0);  // T2
  // This is the 10 point step, 1.25 times the distance between the body's own lines.
  EXPECT_NEAR(state_.LineHeight, LineStep(*s, 10, 10), 1e-6);  // measured before the switch to 8 points

  // The texts of one line are joined without a separator, which is why a heading runs straight
  // into the next column's words. Entries match the start of a line and lines between them may be
  // skipped: " 1 " stands for a whole plate row, and three of the four piezoelectric rows are not
  // listed.
  EXPECT_TRUE(InOrder(LineTexts(*s), {
      "TREVALON INPUT PARAMETERSProgram version: Trevalon for Windows Version 4.1.0",
      "Data file: two matching layers 5MHz.datDate and time calculated: 12-18-2026 12:42:26",
      "TITLE:  5 MHz PZT-5H, two matching layers, tungsten-epoxy backing",
      "PLOT STATISTICS",
      "FREQUENCY AND TIME",
      "Design center frequency Fd = 5.000 MHzFrequency range of calculation: 0.000  to 12.000 MHz",
      "Number of points in frequency domain:  1200 Time domain:  4096 ",
      "PIEZOELECTRIC ELEMENT DESCRIPTION",
      "Element size: 6 mm diskElement area: 28.2743 mm^2",
      "PARAMETERVALUEUNITS",
      "Thickness0.45600mm",
      "ACOUSTIC LAYERS",
      "FACEMATLSHEARLONG.LONGLOSSLOSSLOSSREL.THICKTHICK",
      "PLATENAMEVEL.VEL.IMPED.ALPHAAT F   NAREALambdas  ",
      "No.m/secm/secMRaylsdB/cmMHzAt Fd  mm",
      " 1 ",
      " 2 ",
      "BACKPLATES",
      " 1 ",
      "ACOUSTIC LOAD IMPEDANCES:   Rear: 5.000   MRaylsFront: 1.480   MRayls",
      "ELECTRICAL TERMINATIONS:   Transmitter output = 50.0  OhmsReceiver input = 50.0 Ohms",
      "ELECTRICAL MATCHING NETWORK: ",
      "No electrical matching network",
  }));
  const ReportLine* loads = FindLine(lines, "ACOUSTIC LOAD IMPEDANCES:");
  ASSERT_NE(loads, nullptr);
  // The front load is the last part of its line and has a fixed stop, so its position does not
  // depend on how wide the rear value is.
  EXPECT_EQ(loads->parts.back().x, 5.0);
}

// The blocks that depend on the plot shown and on the design.
TEST_F(ReportTest, ConditionalBlocks) {
  Load(kTwoLayers, TxTFPress);
  // A reference into the live plot state: each change below shows in the next render, and flags
  // and tables stay set until they are changed again.
  Measurements& meas = ps_->meas;
  auto render = [&] { return LineTexts(*Render(SurfaceKind::PreviewPicture)); };
  auto has = [](const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };

  // With both statistics switched off even their heading disappears, whereas with one of them on
  // the other is reported as having no valid data.
  meas.CFBWEnabled = meas.PulseWidthEnabled = meas.AttenApplied = false;
  auto lines = render();
  EXPECT_FALSE(has(lines, "PLOT STATISTICS"));
  EXPECT_FALSE(has(lines, "ATTENUATION"));

  // Centre frequency and bandwidth without pulse widths.
  meas.CFBWEnabled = true;
  // The unit sits in row 2, and rows 3 to 5 hold one level each: level in dB, centre frequency,
  // bandwidth, percent. Row 4 becomes -6 - 14 = -20 dB, 5.04, 2.04 and 44. Different numbers in
  // each cell reveal a swapped row or column.
  meas.CFBWTable[2][1] = "MHz";
  for (int row = 3; row <= 5; ++row) {
    meas.CFBWTable[row][0] = std::to_string(-6 - 14 * (row - 3));
    meas.CFBWTable[row][1] = "5.0" + std::to_string(row);
    meas.CFBWTable[row][2] = "2.0" + std::to_string(row);
    meas.CFBWTable[row][3] = "4" + std::to_string(row);
  }
  lines = render();
  EXPECT_TRUE(InOrder(lines, {"PLOT STATISTICS",
                              "Center frequency at -6, -20, and -34 dB: 5.03, 5.04, 5.05 MHz",
                              "Bandwidth at -6, -20, and -34 dB: 2.03, 2.04, 2.05 MHz  In percent "
                              "of CF: 43, 44, 45 % of CF",
                              "Pulse width: No valid data"}));

  // Pulse widths without centre frequency.
  meas.CFBWEnabled = false;
  meas.PulseWidthEnabled = true;
  // This table starts one row earlier than the one for the centre frequency: the unit in row 1,
  // the levels in rows 2 to 4. Row 3 gives -18 dB and 0.3.
  meas.PulseWidthTable[1][1] = "usec";
  for (int row = 2; row <= 4; ++row) {
    meas.PulseWidthTable[row][0] = std::to_string(-6 * row);
    meas.PulseWidthTable[row][1] = "0." + std::to_string(row);
  }
  // The peak amplitude has no line of its own; it follows the pulse widths after two blanks.
  meas.PkAmplText = "Pk Ampl = 1.00 dB re 1 V/V";
  lines = render();
  EXPECT_TRUE(InOrder(lines, {"Center frequency: No valid data", "Bandwidth: No valid data",
                              "Pulse width at -12, -18, -24 dB: 0.2, 0.3, 0.4 usec  Pk Ampl = "
                              "1.00 dB re 1 V/V"}));

  // Attenuation applied: its settings, or "Not enabled".
  meas.AttenApplied = true;
  m_->design.Atten = {false, 10.0f, 0.5f, 5e6f, 1.2f};
  EXPECT_TRUE(has(render(), "ATTENUATION IN THE LOAD MEDIUM:  Not enabled"));
  m_->design.Atten.AttenEnable = true;
  EXPECT_TRUE(has(render(), "ATTENUATION IN THE LOAD MEDIUM:  Path length 10.000 cm, Atten rate "
                            "0.500 dB/cm, Atten freq 5.000 MHz, Exponent 1.200"));

  // A changed design is not the file's.
  m_->file.DesignChanged = true;
  EXPECT_TRUE(has(render(), "Data file: NEW - Not saved"));
  EXPECT_FALSE(has(render(), "Data file: two"));
}

TEST_F(ReportTest, ExcitationLineOnlyForTheExcitationResponses) {
  Load(kTwoLayers, TxExcite);  // a 5 MHz tone burst
  const std::string burst =
      "EXCITATION WAVEFORM:  Sine wave burst 5. MHz, 2. cycles, delay: 0. usec, phase: 0. "
      "degrees, 1023 points";
  EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture), burst));
  Excitation& e = m_->design.Excite;
  e.BurstShape = 2;
  e.ExciteCycles = 3.5f;
  e.ExciteDelay = 1.25e-6f;
  e.ExcitePhase = 90;
  EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture),
                      "EXCITATION WAVEFORM:  Square wave burst 5. MHz, 3.5 cycles, delay: 1.25 "
                      "usec, phase: 90. degrees, 1023 points"));
  e.ExciteType = 2;
  e.ExciteFile = "pulse.xct";
  e.ExciteComment = "measured";
  e.NExcite = 63;  // samples 0..63
  EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture),
                      "EXCITATION WAVEFORM:  File name: pulse.xct Length: 64 Comment: measured"));
  e.ExciteType = 0;
  const auto lines = Lines(*Render(SurfaceKind::PreviewPicture));
  const ReportLine* impulse = FindLine(lines, "EXCITATION WAVEFORM:");
  ASSERT_NE(impulse, nullptr);
  EXPECT_EQ(impulse->Text(), "EXCITATION WAVEFORM:  ");

  for (int16_t code : {RxExcite, TwoWayExcite}) {
    Show(code);
    EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture), "EXCITATION WAVEFORM:")) << code;
  }
  for (int16_t code : {TxWfm, TxZ, TwoWayTF}) {
    Show(code);
    EXPECT_FALSE(HasLine(*Render(SurfaceKind::PreviewPicture), "EXCITATION WAVEFORM")) << code;
  }
}

TEST_F(ReportTest, TitleWiderThanThePageWrapsIntoLinesOfNearlyEqualLength) {
  Load(kSingle);
  // Twice the available width (9.85 units): three lines.
  auto s = Render(SurfaceKind::PreviewPicture);
  const double perChar = s->TextWidth("M");
  const size_t n = static_cast<size_t>(std::floor(2.2 * 9.85 / perChar));
  std::string title;
  for (size_t i = 0; i < n; ++i) title += static_cast<char>('a' + i % 26);
  m_->design.Title = title;
  s = Render(SurfaceKind::PreviewPicture);
  const auto lines = Lines(*s);
  const auto first = std::find_if(lines.begin(), lines.end(), [](const ReportLine& l) {
    return l.Text().rfind("TITLE:  ", 0) == 0;
  });
  ASSERT_NE(first, lines.end());
  ASSERT_GE(lines.end() - first, 4);
  const size_t k = static_cast<size_t>(std::nearbyint(static_cast<double>(n) / 3));
  EXPECT_EQ(first[0].Text(), "TITLE:  " + title.substr(0, k));
  EXPECT_EQ(first[1].Text(), title.substr(k, k));
  EXPECT_EQ(first[2].Text(), title.substr(2 * k));
  EXPECT_EQ(first[1].parts[0].x, 0);  // continuation lines from the left margin
  EXPECT_EQ(first[2].parts[0].x, 0);
  EXPECT_EQ(first[3].Text().rfind("FREQUENCY AND TIME", 0), 0u);

  // A title that fits stays on one line.
  m_->design.Title = title.substr(0, n / 3);
  EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture), "TITLE:  " + title.substr(0, n / 3)));
}

// Every text of the header and the body, from the first header on, lies
// within the page's text area: from the left margin (x = 0) to the right one
// (x = 10), on the printer also above the bottom edge of its page.
::testing::AssertionResult WithinTheTextArea(RecordingSurface& s) {
  const std::string head = "Trevalon Transducer Design Report";
  auto t = std::find_if(s.texts.begin(), s.texts.end(),
                        [&](const RecordedText& x) { return x.text.rfind(head, 0) == 0; });
  if (t == s.texts.end()) return ::testing::AssertionFailure() << "no header";
  for (; t != s.texts.end(); ++t) {
    s.FontSize = t->fontSize;
    const double right = t->x + s.TextWidth(t->text);
    const double bottom = t->y + s.TextHeight(t->text);
    if (t->x < -1e-9 || right > 10 + 1e-9 || (s.Kind() == SurfaceKind::Printer && bottom < -1e-9))
      return ::testing::AssertionFailure() << "from " << t->x << " to " << right << ", " << t->y
                                           << " to " << bottom << ": " << t->text.substr(0, 80);
  }
  return ::testing::AssertionSuccess();
}

// The largest design with every text a few hundred characters long and as
// long as a text can be, on the preview and on the printer: the long texts
// are cut at the right margin, the title wrapped there with every character.
TEST_F(ReportTest, LongTextsStayWithinThePageTextArea) {
  for (size_t length : {size_t{300}, size_t{32767}})
    for (SurfaceKind kind : {SurfaceKind::PreviewPicture, SurfaceKind::Printer}) {
      SCOPED_TRACE(testing::Message() << length << " characters on the "
                                      << (kind == SurfaceKind::Printer ? "printer" : "preview"));
      LoadLongTexts(length);
      auto s = Render(kind);
      EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
      EXPECT_TRUE(WithinTheTextArea(*s));

      // The title's lines, the headers of the pages it fills left out.
      std::string title;
      auto t = std::find_if(s->texts.begin(), s->texts.end(),
                            [](const RecordedText& x) { return x.text.rfind("TITLE:  ", 0) == 0; });
      for (; t != s->texts.end() && t->text != "PLOT STATISTICS"; ++t)
        if (t->text.rfind("Trevalon Transducer Design Report", 0) != 0) title += t->text;
      EXPECT_EQ(title, "TITLE:  " + m_->design.Title);
    }
}

// Whatever line of its page a title of many lines ends on, the blocks after
// it (plot statistics, attenuation, excitation, frequency and time) go on to
// the next page rather than below the bottom edge.
TEST_F(ReportTest, BlocksAfterATitleOfManyLinesStayOnThePrintedPage) {
  Load(kTwoLayers, TxExcite);
  ps_->meas.CFBWEnabled = ps_->meas.AttenApplied = true;
  RecordingSurface probe(SurfaceKind::Printer, kA4Width, kA4Height);
  probe.Scale(0, 10, 10, 0);
  probe.FontSize = 8;
  const size_t perLine = static_cast<size_t>(std::floor(10 / probe.TextWidth("x")));
  const int pageLines = static_cast<int>(std::ceil(10 / std::abs(probe.TextHeight("Xg"))));
  for (int lines = 40; lines < 40 + pageLines; ++lines) {
    m_->design.Title = std::string(perLine * static_cast<size_t>(lines), 'x');
    EXPECT_TRUE(WithinTheTextArea(*Render(SurfaceKind::Printer))) << lines << " title lines";
  }
}

// The limit belongs to the lower range: 10000 stays in Rayls with one decimal, while 10001 is
// divided by 1e6 and prints as 0.010 MRayls.
TEST_F(ReportTest, LoadsSwitchToMRaylsAbove10000Rayl) {
  Load(kSingle);
  struct Case {
    double z;
    const char* rear;
  };
  for (Case c : {Case{10000, "Rear: 10000.0   Rayls"}, Case{10001, "Rear: 0.010   MRayls"},
                 Case{415, "Rear: 415.0   Rayls"}, Case{3.2e7, "Rear: 32.000   MRayls"}}) {
    m_->design.Loads.ZBack = c.z;
    m_->design.Loads.ZFront = c.z;
    // Skipping the six characters of "Rear: " leaves the number with its unit, which the front
    // load, set to the same impedance, has to repeat.
    const std::string front = std::string("Front: ") + (c.rear + 6);
    EXPECT_TRUE(HasLine(*Render(SurfaceKind::PreviewPicture),
                        std::string("ACOUSTIC LOAD IMPEDANCES:   ") + c.rear + front))
        << c.z;
  }
}

// The lines after the heading are collected and joined again, then compared with the element texts
// one by one. A lost, repeated or split element would make the two differ.
TEST_F(ReportTest, NetworkTextsWrapAtThePageWidthWithoutATrailingComma) {
  Load(kNetwork);
  // Fills the network's rows, so the text is long enough to need several lines.
  FillLargestDesign(m_->design);
  auto s = Render(SurfaceKind::Printer);
  const auto lines = Lines(*s);
  const auto heading = std::find_if(lines.begin(), lines.end(), [](const ReportLine& l) {
    return l.Text() == "ELECTRICAL MATCHING NETWORK: ";
  });
  ASSERT_NE(heading, lines.end());
  std::vector<std::string> wrapped;
  // Takes everything up to the end of the report. This relies on the network being the last block
  // and on no page header falling between its lines.
  for (auto l = heading + 1; l != lines.end(); ++l) wrapped.push_back(l->Text());
  ASSERT_GE(wrapped.size(), 3u);
  // Compared exactly, so the literal has to be the float 0.15f; the double 0.15 is a slightly
  // different number. Only the first line is indented, the following ones start at 0.
  EXPECT_EQ(heading[1].parts[0].x, 0.15f);
  EXPECT_EQ(heading[2].parts[0].x, 0);
  std::string joined;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    // The width is measured in the font size that the render left on the surface.
    EXPECT_LE(s->TextWidth(wrapped[i]), 9.85 + 1e-9) << wrapped[i];
    EXPECT_NE(wrapped[i].back(), ',') << wrapped[i];
    EXPECT_NE(wrapped[i].back(), ' ') << wrapped[i];
    // A break swallows the comma and the blank between two elements, so they are put back where
    // two lines meet.
    joined += (i > 0 ? ", " : "") + wrapped[i];
  }
  std::string expected;
  for (int16_t k = 1; k <= kMaxNetRows; ++k)
    expected += (k > 1 ? ", " : "") + GetElNetString(k, m_->design.Net);
  EXPECT_EQ(joined, expected);
}

// The row holds the type code first and then its values in basic units. The leading "2." of each
// text is the row's number, not the code.
TEST_F(ReportTest, ElementTextsOfEveryCode) {
  ElNetTable net;
  struct Case {
    ElNetRow row;
    const char* text;
  };
  // Values are scaled to the printed unit, so 2.2e-6 gives 2.2 uH, and the cable's loss keeps
  // three significant digits, so 3.456 gives 3.46. A code between 10 and 16 that is not whole
  // still lists its values but has no type name; 18 and 2.5 leave just the row number.
  const Case cases[] = {
      {{1, 50}, "2. Series R 50 Ohms"},
      {{2, 50}, "2. Shunt R 50 Ohms"},
      {{3, 2.2e-6}, "2. Series L 2.2 uH"},
      {{4, 4.7e-6}, "2. Shunt L 4.7 uH"},
      {{5, 470e-12}, "2. Series C 470 pF"},
      {{6, 1e-10}, "2. Shunt C 100 pF"},
      {{7, 50, 1.5, 120, 10}, "2. Coaxial cable 50 Ohms 1.5 m 120. dB/km at 10 MHz"},
      {{7, 75, 2, 3.456, 5}, "2. Coaxial cable 75 Ohms 2 m 3.46 dB/km at 5 MHz"},
      {{8, 1, 2}, "2. Xfmr 1:2 turns"},
      {{9, 1e-6, 5000, 2e-5, 5e-11}, "2. Xfmr Lse 1 uH R 5000 Ohms Lsh 20 uH C 50 pF"},
      {{10, 100, 1e-6, 1e-10}, "2. Series A R 100 Ohms L 1 uH Ca 100 pF"},
      {{11, 100, 1e-6, 1e-10}, "2. Series B R 100 Ohms L 1 uH Ca 100 pF"},
      {{12, 100, 1e-6, 1e-10}, "2. Series C R 100 Ohms L 1 uH Ca 100 pF"},
      {{13, 100, 1e-6, 1e-10, 2e-10}, "2. Series E R 100 Ohms L 1 uH Ca 100 pF Cb 200 pF"},
      {{14, 100, 1e-6, 1e-10}, "2. Shunt B R 100 Ohms L 1 uH Ca 100 pF"},
      {{15, 100, 1e-6, 1e-10}, "2. Shunt C R 100 Ohms L 1 uH Ca 100 pF"},
      {{16, 100, 1e-6, 1e-10}, "2. Shunt D R 100 Ohms L 1 uH Ca 100 pF"},
      {{12.5, 100, 1e-6, 1e-10}, "2. R 100 Ohms L 1 uH Ca 100 pF"},
      {{17, 0, 3}, "2. Piezo 3 layers"},
      {{18, 1}, "2. "},
      {{2.5, 1}, "2. "},
  };
  for (const Case& c : cases) {
    net.ElNet[2] = c.row;
    EXPECT_EQ(GetElNetString(2, net), c.text) << c.row[0];
  }
  // A second host, created only now, receives the box of the next call.
  test::RecordingHost boxes;
  // Row 21 lies outside the table: the error is shown in a box and the caller gets an empty text.
  EXPECT_EQ(GetElNetString(21, net), "");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].title, "ERROR in GetElNetString of PRINTIT");
}

// A report too long for one page is drawn on a surface that notes where pages begin, and is then
// examined page by page. The preview of the same design serves as the contrast.
TEST_F(ReportTest, PrinterPagesWithTheHeaderAndOneEmptyLine) {
  Load(kBroadband, TwoWayTF);
  FillLargestDesign(m_->design);
  setup_.ReportDetail = 1;
  struct Paging : RecordingSurface {
    Paging() : RecordingSurface(SurfaceKind::Printer, kA4Width, kA4Height) {}
    std::vector<size_t> starts;  // the first text of each new page
    void NewPage() override {
      RecordingSurface::NewPage();
      // The count is taken before anything is drawn on the new page, so it is the index of that
      // page's header.
      starts.push_back(texts.size());
    }
  } s;
  ReportContext r{ctx_, {}};
  PrintOn(s, r);
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
  // With a single page the checks on repeated headers below would not run at all.
  ASSERT_GE(s.pages, 2);
  const double step8 = LineStep(s, 8, 10);
  // On the first page the texts before this index belong to the header and the graph, which follow
  // other font sizes and positions.
  const size_t body = static_cast<size_t>(
      std::find_if(s.texts.begin(), s.texts.end(),
                   [](const RecordedText& t) { return t.text == "TREVALON INPUT PARAMETERS"; }) -
      s.texts.begin());
  size_t pageStart = 0;
  // There is one page more than there are recorded starts, hence the <=. The last page ends with
  // the last text.
  for (size_t p = 0; p <= s.starts.size(); ++p) {
    const size_t pageEnd = p < s.starts.size() ? s.starts[p] : s.texts.size();
    // No line of text reaches below the bottom edge of a page.
    for (size_t i = std::max(pageStart, body); i < pageEnd; ++i)
      EXPECT_GE(s.texts[i].y - step8, -1e-9) << p << ": " << s.texts[i].text;
    if (p > 0) {
      const RecordedText& head = s.texts[pageStart];
      EXPECT_EQ(head.text.rfind("Trevalon Transducer Design Report", 0), 0u);
      EXPECT_EQ(head.y, 10);
      EXPECT_EQ(head.fontSize, 8);  // later headers in the report's text size
      EXPECT_TRUE(head.underline);
      // One empty line under the header.
      EXPECT_NEAR(s.texts[pageStart + 1].y, 10 - 2 * step8, 1e-9);
    }
    pageStart = pageEnd;
  }

  // The preview shows the same content on one page.
  auto preview = Render(SurfaceKind::PreviewPicture);
  // One page and one header, although the printer needed at least two pages for this design.
  EXPECT_EQ(preview->pages, 1);
  EXPECT_EQ(std::count_if(preview->texts.begin(), preview->texts.end(),
                          [](const RecordedText& t) {
                            return t.text.rfind("Trevalon Transducer Design Report", 0) == 0;
                          }),
            1);
  EXPECT_TRUE(HasLine(*preview, " 10 "));
  EXPECT_TRUE(HasLine(*preview, "1. Series R 50 Ohms, 2. Shunt R 1000 Ohms"));
}

// YCheck is called directly with a chosen position and line height, so that the limit can be met
// exactly.
TEST_F(ReportTest, ABlockGoesToANewPageWhenFewerThanItsLinesPlusTwoAreLeft) {
  Load(kSingle);
  RecordingSurface printer(SurfaceKind::Printer, kA4Width, kA4Height);
  ReportContext r{ctx_, {}};
  r.state.LineHeight = 0.1f;
  printer.Scale(0, 10, 10, 0);
  // 0.65 divided by 0.1 is 6.5, half a line away from the next whole number, so float rounding
  // cannot change the count. A block of 4 lines needs 6 and stays; one of 5 needs 7 and moves to a
  // new page.
  printer.CurrentY = 0.65;  // six whole lines left
  YCheck(printer, r, 4);
  EXPECT_EQ(printer.pages, 1);
  EXPECT_EQ(printer.CurrentY, 0.65);
  YCheck(printer, r, 5);
  EXPECT_EQ(printer.pages, 2);
  // The header is the one text the page change writes; the block itself is left to the caller.
  ASSERT_EQ(printer.texts.size(), 1u);
  EXPECT_EQ(printer.texts[0].text.rfind("Trevalon Transducer Design Report", 0), 0u);
  // The scale runs downwards from 10, which makes the text height negative. Adding it twice leaves
  // the position under the header and one empty line.
  EXPECT_NEAR(printer.CurrentY, 10 + 2 * printer.TextHeight("Xg"), 1e-12);
  EXPECT_EQ(printer.CurrentX, 0);

  // The preview never pages.
  RecordingSurface preview(SurfaceKind::PreviewPicture, 4695, 6735);
  // Half a line is left and 20 are asked for, which would force a new page on the printer.
  preview.CurrentY = 0.05;
  YCheck(preview, r, 20);
  EXPECT_EQ(preview.pages, 1);
  EXPECT_TRUE(preview.texts.empty());
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ReportTest, PiezoelectricTablePartialAndFull) {
  Load(kSingle);
  auto rowsAfter = [](const std::vector<ReportLine>& lines, const std::string& from,
                      const std::string& to) {
    std::vector<const ReportLine*> rows;
    bool in = false;
    for (const auto& l : lines) {
      if (l.Text().rfind(to, 0) == 0) break;
      if (in) rows.push_back(&l);
      if (l.Text().rfind(from, 0) == 0) in = true;
    }
    return rows;
  };
  struct Case {
    int16_t detail;
    size_t rows;
  };
  for (Case c : {Case{2, 4}, Case{0, 4}, Case{1, 15}}) {
    setup_.ReportDetail = c.detail;
    const auto lines = Lines(*Render(SurfaceKind::Printer));
    const auto rows = rowsAfter(lines, "PARAMETER", "ACOUSTIC LAYERS");
    EXPECT_EQ(rows.size(), c.rows) << c.detail;
  }

  // One layer: value and units columns, "Polarity", no connection line.
  setup_.ReportDetail = 1;
  auto lines = Lines(*Render(SurfaceKind::Printer));
  const ReportLine* heading = FindLine(lines, "PARAMETER");
  ASSERT_NE(heading, nullptr);
  ASSERT_EQ(heading->parts.size(), 3u);
  EXPECT_EQ(heading->Text(), "PARAMETERVALUEUNITS");
  EXPECT_EQ(heading->parts[2].x, 4.0f);
  EXPECT_FALSE(FindLine(lines, "Connection = "));
  EXPECT_TRUE(FindLine(lines, "Polarity+"));
  EXPECT_TRUE(FindLine(lines, "Clamped capacitance Co"));
  const ReportLine* kt = FindLine(lines, "Thickness coupling kt");
  ASSERT_NE(kt, nullptr);
  EXPECT_EQ(kt->Text(), "Thickness coupling kt0.5050");

  // Two layers: rear, front and units, the connection with the polarity.
  Load(kBilaminar);
  lines = Lines(*Render(SurfaceKind::Printer));
  heading = FindLine(lines, "PARAMETER");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->Text(), "PARAMETERREAR LAYERFRONT LAYERUNITS");
  ASSERT_EQ(heading->parts.size(), 4u);
  EXPECT_EQ(heading->parts[3].x, 6.0f);
  EXPECT_TRUE(FindLine(lines, "Connection = Parallel"));
  EXPECT_TRUE(FindLine(lines, "Polarity & connection++Parallel"));
  EXPECT_TRUE(FindLine(lines, "Thickness0.543800.54380mm"));

  // A material name longer than its column is cut inside it, a blank's width
  // before the next column: one character more would not leave it.
  m_->design.Piezo.PZMatl[1].Name = "A very long piezoelectric material name";
  auto s = Render(SurfaceKind::Printer);
  lines = Lines(*s);
  const ReportLine* material = FindLine(lines, "Material");
  ASSERT_NE(material, nullptr);
  const std::string cut = material->parts[1].text;
  const double blank = s->TextWidth(" ");
  EXPECT_LT(s->TextWidth(cut) + blank, 2.0);
  EXPECT_GE(s->TextWidth(cut + m_->design.Piezo.PZMatl[1].Name[cut.size()]) + blank, 2.0);
  EXPECT_EQ(m_->design.Piezo.PZMatl[1].Name.rfind(cut, 0), 0u);
}

// A first item that reaches the stop of the second one puts the second item
// on the next line, at its stop, on every paired line that data can fill.
TEST_F(ReportTest, ALongFirstItemPutsTheSecondItemOfItsLineOnTheNextLine) {
  Load(kTwoLayers, TxTFPress);
  m_->file.FileName =
      "/home/engineer/transducer designs/2026/customer projects/two matching layers 5MHz.dat";
  m_->design.Freq.DesignFreq = 1e30;
  m_->design.Geometry.ElementSizeText = "12.7 mm disk with a 3.2 mm central hole, masked electrode";
  m_->design.Loads.ZBack = 1e33;
  m_->design.Term.TxTerm = 1e30;
  const auto lines = Lines(*Render(SurfaceKind::Printer));
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
  struct Pair {
    const char* first;
    const char* second;
    double stop;
  };
  for (const Pair& p : {Pair{"Data file: ", "Date and time calculated: ", 4.0},
                        Pair{"Design center frequency Fd = ", "Frequency range of calculation: ", 4.0},
                        Pair{"Element size: ", "Element area: ", 4.0},
                        Pair{"ACOUSTIC LOAD IMPEDANCES:", "Front: ", 5.0},
                        Pair{"ELECTRICAL TERMINATIONS:", "Receiver input = ", 5.0}}) {
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const ReportLine& l) {
      return l.Text().rfind(p.first, 0) == 0;
    });
    ASSERT_NE(first, lines.end()) << p.first;
    EXPECT_EQ(first->Text().find(p.second), std::string::npos) << first->Text();
    ASSERT_NE(first + 1, lines.end()) << p.first;
    EXPECT_EQ(first[1].Text().rfind(p.second, 0), 0u) << first[1].Text();
    EXPECT_EQ(first[1].parts[0].x, p.stop) << p.first;
  }
}

// The second item stays on the line when at least a blank's width is left
// before its stop, and goes to the next one when less is.
TEST_F(ReportTest, ASecondItemNeedsABlankAfterTheFirst) {
  Load(kTwoLayers, TxTFPress);
  auto probe = Render(SurfaceKind::Printer);
  probe->FontSize = 8;
  const double blank = probe->TextWidth(" ");  // every character is as wide
  const std::string head = "Data file: ";
  // The most characters that end before T2: less than a blank is left.
  const size_t reaching = static_cast<size_t>(std::floor(4.0 / blank));
  for (const auto& [chars, sameLine] : {std::pair{reaching, false}, std::pair{reaching - 1, true}}) {
    m_->file.FileName = std::string(chars - head.size(), 'd');
    const auto lines = Lines(*Render(SurfaceKind::Printer));
    const ReportLine* line = FindLine(lines, head);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text().find("Date and time calculated: ") != std::string::npos, sameLine)
        << chars << " characters: " << line->Text();
  }
}

TEST_F(ReportTest, PlateTablesShareTheFaceHeadingsOrHaveTheirOwn) {
  Load(kTwoLayers);  // two face plates, one back plate
  auto lines = LineTexts(*Render(SurfaceKind::Printer));
  EXPECT_TRUE(InOrder(lines, {"ACOUSTIC LAYERS", "FACEMATL", "PLATENAME", "No.m/sec", " 1 ",
                              " 2 ", "BACKPLATES", " 1 Tungsten-loaded", "ACOUSTIC LOAD"}));
  EXPECT_FALSE(InOrder(lines, {"BACKMATL"}));

  m_->design.Face.Num = 0;
  lines = LineTexts(*Render(SurfaceKind::Printer));
  EXPECT_TRUE(InOrder(lines, {"ACOUSTIC LAYERS", "No Faceplates", "BACKMATL", "PLATENAME",
                              "No.m/sec", " 1 Tungsten-loaded", "ACOUSTIC LOAD"}));
  EXPECT_FALSE(InOrder(lines, {"BACKPLATES"}));

  m_->design.Back.Num = 0;
  EXPECT_TRUE(InOrder(LineTexts(*Render(SurfaceKind::Printer)),
                      {"No Faceplates", "No Backplates", "ACOUSTIC LOAD"}));

  // A data row: each number at its stop in its pattern.
  Load(kTwoLayers);
  const auto all = Lines(*Render(SurfaceKind::Printer));
  const ReportLine* row = FindLine(all, " 1 Tungsten/alumin");
  ASSERT_NE(row, nullptr);
  const float stops[] = {0.15f, 0.7f, 1.8f, 2.6f, 3.4f, 4.2f, 5.0f, 5.8f, 6.6f, 7.4f, 8.2f};
  ASSERT_EQ(row->parts.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(row->parts[i].x, stops[i]) << i;
  EXPECT_EQ(row->Text(),
            " 1 Tungsten/alumin1300.02700.08.9108.0005.0001.001.0000.250000.13500");
}

TEST_F(ReportTest, CursorShownAsADottedLineWithItsReadout) {
  Load(kSingle, TxZ);
  ps_->cursor.CursorOn = true;
  ps_->cursor.CursorX = 3.25;
  hooks_.cursorValue = 400;
  auto s = Render(SurfaceKind::Printer);
  // Style and colour together pick the cursor out of the other lines recorded for the graph.
  const auto line = std::find_if(s->lines.begin(), s->lines.end(), [](const RecordedLine& l) {
    return l.style == kDrawDot && l.color == RGB(0, 0, 0);
  });
  ASSERT_NE(line, s->lines.end());
  // Equal x at both ends and y from 0 to 10 make it a vertical line over the full height, drawn at
  // the cursor's own x value.
  EXPECT_EQ(line->x1, 3.25);
  EXPECT_EQ(line->x2, 3.25);
  EXPECT_EQ(line->y1, 0);
  EXPECT_EQ(line->y2, 10);
  EXPECT_EQ(line->color, RGB(0, 0, 0));
  EXPECT_EQ(line->mode, kDrawCopyPen);
  EXPECT_TRUE(std::any_of(s->texts.begin(), s->texts.end(), [](const RecordedText& t) {
    return t.text.find(" at ") != std::string::npos && t.text.find("MHz") != std::string::npos;
  }));
}

TEST_F(ReportTest, AFailingBlockLeavesTheRestOfTheReport) {
  Load(kTwoLayers);
  m_->design.Face.Matl[2].LongVel = 0;  // its thickness in wavelengths divides by it
  const auto lines = LineTexts(*Render(SurfaceKind::Printer));
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "ERROR in PrintFacePlatesOn of PRINTIT");
  EXPECT_EQ(host_.boxes[0].prompt, "Error: 11. Division by zero");
  EXPECT_TRUE(InOrder(lines, {" 1 Tungsten/alumin", "BACKPLATES", "ACOUSTIC LOAD IMPEDANCES",
                              "ELECTRICAL MATCHING NETWORK"}));
  EXPECT_FALSE(InOrder(lines, {" 2 Low-density"}));
}

TEST_F(ReportTest, PreviewPageScaleAndTextSizeFollowThePicture) {
  Load(kSingle);
  // Both pictures have the same proportions, the second at twice the size. The text size grows
  // with the height: 3 points at 6735 and 6 at 13470.
  for (double height : {6735.0, 13470.0}) {
    RecordingSurface s(SurfaceKind::PreviewPicture, height * 4695 / 6735, height);
    ReportContext r{ctx_, {}};
    PrintOn(s, r);
    // The scale is wider than the page's 0 to 10 and leaves a margin on each side: x runs from
    // -0.25 to 10.25, y from 10.44 down to -0.44.
    EXPECT_EQ(s.ScaleLeft(), -0.25);
    EXPECT_EQ(s.ScaleTop(), 10.44);
    EXPECT_NEAR(s.ScaleWidth(), 10.5, 1e-12);
    EXPECT_NEAR(s.ScaleHeight(), -10.88, 1e-12);
    const auto lines = Lines(s);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].parts[0].fontSize, std::floor(s.Height() * 3 / 6735 + 0.5)) << height;
  }
}

// ---- cutting a text to its column ----

// The cut as it is defined: the text less its last character until it is
// narrower than the width.
std::string CutOneByOne(DrawingSurface& s, double width, std::string text) {
  while (!text.empty() && s.TextWidth(text) >= width) {
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    text.resize(last);
  }
  return text;
}

TEST(LimTextWidthTest, CutsWhereDroppingOneCharacterAtATimeDoes) {
  // A proportional font on the preview page, characters of several bytes.
  QtPictureSurface page(SurfaceKind::PreviewPicture, 4695, 6735);
  page.FontName = "Arial";
  page.FontSize = 8;
  page.Scale(-0.25, 10.44, 10.25, -0.44);
  const std::string texts[] = {"",
                               "PZT-5H",
                               "Tungsten/alumina-filled epoxy",
                               "Blei-Zirkonat-Titanat f\u00fcr K\u00f6rper, 25 \u00b5m, \u03b5 = 1400",
                               "WWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiii",
                               std::string(300, 'x')};
  for (const std::string& text : texts)
    for (double width : {-1.0, 0.0, 0.02, 0.3, 1.1, 1.85, 4.0, 100.0}) {
      std::string cut = "left over";
      LimTextWidth(page, width, text, cut);
      EXPECT_EQ(cut, CutOneByOne(page, width, text)) << '"' << text << "\" to " << width;
    }
}

// Counts the characters of the texts it measures.
class CountingSurface : public RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  double measured = 0;

 protected:
  double MeasureWidth(const std::string& text) override {
    measured += static_cast<double>(text.size());
    return RecordingSurface::MeasureWidth(text);
  }
};

// A 32 767-character name is cut with measurements whose lengths add up to
// at most n log n characters, for a cut near its start and one near its end.
TEST(LimTextWidthTest, ALongTextIsNotMeasuredOnceForEveryCharacterDropped) {
  CountingSurface s(SurfaceKind::Printer, kA4Width, kA4Height);
  s.Scale(0, 10, 10, 0);
  const std::string name = LongText("Lead zirconate titanate", 32767);
  const double n = static_cast<double>(name.size());
  const double whole = s.TextWidth(name);
  for (double width : {1.1, whole / 2, whole - 1e-6}) {
    s.measured = 0;
    std::string cut;
    LimTextWidth(s, width, name, cut);
    EXPECT_LE(s.measured, n * (std::log2(n) + 2)) << width;
    EXPECT_EQ(cut, CutOneByOne(s, width, name)) << width;
  }
}

}  // namespace
}  // namespace trev::test
