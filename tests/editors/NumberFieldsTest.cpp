// The number fields of every dialog as a user meets them: a number within a
// field's limits typed key by key (over the selected text, or into the
// cleared box) stays as typed and is committed as typed; a field's
// corrections come when the box is left; a text that is no number is named
// by OK, which shows its page, puts the focus on it and commits nothing, and
// by a move to another record of its page, which stays where it is; and OK
// without an edit commits the design exactly as it was, although the boxes
// show its numbers rounded.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "editors/AcoustLoad.h"
#include "editors/EditorFixture.h"
#include "editors/ElNetEntry.h"
#include "editors/ElecTermEntry.h"
#include "editors/EnterElement.h"
#include "editors/ExciteEntry.h"
#include "editors/FaceEntry.h"
#include "editors/FreqEntry.h"
#include "editors/PiezoEntry.h"
#include "editors/SizeEntry.h"
#include "plotting/PlotSelect.h"
#include "support/DialogDriving.h"
#include "windows/DisplayOpt.h"
#include "windows/PlotScaleEntry.h"

namespace trev::test {
namespace {

using Box = std::function<QLineEdit*(QDialog&)>;

// The box of a dialog of type D; null in any other dialog.
template <class D>
Box BoxOf(QLineEdit* D::*box) {
  // The pointer to member is captured by value and resolved when the dialog is there, so the
  // tables below can name a box long before its dialog exists.
  return [box](QDialog& d) -> QLineEdit* {
    auto* e = dynamic_cast<D*>(&d);
    return e != nullptr ? e->*box : nullptr;
  };
}
template <class D, size_t N>
Box BoxOf(std::array<QLineEdit*, N> D::*boxes, size_t i) {
  // The index counts from 0, while the design arrays that the rows read count from 1: txtPZmm at 0
  // pairs with PZThick[1].
  return [boxes, i](QDialog& d) -> QLineEdit* {
    auto* e = dynamic_cast<D*>(&d);
    return e != nullptr ? (e->*boxes)[i] : nullptr;
  };
}

// What shows the box in its dialog.
template <class D>
std::function<void(QDialog&)> Then(std::function<void(D&)> f) {
  // The reference cast throws std::bad_cast on a dialog of another type, where BoxOf returns null.
  // A step wrapped this way therefore fits only a play that meets a single type of dialog.
  return [f](QDialog& d) { f(dynamic_cast<D&>(d)); };
}
// Generic, so that Then<frmPiezoEntry> and Then<frmFaceEntry> can each wrap it; both dialogs have
// their material page behind CmdView[1].
const auto MaterialPage = [](auto& d) { d.CmdView[1]->click(); };
// A mouse press, unlike click(), can also move the focus to the button, as it would for a user who
// leaves the page with a box still being edited.
const auto ThicknessPage = [](auto& d) { QTest::mouseClick(d.CmdView[0], Qt::LeftButton); };

// One row of kFields, run through both NumberFieldTest tests. The typed text is in the unit of the
// box and the two functions give the stored unit: "1.5" for a start frequency is 1.5e6 in the
// design, "0.625" in mm is 0.625e-3.
struct Field {
  const char* name;  // as OK's message names it
  const char* item;  // the menu item of its dialog
  Box box;
  std::function<void(QDialog&)> show;  // what shows the box (a page, an option)
  const char* typed;                   // a number within the field's limits
  // Read from the main window after the dialog has ended, and also before it opens where a test
  // must show that nothing changed. The result is a double even for counts, so that one comparison
  // serves each row.
  std::function<double(frmPzMain&)> committed;
  // Evaluated before the dialog opens, because some rows depend on other values of the design. For
  // a thickness in lambdas, 0.45 at 4560 m/s and 3 MHz gives 0.45 * 4560 / 3e6 = 0.684e-3.
  std::function<double(const Design&)> expected;  // from the design as opened
  // Runs before the expected value is computed and before the menu item is triggered; the scale
  // rows use it to choose the plot that their box belongs to.
  std::function<void(frmPzMain&)> before = {};    // on the main window first
  // Left empty where the row names no other page; the test with another page shown then skips the
  // row.
  std::function<void(QDialog&)> away = {};        // another page, the box hidden
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing row. The menu
// item is part of it because names repeat: "Density" stands for a box of the piezo dialog and one
// of the plate dialog.
void PrintTo(const Field& f, std::ostream* os) { *os << f.item << " \"" << f.name << '"'; }

// An expected value that does not depend on the design. A float literal keeps its float rounding
// here: 0.25e-6f may be off from 0.25e-6 by a relative 6e-8, more than the 1e-9 the test allows,
// so the suffix in a row matters.
std::function<double(const Design&)> Is(double v) {
  return [v](const Design&) { return v; };
}
// Makes a step for Field::before: the plot is chosen first, then its form by index in the PlotType
// box, with 0 for rows that don't care. The log range row passes the Log form.
std::function<void(frmPzMain&)> Plot(int16_t code, int form = 0) {
  return [code, form](frmPzMain& w) {
    w.mnuViewItem_Click(code);
    w.PlotType->setCurrentIndex(form);
  };
}

// The rows are read on the kSingle sample. Some typed texts are chosen for their beginnings: ".5"
// and "-1.25" start with a key that is no number alone, and "1400" starts with 1, which is below
// that field's minimum of 2. A new row is run by both tests without further code.
const Field kFields[] = {
    {"Start frequency", "mnuInputFreqPts", BoxOf(&frmFreqEntry::txtStartFreq), {}, "1.5",
     [](frmPzMain& w) { return w.model().design.Freq.FStart; }, Is(1.5e6)},
    {"Stop frequency", "mnuInputFreqPts", BoxOf(&frmFreqEntry::txtStopFreq), {}, "12.25",
     [](frmPzMain& w) { return w.model().design.Freq.FStop; }, Is(12.25e6)},
    {"Number of calculated points", "mnuInputFreqPts", BoxOf(&frmFreqEntry::txtNoPts), {}, "1400",
     [](frmPzMain& w) { return w.model().design.Freq.NFreq; }, Is(1400)},
    {"Design center frequency Fd", "mnuInputFreqPts", BoxOf(&frmFreqEntry::txtDesFreq), {}, ".5",
     [](frmPzMain& w) { return w.model().design.Freq.DesignFreq; }, Is(0.5e6)},
    {"Front Medium (Acoustic Load)", "mnuInputLoad", BoxOf(&frmAcoustLoad::txtAcoustFrontZ), {}, "1.48",
     [](frmPzMain& w) { return w.model().design.Loads.ZFront; }, Is(1.48e6)},
    {"Rear Medium (Acoustic Backing)", "mnuInputLoad", BoxOf(&frmAcoustLoad::txtAcoustBackZ), {},
     "0.000413", [](frmPzMain& w) { return w.model().design.Loads.ZBack; }, Is(413)},
    {"Diameter", "mnuInputSz", BoxOf(&frmSizeEntry::txtPiezoDim1), {}, "12.7",
     [](frmPzMain& w) { return w.model().design.Geometry.PZDim1; }, Is(12.7)},
    {"Inner Diameter", "mnuInputSz", BoxOf(&frmSizeEntry::txtPiezoDim2),
     Then<frmSizeEntry>([](frmSizeEntry& d) { ClickOption(d.optAnnulus); }), "2.5",
     [](frmPzMain& w) { return w.model().design.Geometry.PZDim2; }, Is(2.5)},
    {"Transmitter Output Impedance", "mnuInputElTerm", BoxOf(&frmElecTermEntry::txtXmtrZ), {}, "50.5",
     [](frmPzMain& w) { return w.model().design.Term.TxTerm; }, Is(50.5)},
    {"Receiver Input Impedance", "mnuInputElTerm", BoxOf(&frmElecTermEntry::txtRcvrZ), {}, "1000",
     [](frmPzMain& w) { return w.model().design.Term.RxTerm; }, Is(1000)},
    {"Series inductor", "mnuInputElNet", BoxOf(&frmEnterElement::txtElValue, 0),
     Then<frmEnterElement>([](frmEnterElement& d) { d.optElSelect[3]->click(); }), "3.3",
     [](frmPzMain& w) { return w.model().design.Net.ElNet[1][1]; }, Is(3.3e-6)},
    {"Length", "mnuInputElNet", BoxOf(&frmEnterElement::txtElValue, 1),
     Then<frmEnterElement>([](frmEnterElement& d) { d.optElSelect[7]->click(); }), "1.5",
     [](frmPzMain& w) { return w.model().design.Net.ElNet[1][2]; }, Is(1.5)},
    {"Frequency", "mnuOptionsItem(0)", BoxOf(&frmExcite::txtExciteFreq),
     Then<frmExcite>([](frmExcite& d) { ClickOption(d.optXwfmSource[1]); }), "2.5",
     [](frmPzMain& w) { return w.model().design.Excite.ExciteFreq; }, Is(2.5e6f)},
    {"Number of cycles", "mnuOptionsItem(0)", BoxOf(&frmExcite::txtExciteCycles),
     Then<frmExcite>([](frmExcite& d) { ClickOption(d.optXwfmSource[1]); }), "3.5",
     [](frmPzMain& w) { return w.model().design.Excite.ExciteCycles; }, Is(3.5)},
    {"Delay", "mnuOptionsItem(0)", BoxOf(&frmExcite::txtExciteDelay),
     Then<frmExcite>([](frmExcite& d) { ClickOption(d.optXwfmSource[1]); }), "0.25",
     [](frmPzMain& w) { return w.model().design.Excite.ExciteDelay; }, Is(0.25e-6f)},
    {"Phase at starting point", "mnuOptionsItem(0)", BoxOf(&frmExcite::txtExcitePhase),
     Then<frmExcite>([](frmExcite& d) { ClickOption(d.optXwfmSource[1]); }), "45",
     [](frmPzMain& w) { return w.model().design.Excite.ExcitePhase; }, Is(45)},
    {"Number of points", "mnuOptionsItem(0)", BoxOf(&frmExcite::txtExcitePoints),
     Then<frmExcite>([](frmExcite& d) { ClickOption(d.optXwfmSource[1]); }), "1000",
     [](frmPzMain& w) { return w.model().design.Excite.ExcitePoints; }, Is(1000)},
    {"One-way path length L", "mnuOptionsItem(2)", BoxOf(&frmDisplayOpt::txtAttenLength),
     Then<frmDisplayOpt>([](frmDisplayOpt& d) { d.CmdView[1]->click(); }), "10.5",
     [](frmPzMain& w) { return w.model().design.Atten.AttenLength; }, Is(10.5)},
    {"Attenuation rate A", "mnuOptionsItem(2)", BoxOf(&frmDisplayOpt::txtAttenRate),
     Then<frmDisplayOpt>([](frmDisplayOpt& d) { d.CmdView[1]->click(); }), "0.25",
     [](frmPzMain& w) { return w.model().design.Atten.AttenRate; }, Is(0.25)},
    {"Frequency Fo", "mnuOptionsItem(2)", BoxOf(&frmDisplayOpt::txtAttenFreq),
     Then<frmDisplayOpt>([](frmDisplayOpt& d) { d.CmdView[1]->click(); }), "2.5",
     [](frmPzMain& w) { return w.model().design.Atten.AttenFreq; }, Is(2.5e6)},
    {"Exponent n", "mnuOptionsItem(2)", BoxOf(&frmDisplayOpt::txtAttenExp),
     Then<frmDisplayOpt>([](frmDisplayOpt& d) { d.CmdView[1]->click(); }), "-1.25",
     [](frmPzMain& w) { return w.model().design.Atten.AttenExp; }, Is(-1.25)},
    {"Autoscale on", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtAmplWindow), {}, "80",
     [](frmPzMain& w) { return w.setup().AmplWindow; }, Is(80)},
    {"Log range", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtLogRng), {}, "60",
     [](frmPzMain& w) { return w.setup().LogRng; }, Is(60),
     Plot(TxTFPress, static_cast<int>(LinLogForm::Log))},
    {"Auto window width", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtTWindow),
     Then<frmPlotScaleEntry>([](frmPlotScaleEntry& d) { d.CmdShow[2]->click(); }), "12.5",
     [](frmPzMain& w) { return w.setup().TWindow; }, Is(12.5), Plot(TxWfm)},
    {"Max Z", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtLeftMax),
     Then<frmPlotScaleEntry>([](frmPlotScaleEntry& d) { ClickOption(d.optAmplManual); }), "250",
     [](frmPzMain& w) { return w.plot().axis.LeftMax; }, Is(250), Plot(TxZ)},
    {"Start frequency", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtFreqLower),
     Then<frmPlotScaleEntry>([](frmPlotScaleEntry& d) {
       // The page comes first, so that the manual option is on the page shown when it is clicked.
       // Run then requires the limit's box to be visible.
       d.CmdShow[1]->click();
       ClickOption(d.optFreqManual);
     }),
     "2", [](frmPzMain& w) { return w.plot().window.FreqLower; }, Is(2e6), Plot(TxZ)},
    {"Start time", "mnuOptionsItem(1)", BoxOf(&frmPlotScaleEntry::txtTimeLower),
     Then<frmPlotScaleEntry>([](frmPlotScaleEntry& d) {
       // Same order as for the frequency limits: the time page, then its manual option.
       d.CmdShow[2]->click();
       ClickOption(d.optTimeManual);
     }),
     "2", [](frmPzMain& w) { return w.plot().window.TimeLower; },
     // Snapped to the sample nearest 2 usec.
     [](const Design& d) {
       // The sample rate that follows from the frequency span and the two point counts. With a
       // span of 10 MHz, 1024 time points and 500 frequencies it is 10e6 * 1024 / 500 = 20.48e6.
       const double fs = (d.Freq.FStop - d.Freq.FStart) * d.NTime / d.Freq.NFreq;
       // Rounds to the nearest whole sample and turns it back into a time. At a rate of 20.48e6, 2
       // usec is 40.96 samples, which becomes 41, or about 2.00195 usec.
       return std::floor(fs * 2e-6 + 0.5) / fs;
     },
     Plot(TxWfm)},
    {"Thickness in mm", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZmm, 0), {}, "0.625",
     [](frmPzMain& w) { return w.model().design.Piezo.PZThick[1]; }, Is(0.625e-3)},
    {"Thickness in Lambdas at Fd", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZLambda, 0), {}, "0.45",
     [](frmPzMain& w) { return w.model().design.Piezo.PZThick[1]; },
     [](const Design& d) { return 0.45 * d.Piezo.PZMatl[1].LongVel / d.Freq.DesignFreq; }},
    {"Longitudinal velocity", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZLongVel),
     Then<frmPiezoEntry>(MaterialPage), "4500",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].LongVel; }, Is(4500),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Shear velocity", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZShearVel),
     Then<frmPiezoEntry>(MaterialPage), "2000",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].ShearVel; }, Is(2000),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Density", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZDensity), Then<frmPiezoEntry>(MaterialPage),
     "7600", [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].Density; }, Is(7600),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Clamped dielectric constant", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZDielConst),
     Then<frmPiezoEntry>(MaterialPage), "850.25",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].DielConst; }, Is(850.25),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Coupling coefficient kt", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZCoupling),
     Then<frmPiezoEntry>(MaterialPage), "0.55",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].Coupling; }, Is(0.55),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Electrical loss tangent", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZTanDe),
     Then<frmPiezoEntry>(MaterialPage), "0.025",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].TanDe; }, Is(0.025),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Mechanical loss tangent", "mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZTanDm),
     Then<frmPiezoEntry>(MaterialPage), "0.004",
     [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].TanDm; }, Is(0.004),
     {}, Then<frmPiezoEntry>(ThicknessPage)},
    {"Rel. Area (plate 1)", "mnuInputFP", BoxOf(&frmFaceEntry::txtFaceArea, 0), {}, "0.5",
     [](frmPzMain& w) { return w.model().design.Face.Area[1]; }, Is(0.5)},
    {"Thickness in mm (plate 1)", "mnuInputFP", BoxOf(&frmFaceEntry::txtFaceMM, 0), {}, "0.125",
     [](frmPzMain& w) { return w.model().design.Face.Thick[1]; }, Is(0.125e-3)},
    {"Thickness in Lambdas at Fd (plate 1)", "mnuInputFP", BoxOf(&frmFaceEntry::txtFaceLambda, 0), {},
     "0.25", [](frmPzMain& w) { return w.model().design.Face.Thick[1]; },
     [](const Design& d) { return 0.25 * d.Face.Matl[1].LongVel / d.Freq.DesignFreq; }},
    {"Longitudinal velocity", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcLongVel),
     Then<frmFaceEntry>(MaterialPage), "2500",
     [](frmPzMain& w) { return w.model().design.Face.Matl[1].LongVel; }, Is(2500),
     {}, Then<frmFaceEntry>(ThicknessPage)},
    {"Shear velocity", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcShearVel), Then<frmFaceEntry>(MaterialPage),
     "1100", [](frmPzMain& w) { return w.model().design.Face.Matl[1].ShearVel; }, Is(1100),
     {}, Then<frmFaceEntry>(ThicknessPage)},
    {"Density", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcDensity), Then<frmFaceEntry>(MaterialPage), "1500",
     [](frmPzMain& w) { return w.model().design.Face.Matl[1].Density; }, Is(1500),
     {}, Then<frmFaceEntry>(ThicknessPage)},
    {"Loss", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcLoss), Then<frmFaceEntry>(MaterialPage), "3.5",
     [](frmPzMain& w) { return w.model().design.Face.Matl[1].Loss; }, Is(3.5),
     {}, Then<frmFaceEntry>(ThicknessPage)},
    {"Loss frequency", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcLossFreq), Then<frmFaceEntry>(MaterialPage),
     "2.5", [](frmPzMain& w) { return w.model().design.Face.Matl[1].LossFreq; }, Is(2.5),
     {}, Then<frmFaceEntry>(ThicknessPage)},
    {"Loss exponent", "mnuInputFP", BoxOf(&frmFaceEntry::txtAcLossExp), Then<frmFaceEntry>(MaterialPage),
     "1.5", [](frmPzMain& w) { return w.model().design.Face.Matl[1].LossExp; }, Is(1.5),
     {}, Then<frmFaceEntry>(ThicknessPage)},
};

