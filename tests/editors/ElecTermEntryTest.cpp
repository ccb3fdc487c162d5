// Input > Electrical Terminations on an open design: the values shown, OK
// taking them exactly as typed and recalculating, the receive sensitivity
// following the receiver's resistance, and Cancel and the close box.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "editors/EditorFixture.h"
#include "editors/ElecTermEntry.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"

namespace trev::test {
namespace {

class ElecTermTest : public EditorTest {
 protected:
  void Show(const std::function<void(frmElecTermEntry&)>& play) {
    Drive<frmElecTermEntry>("mnuInputElTerm", play);
  }
  void Enter(const QString& tx, const QString& rx) {
    Show([&](frmElecTermEntry& d) {
      Type(d.txtXmtrZ, tx);
      Type(d.txtRcvrZ, rx);
      QTest::mouseClick(d.cmdElecOK, Qt::LeftButton);
      // play works on the living dialog, so its closing by OK can be read here, before the menu
      // command returns.
      EXPECT_FALSE(d.isVisible());
    });
  }
};

TEST_F(ElecTermTest, OpensWithBothResistancesInTheirShortestForm) {
  frmPzMain& w = Open(kSingle);
  // One whole and one fractional value show that no digits are padded: 50.0 appears as "50" and
  // 50.5 as "50.5".
  w.model().design.Term = Terminations{50.0, 50.5};
  Show([&](frmElecTermEntry& d) {
    EXPECT_EQ(d.windowTitle(), "Electrical Terminatons");
    EXPECT_EQ(d.txtXmtrZ->text(), "50");
    EXPECT_EQ(d.txtRcvrZ->text(), "50.5");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(TextsThatDoNotFit(d).empty()) << TextsThatDoNotFit(d).front();
    d.close();
  });
}

struct Typed {
  const char* text;
  double value;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Typed.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Typed& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ElecTermValueTest : public ElecTermTest, public ::testing::WithParamInterface<Typed> {};

// No magnitude, no unit, no limit: what is typed.
INSTANTIATE_TEST_SUITE_P(AsTyped, ElecTermValueTest,
                         ::testing::Values(Typed{"-75", -75.0}, Typed{"1e3", 1000.0},
                                           Typed{"50.5", 50.5}, Typed{"0", 0.0}));

TEST_P(ElecTermValueTest, OkStoresTheNumbersAsTyped) {
  frmPzMain& w = Open(kSingle);
  // Both boxes get the same text, so one case covers the two fields. A negative resistance is
  // stored with its sign, and 1e309 is too large for a double and becomes 0.
  Enter(GetParam().text, GetParam().text);
  EXPECT_EQ(w.model().design.Term.TxTerm, GetParam().value);
  EXPECT_EQ(w.model().design.Term.RxTerm, GetParam().value);
}

TEST_F(ElecTermTest, OkWithoutEditsStillRecalculatesAndMarksTheDesignChanged) {
  frmPzMain& w = Open(kSingle);
  const Terminations before = w.model().design.Term;
  const double tf = w.model().results.RxTFRe[100];
  w.model().results.RxTFRe[100] = 12345.0;  // no sweep would compute this
  w.model().file.DesignChanged = false;
  Show([&](frmElecTermEntry& d) { QTest::mouseClick(d.cmdElecOK, Qt::LeftButton); });
  EXPECT_EQ(w.model().design.Term.TxTerm, before.TxTerm);
  EXPECT_EQ(w.model().design.Term.RxTerm, before.RxTerm);
  // tf was read before the marker went in, so this sample matches only if OK computed it again
  // from the unchanged inputs.
  EXPECT_DOUBLE_EQ(w.model().results.RxTFRe[100], tf);
  EXPECT_TRUE(w.model().file.DesignChanged);
}

class ElecTermLeaveTest : public ElecTermTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(CancelAndCloseBox, ElecTermLeaveTest, ::testing::Bool());

TEST_P(ElecTermLeaveTest, LeavingWithoutOkChangesNeitherTheDesignNorItsResults) {
  frmPzMain& w = Open(kSingle);
  const Terminations before = w.model().design.Term;
  const double tf = w.model().results.RxTFRe[100];
  w.model().file.DesignChanged = false;
  Show([&](frmElecTermEntry& d) {
    Type(d.txtXmtrZ, "1");
    Type(d.txtRcvrZ, "2");
    // The parameter true leaves by the close box, false by the Cancel button.
    if (GetParam()) d.close();
    else QTest::mouseClick(d.cmdElecCancel, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(w.model().design.Term.TxTerm, before.TxTerm);
  EXPECT_EQ(w.model().design.Term.RxTerm, before.RxTerm);
  // Compared exactly, because the sample must be untouched and not merely computed again to nearly
  // the same value.
  EXPECT_EQ(w.model().results.RxTFRe[100], tf);
  EXPECT_FALSE(w.model().file.DesignChanged);
}

// The peak of the plotted receive transfer function (V/MPa).
double PlottedPeak(frmPzMain& w) {
  const auto& data = w.plot().arrays.PlotData;
  double peak = 0.0;
  // NFreq is the last index and not the count, so the loop includes it. The peak starts at 0, so a
  // curve without positive values gives 0 and fails the check for a positive peak.
  for (int32_t i = 0; i <= w.model().design.Freq.NFreq; ++i) peak = std::max(peak, data[i].re);
  return peak;
}

TEST_F(ElecTermTest, A50OhmReceiverLowersTheReceiveSensitivityOfA1MegohmOne) {
  frmPzMain& w = Open(kSingle);
  // The receive curve is selected first, so that each OK below plots it anew and PlotData holds
  // the curve for the resistance just entered.
  w.mnuViewItem_Click(RxTFPress);
  Enter("50", "1e6");
  const double open = PlottedPeak(w);
  // For a purely resistive source of 50 ohm, a 50 ohm receiver takes 50 / (50 + 50) = 0.5 of the
  // open-circuit voltage, while 1 megohm takes nearly all of it. The limit of 0.8 leaves room for
  // other source impedances.
  Enter("50", "50");
  const double loaded = PlottedPeak(w);
  EXPECT_GT(open, 0.0);
  // The element's own impedance near resonance is some tens of ohms: 50 ohm
  // takes a large part of its open-circuit voltage.
  EXPECT_LT(loaded, 0.8 * open);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A text that is no number is named and commits nothing; any other commits
// a finite resistance.
TEST_F(ElecTermTest, NoTextInEitherBoxCommitsAResistanceThatIsNoNumber) {
  frmPzMain& w = Open(kSingle);
  for (const QString& text : HostileTexts()) {
    const std::string what = text.left(20).toStdString();
    const Terminations before = w.model().design.Term;
    boxes_.Clear();
    Show([&](frmElecTermEntry& d) {
      d.txtXmtrZ->setText(text);
      d.txtRcvrZ->setText(QStringLiteral("50"));
      QTest::mouseClick(d.cmdElecOK, Qt::LeftButton);
      if (d.isVisible()) d.close();
    });
    EXPECT_TRUE(std::isfinite(w.model().design.Term.TxTerm)) << what;
    // A transmitter of 1e308 ohm overflows the transfer functions: the
    // sweep's one box. A text that is no number is named and commits nothing.
    if (text == "1e308") {
      EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{"ERROR in MainCalc of CALCS"}) << what;
      continue;
    }
    for (const ShownBox& b : boxes_.boxes) {
      EXPECT_EQ(b.prompt.rfind("The field \"Transmitter Output Impedance\" does not hold a number.", 0), 0u)
          << what << ": " << b.prompt;
      EXPECT_EQ(w.model().design.Term.TxTerm, before.TxTerm) << what;
      EXPECT_EQ(w.model().design.Term.RxTerm, before.RxTerm) << what;
    }
  }
}

}  // namespace
}  // namespace trev::test
