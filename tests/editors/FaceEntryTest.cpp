// The face and back plate editor driven through its widgets from the Input
// menu: the opening, the Material page's field rules and velocity coupling,
// the thickness rows, the plate count and its commit, the Dispersion page,
// Cancel and the close box, and the editor's side of a visit to the
// materials browser.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <fstream>

#include "app/DataFile.h"
#include "base/NumText.h"
#include "support/DialogDriving.h"
#include "support/FontFit.h"
#include "editors/EditorFixture.h"
#include "editors/FaceEntry.h"
#include "fuzz/ReaderChecks.h"
#include "plotting/PlotSelect.h"

namespace trev::test {
namespace {

class FaceEntryTest : public EditorTest {
 protected:
  // Runs the face (or back) plate command; play drives the editor.
  void Plates(bool back, const std::function<void(frmFaceEntry&)>& play) {
    OnModal = [&](QDialog& d) {
      if (auto* e = dynamic_cast<frmFaceEntry*>(&d)) play(*e);
    };
    w_->MenuItem(back ? "mnuInputBP" : "mnuInputFP")->trigger();
    OnModal = nullptr;
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  PlateEditState& T() { return w_->model().edit.plate; }
};

std::string S(const QLineEdit* b) { return b->text().toStdString(); }
std::string S(const QLabel* l) { return l->text().toStdString(); }

TEST_F(FaceEntryTest, OpensOnTheWorkingCopyOfEitherSide) {
  frmPzMain& w = Open(kTwoLayers);
  const Design& d = w.model().design;
  ASSERT_EQ(d.Face.Num, 2);
  ASSERT_EQ(d.Back.Num, 1);
  Plates(false, [&](frmFaceEntry& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), "Faceplate Entry");
    EXPECT_EQ(S(e.lblNumAcLayers), "Number of Faceplates");
    EXPECT_EQ(S(e.txtNFace), " 2");
    EXPECT_EQ(S(e.lblFdes), "Design center freq Fd = 5.000 MHz");
    EXPECT_EQ(S(e.Label10), "Current Faceplate");
    EXPECT_FALSE(e.FrameThick->isHidden());
    EXPECT_TRUE(e.FrameMaterial->isHidden());
    EXPECT_FALSE(e.txtFaceMM[1]->isHidden());
    EXPECT_TRUE(e.txtFaceMM[2]->isHidden());
    EXPECT_EQ(S(e.txtFaceMM[0]), Format(d.Face.Thick[1] * 1000, "#0.00000"));
    EXPECT_EQ(S(e.txtFaceArea[0]), Format(d.Face.Area[1], "#0.0000"));
    EXPECT_EQ(S(e.lblFaceMatl[1]), d.Face.Matl[2].Name);
    EXPECT_EQ(S(e.lblZ[0]), Format(d.Face.Matl[1].Density * d.Face.Matl[1].LongVel / 1e6, "#0.00"));
    // The wavelength box follows the millimetres at Fd.
    const double lambda = d.Face.Thick[1] * d.Freq.DesignFreq / d.Face.Matl[1].LongVel;
    EXPECT_NEAR(std::stod(S(e.txtFaceLambda[0])), lambda, 1e-5);
    EXPECT_EQ(w.model().edit.ThickEntryMode, ThickFromMM);
    EXPECT_FALSE(e.CmdView[1]->isHidden());
    EXPECT_EQ(e.chkAcVelDisp->isChecked(), d.Disp.FaceDispersion);
    EXPECT_EQ(e.CmdView[2]->isEnabled(), d.Disp.FaceDispersion);
    EXPECT_TRUE(e.cmdFaceCancel->text() == "Cancel");
    for (const auto& f : TextsThatDoNotFit(e)) ADD_FAILURE() << f;
    e.cmdFaceCancel->click();
  });
  Plates(true, [&](frmFaceEntry& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), "Backplate Entry");
    EXPECT_EQ(S(e.lblNumAcLayers), "Number of Backplates");
    EXPECT_EQ(S(e.Label10), "Current Backplate");
    EXPECT_EQ(S(e.txtNFace), " 1");
    EXPECT_EQ(e.parentWidget(), nullptr);
    e.cmdFaceCancel->click();
  });
  EXPECT_TRUE(boxes_.boxes.empty());
}

// The record shown on the Material page, with every box's rule on the way.
struct FieldCase {
  const char* box;
  const char* typed;
  const char* shown;   // the text the rule leaves in the box
  double stored;       // the record field afterwards
};