// Searches the children at all depths and compares the whole text, so a caption with a mnemonic
// mark would not match. Returns null when the dialog has no such button.
QAbstractButton* OkButton(QDialog& d) {
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
    if (b->text() == "OK") return b;
  return nullptr;
}

class NumberFieldTest : public EditorTest, public ::testing::WithParamInterface<Field> {
 protected:
  // Opens the field's dialog with the box shown; in its dialog play runs on
  // the box. The network list around the element dialog inserts one element
  // into an empty network and ends with OK when listOk.
  void Run(const std::function<void(QDialog&, QLineEdit*)>& play, bool listOk = true) {
    const Field& f = GetParam();
    // Called for each dialog that opens while the menu item runs. For the network list it is
    // entered a second time, nested, when the insert button opens the element dialog.
    OnModal = [&](QDialog& d) {
      d.show();
      // QApplication::focusWidget() reports a widget of the active window only, so without this
      // the focus checks in the tests would have nothing to go by.
      QApplication::setActiveWindow(&d);
      if (auto* list = dynamic_cast<frmElNetEntry*>(&d)) {
        // Emptying the list and choosing row 0 puts the new element in the first place, which is
        // why the element rows read ElNet[1].
        list->cmdDeleteAll->click();
        list->lstElNet->setCurrentRow(0);
        // The element dialog is played to its end inside this click; the list's own OK or Cancel
        // comes after it.
        list->cmdInsert->click();
        (listOk ? list->cmdElnetOK : list->cmdElnetCancel)->click();
        // The list has no box of the field, so play is left to the element dialog.
        return;
      }
      QLineEdit* box = f.box(d);
      // A failed ASSERT leaves only this lambda, not the test: the code after Run still executes.
      ASSERT_NE(box, nullptr);
      // An empty std::function throws when called, hence the test here and at the other optional
      // steps.
      if (f.show) f.show(d);
      // A widget on a hidden page is not visible even if it was never hidden itself, so this
      // confirms that the right page or option was reached before keys are sent.
      ASSERT_TRUE(box->isVisible());
      play(d, box);
      // Still open when OK refused the text; closing the dialog lets the menu item return.
      if (d.isVisible()) d.close();
    };
    // The tests count on the whole session taking place inside trigger(): they read the committed
    // values as soon as Run returns.
    w_->MenuItem(f.item)->trigger();
    // The handler holds references to this call's arguments and locals, so it must not outlive the
    // call.
    OnModal = nullptr;
  }
};

