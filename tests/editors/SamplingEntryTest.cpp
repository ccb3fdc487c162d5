// Input > Freq Limits + Points and Input > Time Points on an open design: the
// boxes' rules while typing, the unit options, OK's commit with the
// alias-free time size and the constant-wavelength thickness, the refusal
// of a band without width, the time sizes offered, and Cancel and the close
// box leaving the committed design and its results as they were.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "editors/EditorFixture.h"
#include "editors/FreqEntry.h"
#include "editors/TimeEntry.h"
#include "reports/ReportTexts.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"

namespace trev::test {
namespace {

// The single-layer design on the grid 0..10 MHz at 1000 points (the tests'
// own copy: the shipped sample's grid may change).
constexpr const char* kGrid10 = "single layer 0-10MHz.dat";

// Fixture for the tests of both dialogs. ShowFreq and ShowTime trigger a menu entry and hand the
// open dialog to a callback, which does its checks there and also closes the dialog by OK, Cancel
// or close. What was committed is then read from the main window's model after the call returns.
class SamplingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // This overload of copy_file throws if the source is missing or the target already exists, so
    // a test body does not start on a missing or left-over grid.
    std::filesystem::copy_file(std::string(TREV_SOURCE_DIR) + "/tests/editors/data/grid/" + kGrid10,
                               Data(kGrid10));
  }
  void ShowFreq(const std::function<void(frmFreqEntry&)>& play) {
    Drive<frmFreqEntry>("mnuInputFreqPts", play);
  }
  void ShowTime(const std::function<void(frmTimeEntry&)>& play) {
    Drive<frmTimeEntry>("mnuInputTimePts", play);
  }
  // The frequency dialog with the four boxes typed, then OK.
  void EnterGrid(const char* start, const char* stop, const char* points, const char* fd) {
    // No unit option is clicked here, so the numbers count in the unit the open design already
    // has: "4" on a design in MHz commits 4e6 Hz. OK closes the dialog only for a band it accepts,
    // so callers pass a start below the stop.
    ShowFreq([&](frmFreqEntry& d) {
      Type(d.txtStartFreq, start);
      Type(d.txtStopFreq, stop);
      // Written in one go because each change is corrected at once: typed digit by digit, the
      // leading 1 of "1000" would turn into 2 before the zeros arrive.
      d.txtNoPts->setText(points);
      Type(d.txtDesFreq, fd);
      QTest::mouseClick(d.cmdFreqOK, Qt::LeftButton);
    });
  }
};

TEST_F(SamplingTest, TheFrequencyDialogShowsTheCommittedGridInItsUnit) {
  Open(kGrid10);
  ShowFreq([&](frmFreqEntry& d) {
    EXPECT_EQ(d.windowTitle(), "Frequency Scale");
    EXPECT_TRUE(d.optMHz->isChecked());
    // The stored start is 1e-5 Hz rather than 0, which three decimals of a MHz show as 0.000.
    EXPECT_EQ(d.txtStartFreq->text(), "0.000");
    EXPECT_EQ(d.txtStopFreq->text(), "10.000");
    EXPECT_EQ(d.txtDesFreq->text(), "3.500");
    EXPECT_EQ(d.txtNoPts->text(), "1000");
    EXPECT_EQ(d.lblDesFreqUnit->text(), "MHz");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(TextsThatDoNotFit(d).empty()) << TextsThatDoNotFit(d).front();
    d.close();
  });
}

struct Correction {
  const char* box;  // "start", "stop", "points", "fd"
  const char* text;
  const char* shown;
};
// GoogleTest finds PrintTo by the parameter's type, so it has to stay in the namespace of
// Correction; without it a failing case would be reported as raw bytes.
void PrintTo(const Correction& c, std::ostream* os) { *os << c.box << " \"" << c.text << '"'; }

class FreqRuleTest : public SamplingTest, public ::testing::WithParamInterface<Correction> {};

// Each text written into a box (by the program or in one paste), and what
// the box's rule leaves in it; the unit is MHz. A frequency above the
// highest is left for OK to refuse.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FreqRuleTest,
    ::testing::Values(Correction{"points", "20000", "16000"}, Correction{"points", "", "2"},
                      Correction{"points", "12.7", "12"}, Correction{"points", "-7.9", "7"},
                      Correction{"points", "abc", "2"}, Correction{"points", "1e309", "2"},
                      Correction{"points", "1", "2"}, Correction{"points", "1e3", "1000"},
                      Correction{"start", "-5", "0.000"}, Correction{"start", "abc", "abc"},
                      Correction{"stop", "-0.5", "0.000"}, Correction{"stop", "2e6", "2e6"},
                      Correction{"fd", "0", "0.001"}, Correction{"fd", "", "0.001"},
                      Correction{"fd", "0.0004", "0.001"}, Correction{"fd", "4.5", "4.5"}));

