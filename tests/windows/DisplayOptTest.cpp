// Options > Display Options on an open design: the fields as loaded, OK's
// corrections, the attenuation and phase mode in the plot drawn after OK,
// the options that act at once, and the close box.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <ostream>
#include <fstream>
#include <sstream>

#include "support/ProgramFixture.h"
#include "support/SampleDesigns.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"
#include "windows/DisplayOpt.h"
#include "windows/PictureBox.h"
#include "windows/ResultPanels.h"

namespace trev::test {
namespace {

// Reads the bytes unchanged, so two reads can be compared to see whether a file was rewritten. A
// file that can't be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Show relies on Drive, which runs play inside ShowModal while the menu item is being triggered.
// When Show returns, the dialog has been handled and the test can check what it left behind. The
// window must be started first, through Open or Start.
class DisplayOptTest : public ProgramFixture {
 protected:
  // Options > Display Options, driven by play while it is shown.
  void Show(const std::function<void(frmDisplayOpt&)>& play) { Drive<frmDisplayOpt>("mnuOptionsItem(2)", play); }

  // The transmit transfer function (attenuated one way) in its linear form.
  frmPzMain& OpenTransferFunction() {
    frmPzMain& w = Open(kSingle);
    w.mnuViewItem_Click(TxTFPress);
    return w;
  }
};

TEST_F(DisplayOptTest, OpensOnThePhasePageWithTheSettingsInThreeDecimals) {
  frmPzMain& w = Open(kSingle);
  AttenSettings& a = w.model().design.Atten;
  // Set before the dialog opens, since the fields are filled from the design. The frequency is
  // held in Hz and shown in MHz: 5e6 appears as "5.000".
  a = AttenSettings{true, 2.0f, 0.5f, 5e6f, 1.0f};
  w.setup().PhaseMode = 1;
  w.setup().FontSizeIndex = 2;
  Show([&](frmDisplayOpt& d) {
    EXPECT_EQ(d.windowTitle(), "Display Options");
    EXPECT_EQ(d.txtAttenLength->text(), "2.000");
    EXPECT_EQ(d.txtAttenRate->text(), "0.500");
    EXPECT_EQ(d.txtAttenFreq->text(), "5.000");
    EXPECT_EQ(d.txtAttenExp->text(), "1.000");
    EXPECT_EQ(d.lblAttenFreq->text(), "MHz");
    EXPECT_TRUE(d.chkAttenEnable->isChecked());
    EXPECT_TRUE(d.optPhase[1]->isChecked());
    EXPECT_TRUE(d.optFontSize[2]->isChecked());
    EXPECT_TRUE(d.FramePhase->isVisible());
    EXPECT_FALSE(d.FrameAttin->isVisible());
    EXPECT_FALSE(d.FrameFonts->isVisible());
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(TextsThatDoNotFit(d).empty()) << TextsThatDoNotFit(d).front();
    // CmdView picks the page: 0 phase, 1 attenuation, 2 fonts. Showing one page must hide the one
    // before it.
    QTest::mouseClick(d.CmdView[1], Qt::LeftButton);
    EXPECT_FALSE(d.FramePhase->isVisible());
    EXPECT_TRUE(d.FrameAttin->isVisible());
    QTest::mouseClick(d.CmdView[2], Qt::LeftButton);
    EXPECT_TRUE(d.FrameFonts->isVisible());
    EXPECT_FALSE(d.FrameAttin->isVisible());
    d.close();
  });
  EXPECT_TRUE(boxes_.boxes.empty());
}

// One case: the four texts as typed, then the values the design must hold after OK. The typed
// frequency is in MHz, Fo in Hz.
struct Entry {
  const char *length, *rate, *freq, *exponent;
  float L, A, Fo, n;
};
// GoogleTest finds this through the namespace of Entry, so it must stay beside the struct. A
// failing case is then named by its typed texts.
void PrintTo(const Entry& c, std::ostream* os) {
  *os << '"' << c.length << "\" \"" << c.rate << "\" \"" << c.freq << "\" \"" << c.exponent << '"';
}

class DisplayOptEntryTest : public DisplayOptTest, public ::testing::WithParamInterface<Entry> {};

// Magnitudes of L, A and Fo (Fo entered in MHz), the exponent's sign kept;
// a reference frequency never below 0.001 of the unit, and each field
// within its limits.
INSTANTIATE_TEST_SUITE_P(Fields, DisplayOptEntryTest,
                         ::testing::Values(Entry{"-2.5", "-0.5", "-3", "-1.5", 2.5f, 0.5f, 3e6f, -1.5f},
                                           Entry{"0", "0", "0", "0", 0.0f, 0.0f, 1e3f, 0.0f},
                                           Entry{"1e300", "-1e7", "0.0001", "12", 1e6f, 1e6f, 1e3f, 10.0f},
                                           Entry{"3", "1", "1e9", "-40", 3.0f, 1.0f, 1e12f, -10.0f}));

// In the third case 1e300 and the magnitude of -1e7 both stop at 1e6, 0.0001 MHz is raised to
// 0.001 MHz, stored as 1e3 Hz, and the exponent 12 becomes 10. In the fourth, 1e9 MHz would be
// 1e15 Hz and stops at 1e12.
TEST_P(DisplayOptEntryTest, OkStoresTheCorrectedFieldsWritesTheSetupAndPlotsAgain) {
  frmPzMain& w = OpenTransferFunction();
  // Cleared after the plot is up, so that a true value below can only come from the dialog.
  w.model().file.DesignChanged = false;
  const Entry e = GetParam();
  Show([&](frmDisplayOpt& d) {
    QTest::mouseClick(d.CmdView[1], Qt::LeftButton);
    d.chkAttenEnable->setChecked(true);
    Type(d.txtAttenLength, e.length);
    Type(d.txtAttenRate, e.rate);
    Type(d.txtAttenFreq, e.freq);
    Type(d.txtAttenExp, e.exponent);
    QTest::mouseClick(d.cmdDisplayOptOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  const AttenSettings& a = w.model().design.Atten;
  EXPECT_TRUE(a.AttenEnable);
  EXPECT_EQ(a.AttenLength, e.L);
  EXPECT_EQ(a.AttenRate, e.A);
  // Compared with a small tolerance, as scaling from MHz to Hz may round; the other fields are
  // stored unscaled and must match exactly.
  EXPECT_FLOAT_EQ(a.AttenFreq, e.Fo);
  EXPECT_EQ(a.AttenExp, e.n);
  EXPECT_TRUE(w.model().file.DesignChanged);
  // Plotted again: the attenuation panel shows the settings in use.
  EXPECT_TRUE(w.plot().meas.AttenApplied);
  EXPECT_TRUE(w.Panels().lblAttenLength->text().startsWith("Path length "));
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title;
}

TEST_F(DisplayOptTest, TheAttenuationOfOkIsInThePlottedTransferFunction) {
  frmPzMain& w = OpenTransferFunction();
  const FreqGrid& g = w.model().design.Freq;
  // A point in the middle of the grid; its frequency follows from the even spacing between FStart
  // and FStop.
  const int i = g.NFreq / 2;
  const double f = g.FStart + (g.FStop - g.FStart) * i / g.NFreq;
  const double before = w.plot().arrays.PlotData[i].re;  // magnitude, Pa/V
  // The check below divides by this value, so the test stops here if it is zero.
  ASSERT_GT(before, 0.0);
  Show([&](frmDisplayOpt& d) {
    QTest::mouseClick(d.CmdView[1], Qt::LeftButton);
    // A click toggles the box, so this turns attenuation on only because the sample opens with it
    // off.
    ClickOption(d.chkAttenEnable);
    Type(d.txtAttenLength, "2");
    Type(d.txtAttenRate, "0.3");
    Type(d.txtAttenFreq, "1");
    Type(d.txtAttenExp, "1");
    QTest::mouseClick(d.cmdDisplayOptOK, Qt::LeftButton);
  });
  // L A (f/Fo)^n dB, one way, on the pressure amplitude.
  const double dB = -2.0 * 0.3f * (f / 1e6);
  // At 3.5 MHz, for example, the loss is 2 * 0.3 * 3.5 = 2.1 dB, an amplitude ratio of about
  // 0.785. Comparing the ratio makes the check independent of the plot's own level.
  EXPECT_NEAR(w.plot().arrays.PlotData[i].re / before, std::pow(10.0, dB / 20.0), 1e-6);
}

TEST_F(DisplayOptTest, OkPlotsTheDelayChosen) {
  frmPzMain& w = OpenTransferFunction();
  // The axis must not show the delay yet, or the check after OK would prove nothing.
  ASSERT_NE(w.plot().axis.RightName, "Delay");
  Show([&](frmDisplayOpt& d) {
    ClickOption(d.optPhase[2]);
    QTest::mouseClick(d.cmdDisplayOptOK, Qt::LeftButton);
  });
  EXPECT_EQ(w.setup().PhaseMode, 2);
  EXPECT_EQ(w.plot().axis.RightName, "Delay");
  DisplaySetup stored;
  PlotStartState start;
  // Read back from disk into separate objects, which shows that OK saved the mode and did not just
  // change it in memory.
  ReadPzSetup(PzSetupPath(dir_), stored, start);
  EXPECT_EQ(stored.PhaseMode, 2);
}

TEST_F(DisplayOptTest, OptionsActAtOnceAndTheCloseBoxKeepsThemButDiscardsTheFields) {
  frmPzMain& w = OpenTransferFunction();
  w.model().file.DesignChanged = false;
  const AttenSettings before = w.model().design.Atten;
  const std::string setupFile = ReadFile(PzSetupPath(dir_));
  // One plotted value and the right axis name are kept to tell afterwards whether the plot was
  // redrawn.
  const double plotted = w.plot().arrays.PlotData[7].im;
  const std::string rightName = w.plot().axis.RightName;
  Show([&](frmDisplayOpt& d) {
    QTest::mouseClick(d.CmdView[2], Qt::LeftButton);
    ClickOption(d.optFontSize[2]);
    // Checked while the dialog is still open: font choice 2 gives 12 points at once.
    EXPECT_EQ(w.txtEdit->font().pointSize(), 12);  // before OK
    QTest::mouseClick(d.CmdView[0], Qt::LeftButton);
    ClickOption(d.optPhase[2]);
    QTest::mouseClick(d.CmdView[1], Qt::LeftButton);
    ClickOption(d.chkAttenEnable);
    Type(d.txtAttenLength, "9");
    d.close();
  });
  EXPECT_EQ(w.setup().PhaseMode, 2);
  EXPECT_EQ(w.setup().FontSizeIndex, 2);
  EXPECT_EQ(w.txtEdit->font().pointSize(), 12);
  const AttenSettings& a = w.model().design.Atten;
  EXPECT_EQ(a.AttenEnable, before.AttenEnable);
  EXPECT_EQ(a.AttenLength, before.AttenLength);
  // Phase mode and font size belong to the setup, not the design, so choosing them leaves the
  // design unchanged.
  EXPECT_FALSE(w.model().file.DesignChanged);
  // The choices are kept in memory only; closing without OK leaves the setup file as it was, byte
  // for byte.
  EXPECT_EQ(ReadFile(PzSetupPath(dir_)), setupFile);
  // Not plotted again: the phase is still shown as phase.
  EXPECT_EQ(w.plot().axis.RightName, rightName);
  EXPECT_EQ(w.plot().arrays.PlotData[7].im, plotted);
}

// A text that is no number is named, on the page shown for it, and commits
// nothing; every other text commits settings within their limits.
TEST_F(DisplayOptTest, NoTextInAnyFieldCommitsASettingOutsideItsLimits) {
  frmPzMain& w = OpenTransferFunction();
  for (const QString& text : HostileTexts()) {
    const AttenSettings before = w.model().design.Atten;
    Show([&](frmDisplayOpt& d) {
      d.chkAttenEnable->setChecked(true);
      for (QLineEdit* box : {d.txtAttenLength, d.txtAttenRate, d.txtAttenFreq, d.txtAttenExp})
        box->setText(text);
      QTest::mouseClick(d.cmdDisplayOptOK, Qt::LeftButton);
      if (!d.isVisible()) return;
      EXPECT_TRUE(d.FrameAttin->isVisible());
      EXPECT_EQ(d.focusWidget(), d.txtAttenLength);
      d.close();
    });
    const AttenSettings& a = w.model().design.Atten;
    if (!boxes_.boxes.empty()) {
      EXPECT_EQ(boxes_.boxes[0].prompt,
                "The field \"One-way path length L\" does not hold a number.\nType a number into it.");
      EXPECT_EQ(a, before);
      boxes_.Clear();
      continue;
    }
    for (float v : {a.AttenLength, a.AttenRate, a.AttenFreq, a.AttenExp})
      EXPECT_TRUE(std::isfinite(v)) << text.left(20).toStdString();
    EXPECT_GE(a.AttenLength, 0.0f);
    EXPECT_GE(a.AttenRate, 0.0f);
    EXPECT_GE(a.AttenFreq, 1e3f);
    EXPECT_LE(a.AttenFreq, 1e12f);
    EXPECT_LE(a.AttenLength, 1e6f);
    EXPECT_LE(a.AttenRate, 1e6f);
    EXPECT_LE(std::fabs(a.AttenExp), 10.0f);
  }
}

}  // namespace
}  // namespace trev::test

namespace trev::test {
namespace {

// A double-click on the plot opens the plot scales while a design is open; one
// on the attenuation panel (or one of its labels) opens the display options
// while the panel shows an attenuation.
TEST_F(ProgramFixture, DoubleClicksOpenThePlotScalesAndTheDisplayOptions) {
  frmPzMain& w = Start();
  std::vector<std::string> opened;
  // Set directly instead of through Drive, because double-clicks and not a menu item open these
  // dialogs. It records the name and returns, leaving the dialog untouched.
  OnModal = [&](QDialog& d) { opened.push_back(d.objectName().toStdString()); };
  const auto doubleClick = [](QWidget* on) { QTest::mouseDClick(on, Qt::LeftButton, {}, QPoint(5, 5)); };
  doubleClick(w.Picture1);
  EXPECT_TRUE(opened.empty());  // no design open
  dlg_->AnswerPath(Data(kSingle));
  w.FileOpen();
  doubleClick(w.Picture1);
  // The panel takes its state from the plot, so the view is plotted after the setting is changed.
  w.model().design.Atten.AttenEnable = true;
  w.mnuViewItem_Click(TxTFPress);
  // A disabled panel would not receive the double-click, so the test stops here if it is not
  // enabled.
  ASSERT_TRUE(w.Panels().fraAtten->isEnabled());
  doubleClick(w.Panels().lblAttenRate);
  // The exact list also shows that each double-click opened one dialog, in this order.
  EXPECT_EQ(opened, (std::vector<std::string>{"frmPlotScaleEntry", "frmDisplayOpt"}));
  EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace trev::test