INSTANTIATE_TEST_SUITE_P(EveryDialog, NumberFieldTest, ::testing::ValuesIn(kFields));

// Plays each row twice in a new window, once overtyping the selection and once after deleting it,
// since the two ways pass through different texts: only the second starts from an empty box.
TEST_P(NumberFieldTest, ANumberTypedKeyByKeyStaysAsTypedAndIsCommittedAsTyped) {
  const Field& f = GetParam();
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "into the cleared box" : "over the selected text");
    frmPzMain& w = Open(kSingle);
    if (f.before) f.before(w);
    // Taken from the design before the edit; the thickness and start time formulas need the values
    // that held when the dialog opened.
    const double expected = f.expected(w.model().design);
    Run([&](QDialog& d, QLineEdit* box) {
      box->setFocus();
      box->selectAll();
      if (cleared) QTest::keyClick(box, Qt::Key_Delete);
      // After each key the box must hold exactly the keys so far. For "1400" that is "1", "14",
      // "140" and "1400"; a minimum of 2 applied too early would turn the first into "2" and spoil
      // the rest.
      for (const char* c = f.typed; *c != '\0'; ++c) {
        QTest::keyClick(box, *c);
        // No key's text is corrected: every one stays as typed so far.
        EXPECT_EQ(box->text().toStdString(), std::string(f.typed, c + 1));
      }
      // No Tab comes before it, so OK meets the text of a box that is still being edited.
      QTest::mouseClick(OkButton(d), Qt::LeftButton);
      EXPECT_FALSE(d.isVisible());
    });
    // The tolerance is relative, because the values run from about 1e-7 to 1e7. It absorbs the
    // rounding of unit factors; a row expecting 0 would have to match exactly.
    EXPECT_NEAR(f.committed(w), expected, 1e-9 * std::fabs(expected));
    // The streamed part is evaluated only on failure, when the list is not empty, so front() has
    // an element to return.
    EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().prompt;
    // Destroys the main window, and the reference w with it, so this stays the last step of a
    // round; the next round opens its own.
    w_.reset();
  }
}