// The points are cut to a whole number, lose their sign and are held in 2..16000: "-7.9" gives 7,
// while "abc" and the overflowing "1e309" end at the minimum of 2. The limits only turn a negative
// number into 0.000 and keep other text, so "2e6" MHz, which is 2e12 Hz, stays. Fd has a floor of
// 0.001, which also replaces an empty text.
TEST_P(FreqRuleTest, EveryChangeOfABoxRunsItsRule) {
  Open(kGrid10);
  const Correction c = GetParam();
  ShowFreq([&](frmFreqEntry& d) {
    const std::string box = c.box;
    // A box name other than the first three selects the Fd box.
    QLineEdit* b = box == "points" ? d.txtNoPts
                   : box == "start" ? d.txtStartFreq
                   : box == "stop"  ? d.txtStopFreq
                                    : d.txtDesFreq;
    // setText emits textChanged but not textEdited, so this case passes only if the rule also runs
    // for changes made by the program.
    b->setText(c.text);
    // The corrected text is read straight after setText, without running the event loop, so the
    // rule has to act before setText returns.
    EXPECT_EQ(b->text().toStdString(), c.shown);
    d.close();
  });
}

TEST_F(SamplingTest, TypedKeyByKeyABoxIsCorrectedWhenItIsLeft) {
  frmPzMain& w = Open(kGrid10);
  ShowFreq([&](frmFreqEntry& d) {
    Type(d.txtNoPts, "1");
    EXPECT_EQ(d.txtNoPts->text(), "1");  // no correction of a first digit
    Type(d.txtNoPts, "20000");
    EXPECT_EQ(d.txtNoPts->text(), "20000");
    d.txtStartFreq->setFocus();
    EXPECT_EQ(d.txtNoPts->text(), "16000");
    // A frequency is written with three decimals when its box loses the
    // focus, and the number typed stays behind the text.
    Type(d.txtStartFreq, "1.23456");
    EXPECT_EQ(d.txtStartFreq->text(), "1.23456");
    d.txtStopFreq->setFocus();
    EXPECT_EQ(d.txtStartFreq->text(), "1.235");
    QTest::mouseClick(d.cmdFreqOK, Qt::LeftButton);
  });
  EXPECT_EQ(w.model().design.Freq.FStart, 1.23456e6);
  EXPECT_EQ(w.model().design.Freq.NFreq, 16000);
}

// units and shown run in parallel and need the same length, since the loop indexes both with one
// counter.
struct UnitTrip {
  const char* start;
  std::vector<int> units;  // 0 kHz, 1 MHz, 2 GHz, in the order clicked
  std::vector<const char*> shown;  // the start box after each click
};
void PrintTo(const UnitTrip& c, std::ostream* os) {
  *os << c.start << " in " << c.units.size() << " units";
}

class UnitTest : public SamplingTest, public ::testing::WithParamInterface<UnitTrip> {};

// The frequency stays whole and is written again in three decimals of each
// unit: no rounding of one unit reaches the next.
INSTANTIATE_TEST_SUITE_P(RoundTrips, UnitTest,
                         ::testing::Values(UnitTrip{"5.123", {2, 1}, {"0.005", "5.123"}},
                                           UnitTrip{"5.123", {0, 1}, {"5123.000", "5.123"}},
                                           UnitTrip{"0.0004", {0, 2, 0}, {"0.400", "0.000", "0.400"}}));

