// Options > Plot Scales on an open design: the pages offered per plot
// family, the Auto/Manual switches acting at once, OK's corrections of the
// amplitude limits, log range, autoscale span, time-window width and manual
// windows, and the close box.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <ostream>

#include "model/Fft.h"
#include "plotting/Scale.h"
#include "support/ProgramFixture.h"
#include "support/SampleDesigns.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"
#include "windows/PlotScaleEntry.h"

namespace trev::test {
namespace {

// Drives the dialog through its widgets on a loaded design, then reads the outcome from the main
// window's live state. A test brings up a plot with OpenAs, presets plot state or moves the
// frequency grid where it needs to, and hands Show a function that types and clicks while the
// dialog is up. Presets have to be in place before Show, because the dialog fills its boxes from
// that state. What OK or the close box left behind is checked after Show returns, through
// references into the main window. The parameterized fixtures reuse these helpers and add tables
// of typed texts with expected results.
class PlotScaleTest : public ProgramFixture {
 protected:
  // Options > Plot Scales, driven by play while it is shown.
  void Show(const std::function<void(frmPlotScaleEntry&)>& play) { Drive<frmPlotScaleEntry>("mnuOptionsItem(1)", play); }

  // The sample design shown as plot type code in display form `form`.
  frmPzMain& OpenAs(int16_t code, int form = 0) {
    frmPzMain& w = Open(kSingle);
    w.mnuViewItem_Click(code);
    // Set after the view command, so the requested form stands whatever form that command
    // selected.
    w.PlotType->setCurrentIndex(form);
    return w;
  }

  // The design on the grid 1..11 MHz in 1000 steps of 0.01 MHz.
  void MoveGrid(frmPzMain& w) {
    // A reference into the model: the three assignments change the open design itself. NFreq
    // counts steps, so the sample indices run from 0 to 1000 and index i lies at 1 MHz + i * 0.01
    // MHz.
    FreqGrid& g = w.model().design.Freq;
    g.FStart = 1e6;
    g.FStop = 11e6;
    g.NFreq = 1000;
    // The sampling data follow from the grid and are renewed before the recalculation, which would
    // otherwise run with values belonging to the old grid.
    SampleRate(w.model(), w.setup().TWindow, w.plot().time);
    w.RecalcDesign();
  }
};

TEST_F(PlotScaleTest, AFrequencyPlotOffersItsFrequencyWindowAndTheAutomaticLimits) {
  frmPzMain& w = OpenAs(TxZ);
  const AxisState& ax = w.plot().axis;
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_EQ(d.windowTitle(), "Plot Scale Entry");
    EXPECT_TRUE(d.FrameAmp->isVisible());
    EXPECT_FALSE(d.FrameFreq->isVisible());
    EXPECT_TRUE(d.CmdShow[1]->isEnabled());
    EXPECT_FALSE(d.CmdShow[2]->isEnabled());
    EXPECT_TRUE(d.optAmplAuto->isChecked());
    EXPECT_FALSE(d.txtLeftMax->isEnabled());
    EXPECT_TRUE(d.txtAmplWindow->isEnabled());
    EXPECT_EQ(d.txtAmplWindow->text(), "90");
    // Compared with the axis state rather than with fixed numbers, so the test holds for whatever
    // limits automatic scaling computes.
    EXPECT_EQ(d.txtLeftMax->text().toStdString(), ax.LeftMaxStr);
    EXPECT_EQ(d.txtRightMin->text().toStdString(), ax.RightMinStr);
    EXPECT_EQ(d.lblLeftAxis->text().toStdString(), ax.LeftName);
    EXPECT_EQ(d.strLeftUnit->text().toStdString(), ax.LeftPrefix + ax.LeftUnit);
    // isVisibleTo asks whether the box would show if FrameAmp did, so the answer does not depend
    // on which page is up.
    EXPECT_TRUE(d.txtRightMax->isVisibleTo(d.FrameAmp));
    EXPECT_FALSE(d.txtLogRng->isVisibleTo(d.FrameAmp));  // "Z, Theta" is linear
    // The page buttons swap the frames: showing one hides the other.
    QTest::mouseClick(d.CmdShow[1], Qt::LeftButton);
    EXPECT_TRUE(d.FrameFreq->isVisible());
    EXPECT_FALSE(d.FrameAmp->isVisible());
    EXPECT_EQ(d.txtFreqLower->text(), "0.0");
    EXPECT_EQ(d.txtFreqUpper->text(), "7.0");
    EXPECT_EQ(d.lblStopFreqLimit->text(), "7.0");
    EXPECT_EQ(d.lblFreqUnit2->text(), "MHz");
    EXPECT_FALSE(d.txtFreqLower->isEnabled());
    // The streamed part is evaluated only when the check fails, so front() is not reached on an
    // empty list. The same holds for the box titles streamed in other tests.
    EXPECT_TRUE(TextsThatDoNotFit(d).empty()) << TextsThatDoNotFit(d).front();
    d.close();
  });
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(PlotScaleTest, ATimePlotOffersItsTimeWindowAndTheLogRangeOfALogView) {
  frmPzMain& w = OpenAs(TxWfm, static_cast<int>(WaveformView::LogEnvelope));
  // Without a log view the checks on the log range box would mean nothing, so the test stops here.
  ASSERT_TRUE(w.plot().axis.LogView);
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_FALSE(d.CmdShow[1]->isEnabled());
    EXPECT_TRUE(d.CmdShow[2]->isEnabled());
    EXPECT_TRUE(d.txtLogRng->isVisibleTo(d.FrameAmp));
    EXPECT_TRUE(d.txtLogRng->isEnabled());
    EXPECT_EQ(d.txtLogRng->text(), "40");
    QTest::mouseClick(d.CmdShow[2], Qt::LeftButton);
    EXPECT_TRUE(d.FrameTime->isVisible());
    EXPECT_EQ(d.txtTWindow->text(), "5");
    EXPECT_EQ(d.lblStopTimeLimit->text().toStdString(), w.plot().window.TimeMaxStr);
    EXPECT_EQ(d.lblTimeUnit->text().toStdString(), w.plot().time.TimeUnit);
    EXPECT_FALSE(d.txtTimeUpper->isEnabled());
    // Manual swaps which amplitude boxes take input: the limits open and the log range closes.
    ClickOption(d.optAmplManual);
    EXPECT_FALSE(d.txtLogRng->isEnabled());
    EXPECT_TRUE(d.txtLeftMax->isEnabled());
    EXPECT_TRUE(TextsThatDoNotFit(d).empty()) << TextsThatDoNotFit(d).front();
    d.close();
  });
}