// Covers both a text that is no number and an empty box, each with the field's page in view and,
// where the row has another page, with that one in view.
TEST_P(NumberFieldTest, OkNamesAFieldThatHoldsNoNumberAndCommitsNothing) {
  const Field& f = GetParam();
  // With the box's page shown at OK, and with another page shown.
  for (const bool away : {false, true}) {
    if (away && !f.away) continue;
    for (const char* text : {"abc", ""}) {
      SCOPED_TRACE(std::string(text) + (away ? ", another page shown" : ""));
      frmPzMain& w = Open(kSingle);
      if (f.before) f.before(w);
      // A copy, because the model's design is the object that OK would write to.
      const auto design = std::make_unique<Design>(w.model().design);
      // Kept apart from the design copy because some rows commit elsewhere: the autoscale window
      // goes to the setup and the manual limits to the plot, which a comparison of designs would
      // not notice.
      const double committed = f.committed(w);
      // The count of one message below must not include anything reported while the window was
      // opened or the plot chosen.
      boxes_.Clear();
      Run(
          [&](QDialog& d, QLineEdit* box) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            // Sends no key at all for the empty text, which leaves the box as Delete left it.
            QTest::keyClicks(box, text);
            // Left, the text stays as typed: nothing is made of it.
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->text().toStdString(), text);
            if (away) {
              f.away(d);
              EXPECT_FALSE(box->isVisible());
            }
            QTest::mouseClick(OkButton(d), Qt::LeftButton);
            // Still open, because OK refused. Run closes the dialog afterwards, and the false
            // passed to it ends a surrounding network list with Cancel, so that its emptied
            // network isn't committed either.
            EXPECT_TRUE(d.isVisible());
            // Its page is shown again with the text as typed.
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->text().toStdString(), text);
            EXPECT_EQ(QApplication::focusWidget(), box);
            // An ASSERT rather than an EXPECT, since the next checks index the first message.
            ASSERT_EQ(boxes_.boxes.size(), 1u);
            EXPECT_EQ(boxes_.boxes[0].prompt, std::string("The field \"") + f.name +
                                                  "\" does not hold a number.\nType a number into it.");
            EXPECT_EQ(boxes_.boxes[0].title, d.windowTitle().toStdString());
          },
          false);
      EXPECT_TRUE(w.model().design == *design);
      // Exact equality fits here: an untouched value has gone through no conversion.
      EXPECT_EQ(f.committed(w), committed);
      w_.reset();
    }
  }
}