// Each click converts the number as it stands in the box, so digits lost to rounding do not come
// back. 5.123 MHz becomes 0.005 GHz and returns as 5.000 MHz, whereas the way over 5123.000 kHz
// loses nothing. 0.0004 MHz is 0.400 kHz, then 0.000 GHz, and stays 0.000 in kHz.
TEST_P(UnitTest, AUnitOptionWritesTheFrequenciesAgainAndLeavesThePoints) {
  Open(kGrid10);
  const UnitTrip t = GetParam();
  ShowFreq([&](frmFreqEntry& d) {
    d.optMHz->setFocus();  // no box loses the focus, so only the unit options write the box
    d.txtStartFreq->setText(t.start);
    // Both arrays follow the codes of UnitTrip::units, 0 kHz, 1 MHz, 2 GHz; reordering one of them
    // would click one unit and expect another.
    QRadioButton* options[] = {d.optKHz, d.optMHz, d.optGHz};
    const char* units[] = {"kHz", "MHz", "GHz"};
    for (size_t k = 0; k < t.units.size(); ++k) {
      ClickOption(options[t.units[k]]);
      EXPECT_EQ(d.txtStartFreq->text().toStdString(), t.shown[k]) << k;
      EXPECT_EQ(d.lblStartFreqUnit->text(), units[t.units[k]]);
    }
    // The number of points has no unit, so the conversion must pass it by.
    EXPECT_EQ(d.txtNoPts->text(), "1000");
    d.close();
  });
}