TEST_F(FaceEntryTest, MaterialFieldsKeepTheirLimits) {
  Open(kTwoLayers);
  const FieldCase cases[] = {
      {"density", "-5", "1", 1.0},
      {"density", "200000", "100000", 100000.0},
      {"density", "", "1", 1.0},
      {"density", "nan", "1", 1.0},
      {"density", "1e309", "1", 1.0},
      {"density", "2500", "2500", 2500.0},
      {"long", "", "1.0", 1.0},
      {"long", "0.5", "1.0", 1.0},
      {"long", "-1e309", "1.0", 1.0},
      {"shear", "-3", "0.0", 0.0},
      {"shear", "2000", "1414.2", 1414.2},  // longitudinal 2000.0 / sqrt(2)
      {"shear", "1414.2", "1414.2", 1414.2},
      {"shear", "inf", "inf", 0.0},  // not a number: 0, within the limits
      {"loss", "-1", "0.00", 0.0},
      {"loss", "1001", "1000.00", 1000.0},
      {"loss", "1,5", "1,5", 0.0},  // not a number here: 0, which is within the limits
      {"lossfreq", "-1", "0.0000", 0.0},
      {"lossfreq", "100001", "100000.0000", 100000.0},
      {"lossexp", "6", "5.0000", 5.0},
      {"lossexp", "-0.1", "0.0000", 0.0},
      {"lossexp", "2.5", "2.5", 2.5},
  };
  for (const FieldCase& c : cases) {
    Plates(false, [&](frmFaceEntry& e) {
      T().TempMatl[1] = AcMatlRec{"rec", 2000.0, 1000.0, 1000.0, 1.0f, 1.0f, 1.0f, "v", "f", "c", "s"};
      T().MatlLayer = 1;
      e.CmdView[1]->click();
      const std::string box = c.box;
      QLineEdit* b = box == "density"    ? e.txtAcDensity
                     : box == "long"     ? e.txtAcLongVel
                     : box == "shear"    ? e.txtAcShearVel
                     : box == "loss"     ? e.txtAcLoss
                     : box == "lossfreq" ? e.txtAcLossFreq
                                         : e.txtAcLossExp;
      b->setText(QString::fromUtf8(c.typed));
      EXPECT_EQ(S(b), c.shown) << c.box << " " << c.typed;
      const AcMatlRec& r = T().TempMatl[1];
      const double got = box == "density"    ? r.Density
                         : box == "long"     ? r.LongVel
                         : box == "shear"    ? r.ShearVel
                         : box == "loss"     ? r.Loss
                         : box == "lossfreq" ? r.LossFreq
                                             : r.LossExp;
      EXPECT_NEAR(got, c.stored, 1e-4) << c.box << " " << c.typed;
      e.cmdFaceCancel->click();
    });
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(FaceEntryTest, ShearVelocityFollowsTheLongitudinalVelocity) {
  Open(kTwoLayers);
  Plates(false, [&](frmFaceEntry& e) {
    T().TempMatl[1] = AcMatlRec{"one", 2000.0, 1000.0, 1000.0, 0, 1, 1, "", "", "", ""};
    T().TempMatl[2] = AcMatlRec{"two", 2500.0, 1100.0, 1200.0, 0, 1, 1, "", "", "", ""};
    T().MatlLayer = 1;
    e.CmdView[1]->click();
    EXPECT_EQ(S(e.lblPoisson), "Poisson's ratio 0.333");
    // Typed key by key, the rule runs when the box is left.
    FocusIn(e.txtAcLongVel);
    e.txtAcLongVel->selectAll();
    QTest::keyClicks(e.txtAcLongVel, "3000");
    EXPECT_EQ(S(e.txtAcLongVel), "3000");
    EXPECT_EQ(S(e.txtAcShearVel), "1000.0");
    FocusOut(e.txtAcLongVel);
    EXPECT_EQ(S(e.txtAcShearVel), "1500.0");
    EXPECT_EQ(T().TempMatl[1].LongVel, 3000.0);
    EXPECT_EQ(T().TempMatl[1].ShearVel, 1500.0);
    EXPECT_EQ(S(e.lblLongZ), "Longit. impedance 3.000 MRayls");
    EXPECT_EQ(S(e.lblShearZ), "Shear impedance 1.500 MRayls");
    Fill(e.txtAcLongVel, "0.5");
    EXPECT_EQ(S(e.txtAcLongVel), "1.0");
    // The next plate shows its own shear velocity.
    e.CmdMatlLayerUp->click();
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    EXPECT_EQ(S(e.txtAcMatlName), "two");
    EXPECT_EQ(S(e.txtAcShearVel), "1100.0");
    EXPECT_EQ(T().TempMatl[2].ShearVel, 1100.0);
    EXPECT_EQ(S(e.lblPoisson), "Poisson's ratio 0.380");
    e.CmdMatlLayerUp->click();  // at most the plate count
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    e.CmdMatlLayerDown->click();
    e.CmdMatlLayerDown->click();
    EXPECT_EQ(S(e.txtMatlLayer), "1");
    // A velocity whose digits lose the 0.1 step still ends within the limit.
    e.txtAcLongVel->setText("1e300");
    e.txtAcShearVel->setText("1e300");
    EXPECT_LE(std::stod(S(e.txtAcShearVel)), 1e300 / std::sqrt(2.0));
    EXPECT_LE(T().TempMatl[1].ShearVel, 1e300 / std::sqrt(2.0));
    EXPECT_GT(T().TempMatl[1].ShearVel, 0.7e300);
    e.cmdFaceCancel->click();
  });
}

// A record shown keeps its values whole behind the rounded texts, and takes
// the limits of its fields.
TEST_F(FaceEntryTest, ShownRecordKeepsItsValuesWithinTheLimits) {
  Open(kTwoLayers);
  Plates(false, [&](frmFaceEntry& e) {
    T().TempMatl[2] = AcMatlRec{"odd", 2345.67, 3000.0, 0.0, 1.234f, -2.0f, 7.0f, "", "", "", ""};
    T().MatlLayer = 2;
    e.CmdView[1]->click();
    const AcMatlRec& r = T().TempMatl[2];
    EXPECT_EQ(S(e.txtAcLongVel), "2345.7");
    EXPECT_EQ(S(e.txtAcLoss), "1.23");
    EXPECT_EQ(r.LongVel, 2345.67);
    EXPECT_EQ(r.Loss, 1.234f);
    EXPECT_EQ(r.Density, 1.0);
    EXPECT_EQ(S(e.txtAcShearVel), "1658.6");  // 2345.67 / sqrt(2), rounded down
    EXPECT_LE(r.ShearVel, r.LongVel / std::sqrt(2.0));
    EXPECT_EQ(r.LossFreq, 0.0f);
    EXPECT_EQ(r.LossExp, 5.0f);
    // Leaving the page keeps the millimetres and refreshes the row.
    const std::string mm = S(e.txtFaceMM[1]);
    e.CmdView[0]->click();
    EXPECT_EQ(S(e.txtFaceMM[1]), mm);
    EXPECT_EQ(S(e.lblFaceMatl[1]), "odd");
    EXPECT_EQ(S(e.txtFaceLambda[1]),
              Format(T().TempThick[2] * w_->model().design.Freq.DesignFreq / 2345.67, "#0.0000"));
    e.cmdFaceCancel->click();
  });
}

// Texts of a design from the Windows program (Windows-1252, not UTF-8) are
// kept byte for byte when their plate is shown, stored and committed.
TEST_F(FaceEntryTest, TextsThatAreNotUtf8AreKeptByteForByte) {
  frmPzMain& w = Open(kTwoLayers);
  AcMatlRec& r = w.model().design.Face.Matl[1];
  r.Name = "Epoxy 25\xb5m, 20\xb0" "C";
  r.Vendor = "M\xfcller";
  r.Formula = "C\xb2H";
  r.Comments = "\xe0 l'\xe9preuve";
  r.DataSource = "Fa\xe7on";
  const AcMatlRec texts = r;
  Plates(false, [&](frmFaceEntry& e) {
    e.CmdView[1]->click();
    e.CmdMatlLayerUp->click();  // plate 1 stored, plate 2 shown
    e.CmdMatlLayerDown->click();
    e.CmdView[0]->click();
    e.cmdFaceOK->click();
  });
  const AcMatlRec& c = w.model().design.Face.Matl[1];
  EXPECT_EQ(c.Name, texts.Name);
  EXPECT_EQ(c.Vendor, texts.Vendor);
  EXPECT_EQ(c.Formula, texts.Formula);
  EXPECT_EQ(c.Comments, texts.Comments);
  EXPECT_EQ(c.DataSource, texts.DataSource);
  // A text the user edits is stored as typed.
  Plates(false, [&](frmFaceEntry& e) {
    e.CmdView[1]->click();
    Fill(e.txtAcVendor, QString::fromUtf8("Müller & Söhne"));
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(c.Vendor, "Müller & Söhne");
  EXPECT_EQ(c.Name, texts.Name);
}

// Every record shown passes through the boxes' rules, also when its texts
// are those the boxes hold already.
TEST_F(FaceEntryTest, APlateShownAfterOneWithTheSameTextsTakesItsLimits) {
  Open(kTwoLayers);
  Plates(false, [&](frmFaceEntry& e) {
    // Both show 2000.0 and 1414.2; the second's shear velocity is above the
    // limit 2000 / sqrt(2).
    T().TempMatl[1] = AcMatlRec{"same", 2000.0, 1414.2, 1000.0, 1.0f, 1.0f, 1.0f, "", "", "", ""};
    T().TempMatl[2] = T().TempMatl[1];
    T().TempMatl[2].ShearVel = 1414.3;
    T().MatlLayer = 1;
    e.CmdView[1]->click();
    e.CmdMatlLayerUp->click();
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    EXPECT_EQ(S(e.txtAcShearVel), "1414.2");
    EXPECT_LE(T().TempMatl[2].ShearVel, 2000.0 / std::sqrt(2.0));
    EXPECT_EQ(S(e.lblPoisson), "Poisson's ratio 0.000");
    e.cmdFaceCancel->click();
  });
}

// The Material page opens on a plate of the side being edited: a higher
// plate chosen on the other side is not kept.
TEST_F(FaceEntryTest, EachOpeningStartsTheMaterialPageWithinThePlateCount) {
  frmPzMain& w = Open(kTwoLayers);  // two face plates, one back plate
  Plates(false, [&](frmFaceEntry& e) {
    e.CmdView[1]->click();
    e.CmdMatlLayerUp->click();
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    e.cmdFaceOK->click();
  });
  const std::string name = w.model().design.Back.Matl[1].Name;
  Plates(true, [&](frmFaceEntry& e) {
    e.CmdView[1]->click();
    EXPECT_EQ(S(e.txtMatlLayer), "1");
    EXPECT_EQ(S(e.txtAcMatlName), name);
    Fill(e.txtAcDensity, "2345");
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(w.model().design.Back.Matl[1].Density, 2345.0);
}

TEST_F(FaceEntryTest, WavelengthAndMillimetreBoxesDriveEachOther) {
  frmPzMain& w = Open(kTwoLayers);
  Plates(false, [&](frmFaceEntry& e) {
    w.model().design.Freq.DesignFreq = 2e6;
    T().TempMatl[1].LongVel = 2000.0;
    e.show();
    QApplication::setActiveWindow(&e);
    e.txtFaceLambda[0]->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w.model().edit.ThickEntryMode, ThickFromLambda);
    e.txtFaceLambda[0]->setText("0.25");
    EXPECT_EQ(S(e.txtFaceMM[0]), "0.25000");
    EXPECT_DOUBLE_EQ(T().TempThick[1], 0.25e-3);
    e.txtFaceLambda[0]->setText("-1");
    EXPECT_EQ(S(e.txtFaceLambda[0]), "0.00000");
    EXPECT_EQ(T().TempThick[1], 0.0);
    e.txtFaceLambda[0]->setText("0.5");
    // Leaving the box writes the column in its pattern.
    e.txtFaceMM[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(S(e.txtFaceLambda[0]), "0.50000");
    ASSERT_EQ(w.model().edit.ThickEntryMode, ThickFromMM);
    e.txtFaceMM[0]->setText("1");
    EXPECT_EQ(S(e.txtFaceLambda[0]), "1.00000");
    EXPECT_DOUBLE_EQ(T().TempThick[1], 1e-3);
    e.txtFaceMM[0]->setText("-1");
    EXPECT_EQ(S(e.txtFaceMM[0]), "0.00000");
    EXPECT_EQ(T().TempThick[1], 0.0);
    // A design frequency of 0 counts as 1 Hz.
    w.model().design.Freq.DesignFreq = 0.0;
    e.txtFaceLambda[0]->setFocus();
    QApplication::processEvents();
    e.txtFaceLambda[0]->setText("1");
    EXPECT_EQ(S(e.txtFaceMM[0]), "2000000.00000");
    // Areas: a negative one becomes 1, 0 is accepted.
    e.txtFaceArea[1]->setText("-2");
    EXPECT_EQ(S(e.txtFaceArea[1]), "1.0000");
    EXPECT_EQ(T().TempArea[2], 1.0);
    e.txtFaceArea[1]->setFocus();
    QApplication::processEvents();
    e.txtFaceArea[1]->setText("0");
    EXPECT_EQ(T().TempArea[2], 0.0);
    e.txtFaceArea[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(S(e.txtFaceArea[1]), "0.0000");
    e.hide();
    e.cmdFaceCancel->click();
  });
}

TEST_F(FaceEntryTest, PlateCountAndCommit) {
  frmPzMain& w = Open(kTwoLayers);
  Design& d = w.model().design;
  const AcMatlRec second = d.Face.Matl[2];
  const double secondThick = d.Face.Thick[2];
  w.model().file.DesignChanged = false;
  Plates(false, [&](frmFaceEntry& e) {
    e.CmdFaceNumberUP->click();
    EXPECT_EQ(S(e.txtNFace), " 3");
    EXPECT_FALSE(e.txtFaceMM[2]->isHidden());
    EXPECT_EQ(S(e.lblFaceMatl[2]), "Blank");
    EXPECT_EQ(S(e.lblZ[2]), "2.00");
    EXPECT_EQ(S(e.txtFaceArea[2]), "1.0000");
    EXPECT_EQ(S(e.txtFaceMM[2]), "0.00000");
    EXPECT_EQ(T().TempMatl[3].Comments, "None");
    EXPECT_EQ(T().TempArea[3], 1.0);
    EXPECT_EQ(T().TempThick[3], 0.0);
    for (int i = 0; i < 10; ++i) e.CmdFaceNumberUP->click();
    EXPECT_EQ(T().TempNPlates, 10);
    EXPECT_EQ(S(e.txtNFace), " 10");
    for (int i = 0; i < 9; ++i) e.CmdFaceNumberDown->click();
    EXPECT_EQ(T().TempNPlates, 1);
    EXPECT_TRUE(e.txtFaceMM[1]->isHidden());
    // Plate 2 is left as it was in the working copy, and not committed.
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(d.Face.Num, 1);
  EXPECT_EQ(d.Face.Matl[2].Name, second.Name);
  EXPECT_EQ(d.Face.Thick[2], secondThick);
  EXPECT_TRUE(w.model().file.DesignChanged);
  EXPECT_TRUE(w.ViewItem(DispFP)->isEnabled());

  // Down to none: the Material page goes, the dispersion box is cleared and
  // disabled, and the side's slots are reset, all ten of them.
  d.Disp.FaceDispersion = true;
  d.Disp.DispFactor[7].fill(0.9);
  d.Disp.DispFileComment[7] = "seven";
  w.mnuViewItem_Click(DispFP);
  Plates(false, [&](frmFaceEntry& e) {
    ASSERT_TRUE(e.chkAcVelDisp->isChecked());
    e.CmdFaceNumberDown->click();
    EXPECT_EQ(S(e.txtNFace), " 0");
    EXPECT_TRUE(e.CmdView[1]->isHidden());
    EXPECT_FALSE(e.chkAcVelDisp->isChecked());
    EXPECT_FALSE(e.chkAcVelDisp->isEnabled());
    EXPECT_FALSE(e.CmdView[2]->isEnabled());
    EXPECT_EQ(d.Disp.DispFactor[7][5], 1.0);
    EXPECT_EQ(d.Disp.DispFileComment[7], "");
    e.CmdFaceNumberDown->click();
    EXPECT_EQ(T().TempNPlates, 0);
    e.CmdFaceNumberUP->click();
    EXPECT_TRUE(e.chkAcVelDisp->isEnabled());
    EXPECT_FALSE(e.CmdView[1]->isHidden());
    e.CmdFaceNumberDown->click();
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(d.Face.Num, 0);
  EXPECT_FALSE(d.Disp.FaceDispersion);
  EXPECT_FALSE(w.ViewItem(DispFP)->isEnabled());
  EXPECT_EQ(w.plot().PlotTypeCode, DispPiezo);
  for (const auto& b : boxes_.boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
}

// The Material page keeps a text that is no number for its plate, until
// that plate is removed: OK then commits the plates left without a word, and
// a plate added again in its place shows its new record.
TEST_F(FaceEntryTest, ATextThatIsNoNumberGoesWithItsRemovedPlate) {
  frmPzMain& w = Open(kTwoLayers);
  const Design& d = w.model().design;
  const auto typedForPlate2ThenRemoved = [](frmFaceEntry& e) {
    e.CmdView[1]->click();
    e.CmdMatlLayerUp->click();
    ASSERT_EQ(S(e.txtMatlLayer), "2");
    Type(e.txtAcDensity, "abc");
    e.CmdView[0]->click();
    e.CmdFaceNumberDown->click();
  };
  Plates(false, [&](frmFaceEntry& e) {
    typedForPlate2ThenRemoved(e);
    e.CmdFaceNumberUP->click();
    e.CmdView[1]->click();
    EXPECT_EQ(S(e.txtAcMatlName), "Blank");
    EXPECT_EQ(S(e.txtAcDensity), "1000.0");
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(d.Face.Num, 2);
  EXPECT_EQ(d.Face.Matl[2].Density, 1000.0);
  Plates(false, [&](frmFaceEntry& e) {
    typedForPlate2ThenRemoved(e);
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(d.Face.Num, 1);
  for (const auto& b : boxes_.boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
}

// A zero relative area or loss frequency passes its field's rule; OK commits
// values the model can compute, so the recalculation shows no error box.
TEST_F(FaceEntryTest, OkCommitsNoZeroAreaOrLossFrequency) {
  frmPzMain& w = Open(kTwoLayers);
  Plates(false, [&](frmFaceEntry& e) {
    e.txtFaceArea[0]->setText("0");
    EXPECT_EQ(S(e.txtFaceArea[0]), "0");
    e.CmdView[1]->click();
    e.txtAcLoss->setText("3");
    e.txtAcLossFreq->setText("0");
    EXPECT_EQ(T().TempMatl[1].LossFreq, 0.0f);
    e.cmdFaceOK->click();
  });
  const PlateSet& face = w.model().design.Face;
  EXPECT_EQ(face.Area[1], 1e-20);
  EXPECT_EQ(face.Matl[1].LossFreq, 1.0f);
  EXPECT_EQ(face.Matl[1].Loss, 3.0f);
  for (const auto& b : boxes_.boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
}

// Cancel and the close box: the committed design, its results and its
// dispersion stay as they were, whatever the editor did meanwhile.
TEST_F(FaceEntryTest, CancelAndCloseBoxLeaveTheDesignUntouched) {
  frmPzMain& w = Open(kTwoLayers);
  const std::string file = WriteFile("disp.csv", "changed\r\n0.5\r\n0.6\r\n");
  for (const bool closeBox : {false, true}) {
    for (const bool back : {false, true}) {
      auto before = std::make_unique<Model>(w.model());
      w.model().edit.plate.PlateOK = true;  // left over from an earlier opening
      Plates(back, [&](frmFaceEntry& e) {
        e.txtFaceMM[0]->setText("0.777");
        e.CmdFaceNumberUP->click();
        e.CmdView[1]->click();
        e.txtAcDensity->setText("4321");
        e.CmdView[0]->click();
        e.chkAcVelDisp->setChecked(true);
        e.CmdView[2]->click();
        editorDialog_->AnswerPath(file);
        e.CmdLoadFile->click();
        ASSERT_EQ(w.model().design.Disp.DispFileComment[back ? 12 : 1], "changed");
        if (closeBox) {
          e.show();
          e.close();
        } else {
          e.cmdFaceCancel->click();
        }
        EXPECT_FALSE(e.isVisible());
      });
      EXPECT_TRUE(fuzz::SameFileState(w.model(), *before)) << closeBox << back;
      EXPECT_FALSE(w.model().edit.plate.PlateOK);
    }
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(FaceEntryTest, DispersionPageReadsOnePlateSlot) {
  frmPzMain& w = Open(kTwoLayers);
  DispersionTable& disp = w.model().design.Disp;
  const std::string good = WriteFile("good.csv", "filled epoxy\r\n1.0\r\n0.99\r\n0.98\r\n");
  const std::string bad = WriteFile("bad.csv", "bad\r\n1.0\r\nx\r\n");
  const std::string blank = WriteFile("blank.csv", "\r\n0.97\r\n");
  Plates(true, [&](frmFaceEntry& e) {
    e.chkAcVelDisp->setChecked(true);
    ASSERT_TRUE(e.CmdView[2]->isEnabled());
    e.CmdView[2]->click();
    EXPECT_EQ(S(e.TxtCurrentLayer), "1");
    editorDialog_->AnswerPath(good);
    e.CmdLoadFile->click();
    const auto& call = editorDialog_->calls.back();
    EXPECT_EQ(call.InitDir, dir_ + "/Velocity dispersion");
    EXPECT_EQ(call.Filter, "All Files (*.*)|*.*|Data Files (*.csv)|*.csv");
    EXPECT_EQ(call.FilterIndex, 2);
    EXPECT_EQ(call.DialogTitle, "File Open");
    EXPECT_EQ(call.FileName, "");
    EXPECT_EQ(disp.DispFactor[12][1], 0.99);  // back plate 1 is slot 12
    EXPECT_EQ(disp.DispFactor[12][3], 1.0);
    EXPECT_EQ(S(e.LblComment), "Comment : filled epoxy");
    EXPECT_EQ(S(e.LblFilename), "FileName : good.csv");
    // A bad file: its message, and the slot as it was.
    const auto factors = disp.DispFactor[12];
    editorDialog_->AnswerPath(bad);
    e.CmdLoadFile->click();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, "open velocity dispersion file");
    EXPECT_EQ(boxes_.boxes[0].style, vbCritical);
    EXPECT_EQ(boxes_.boxes[0].prompt,
              DataFileErrorText({ErrTypeMismatch, "Type mismatch", 3, {}}, bad));
    EXPECT_EQ(disp.DispFactor[12], factors);
    EXPECT_EQ(disp.DispFileComment[12], "filled epoxy");
    // A name and a comment longer than their labels: cut in the middle, the
    // whole texts as the labels' tooltips, also when the page shows the slot
    // again; a short name afterwards has no tooltip.
    const std::string name = std::string(180, 'n') + " end.csv";
    const std::string comment = "start " + std::string(300, 'c') + " end";
    WriteFile(name, comment + "\r\n1.0\r\n");
    editorDialog_->AnswerPath(dir_ + "/" + name);
    for (int shown = 0; shown < 2; ++shown) {
      if (shown == 0) e.CmdLoadFile->click();
      else e.CmdLayerUp->click();
      ExpectCutInTheMiddle(e.LblFilename, "FileName : " + name);
      ExpectCutInTheMiddle(e.LblComment, "Comment : " + comment);
    }
    EXPECT_EQ(TextsThatDoNotFit(e), std::vector<std::string>{});
    // A file with an empty first line reads, and shows as empty once chosen again.
    editorDialog_->AnswerPath(blank);
    e.CmdLoadFile->click();
    EXPECT_EQ(disp.DispFactor[12][0], 0.97);
    EXPECT_EQ(S(e.LblFilename), "FileName : blank.csv");
    EXPECT_TRUE(e.LblFilename->toolTip().isEmpty());
    e.CmdLayerUp->click();  // one plate: stays on plate 1
    EXPECT_EQ(S(e.TxtCurrentLayer), "1");
    EXPECT_EQ(S(e.LblComment), "Empty");
    EXPECT_EQ(S(e.LblFilename), "");
    // No file chosen: the slot is reset.
    editorDialog_->AnswerCancel();
    e.CmdLoadFile->click();
    EXPECT_EQ(disp.DispFactor[12][0], 1.0);
    EXPECT_EQ(disp.DispFileName[12], "");
    EXPECT_EQ(S(e.LblComment), "Empty");
    e.cmdFaceOK->click();
  });
  EXPECT_TRUE(disp.BackDispersion);
  EXPECT_EQ(disp.DispFactor[1], w.model().design.Disp.DispFactor[1]);
}

TEST_F(FaceEntryTest, DispersionPlatesStayWithinTheSide) {
  frmPzMain& w = Open(kTwoLayers);
  DispersionTable& disp = w.model().design.Disp;
  const auto pz = disp.DispFactor[0];
  const std::string good = WriteFile("good.csv", "c\r\n0.5\r\n");
  Plates(false, [&](frmFaceEntry& e) {
    e.chkAcVelDisp->setChecked(true);
    e.CmdView[2]->click();
    e.CmdLayerDown->click();
    EXPECT_EQ(S(e.TxtCurrentLayer), "1");
    e.CmdLayerUp->click();
    e.CmdLayerUp->click();
    EXPECT_EQ(S(e.TxtCurrentLayer), "2");
    // Without plates the page still names plate 1, never the stack's slot 0.
    T().TempNPlates = 0;
    e.CmdLayerUp->click();
    EXPECT_EQ(S(e.TxtCurrentLayer), "1");
    editorDialog_->AnswerPath(good);
    e.CmdLoadFile->click();
    e.cmdFaceOK->click();
  });
  EXPECT_EQ(disp.DispFactor[1][0], 0.5);
  EXPECT_EQ(disp.DispFactor[0], pz);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// What the acoustic browser does before it shows the editor again: after a
// copy, the Material page with the record within the field limits; without
// one, the Thickness page; after its Cancel, the Material page of the plate.
TEST_F(FaceEntryTest, ReturnFromTheMaterialsBrowser) {
  frmPzMain& w = Open(kTwoLayers);
  auto* commands = dynamic_cast<InputCommands*>(w.Editors());
  ASSERT_NE(commands, nullptr);
  DispersionTable& disp = w.model().design.Disp;
  const auto before = std::make_unique<Model>(w.model());
  const std::string file = WriteFile("d.csv", "c\r\n0.5\r\n");
  commands->CopyPlatesToTemp(false);
  {
    frmFaceEntry e(w);
    e.chkAcVelDisp->setChecked(true);
    e.CmdView[2]->click();
    editorDialog_->AnswerPath(file);
    e.CmdLoadFile->click();
    ASSERT_EQ(disp.DispFactor[1][0], 0.5);
    e.CmdView[1]->click();
    e.CmdMatlLayerUp->click();
    e.cmdOpenAcousticDB->click();
    EXPECT_TRUE(e.OpenDatabaseRequested());
    EXPECT_FALSE(T().PlateOK);
  }
  EXPECT_EQ(T().MatlLayer, 2);
  // The browser's copy into plate 2, then the editor loaded again.
  T().TempMatl[2] = AcMatlRec{"from the database", 0.5, 3.0, 0.0, 2000, -1, 9, "", "", "", ""};
  T().ReturnToMatl = false;
  {
    frmFaceEntry e(w);
    e.CmdView_Click(1);
    e.AcTextFormat(T().MatlLayer);
    EXPECT_FALSE(e.FrameMaterial->isHidden());
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    EXPECT_EQ(S(e.txtAcMatlName), "from the database");
    const AcMatlRec& r = T().TempMatl[2];
    EXPECT_EQ(r.LongVel, 1.0);
    EXPECT_EQ(r.ShearVel, 0.7);
    EXPECT_EQ(r.Density, 1.0);
    EXPECT_EQ(r.Loss, 1000.0f);
    EXPECT_EQ(r.LossFreq, 0.0f);
    EXPECT_EQ(r.LossExp, 5.0f);
    e.cmdOpenAcousticDB->click();
  }
  // The browser cancelled: the Material page of the same plate.
  T().ReturnToMatl = true;
  {
    frmFaceEntry e(w);
    EXPECT_FALSE(T().ReturnToMatl);
    EXPECT_FALSE(e.FrameMaterial->isHidden());
    EXPECT_EQ(S(e.txtMatlLayer), "2");
    // Cancel puts the dispersion back as it was before the command, not as
    // it was when the editor was loaded again.
    e.cmdFaceCancel->click();
  }
  EXPECT_TRUE(fuzz::SameFileState(w.model(), *before));
  // Without a copy the browser chooses the Thickness page.
  {
    frmFaceEntry e(w);
    e.CmdView_Click(0);
    e.AcTextFormat(T().MatlLayer);
    EXPECT_FALSE(e.FrameThick->isHidden());
    EXPECT_TRUE(e.FrameMaterial->isHidden());
    e.cmdFaceCancel->click();
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

// An edit that ends in the browser (the editor not shown again) commits
// nothing and puts the side's dispersion back.
TEST_F(FaceEntryTest, EditEndingInTheBrowserCommitsNothing) {
  frmPzMain& w = Open(kTwoLayers);
  const auto before = std::make_unique<Model>(w.model());
  const std::string file = WriteFile("d.csv", "c\r\n0.5\r\n");
  w.model().edit.plate.PlateOK = true;
  int editors = 0;
  OnModal = [&](QDialog& d) {
    auto* e = dynamic_cast<frmFaceEntry*>(&d);
    if (e == nullptr) return;  // the browser, closed without an answer
    ++editors;
    e->chkAcVelDisp->setChecked(true);
    e->CmdView[2]->click();
    editorDialog_->AnswerPath(file);
    e->CmdLoadFile->click();
    e->CmdView[1]->click();
    e->txtAcDensity->setText("1234");
    e->cmdOpenAcousticDB->click();
  };
  w.MenuItem("mnuInputFP")->trigger();
  EXPECT_EQ(editors, 1);
  EXPECT_TRUE(fuzz::SameFileState(w.model(), *before));
  EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace trev::test