// ---- a move to another record of a page ----

// A text that is no number on a page that shows one of several records: a
// move to another record (or the same one shown again) names the field and
// stays, keeping the text; once mended, the move goes on and OK commits the
// number typed into the record it was typed for.
struct Move {
  const char* item;
  // The sample must have a second record where the move leads to one: a second piezo layer or a
  // second plate.
  const char* sample;
  const char* name;  // as the message names the field
  Box box;
  // Played twice, first with the bad text in the box and then with the mended one.
  std::function<void(QDialog&)> move;
  // Gives 0 when the dialog's controls and its working copy disagree, so a move that changed just
  // one of them fails the test.
  std::function<int(QDialog&)> shown;  // the record the page shows
  int moved;                           // the record shown after the move
  const char* typed;                   // the number that mends the text
  // Reads record 1, the one the number was typed for, even when the page has gone on to record 2.
  std::function<double(frmPzMain&)> committed;
};
void PrintTo(const Move& m, std::ostream* os) { *os << m.item << " \"" << m.name << '"'; }

// The record a page shows, by its controls and by the working copy (0 when
// the two differ).
int PiezoLayerShown(QDialog& d) {
  auto& p = dynamic_cast<frmPiezoEntry&>(d);
  // 1 or 2 for the checked option and 0 for neither.
  const int option = p.optPZLayer[0]->isChecked() ? 1 : p.optPZLayer[1]->isChecked() ? 2 : 0;
  // With the second option checked while the working copy is still at layer 1, the result is 0,
  // which matches no row.
  return option == p.Host().model().edit.piezo.PZMatlLayer ? option : 0;
}
int PlateShown(QDialog& d) {
  auto& f = dynamic_cast<frmFaceEntry&>(d);
  // toInt() gives 0 for a text that is no whole number, so such a text can't pass for a plate.
  const int plate = f.txtMatlLayer->text().toInt();
  return plate == f.Host().model().edit.plate.MatlLayer ? plate : 0;
}

