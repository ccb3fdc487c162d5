// The result panels: grid headings and layout, the panels filled or blanked
// by their flags, the attenuation texts and the statistics text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "support/RecordingHost.h"
#include "windows/ResultPanels.h"

namespace trev {
namespace {

class ResultPanelsTest : public ::testing::Test {
 protected:
  ResultPanelsTest() {
    m_->design.Freq.FreqFactor = 1e6f;
    m_->design.Freq.FreqUnit = "MHz";
    AttenSettings& a = m_->design.Atten;
    a.AttenEnable = true;
    a.AttenLength = 2.5f;
    a.AttenRate = 0.5f;
    a.AttenFreq = 1e6f;
    a.AttenExp = 1.1f;
    panels_.InitGrids();
  }

  // Measurements as a frequency plot and a time plot leave them.
  void FillCFBW() {
    auto& t = ps_->meas.CFBWTable;
    t[2] = {"dB", "MHz", "MHz", "% CF"};
    t[3] = {"-6", "2.250", "1.100", "48.89"};
    t[4] = {"-20", "2.240", "2.010", "89.73"};
    t[5] = {"-40", "2.230", "3.300", "147.98"};
  }
  void FillPulseWidth() {
    auto& t = ps_->meas.PulseWidthTable;
    t[1] = {"dB", "us"};
    t[2] = {"-6", "0.410"};
    t[3] = {"-20", "0.980"};
    t[4] = {"-40", "1.730"};
  }

  static std::string Cell(const QTableWidget* g, int r, int c) {
    return g->item(r, c)->text().toStdString();
  }
  static bool Shown(const QWidget* w) { return !w->isHidden(); }