TEST_F(SamplingTest, OkCommitsTheGridInTheUnitChosenAndRecalculates) {
  frmPzMain& w = Open(kGrid10);
  Design& d = w.model().design;
  w.model().results.ZinElecRe[5] = 12345.0;  // no sweep would compute this
  w.model().file.DesignChanged = false;
  // Switched off beforehand so that the check after OK proves that committing a grid returns the
  // frequency axis to automatic scaling.
  w.plot().window.FreqAuto = false;
  ShowFreq([&](frmFreqEntry& f) {
    // The unit comes first, because its option converts what the boxes hold: 500 typed before the
    // click would count as MHz and become 500000.000 kHz.
    ClickOption(f.optKHz);
    Type(f.txtStartFreq, "500");
    Type(f.txtStopFreq, "8000");
    f.txtNoPts->setText("800");
    QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(d.Freq.FreqUnit, "kHz");
  EXPECT_EQ(d.Freq.FreqFactor, 1e3f);
  EXPECT_EQ(d.Freq.FStart, 5e5);
  EXPECT_EQ(d.Freq.FStop, 8e6);
  EXPECT_EQ(d.Freq.NFreq, 800);
  // The step is the width divided by the number of points, not by one less: 7.5 MHz over 800 gives
  // 9375 Hz.
  EXPECT_DOUBLE_EQ(w.model().sampling.FreqStep, 7.5e6 / 800);
  EXPECT_TRUE(w.plot().window.FreqAuto);
  // The plot's last index follows the new number of points, so the window covers the whole new
  // grid.
  EXPECT_EQ(w.plot().window.StopIdx, 800);
  EXPECT_NE(w.model().results.ZinElecRe[5], 12345.0);
  EXPECT_TRUE(w.model().file.DesignChanged);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SamplingTest, OkWithoutEditsStillRecalculates) {
  frmPzMain& w = Open(kGrid10);
  const double zin = w.model().results.ZinElecRe[5];
  // The marker replaces a result that was already computed; getting the old value back after OK
  // shows that the sweep ran again and not just that the result changed.
  w.model().results.ZinElecRe[5] = 12345.0;
  w.model().file.DesignChanged = false;
  const double thick = w.model().design.Piezo.PZThick[1];
  ShowFreq([&](frmFreqEntry& d) { QTest::mouseClick(d.cmdFreqOK, Qt::LeftButton); });
  EXPECT_DOUBLE_EQ(w.model().results.ZinElecRe[5], zin);
  EXPECT_TRUE(w.model().file.DesignChanged);
  // With Fd unchanged the thickness is not rescaled, so it has to match exactly and not merely
  // within rounding.
  EXPECT_EQ(w.model().design.Piezo.PZThick[1], thick);
}

// The boxes show three decimals of the unit; the frequencies behind them
// stay whole through OK and through any round of units.
TEST_F(SamplingTest, UnitsChosenAndOkWithoutEditsKeepEveryFrequencyWhole) {
  frmPzMain& w = Open(kSingle);
  Design& d = w.model().design;
  d.Freq.DesignFreq = 3.45678e6;
  d.Freq.FStop = 7.0004e6;
  const auto opened = std::make_unique<Design>(d);
  ShowFreq([&](frmFreqEntry& f) {
    EXPECT_EQ(f.txtDesFreq->text(), "3.457");
    QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
  });
  EXPECT_TRUE(d == *opened);
  ShowFreq([&](frmFreqEntry& f) {
    for (QRadioButton* unit : {f.optGHz, f.optKHz, f.optMHz}) ClickOption(unit);
    EXPECT_EQ(f.txtDesFreq->text(), "3.457");
    QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
  });
  EXPECT_TRUE(d == *opened);
  // In GHz Fd shows as 0.003: only the unit changes.
  ShowFreq([&](frmFreqEntry& f) {
    ClickOption(f.optGHz);
    EXPECT_EQ(f.txtDesFreq->text(), "0.003");
    QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
  });
  opened->Freq.FreqUnit = "GHz";
  opened->Freq.FreqFactor = 1e9f;
  EXPECT_TRUE(d == *opened);
  EXPECT_EQ(d.Freq.DesignFreq, 3.45678e6);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SamplingTest, StartAndStopTypedInReverseOrderAreExchanged) {
  frmPzMain& w = Open(kGrid10);
  EnterGrid("12", "2", "1000", "3.5");
  EXPECT_EQ(w.model().design.Freq.FStart, 2e6);
  EXPECT_EQ(w.model().design.Freq.FStop, 12e6);
  // A start of 0 is the lowest start also when it comes from the stop box.
  EnterGrid("5", "0", "1000", "3.5");
  EXPECT_EQ(w.model().design.Freq.FStart, 1e-5);
  EXPECT_EQ(w.model().design.Freq.FStop, 5e6);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SamplingTest, AnFdChangeKeepsTheLayersTheSameWavelengthsThick) {
  frmPzMain& w = Open(kBilaminar);  // two layers, Fd 2 MHz
  const Design& d = w.model().design;
  ASSERT_EQ(d.Piezo.NumPZLayers, 2);
  // Taken as values before the dialog opens, since d refers to the live design and will show the
  // new thicknesses after OK.
  const double t1 = d.Piezo.PZThick[1], t2 = d.Piezo.PZThick[2];
  const double fr = w.model().piezo.PzFr[1];
  EnterGrid("0", "5", "1000", "4");
  EXPECT_EQ(d.Freq.DesignFreq, 4e6);
  // Doubling Fd from 2 to 4 MHz halves the wavelength, so each layer must become half as thick to
  // keep its thickness in wavelengths.
  EXPECT_DOUBLE_EQ(d.Piezo.PZThick[1], t1 / 2);
  EXPECT_DOUBLE_EQ(d.Piezo.PZThick[2], t2 / 2);
  EXPECT_DOUBLE_EQ(w.model().piezo.PzFr[1], 2 * fr);  // the constants follow
}

// One grid in MHz as typed, with the time size the design has before OK and the one expected after
// it.
struct Grid {
  const char *start, *stop, *points;
  int32_t before, after;  // NTime
};
void PrintTo(const Grid& c, std::ostream* os) {
  *os << c.start << ".." << c.stop << " in " << c.points << " from " << c.before;
}

class AliasTest : public SamplingTest, public ::testing::WithParamInterface<Grid> {};

// The time size is raised to the alias-free power of two, at most 65536,
// and never lowered.
INSTANTIATE_TEST_SUITE_P(TimeSizes, AliasTest,
                         ::testing::Values(Grid{"0", "10", "1000", 1024, 2048},
                                           Grid{"0", "10", "1000", 32768, 32768},
                                           Grid{"5", "10", "1024", 256, 8192},  // r = 4096: 2r
                                           Grid{"9.99", "10", "16000", 2048, 65536}));

TEST_P(AliasTest, OkRaisesTheTimeSizeWhereTheNewGridWouldAlias) {
  frmPzMain& w = Open(kGrid10);
  const Grid g = GetParam();
  // Set directly in the model, so that the time size can start below what the grid needs.
  w.model().design.NTime = g.before;
  EnterGrid(g.start, g.stop, g.points, "3.5");
  EXPECT_EQ(w.model().design.NTime, g.after);
  // A start of 0 is raised to 1e-5 Hz on commit, so the stored grid does not begin at zero.
  if (std::string(g.start) == "0") {
    EXPECT_EQ(w.model().design.Freq.FStart, 1e-5);
  }
}

struct Band {
  const char *start, *stop;
  const char* title;
  const char* message;
};
void PrintTo(const Band& c, std::ostream* os) { *os << c.start << " to \"" << c.stop << '"'; }

class RefusedBandTest : public SamplingTest, public ::testing::WithParamInterface<Band> {};

INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedBandTest,
    ::testing::Values(
        Band{"5", "5", "Error in Frequency Entry", "The start and stop frequencies are equal."},
        Band{"0", "0", "Error in Frequency Entry", "The start and stop frequencies are equal."},
        Band{"abc", "", "Frequency Scale", "The field \"Start frequency\" does not hold a number."},
        Band{"1", "1e309", "Frequency Scale", "The field \"Stop frequency\" does not hold a number."},
        Band{"1", "1001", "Error in Frequency Entry",
             "A frequency is above the highest frequency of 1000 GHz."}));

TEST_P(RefusedBandTest, ABandWithoutWidthIsRefusedBeforeAnythingIsCommitted) {
  frmPzMain& w = Open(kGrid10);
  const Band b = GetParam();
  const Design& d = w.model().design;
  const FreqGrid before = d.Freq;
  const int32_t ntime = d.NTime;
  const double zin = w.model().results.ZinElecRe[5];
  w.model().file.DesignChanged = false;
  ShowFreq([&](frmFreqEntry& f) {
    ClickOption(f.optGHz);
    Type(f.txtStartFreq, b.start);
    Type(f.txtStopFreq, b.stop);
    f.txtNoPts->setText("16000");
    Type(f.txtDesFreq, "1");
    QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());  // open for a correction
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, b.title);
    EXPECT_EQ(boxes_.boxes[0].prompt.substr(0, std::string(b.message).size()), b.message);
    f.close();
  });
  EXPECT_EQ(d.Freq.FreqUnit, before.FreqUnit);
  EXPECT_EQ(d.Freq.FreqFactor, before.FreqFactor);
  EXPECT_EQ(d.Freq.FStart, before.FStart);
  EXPECT_EQ(d.Freq.FStop, before.FStop);
  EXPECT_EQ(d.Freq.NFreq, before.NFreq);
  EXPECT_EQ(d.Freq.DesignFreq, before.DesignFreq);
  EXPECT_EQ(d.NTime, ntime);
  EXPECT_EQ(w.model().results.ZinElecRe[5], zin);
  EXPECT_FALSE(w.model().file.DesignChanged);
}