const Move kMoves[] = {
    {"mnuInputPiezo", kBilaminar, "Density", BoxOf(&frmPiezoEntry::txtPZDensity),
     Then<frmPiezoEntry>([](frmPiezoEntry& d) { QTest::mouseClick(d.optPZLayer[1], Qt::LeftButton); }),
     PiezoLayerShown, 2, "7700", [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].Density; }},
    // The arrow key that chooses the other option gives it the focus too.
    {"mnuInputPiezo", kBilaminar, "Coupling coefficient kt", BoxOf(&frmPiezoEntry::txtPZCoupling),
     Then<frmPiezoEntry>([](frmPiezoEntry& d) {
       // Focusing the option that is already chosen leaves the box without changing the layer; the
       // Right key then makes the change.
       d.optPZLayer[0]->setFocus();
       QTest::keyClick(d.optPZLayer[0], Qt::Key_Right);
     }),
     PiezoLayerShown, 2, "0.5", [](frmPzMain& w) { return w.model().design.Piezo.PZMatl[1].Coupling; }},
    {"mnuInputFP", kTwoLayers, "Loss", BoxOf(&frmFaceEntry::txtAcLoss),
     Then<frmFaceEntry>([](frmFaceEntry& d) { QTest::mouseClick(d.CmdMatlLayerUp, Qt::LeftButton); }),
     PlateShown, 2, "2.5", [](frmPzMain& w) { return w.model().design.Face.Matl[1].Loss; }},
    // Down from the first plate shows the first plate again.
    {"mnuInputFP", kTwoLayers, "Longitudinal velocity", BoxOf(&frmFaceEntry::txtAcLongVel),
     Then<frmFaceEntry>([](frmFaceEntry& d) { QTest::mouseClick(d.CmdMatlLayerDown, Qt::LeftButton); }),
     PlateShown, 1, "2750", [](frmPzMain& w) { return w.model().design.Face.Matl[1].LongVel; }},
};

class MoveTest : public EditorTest, public ::testing::WithParamInterface<Move> {};
INSTANTIATE_TEST_SUITE_P(EveryPageOfRecords, MoveTest, ::testing::ValuesIn(kMoves));

// Plays the refused move, the mended move and OK in one dialog session, so it also shows that the
// refusal leaves the page usable.
TEST_P(MoveTest, AMoveNamesAFieldThatHoldsNoNumberAndStays) {
  const Move& m = GetParam();
  frmPzMain& w = Open(m.sample);
  boxes_.Clear();
  OnModal = [&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QLineEdit* box = m.box(d);
    ASSERT_NE(box, nullptr);
    // Both dialogs are served by looking for the button's caption, so a row needs no step of its
    // own to reach the page.
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == "Material") b->click();
    ASSERT_TRUE(box->isVisible());
    // The later checks on record 1 rest on this start.
    ASSERT_EQ(m.shown(d), 1);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "abc");
    m.move(d);
    EXPECT_EQ(m.shown(d), 1);
    EXPECT_EQ(box->text().toStdString(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), box);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].prompt, std::string("The field \"") + m.name +
                                          "\" does not hold a number.\nType a number into it.");
    EXPECT_EQ(boxes_.boxes[0].title, d.windowTitle().toStdString());
    // Mended, the move goes on.
    box->selectAll();
    QTest::keyClicks(box, m.typed);
    m.move(d);
    EXPECT_EQ(m.shown(d), m.moved);
    // Pressed while the page may already show record 2, so the number reaches the design only if
    // the move stored it for record 1.
    QTest::mouseClick(OkButton(d), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    if (d.isVisible()) d.close();
  };
  w.MenuItem(m.item)->trigger();
  OnModal = nullptr;
  // Still the one message of the refused move: neither the mended move nor OK added another.
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  // Compared exactly and without a unit factor, so a row must use a field shown in its stored
  // unit. 7700, 0.5, 2.5 and 2750 are exact in binary, in float as in double.
  EXPECT_EQ(m.committed(w), std::stod(m.typed));
}