  test::RecordingHost host_;
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  QWidget parent_;
  ResultPanels panels_{&parent_, *ps_, *m_};
};

TEST_F(ResultPanelsTest, InitGridsWritesTheHeadingsOfBothGridsCentred) {
  const QTableWidget* cf = panels_.FlexgrdCFBW;
  const QTableWidget* pw = panels_.FlexgrdPulseWidth;
  const char* row0[] = {"Level", "Center", "Band", "Band"};
  const char* row1[] = {"", "Freq", "Width", "Width"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(Cell(cf, 0, c), row0[c]);
    EXPECT_EQ(Cell(cf, 1, c), row1[c]);
    EXPECT_EQ(ps_->meas.CFBWTable[0][c], row0[c]);
    EXPECT_EQ(cf->columnWidth(c), 39);  // 585 twips
  }
  EXPECT_EQ(Cell(pw, 0, 0), "Level");
  EXPECT_EQ(Cell(pw, 0, 1), "Width");
  EXPECT_EQ(ps_->meas.PulseWidthTable[0][1], "Width");
  EXPECT_EQ(pw->columnWidth(1), 39);

  EXPECT_EQ(cf->rowCount(), 6);
  EXPECT_EQ(cf->columnCount(), 4);
  EXPECT_EQ(pw->rowCount(), 5);
  EXPECT_EQ(pw->columnCount(), 2);
  for (const QTableWidget* g : {cf, pw})
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c) {
        const QTableWidgetItem* item = g->item(r, c);
        EXPECT_EQ(item->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        EXPECT_EQ(item->flags(), Qt::ItemIsEnabled);  // read-only, no selection
      }
  // Fixed cells look like headers: the units row and the level column of the
  // CFBW grid; its values are plain.
  EXPECT_TRUE(cf->item(2, 3)->font().bold());
  EXPECT_TRUE(cf->item(4, 0)->font().bold());
  EXPECT_FALSE(cf->item(3, 1)->font().bold());
  EXPECT_TRUE(pw->item(1, 1)->font().bold());
  EXPECT_FALSE(pw->item(2, 1)->font().bold());
  // The whole grid fits its design size without scroll bars.
  EXPECT_LE(4 * 39, cf->width());
  EXPECT_LE(cf->rowCount() * cf->rowHeight(0), cf->height());
  EXPECT_LE(pw->rowCount() * pw->rowHeight(0), pw->height());
  EXPECT_TRUE(host_.boxes.empty());
}

// Each grid shows its rows when its flag is set and blanks them otherwise;
// the flag also enables the frame and shows the grid (and the peak label).
TEST_F(ResultPanelsTest, GridsFollowTheirFlags) {
  FillCFBW();
  FillPulseWidth();
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    ps_->meas.CFBWEnabled = on;
    ps_->meas.PulseWidthEnabled = on;
    panels_.DisplayCFBW();
    panels_.DisplayPulseWidth();
    for (int r = 2; r <= 5; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Cell(panels_.FlexgrdCFBW, r, c), on ? ps_->meas.CFBWTable[r][c] : "");
    for (int r = 1; r <= 4; ++r)
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(Cell(panels_.FlexgrdPulseWidth, r, c), on ? ps_->meas.PulseWidthTable[r][c] : "");
    EXPECT_EQ(Cell(panels_.FlexgrdCFBW, 0, 1), "Center");  // headings stay
    EXPECT_EQ(panels_.fraCFBW->isEnabled(), on);
    EXPECT_EQ(Shown(panels_.FlexgrdCFBW), on);
    EXPECT_EQ(panels_.fraPulseWidth->isEnabled(), on);
    EXPECT_EQ(Shown(panels_.FlexgrdPulseWidth), on);
    EXPECT_EQ(Shown(panels_.lblPkAmpl), on);
  }
  EXPECT_TRUE(host_.boxes.empty());
}

struct AttenCase {
  bool applied, enabled;
  const char* length;  // expected lblAttenLength caption
  bool shown;
};

TEST_F(ResultPanelsTest, AttenuationLabelsShowTheSettingsOnlyWhenApplied) {
  for (const AttenCase& c : {AttenCase{true, true, "Path length 2.500 cm", true},
                             AttenCase{false, true, "", false},
                             AttenCase{true, false, "", true},
                             AttenCase{false, false, "", false}}) {
    SCOPED_TRACE(testing::Message() << c.applied << c.enabled);
    ps_->meas.AttenApplied = c.applied;
    m_->design.Atten.AttenEnable = c.enabled;
    panels_.DisplayAtten();
    EXPECT_EQ(panels_.lblAttenLength->text().toStdString(), c.length);
    EXPECT_EQ(panels_.fraAtten->isEnabled(), c.applied);
    for (const QLabel* l : {panels_.lblAttenLength, panels_.lblAttenRate, panels_.lblAttenFreq,
                            panels_.lblAttenExp})
      EXPECT_EQ(Shown(l), c.shown);
  }
  ps_->meas.AttenApplied = true;
  m_->design.Atten.AttenEnable = true;
  panels_.DisplayAtten();
  EXPECT_EQ(panels_.lblAttenRate->text().toStdString(), "Atten rate 0.500 dB/cm");
  EXPECT_EQ(panels_.lblAttenFreq->text().toStdString(), "Atten freq 1.000 MHz");
  EXPECT_EQ(panels_.lblAttenExp->text().toStdString(), "Exponent 1.100");
  EXPECT_TRUE(host_.boxes.empty());
}

// A double-click on the attenuation frame or a label runs the callback,
// not while the frame is disabled.
TEST_F(ResultPanelsTest, AttenuationPanelDoubleClickOnlyWhileEnabled) {
  int opened = 0;
  panels_.AttenDoubleClicked = [&] { ++opened; };
  auto doubleClick = [](QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  ps_->meas.AttenApplied = true;
  panels_.DisplayAtten();
  doubleClick(panels_.lblAttenRate);
  doubleClick(panels_.fraAtten);
  EXPECT_EQ(opened, 2);
  ps_->meas.AttenApplied = false;
  panels_.DisplayAtten();
  doubleClick(panels_.fraAtten);
  doubleClick(panels_.lblAttenExp);
  EXPECT_EQ(opened, 2);
}

// A time plot: no centre-frequency data, a pulse width with its peak label;
// attenuation switched on but not applied to this plot.
TEST_F(ResultPanelsTest, StatisticsOfATimePlot) {
  FillPulseWidth();
  ps_->meas.PulseWidthEnabled = true;
  ps_->meas.AttenApplied = false;
  panels_.SetPkAmplCaption("Pk Ampl = -12.34 dB re 1 V/V");
  panels_.DisplayAtten();
  EXPECT_EQ(panels_.StatisticsText(),
            "Center frequency and bandwidth:\r\n"
            "No valid data\r\n"
            "\r\n"
            "Pulse width:\r\n"
            "Level\tWidth\r\n"
            "dB\tus\r\n"
            "-6\t0.410\r\n"
            "-20\t0.980\r\n"
            "-40\t1.730\r\n"
            "Pk Ampl = -12.34 dB re 1 V/V\r\n"
            "\r\n"
            "Attenuation in the load medium:\r\n"
            "No valid data\r\n"
            "\r\n");
}

// The two-line peak label of an excitation response is copied with its lines
// ended by CR LF like every other line of the text.
TEST_F(ResultPanelsTest, StatisticsWriteTheTwoPeakLinesWithCrLf) {
  FillPulseWidth();
  ps_->meas.PulseWidthEnabled = true;
  panels_.SetPkAmplCaption("Pk Ampl = 40.00 dB re 1 Pa/V\nImpulse = 20.00 dB re 1 Pa/V");
  const std::string text = panels_.StatisticsText();
  EXPECT_NE(text.find("-40\t1.730\r\n"
                      "Pk Ampl = 40.00 dB re 1 Pa/V\r\n"
                      "Impulse = 20.00 dB re 1 Pa/V\r\n"
                      "\r\n"
                      "Attenuation in the load medium:\r\n"),
            std::string::npos)
      << text;
}

// A frequency plot with centre-frequency data and attenuation applied; Copy
// Statistics puts the same text on the clipboard.
TEST_F(ResultPanelsTest, StatisticsOfAnAttenuatedFrequencyPlotGoToTheClipboard) {
  FillCFBW();
  ps_->meas.CFBWEnabled = true;
  ps_->meas.AttenApplied = true;
  panels_.DisplayAtten();
  const std::string expected =
      "Center frequency and bandwidth:\r\n"
      "Level\tCenter\tBand\tBand\r\n"
      "\tFreq\tWidth\tWidth\r\n"
      "dB\tMHz\tMHz\t% CF\r\n"
      "-6\t2.250\t1.100\t48.89\r\n"
      "-20\t2.240\t2.010\t89.73\r\n"
      "-40\t2.230\t3.300\t147.98\r\n"
      "\r\n"
      "Pulse width:\r\n"
      "No valid data\r\n"
      "\r\n"
      "Attenuation in the load medium:\r\n"
      "Path length 2.500 cm\r\n"
      "Atten rate 0.500 dB/cm\r\n"
      "Atten freq 1.000 MHz\r\n"
      "Exponent 1.100\r\n"
      "\r\n";
  EXPECT_EQ(panels_.StatisticsText(), expected);
  panels_.mnuEditCopyStats_Click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
  EXPECT_TRUE(host_.boxes.empty());
}

}  // namespace
}  // namespace trev