// The parameter picks the way out: true for the close box, false for the Cancel button. Both
// dialogs are left the same way in one run.
class LeaveTest : public SamplingTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(CancelAndCloseBox, LeaveTest, ::testing::Bool());

TEST_P(LeaveTest, LeavingWithoutOkChangesNeitherTheDesignNorItsResults) {
  frmPzMain& w = Open(kGrid10);
  const bool closeBox = GetParam();
  const Design& d = w.model().design;
  const FreqGrid before = d.Freq;
  const int32_t ntime = d.NTime;
  const double thick = d.Piezo.PZThick[1];
  const double zin = w.model().results.ZinElecRe[5];
  w.model().file.DesignChanged = false;
  ShowFreq([&](frmFreqEntry& f) {
    ClickOption(f.optKHz);
    Type(f.txtStopFreq, "20000");
    // 9000 kHz differs from the stored 3.5 MHz, so if this Fd were applied, the thickness compared
    // below would change as well.
    Type(f.txtDesFreq, "9000");
    f.txtNoPts->setText("16000");
    if (closeBox) f.close();
    else QTest::mouseClick(f.cmdFreqCancel, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  ShowTime([&](frmTimeEntry& t) {
    // Option i stands for 256 << i points, so index 8 is 65536, the one size that is enabled for
    // every grid.
    ClickOption(t.optPoints[8]);
    if (closeBox) t.close();
    else QTest::mouseClick(t.CmdTimeCancel, Qt::LeftButton);
  });
  EXPECT_EQ(d.Freq.FreqUnit, before.FreqUnit);
  EXPECT_EQ(d.Freq.FStop, before.FStop);
  EXPECT_EQ(d.Freq.NFreq, before.NFreq);
  EXPECT_EQ(d.Freq.DesignFreq, before.DesignFreq);
  EXPECT_EQ(d.NTime, ntime);
  EXPECT_EQ(d.Piezo.PZThick[1], thick);
  EXPECT_EQ(w.model().results.ZinElecRe[5], zin);
  EXPECT_FALSE(w.model().file.DesignChanged);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SamplingTest, NoTextInAnyBoxCommitsAGridOutsideItsLimits) {
  frmPzMain& w = Open(kGrid10);
  const Design& d = w.model().design;
  for (const QString& text : HostileTexts()) {
    for (const bool allBoxes : {true, false}) {
      ShowFreq([&](frmFreqEntry& f) {
        if (allBoxes) {
          for (QLineEdit* b : {f.txtStartFreq, f.txtStopFreq, f.txtNoPts, f.txtDesFreq}) b->setText(text);
        } else {  // a valid stop frequency
          f.txtStartFreq->setText(text);
          f.txtStopFreq->setText("5");
          f.txtDesFreq->setText(text);
        }
        QTest::mouseClick(f.cmdFreqOK, Qt::LeftButton);
        if (f.isVisible()) f.close();  // refused
      });
      const std::string what = text.left(20).toStdString() + (allBoxes ? " everywhere" : " in start and Fd");
      const FreqGrid& g = d.Freq;
      EXPECT_TRUE(std::isfinite(g.FStart) && g.FStart >= 1e-5) << what;
      EXPECT_TRUE(std::isfinite(g.FStop) && g.FStop > g.FStart && g.FStop <= 1e12) << what;
      EXPECT_TRUE(g.NFreq >= 2 && g.NFreq <= 16000) << what;
      EXPECT_TRUE(std::isfinite(g.DesignFreq) && g.DesignFreq >= 0.001 * g.FreqFactor &&
                  g.DesignFreq <= 1e12)
          << what;
      EXPECT_TRUE(std::isfinite(d.Piezo.PZThick[1]) && d.Piezo.PZThick[1] > 0) << what;
      EXPECT_TRUE(d.NTime >= 256 && d.NTime <= 65536 && (d.NTime & (d.NTime - 1)) == 0) << what;
      for (const ShownBox& b : boxes_.boxes)
        EXPECT_TRUE(b.title == "Error in Frequency Entry" || b.title == "Frequency Scale") << what << b.prompt;
      boxes_.Clear();
      // Back to the sample's grid for the next text.
      EnterGrid("0", "10", "1000", "3.5");
    }
  }
}

// ---- the time dialog ----

TEST_F(SamplingTest, TheTimeDialogOffersOnlyAliasFreeSizesAndShowsTheirParameters) {
  frmPzMain& w = Open(kGrid10);  // 0..10 MHz, 1000 points: 2048 and above
  w.model().design.NTime = 512;
  ShowTime([&](frmTimeEntry& t) {
    EXPECT_EQ(t.windowTitle(), "Time Window Points");
    EXPECT_TRUE(t.optPoints[1]->isChecked());  // selected although disabled
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t.optPoints[i]->isEnabled(), i >= 3) << i;
    // 512 points times the 10 kHz step; the label describes the selected size even though the grid
    // does not allow it.
    EXPECT_EQ(t.lblSampleRate->text(), "Waveform sample rate 5.12 MHz");
    ClickOption(t.optPoints[3]);
    EXPECT_EQ(t.lblStartFreq->text(), "Start frequency 0.0 MHz");
    EXPECT_EQ(t.lblStopFreq->text(), "Stop frequency 10.0 MHz");
    EXPECT_EQ(t.lblSampleRate->text(), "Waveform sample rate 20.48 MHz");
    // The window ends at the last sample, not one step after it: 2047 / 20.48 MHz is 99.951 usec,
    // where 2048 would give 100.
    EXPECT_EQ(t.lblTMax->text(), "Max. time window 99.951 usec");
    EXPECT_TRUE(TextsThatDoNotFit(t).empty()) << TextsThatDoNotFit(t).front();
    t.close();
  });
  // A grid that no size keeps free of aliasing: only 65536 is offered.
  EnterGrid("9.99", "10", "16000", "3.5");
  boxes_.Clear();
  ShowTime([&](frmTimeEntry& t) {
    // Even 65536 points reach only about 41 kHz here, far from twice 10 MHz, yet the largest size
    // stays enabled so that one can be chosen.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t.optPoints[i]->isEnabled(), i == 8) << i;
    t.close();
  });
}

TEST_F(SamplingTest, ASizeOfNoOptionBecomes512WhenTheTimeDialogOpens) {
  frmPzMain& w = Open(kGrid10);
  w.model().design.NTime = 1000;  // a size of no option
  ShowTime([&](frmTimeEntry& t) {
    EXPECT_EQ(w.model().design.NTime, 512);
    EXPECT_TRUE(t.optPoints[1]->isChecked());
    QTest::mouseClick(t.CmdTimeCancel, Qt::LeftButton);
  });
  EXPECT_EQ(w.model().design.NTime, 512);
}

TEST_F(SamplingTest, TimeOkPlotsAgainOnlyATimeResponse) {
  frmPzMain& w = Open(kGrid10);
  w.mnuViewItem_Click(TxZ);
  const QImage frequencyPlot = w.PictureSurface().Image();
  const double zin = w.model().results.ZinElecRe[5];
  ShowTime([&](frmTimeEntry& t) {
    ClickOption(t.optPoints[4]);
    QTest::mouseClick(t.CmdTimeOK, Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
  });
  EXPECT_EQ(w.model().design.NTime, 4096);
  // The sampling values follow the new time size at once, even though a frequency plot is on view
  // and is not drawn again.
  EXPECT_DOUBLE_EQ(w.model().sampling.TimeSampleRate, (10e6 - 1e-5) * 4096 / 1000);
  EXPECT_TRUE(w.PictureSurface().Image() == frequencyPlot);
  EXPECT_EQ(w.model().results.ZinElecRe[5], zin);  // nothing recalculated

  w.mnuViewItem_Click(TxWfm);
  // 5 % of 4096 is 204.8 and is cut to 204. It is asserted first because the drop to 102, cut from
  // 102.4, is what shows that OK set up the time plot again.
  ASSERT_EQ(w.plot().window.StopIdx, 204);  // 5 % of 4096 samples
  ShowTime([&](frmTimeEntry& t) {
    ClickOption(t.optPoints[3]);
    QTest::mouseClick(t.CmdTimeOK, Qt::LeftButton);
  });
  EXPECT_EQ(w.model().design.NTime, 2048);
  EXPECT_EQ(w.plot().window.StopIdx, 102);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A tone burst is the burst its settings describe at the sample rate in
// force, whatever plot was shown when the sampling changed. With the time
// size or the stop frequency doubled while an impedance plot is shown, the
// two-way excitation response's excitation spectrum peaks at the burst's
// 5 MHz (the samples of the old rate would put it near 10 MHz), and the saved
// design and the report hold that burst.
class BurstTest : public SamplingTest, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Doubled, BurstTest, ::testing::Values("time size", "stop frequency"));

TEST_P(BurstTest, TheBurstFollowsTheSampleRateWhateverPlotIsShown) {
  frmPzMain& w = Open(kTwoLayers);  // 5 MHz, 2 cycles, at 40.96 MHz
  w.mnuViewItem_Click(TxZ);
  const Model& m = w.model();
  const double rate = m.sampling.TimeSampleRate;
  if (std::string(GetParam()) == "time size") {
    ShowTime([&](frmTimeEntry& t) {
      ClickOption(t.optPoints[5]);  // 8192
      QTest::mouseClick(t.CmdTimeOK, Qt::LeftButton);
    });
  } else {
    ShowFreq([&](frmFreqEntry& d) {
      Type(d.txtStopFreq, "24");
      QTest::mouseClick(d.cmdFreqOK, Qt::LeftButton);
    });
  }
  ASSERT_NEAR(m.sampling.TimeSampleRate, 2 * rate, 1e-9 * rate);
  w.mnuViewItem_Click(TwoWayExcite);
  const FreqArray& spectrum = m.time.ExciteSpecDb;
  const auto top = std::max_element(spectrum.begin(), spectrum.begin() + m.design.Freq.NFreq + 1);
  const double peak = m.design.Freq.FStart + (top - spectrum.begin()) * m.sampling.FreqStep;
  EXPECT_NEAR(peak, 5e6, 0.5e6);

  dlg_->AnswerPath(Data("burst.dat"));
  ASSERT_TRUE(w.FileSave());
  std::ifstream in(Data("burst.dat"));
  std::string line;
  while (std::getline(in, line) && line.rfind("\"[ Excitation Waveform Data ]\"", 0) != 0) {
  }
  std::getline(in, line);
  const int n = std::stoi(line);
  EXPECT_EQ(n, m.design.Excite.ExcitePoints);
  for (int i = 0; i <= n && std::getline(in, line); ++i)
    ASSERT_NEAR(std::stod(line), m.design.Excite.ExciteWfm[i], 1e-14) << i;
  EXPECT_EQ(ExcitationText(m.design, w.plot().time).rfind("Sine wave burst 5. MHz, 2. cycles", 0), 0u)
      << ExcitationText(m.design, w.plot().time);
  EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace trev::test
