// Every OK of the stack editors recomputes, and the two-way graph follows the
// physics of the stack: a quarter-wave matching layer between the PZT layer
// and water widens the -6 dB band, a heavier backing lowers the peak.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "editors/AcoustLoad.h"
#include "editors/EditorFixture.h"
#include "editors/FaceEntry.h"

namespace trev::test {
namespace {

class StackPhysicsTest : public EditorTest {
 protected:
  template <class Dialog>
  void Edit(const char* item, const std::function<void(Dialog&)>& play) {
    OnModal = [&](QDialog& d) {
      if (auto* e = dynamic_cast<Dialog*>(&d)) play(*e);
    };
    w_->MenuItem(item)->trigger();
    OnModal = nullptr;
  }
  // The -6 dB bandwidth the graph shows, in its frequency unit.
  double Bandwidth() { return std::stod(w_->plot().meas.CFBWTable[3][2]); }
  // The peak of the magnitude the graph shows (the plot data in magnitude
  // and phase).
  double Peak() {
    const auto& data = w_->plot().arrays.PlotData;
    double peak = 0.0;
    for (int i = 0; i <= w_->model().design.Freq.NFreq; ++i) peak = std::max(peak, data[i].re);
    return peak;
  }
  void BackingMRayl(const char* z) {
    w_->model().file.DesignChanged = false;
    Edit<frmAcoustLoad>("mnuInputLoad", [&](frmAcoustLoad& e) {
      e.txtAcoustBackZ->setText(z);
      e.cmdAcoustTermOK->click();
    });
    EXPECT_TRUE(w_->model().file.DesignChanged);
  }
};

TEST_F(StackPhysicsTest, MatchingLayerWidensTheBandAndHeavierBackingLowersThePeak) {
  frmPzMain& w = Open(kSingle);  // PZT-5H into water (1.48 MRayl)
  w.mnuViewItem_Click(31);       // the two-way transfer function
  BackingMRayl("3");
  // No matching layer.
  Edit<frmFaceEntry>("mnuInputFP", [&](frmFaceEntry& e) {
    while (e.model().edit.plate.TempNPlates > 0) e.CmdFaceNumberDown->click();
    e.cmdFaceOK->click();
  });
  ASSERT_EQ(w.model().design.Face.Num, 0);
  const double bare = Bandwidth();
  const auto bareResults = w.model().results.TwoWayRe;
  // A quarter-wave layer of about the geometric mean of PZT (34 MRayl) and water.
  Edit<frmFaceEntry>("mnuInputFP", [&](frmFaceEntry& e) {
    e.CmdFaceNumberUP->click();
    e.CmdView[1]->click();
    e.txtAcLongVel->setText("2500");
    e.txtAcDensity->setText("2840");
    e.txtAcMatlName->setText("quarter-wave layer");
    e.CmdView[0]->click();
    e.model().edit.ThickEntryMode = ThickFromLambda;  // as when the box has the focus
    e.txtFaceLambda[0]->setText("0.25");
    e.cmdFaceOK->click();
  });
  ASSERT_EQ(w.model().design.Face.Num, 1);
  EXPECT_NEAR(w.model().design.Face.Thick[1], 0.25 * 2500 / w.model().design.Freq.DesignFreq, 1e-8);
  EXPECT_NE(w.model().results.TwoWayRe, bareResults);
  const double matched = Bandwidth();
  EXPECT_GT(matched, 1.2 * bare) << bare << " -> " << matched;

  const double light = Peak();
  BackingMRayl("20");
  const double heavy = Peak();
  EXPECT_LT(heavy, light);
  for (const auto& b : boxes_.boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
}

}  // namespace
}  // namespace trev::test