// ---- corrections when a box is left ----

struct Correction {
  const char* item;
  Box box;
  std::function<void(QDialog&)> show;
  const char* typed;
  const char* left;  // the text once the box is left
};
void PrintTo(const Correction& c, std::ostream* os) { *os << c.item << " \"" << c.typed << '"'; }

// Rows fall into kinds: limits (20000 becomes 16000, 1 becomes 2), whole numbers cut rather than
// rounded (12.7 becomes 12), and mere formatting (0.5 becomes 0.50000). A negative area becomes 1,
// not the nearest limit. The shear limit depends on the longitudinal velocity: 4560 / 1.41421 =
// 3224.4.
const Correction kCorrections[] = {
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtNoPts), {}, "20000", "16000"},
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtNoPts), {}, "1", "2"},
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtNoPts), {}, "12.7", "12"},
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtDesFreq), {}, "0.0004", "0.001"},
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtStartFreq), {}, "-5", "0.000"},
    {"mnuInputFreqPts", BoxOf(&frmFreqEntry::txtStopFreq), {}, "2.71828", "2.718"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZDensity), Then<frmPiezoEntry>(MaterialPage), "-5", "1"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZDensity), Then<frmPiezoEntry>(MaterialPage), "200000",
     "100000"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZCoupling), Then<frmPiezoEntry>(MaterialPage), "1.5",
     "0.9999"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZDielConst), Then<frmPiezoEntry>(MaterialPage), "0.5",
     "1.00"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZLongVel), Then<frmPiezoEntry>(MaterialPage), "0.5", "1.0"},
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZShearVel), Then<frmPiezoEntry>(MaterialPage), "4000",
     "3224.4"},  // 4560 m/s divided by the square root of 2
    {"mnuInputPiezo", BoxOf(&frmPiezoEntry::txtPZmm, 0), {}, "0.5", "0.50000"},
    {"mnuInputFP", BoxOf(&frmFaceEntry::txtAcLoss), Then<frmFaceEntry>(MaterialPage), "2000", "1000.00"},
    {"mnuInputFP", BoxOf(&frmFaceEntry::txtAcLossExp), Then<frmFaceEntry>(MaterialPage), "7", "5.0000"},
    {"mnuInputFP", BoxOf(&frmFaceEntry::txtFaceMM, 0), {}, "-1", "0.00000"},
    {"mnuInputFP", BoxOf(&frmFaceEntry::txtFaceArea, 0), {}, "-2", "1.0000"},
};

class CorrectionTest : public EditorTest, public ::testing::WithParamInterface<Correction> {};
INSTANTIATE_TEST_SUITE_P(EveryRule, CorrectionTest, ::testing::ValuesIn(kCorrections));

// Checks the text twice, before and after Tab, to pin the correction to the moment the box is
// left.
TEST_P(CorrectionTest, ARuleCorrectsTheTypedTextWhenTheBoxIsLeft) {
  const Correction& c = GetParam();
  Open(kSingle);
  OnModal = [&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QLineEdit* box = c.box(d);
    ASSERT_NE(box, nullptr);
    if (c.show) c.show(d);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text().toStdString(), c.typed);
    QTest::keyClick(box, Qt::Key_Tab);
    // Without this a Tab that failed to move the focus would make the next check say nothing about
    // leaving the box.
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text().toStdString(), c.left);
    d.close();
  };
  w_->MenuItem(c.item)->trigger();
  // Corrections are made silently; a message belongs to a text that is no number.
  EXPECT_TRUE(boxes_.boxes.empty());
}

// ---- OK without an edit ----

struct Untouched {
  const char* item;
  // Called for each dialog that opens, so for the network list it also gets the element dialog.
  std::function<void(QDialog&)> play;  // pages visited, an element opened
  // What OK derives from the values kept (the element area from its
  // dimensions, not read from the file).
  std::function<void(Design&)> derived = {};
};
void PrintTo(const Untouched& u, std::ostream* os) { *os << u.item; }