// One row of typed limits: scale is the axis scale in force, max and min are the texts typed, Max
// and Min the limits expected in the axis state after the texts are multiplied by scale.
struct Pair {
  float scale;
  const char *max, *min;
  float Max, Min;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Pair.
// Without it a failing row would be reported as raw bytes, pointers included.
void PrintTo(const Pair& c, std::ostream* os) {
  *os << c.scale << " \"" << c.max << "\" \"" << c.min << '"';
}

// WithParamInterface adds only GetParam; the test base class already comes in through the fixture,
// and TestWithParam would bring a second one.
class ManualAmplitudeTest : public PlotScaleTest, public ::testing::WithParamInterface<Pair> {};

// Equal limits are moved 1 apart in the axis's own units; limits a single
// cannot move by 1 keep a span all the same; limits beyond the magnitudes of
// automatic scaling are confined to them.
INSTANTIATE_TEST_SUITE_P(Limits, ManualAmplitudeTest,
                         ::testing::Values(Pair{1.0f, "3", "3", 4.0f, 3.0f},
                                           Pair{0.001f, "3", "3", 1.003f, 0.003f},
                                           Pair{1.0f, "2", "8", 2.0f, 8.0f},
                                           Pair{1.0f, "0", "0", 1.0f, 0.0f},
                                           Pair{1e6f, "20", "20", 2e7f, std::nextafter(2e7f, 0.0f)},
                                           Pair{1e6f, "-1e300", "1e300", -1e12f, 1e12f}));

// With scale 0.001, "3" and "3" give 0.003 twice, and the maximum becomes 1.003: the 1 is added
// after scaling. At 2e7 neighbouring floats are 2 apart, so a step of 1 can be lost and the
// minimum is the next float down, 19999998. A maximum below the minimum, 2 and 8, is kept as typed
// and not swapped.
TEST_P(ManualAmplitudeTest, OkTakesTheLimitsAsEnteredTimesTheScale) {
  frmPzMain& w = OpenAs(TxZ);
  const Pair p = GetParam();
  w.plot().window.AmplAuto = false;
  // Both axes get the same scale, so one expected pair serves left and right.
  w.plot().axis.LeftScale = p.scale;
  w.plot().axis.RightScale = p.scale;
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_TRUE(d.optAmplManual->isChecked());
    Type(d.txtLeftMax, p.max);
    Type(d.txtLeftMin, p.min);
    Type(d.txtRightMax, p.max);
    Type(d.txtRightMin, p.min);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  const AxisState& ax = w.plot().axis;
  EXPECT_FLOAT_EQ(ax.LeftMax, p.Max);
  EXPECT_FLOAT_EQ(ax.LeftMin, p.Min);
  EXPECT_FLOAT_EQ(ax.RightMax, p.Max);
  EXPECT_FLOAT_EQ(ax.RightMin, p.Min);
  // EXPECT_FLOAT_EQ tolerates 4 units in the last place and would accept equal limits in the 2e7
  // row; this check does not.
  EXPECT_NE(ax.LeftMax, ax.LeftMin);
  EXPECT_FALSE(w.plot().window.AmplAuto);  // still manual after the plot drawn
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title;
}

// The limits shown with three decimals at most keep all their digits
// through an OK that changes none of them.
TEST_F(PlotScaleTest, OkWithoutEditsKeepsTheManualLimitsWhole) {
  frmPzMain& w = OpenAs(TxZ);
  AxisState& ax = w.plot().axis;
  w.plot().window.AmplAuto = false;
  ax.LeftScale = 1.0f;
  ax.RightScale = 1.0f;
  ax.LeftMax = 123.4567f, ax.LeftMin = -7.65432f;
  ax.RightMax = 87.65432f, ax.RightMin = -87.65432f;
  // Renews the limit texts from the numbers just set; the dialog shows these texts, not the
  // numbers.
  LimitTexts(ax);
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_EQ(d.txtLeftMax->text(), "123.457");
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  // Exact comparison on purpose: reading the shown "123.457" back would store that instead of
  // 123.4567.
  EXPECT_EQ(ax.LeftMax, 123.4567f);
  EXPECT_EQ(ax.LeftMin, -7.65432f);
  EXPECT_EQ(ax.RightMax, 87.65432f);
  EXPECT_EQ(ax.RightMin, -87.65432f);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A text typed into one box and the value expected in the setup after OK.
struct Setting {
  const char* text;
  double value;
};
void PrintTo(const Setting& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LogRangeTest : public PlotScaleTest, public ::testing::WithParamInterface<Setting> {};
// The sign is dropped before the range is applied: "-40" becomes 40, not 1.
INSTANTIATE_TEST_SUITE_P(Clamps, LogRangeTest,
                         ::testing::Values(Setting{"0.5", 1}, Setting{"250", 200}, Setting{"-40", 40},
                                           Setting{"0", 1}));

TEST_P(LogRangeTest, OkKeepsTheLogRangeWithin1To200dB) {
  // The log form is needed here, as the range box belongs to log views.
  frmPzMain& w = OpenAs(TxTFPress, static_cast<int>(LinLogForm::Log));
  Show([&](frmPlotScaleEntry& d) {
    Type(d.txtLogRng, GetParam().text);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  EXPECT_EQ(w.setup().LogRng, GetParam().value);
  // The log axis spans the new range.
  EXPECT_FLOAT_EQ(w.plot().axis.LeftMax - w.plot().axis.LeftMin, GetParam().value);
  // Read back from the setup file into a fresh object, which shows that OK also saved the value
  // and did not only change it in memory.
  DisplaySetup stored;
  PlotStartState start;
  ReadPzSetup(PzSetupPath(dir_), stored, start);
  EXPECT_EQ(stored.LogRng, GetParam().value);
}

class SpanTest : public PlotScaleTest, public ::testing::WithParamInterface<Setting> {};
// As with the log range, the sign goes first: "-50" gives 50, while 2 is raised to 5 and 150
// lowered to 100.
INSTANTIATE_TEST_SUITE_P(Clamps, SpanTest,
                         ::testing::Values(Setting{"2", 5}, Setting{"150", 100}, Setting{"-50", 50}));

TEST_P(SpanTest, OkKeepsTheAutoscaleSpanWithin5To100Percent) {
  frmPzMain& w = OpenAs(TxZ);
  Show([&](frmPlotScaleEntry& d) {
    Type(d.txtAmplWindow, GetParam().text);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  EXPECT_EQ(w.setup().AmplWindow, GetParam().value);
}

class TimeWindowWidthTest : public PlotScaleTest, public ::testing::WithParamInterface<Setting> {};
// Unlike the log range and the span, a negative width is not made positive: "-30" ends at the
// lower bound 0.25.
INSTANTIATE_TEST_SUITE_P(Clamps, TimeWindowWidthTest,
                         ::testing::Values(Setting{"100", 99.5}, Setting{"0", 0.25},
                                           Setting{"-30", 0.25}, Setting{"50", 50}));

TEST_P(TimeWindowWidthTest, OkKeepsTheAutomaticWindowWithin0_25To99_5Percent) {
  frmPzMain& w = OpenAs(TxWfm);
  Show([&](frmPlotScaleEntry& d) {
    Type(d.txtTWindow, GetParam().text);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  EXPECT_FLOAT_EQ(w.setup().TWindow, static_cast<float>(GetParam().value));
  const int32_t NTime = w.model().design.NTime;
  // The window's end is rounded down to a sample: with 2048 samples, 50 percent gives index 1024,
  // 99.5 percent gives 2037 (from 2037.76) and 0.25 percent gives 5 (from 5.12).
  EXPECT_EQ(w.plot().window.StopIdx, static_cast<int32_t>(std::floor(w.setup().TWindow * NTime / 100.0)));
}

// Typed window limits and the sample indices they should snap to, shared by the time and frequency
// tests. The negative codes are resolved only in the time test; the frequency test compares the
// indices directly.
struct Window {
  const char *lower, *upper;
  // Expected sample indices; -1: 0.95 of the last sample, -2: the last sample.
  int32_t start, stop;
};
void PrintTo(const Window& c, std::ostream* os) {
  *os << '"' << c.lower << "\" \"" << c.upper << '"';
}

class ManualTimeTest : public PlotScaleTest, public ::testing::WithParamInterface<Window> {};

// In the sample design's time unit (usec), 2048 samples at 20.48 MHz:
// swapped and snapped to the nearest samples, the upper limit at most Tmax,
// the lower at most 0.95 Tmax, and never a window that ends before it starts.
INSTANTIATE_TEST_SUITE_P(Limits, ManualTimeTest,
                         ::testing::Values(Window{"8.04", "2.06", 42, 165}, Window{"2", "1e6", 41, -2},
                                           Window{"1e6", "1e7", -1, -2}, Window{"0", "0", 0, 0},
                                           Window{"-3", "-4.5", 61, 92}));

// An index is the time in usec times 20.48, rounded: 8.04 gives 164.66, so 165, and 2.06 gives
// 42.19, so 42; the two are then put in order. Signs are dropped, so "-3" and "-4.5" become 61 and
// 92.
TEST_P(ManualTimeTest, OkSnapsTheEnteredWindowToTheRecord) {
  frmPzMain& w = OpenAs(TxWfm);
  const Window p = GetParam();
  Show([&](frmPlotScaleEntry& d) {
    QTest::mouseClick(d.CmdShow[2], Qt::LeftButton);
    ClickOption(d.optTimeManual);
    EXPECT_TRUE(d.txtTimeLower->isEnabled());
    EXPECT_FALSE(d.txtTWindow->isEnabled());
    EXPECT_EQ(d.lblTimeUnit->text(), "usec");
    Type(d.txtTimeLower, p.lower);
    Type(d.txtTimeUpper, p.upper);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  const PlotWindow& win = w.plot().window;
  const Sampling& s = w.model().sampling;
  const int32_t last = w.model().design.NTime - 1;
  // The indices in the table hold only at this sample rate, so another rate ends the test before
  // they are compared.
  ASSERT_NEAR(s.TimeSampleRate, 2.048e7, 1.0);
  // With 2048 samples the last index is 2047, and code -1 means 0.95 * 2047 = 1944.65, rounded to
  // 1945.
  const auto expected = [&](int32_t i) {
    return i == -1 ? static_cast<int32_t>(std::floor(0.95 * last + 0.5)) : i == -2 ? last : i;
  };
  EXPECT_EQ(win.StartIdx, expected(p.start));
  EXPECT_EQ(win.StopIdx, expected(p.stop));
  // The stored limits are the times of the snapped samples, not the typed ones: 2.06 usec is kept
  // as 42 / 20.48 MHz, about 2.051 usec.
  EXPECT_DOUBLE_EQ(win.TimeLower, win.StartIdx / s.TimeSampleRate);
  EXPECT_DOUBLE_EQ(win.TimeUpper, win.StopIdx / s.TimeSampleRate);
  EXPECT_FALSE(win.TimeAuto);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title;
}

class ManualFreqTest : public PlotScaleTest, public ::testing::WithParamInterface<Window> {};

// On the grid 1..11 MHz in steps of 0.01 MHz: snapped to the nearest
// sample, swapped, the lower limit at least FStart and at most 0.95 FStop,
// the upper at most FStop; both below FStart give the first sample alone.
INSTANTIATE_TEST_SUITE_P(Limits, ManualFreqTest,
                         ::testing::Values(Window{"2.004", "2.006", 100, 101}, Window{"8", "3", 200, 700},
                                           Window{"0.2", "0.5", 0, 0}, Window{"10.9", "20", 945, 1000},
                                           Window{"-5", "-6", 400, 500}));

// An index is (f - 1 MHz) / 0.01 MHz, rounded: 2.004 gives 100.4, so 100, and 2.006 gives 100.6,
// so 101. A lower limit of 10.9 is above 0.95 * 11 = 10.45 MHz and is cut to that, index 945.
TEST_P(ManualFreqTest, OkSnapsTheEnteredWindowToTheGrid) {
  frmPzMain& w = OpenAs(TxTFPress);
  // Done before the dialog opens, since its frequency limits are checked against the grid in
  // force.
  MoveGrid(w);
  const Window p = GetParam();
  Show([&](frmPlotScaleEntry& d) {
    QTest::mouseClick(d.CmdShow[1], Qt::LeftButton);
    ClickOption(d.optFreqManual);
    Type(d.txtFreqLower, p.lower);
    Type(d.txtFreqUpper, p.upper);
    QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
  });
  const PlotWindow& win = w.plot().window;
  EXPECT_EQ(win.StartIdx, p.start);
  EXPECT_EQ(win.StopIdx, p.stop);
  // The stored limit is the frequency of the snapped sample, so 2.004 MHz is kept as 2.00 MHz.
  EXPECT_FLOAT_EQ(win.FreqLower, static_cast<float>(1e6 + p.start * 1e4));
  EXPECT_FLOAT_EQ(win.FreqUpper, static_cast<float>(1e6 + p.stop * 1e4));
  EXPECT_FALSE(win.FreqAuto);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title;
}

TEST_F(PlotScaleTest, SwitchesActAtOnceAndTheCloseBoxDiscardsOnlyTheNumbers) {
  frmPzMain& w = OpenAs(TxZ);
  PlotState& ps = w.plot();
  // A manual scale nobody would compute.
  ps.window.AmplAuto = false;
  ps.axis.LeftMax = 123.0f;
  ps.axis.LeftMin = -77.0f;
  ps.axis.LeftScale = 1.0f;
  LimitTexts(ps.axis);
  // Copies, not references: ps stays live, and these values must survive for the comparison after
  // the dialog closes.
  const float lower = ps.window.FreqLower;
  const int32_t stop = ps.window.StopIdx;
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_EQ(d.txtLeftMax->text(), "123.0");
    ClickOption(d.optAmplAuto);
    // The automatic limits at once, before OK.
    EXPECT_TRUE(ps.window.AmplAuto);
    EXPECT_NE(ps.axis.LeftMax, 123.0f);
    EXPECT_EQ(d.txtLeftMax->text().toStdString(), ps.axis.LeftMaxStr);
    EXPECT_FALSE(d.txtLeftMax->isEnabled());
    QTest::mouseClick(d.CmdShow[1], Qt::LeftButton);
    ClickOption(d.optFreqManual);
    EXPECT_FALSE(ps.window.FreqAuto);
    EXPECT_TRUE(d.txtFreqLower->isEnabled());
    Type(d.txtFreqLower, "4");
    Type(d.txtFreqUpper, "5");
    d.close();
  });
  EXPECT_TRUE(ps.window.AmplAuto);
  EXPECT_FALSE(ps.window.FreqAuto);
  // Switching to Manual kept the old window, and the typed 4 and 5 were dropped because OK was not
  // pressed.
  EXPECT_EQ(ps.window.FreqLower, lower);
  EXPECT_EQ(ps.window.StopIdx, stop);
  // Auto again restores the whole band at once.
  Show([&](frmPlotScaleEntry& d) {
    EXPECT_TRUE(d.optFreqManual->isChecked());
    ClickOption(d.optFreqAuto);
    EXPECT_TRUE(ps.window.FreqAuto);
    // NFreq counts steps, so it is also the index of the last sample.
    EXPECT_EQ(ps.window.StopIdx, w.model().design.Freq.NFreq);
    EXPECT_FALSE(d.txtFreqLower->isEnabled());
    d.close();
  });
}

// Runs each text through a frequency plot and a time plot, with the switches on Auto and then on
// Manual. Settings carry over from one round to the next, so the limits must hold after a whole
// sequence of inputs too.
TEST_F(PlotScaleTest, NoTextInAnyFieldCommitsAValueOutsideItsLimits) {
  for (int16_t code : {TxTFPress, TxWfm}) {
    frmPzMain& w = OpenAs(code, 1);
    PlotState& ps = w.plot();
    const DisplaySetup& s = w.setup();
    for (const QString& text : HostileTexts()) {
      for (const bool manual : {false, true}) {
        Show([&](frmPlotScaleEntry& d) {
          ClickOption(manual ? d.optAmplManual : d.optAmplAuto);
          ClickOption(manual ? d.optFreqManual : d.optFreqAuto);
          ClickOption(manual ? d.optTimeManual : d.optTimeAuto);
          // setText works on disabled boxes and on hidden pages as well, so the text lands in each
          // edit box whatever the switches allow.
          for (QLineEdit* box : d.findChildren<QLineEdit*>()) box->setText(text);
          QTest::mouseClick(d.cmdPlotScaleOK, Qt::LeftButton);
          // OK leaves the dialog open when it refuses a text; it is closed here so that the round
          // can end.
          if (d.isVisible()) d.close();  // a field that holds no number is named
        });
        const std::string what = text.left(20).toStdString() + (manual ? " manual" : " auto");
        for (const ShownBox& b : boxes_.boxes)
          EXPECT_NE(b.prompt.find("\" does not hold a number."), std::string::npos) << what << b.prompt;
        // Emptied so that the next round is judged on its own boxes.
        boxes_.Clear();
        const AxisState& ax = ps.axis;
        for (float v : {ax.LeftMax, ax.LeftMin, ax.RightMax, ax.RightMin}) {
          EXPECT_TRUE(std::isfinite(v)) << what;
          EXPECT_LE(std::fabs(v), 1e12f + 1.0f) << what;
        }
        EXPECT_NE(ax.LeftMax, ax.LeftMin) << what;
        // These ranges must hold whether OK took the text or refused it. A NaN fails them too, as
        // comparisons with it are false.
        EXPECT_TRUE(s.LogRng >= 1 && s.LogRng <= 200) << what;
        EXPECT_TRUE(s.AmplWindow >= 5 && s.AmplWindow <= 100) << what;
        EXPECT_TRUE(s.TWindow >= 0.25f && s.TWindow <= 99.5f) << what;
        const PlotWindow& win = ps.window;
        EXPECT_LE(0, win.StartIdx) << what;
        // Equality is allowed: a window may consist of a single sample, as when both limits are 0.
        EXPECT_LE(win.StartIdx, win.StopIdx) << what;
        EXPECT_TRUE(std::isfinite(win.FreqLower) && std::isfinite(win.FreqUpper)) << what;
        EXPECT_TRUE(std::isfinite(win.TimeLower) && std::isfinite(win.TimeUpper)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace trev::test
