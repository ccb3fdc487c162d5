// The Input commands around their dialogs: the working copies made before a
// dialog is shown, the plates' commit after the editor closes, and the rule
// of the dispersion plot items. The dialogs' own work is left out: the
// scripted modal step plays the dialog by setting the working copy.
#include <QAction>

#include "editors/EditorFixture.h"
#include "plotting/PlotSelect.h"

namespace trev::test {
namespace {

class InputCommandsTest : public EditorTest {};

TEST_F(InputCommandsTest, PlatesCommitOnlyTheNewCountAndRecalculate) {
  frmPzMain& w = Open(kTwoLayers);
  Design& d = w.model().design;
  // Three face plates, the third one marked.
  d.Face.Num = 3;
  d.Face.Matl[3] = d.Face.Matl[2];
  d.Face.Matl[3].Name = "third";
  d.Face.Thick[3] = 0.123e-3;
  d.Face.Area[3] = 0.5;
  w.model().file.DesignChanged = false;
  OnModal = [&](QDialog&) {
    PlateEditState& t = w.model().edit.plate;
    EXPECT_EQ(t.PlateSide, "Face");
    EXPECT_EQ(t.TempNPlates, 3);
    EXPECT_EQ(t.TempMatl[3].Name, "third");
    t.TempNPlates = 2;
    t.TempThick[1] = 0.2e-3;
    t.TempMatl[3].Name = "changed";
    t.TempThick[3] = 9.0;
    t.PlateOK = true;
  };
  w.MenuItem("mnuInputFP")->trigger();
  EXPECT_EQ(d.Face.Num, 2);
  EXPECT_EQ(d.Face.Thick[1], 0.2e-3);
  EXPECT_EQ(d.Face.Matl[3].Name, "third");
  EXPECT_EQ(d.Face.Thick[3], 0.123e-3);
  EXPECT_EQ(d.Face.Area[3], 0.5);
  EXPECT_TRUE(w.model().file.DesignChanged);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(InputCommandsTest, CancelledPlatesChangeNothingButTheDispersionItemRuleRuns) {
  frmPzMain& w = Open(kTwoLayers);
  Design& d = w.model().design;
  const std::string calc = w.model().results.CalcDateTime;
  const double zin = w.model().results.ZinElecRe[10];
  w.model().file.DesignChanged = false;
  // The back side has no plates now, but the item was left enabled.
  d.Back.Num = 0;
  w.ViewItem(DispBP)->setEnabled(true);
  OnModal = [&](QDialog&) {
    PlateEditState& t = w.model().edit.plate;
    EXPECT_EQ(t.PlateSide, "Back");
    t.TempNPlates = 4;
    t.PlateOK = false;
  };
  w.MenuItem("mnuInputBP")->trigger();
  EXPECT_EQ(d.Back.Num, 0);
  EXPECT_FALSE(w.model().file.DesignChanged);
  EXPECT_EQ(w.model().results.CalcDateTime, calc);
  EXPECT_EQ(w.model().results.ZinElecRe[10], zin);
  EXPECT_FALSE(w.ViewItem(DispBP)->isEnabled());
}

TEST_F(InputCommandsTest, FacePlatesReducedToNoneLeaveTheFacePlateDispersionPlot) {
  frmPzMain& w = Open(kTwoLayers);
  w.mnuViewItem_Click(DispFP);
  ASSERT_EQ(w.plot().PlotTypeCode, DispFP);
  OnModal = [&](QDialog&) {
    w.model().edit.plate.TempNPlates = 0;
    w.model().edit.plate.PlateOK = true;
  };
  w.MenuItem("mnuInputFP")->trigger();
  EXPECT_EQ(w.model().design.Face.Num, 0);
  EXPECT_FALSE(w.ViewItem(DispFP)->isEnabled());
  EXPECT_EQ(w.plot().PlotTypeCode, DispPiezo);
  for (const auto& b : boxes_.boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
}

TEST_F(InputCommandsTest, OneLayerDesignCopiesBothLayersIntoTheWorkingCopy) {
  frmPzMain& w = Open(kSingle);
  Design& d = w.model().design;
  ASSERT_EQ(d.Piezo.NumPZLayers, 1);
  d.Piezo.PZMatl[2].Name = "second layer";
  d.Piezo.PZThick[2] = 0.7e-3;
  d.Piezo.PZPolarity[2] = -1;
  PiezoEditState& t = w.model().edit.piezo;
  t.TempPZMatl[2].Name = "stale";
  OnModal = [&](QDialog&) {
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(t.TempNumPZLayers, 1);
    EXPECT_EQ(t.TempPZMatl[1].Name, d.Piezo.PZMatl[1].Name);
    EXPECT_EQ(t.TempPZMatl[2].Name, "second layer");
    EXPECT_EQ(t.TempPZThick[2], 0.7e-3);
    EXPECT_EQ(t.TempPZPolarity[2], -1);
  };
  w.MenuItem("mnuInputPiezo")->trigger();
  EXPECT_EQ(modals_, 1);
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
}

TEST_F(InputCommandsTest, NetworkCommandCopiesAllRowsIntoTheWorkingCopy) {
  frmPzMain& w = Open(kNetwork);
  NetEditState& t = w.model().edit.net;
  t.TempElNet.ElNet[20][3] = 42.0;  // stale
  OnModal = [&](QDialog&) {
    EXPECT_EQ(t.TempElNet.ElNet, w.model().design.Net.ElNet);
  };
  w.MenuItem("mnuInputElNet")->trigger();
  EXPECT_EQ(modals_, 1);
}

}  // namespace
}  // namespace trev::test