const Untouched kUntouched[] = {
    {"mnuInputFreqPts", {}},
    {"mnuInputLoad", {}},
    {"mnuInputSz", {},
     [](Design& d) {
       // From the diameter in mm to the radius in m: 12.7 / 2000 = 0.00635, which gives an area of
       // about 1.2668e-4.
       const double r = d.Geometry.PZDim1 / 2000;
       // The designs are compared with ==, so the shortened constant and the grouping of r * r are
       // part of the expected result; another pi or order of factors could differ in the last bit.
       d.Geometry.PZArea = 3.14159265358979 * (r * r);
       // Spells out the diameter set in OpenRoughDesign, so the two must be changed together.
       d.Geometry.ElementSizeText = "12.7000000001 mm disk";
     }},
    {"mnuInputElTerm", {}},
    {"mnuInputTimePts", {}},
    {"mnuInputPiezo",
     Then<frmPiezoEntry>([](frmPiezoEntry& d) {
       // Goes to the material page and back, so that showing a page and leaving it unedited is
       // tested along with OK.
       d.CmdView[1]->click();
       d.CmdView[0]->click();
     })},
    {"mnuInputFP",
     Then<frmFaceEntry>([](frmFaceEntry& d) {
       d.CmdView[1]->click();
       d.CmdView[0]->click();
     })},
    {"mnuInputElNet",
     [](QDialog& d) {
       // The cast is null for the element dialog, which then simply gets its OK. That happens
       // inside the click on cmdChangeValue; the list's own OK follows.
       if (auto* list = dynamic_cast<frmElNetEntry*>(&d)) {
         list->lstElNet->setCurrentRow(0);
         list->cmdChangeValue->click();
       }
     }},
    {"mnuOptionsItem(0)", {}},
    {"mnuOptionsItem(2)", Then<frmDisplayOpt>([](frmDisplayOpt& d) { d.CmdView[1]->click(); })},
};

class UntouchedTest : public EditorTest, public ::testing::WithParamInterface<Untouched> {
 protected:
  // A design whose numbers have more digits than the patterns that show
  // them, saved and opened again.
  void OpenRoughDesign() {
    frmPzMain& w = Open(kSingle);
    Design& d = w.model().design;
    d.Freq.DesignFreq = 3.45678e6;
    d.Loads.ZFront = 413;  // air
    d.Loads.ZBack = 1234567.891;
    d.Geometry.PZDim1 = 12.7000000001;
    d.Term.TxTerm = 50.123456789012;
    // 333.333... has no finite decimal form, so a value read back from the text of its box would
    // differ from the one kept.
    d.Term.RxTerm = 1e3 / 3;
    PZMatlRec& p = d.Piezo.PZMatl[1];
    p.LongVel = 4321.987, p.ShearVel = 2012.345, p.Density = 7654.321, p.DielConst = 1234.5678;
    p.Coupling = 0.512345, p.TanDe = 0.0000123, p.TanDm = 0.00456789;
    d.Piezo.PZThick[1] = 0.000651412345;
    AcMatlRec& a = d.Face.Matl[1];
    a.LongVel = 2543.21, a.ShearVel = 1100.123, a.Density = 1234.567;
    a.Loss = 3.4567f, a.LossFreq = 2.34567f, a.LossExp = 1.23456f;
    d.Face.Thick[1] = 0.123456789e-3;
    d.Face.Area[1] = 0.987654321;
    d.Atten = AttenSettings{true, 1.23456f, 0.34567f, 2.345678e6f, 1.0987f};
    // One element in the first place, for the network list to open in the test.
    d.Net.ElNet[1] = {3, 3.3e-6, 0, 0, 0, 0};
    const std::string path = Data("rough.dat");
    // Here a failed ASSERT leaves only this function, and the test body goes on.
    ASSERT_TRUE(WriteProjectFile(w.model(), path));
    // The path has to be waiting before FileOpen runs, since that is what the file dialog stands
    // in for.
    dlg_->AnswerPath(path);
    w.FileOpen();
  }
};
INSTANTIATE_TEST_SUITE_P(EveryDialog, UntouchedTest, ::testing::ValuesIn(kUntouched));

TEST_P(UntouchedTest, OkWithoutAnEditCommitsTheDesignAsItWas) {
  const Untouched& u = GetParam();
  OpenRoughDesign();
  // Copied after the file was read back, so that rounding done by the file format isn't blamed on
  // the dialog.
  const auto before = std::make_unique<Design>(w_->model().design);
  // Confirms that the rough design was really loaded, since a failure inside OpenRoughDesign does
  // not stop this test.
  ASSERT_EQ(before->Loads.ZFront, 413);
  // Applied to the expected copy alone; the dialog has to arrive at the same values by itself.
  if (u.derived) u.derived(*before);
  OnModal = [&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    if (u.play) u.play(d);
    // A dialog without a button captioned OK is passed over here.
    if (QAbstractButton* ok = OkButton(d)) QTest::mouseClick(ok, Qt::LeftButton);
  };
  w_->MenuItem(u.item)->trigger();
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().prompt;
  const Design& after = w_->model().design;
  EXPECT_TRUE(after == *before);
  // Where they differ.
  EXPECT_TRUE(after.Freq == before->Freq);
  // The number of time points is compared by itself because it lies outside the parts of the
  // design checked around it.
  EXPECT_EQ(after.NTime, before->NTime);
  EXPECT_TRUE(after.Piezo == before->Piezo);
  EXPECT_TRUE(after.Geometry == before->Geometry);
  EXPECT_TRUE(after.Face == before->Face);
  EXPECT_TRUE(after.Loads == before->Loads);
  EXPECT_TRUE(after.Term == before->Term);
  EXPECT_TRUE(after.Net == before->Net);
  EXPECT_TRUE(after.Atten == before->Atten);
  EXPECT_TRUE(after.Excite == before->Excite);
}

}  // namespace
}  // namespace trev::test
