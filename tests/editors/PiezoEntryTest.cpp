// The piezoelectric layers dialog through the Input command: the record
// fields' limits and replacements, the shear-velocity coupling, the thickness
// rows in wavelengths and millimetres, layers and polarity, the dispersion
// page, OK with its recalculation, Cancel and the close box, and the way
// through the materials browser and back.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cmath>
#include <fstream>
#include <limits>

#include "support/DialogDriving.h"
#include "editors/EditorFixture.h"
#include "editors/PiezoDB.h"
#include "editors/PiezoEntry.h"
#include "base/NumText.h"
#include "fuzz/ReaderChecks.h"
#include "plotting/PlotSelect.h"

namespace trev::test {
namespace {

class PiezoEntryTest : public EditorTest {
 protected:
  // Runs Input > Piezo layers; play drives each opening of the dialog (n
  // counts them from 0), browse each showing of the materials browser.
  void RunPiezo(std::function<void(frmPiezoEntry&, int n)> play,
                std::function<void(frmPiezoDB&)> browse = {}) {
    int n = 0;
    OnModal = [&](QDialog& d) {
      if (auto* p = dynamic_cast<frmPiezoEntry*>(&d)) play(*p, n++);
      else if (auto* b = dynamic_cast<frmPiezoDB*>(&d); b && browse) browse(*b);
    };
    w_->MenuItem("mnuInputPiezo")->trigger();
    OnModal = nullptr;
  }

  PiezoEditState& Temp() { return w_->model().edit.piezo; }
  Design& Committed() { return w_->model().design; }

  std::string WriteFile(const char* name, const std::string& text) {
    const std::string path = dir_ + "/Velocity dispersion/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// A record of known velocities in the committed rear layer.
void SetRear(Design& d, double longVel, double shearVel) {
  d.Piezo.PZMatl[1].LongVel = longVel;
  d.Piezo.PZMatl[1].ShearVel = shearVel;
}

TEST_F(PiezoEntryTest, RecordFieldsKeepTheirLimits) {
  frmPzMain& w = Open(kSingle);
  SetRear(w.model().design, 4000, 2000);
  using Box = QLineEdit* frmPiezoEntry::*;
  struct Case {
    Box box;
    const char* typed;
    const char* shown;  // the text the rule leaves
    double PZMatlRec::*field;
    double stored;
  };
  const double limit = 4000 / std::sqrt(2.0);
  const QByteArray exactLimit = QByteArray::number(limit, 'g', 17);
  const Case cases[] = {
      {&frmPiezoEntry::txtPZDensity, "-5", "1", &PZMatlRec::Density, 1},
      {&frmPiezoEntry::txtPZDensity, "200000", "100000", &PZMatlRec::Density, 100000},
      {&frmPiezoEntry::txtPZDensity, "7600.5", "7600.5", &PZMatlRec::Density, 7600.5},
      {&frmPiezoEntry::txtPZDielConst, "0.5", "1.00", &PZMatlRec::DielConst, 1},
      {&frmPiezoEntry::txtPZDielConst, "2e6", "1000000.00", &PZMatlRec::DielConst, 1e6},
      {&frmPiezoEntry::txtPZCoupling, "1", "0.9999", &PZMatlRec::Coupling, 0.9999},
      {&frmPiezoEntry::txtPZCoupling, "-0.2", "0.0000", &PZMatlRec::Coupling, 0},
      {&frmPiezoEntry::txtPZCoupling, "0.5", "0.5", &PZMatlRec::Coupling, 0.5},
      {&frmPiezoEntry::txtPZTanDe, "2", "1.00000", &PZMatlRec::TanDe, 1},
      {&frmPiezoEntry::txtPZTanDe, "-1", "0.00000", &PZMatlRec::TanDe, 0},
      {&frmPiezoEntry::txtPZTanDm, "2", "1.0000", &PZMatlRec::TanDm, 1},
      {&frmPiezoEntry::txtPZTanDm, "-1", "0.0000", &PZMatlRec::TanDm, 0},
      {&frmPiezoEntry::txtPZShearVel, "3000", "2828.4", &PZMatlRec::ShearVel, 2828.4},
      {&frmPiezoEntry::txtPZShearVel, "-3", "0.0", &PZMatlRec::ShearVel, 0},
      {&frmPiezoEntry::txtPZShearVel, exactLimit.constData(), exactLimit.constData(),
       &PZMatlRec::ShearVel, limit},
      // The limit of 10 m/s, 7.07..., is written as 7.1, above it: one tenth less.
      {&frmPiezoEntry::txtPZLongVel, "10", "10", &PZMatlRec::LongVel, 10},
      {&frmPiezoEntry::txtPZShearVel, "9", "7", &PZMatlRec::ShearVel, 7},
      {&frmPiezoEntry::txtPZLongVel, "0.5", "1.0", &PZMatlRec::LongVel, 1},
  };
  RunPiezo([&](frmPiezoEntry& p, int) {
    p.CmdView[1]->click();
    const PZMatlRec& r = Temp().TempPZMatl[1];
    // Each limit applies when the box is left.
    for (const Case& c : cases) {
      Fill(p.*c.box, QString::fromLatin1(c.typed));
      EXPECT_EQ((p.*c.box)->text().toStdString(), c.shown) << c.typed;
      EXPECT_EQ(r.*c.field, c.stored) << c.typed;
    }
    // A velocity whose digits lose the 0.1 step still ends within the limit.
    Fill(p.txtPZLongVel, QStringLiteral("1e300"));
    Fill(p.txtPZShearVel, QStringLiteral("1e300"));
    EXPECT_LE(std::stod(p.txtPZShearVel->text().toStdString()), 1e300 / std::sqrt(2.0));
    EXPECT_LE(r.ShearVel, 1e300 / std::sqrt(2.0));
    EXPECT_GT(r.ShearVel, 0.7e300);
    Paste(p.txtPZMatlName, QStringLiteral("Blei-Zirkonat ü"));
    Paste(p.txtPZVendor, QStringLiteral("v"));
    Paste(p.txtPZDataSource, QStringLiteral("d, s"));
    EXPECT_EQ(r.Name, "Blei-Zirkonat ü");
    EXPECT_EQ(r.Vendor, "v");
    EXPECT_EQ(r.DataSource, "d, s");
  });
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(PiezoEntryTest, ShearVelocityFollowsTheLongitudinalVelocityAtTheSamePoissonRatio) {
  frmPzMain& w = Open(kSingle);
  SetRear(w.model().design, 4000, 2000);
  RunPiezo([&](frmPiezoEntry& p, int) {
    p.CmdView[1]->click();
    EXPECT_EQ(p.lblPoisson->text(), "Poisson's ratio 0.333");
    Fill(p.txtPZLongVel, "5000");
    EXPECT_EQ(p.txtPZShearVel->text(), "2500.0");
    EXPECT_DOUBLE_EQ(Temp().TempPZMatl[1].ShearVel, 2500.0);
    EXPECT_EQ(Temp().TempPZMatl[1].LongVel, 5000.0);
    EXPECT_EQ(p.lblPoisson->text(), "Poisson's ratio 0.333");
    // Key by key the shear velocity follows when the box is left, from the
    // ratio before the keys (no intermediate value moves it).
    FocusIn(p.txtPZLongVel);
    TypeKeys(p.txtPZLongVel, "6000");
    EXPECT_EQ(p.txtPZShearVel->text(), "2500.0");
    FocusOut(p.txtPZLongVel);
    EXPECT_EQ(p.txtPZShearVel->text(), "3000.0");
    EXPECT_EQ(p.lblPoisson->text(), "Poisson's ratio 0.333");
    // A velocity below 1 becomes 1.0, and the shear velocity follows it.
    Fill(p.txtPZLongVel, "0.5");
    EXPECT_EQ(p.txtPZLongVel->text(), "1.0");
    EXPECT_EQ(p.txtPZShearVel->text(), "0.5");
    EXPECT_EQ(p.lblLongZ->text(),
              QString::fromStdString("Longit. impedance " +
                                     Format(Temp().TempPZMatl[1].Density * 1.0 / 1e6,
                                            "#0.000 MRayls")));
  });
}

TEST_F(PiezoEntryTest, EachLayerShowsItsOwnRecordAsShown) {
  frmPzMain& w = Open(kBilaminar);
  Design& d = w.model().design;
  SetRear(d, 4000.4, 2000);
  d.Piezo.PZMatl[1].TanDe = 0.000004;  // 0.00000 at five decimals
  d.Piezo.PZMatl[1].Vendor = "Fabrik f\xfcr Keramik";  // Windows-1252, not UTF-8
  d.Piezo.PZMatl[2].LongVel = 4500;
  d.Piezo.PZMatl[2].ShearVel = 2200;
  RunPiezo([&](frmPiezoEntry& p, int) {
    p.CmdView[1]->click();
    EXPECT_TRUE(p.fraPZLayer->isVisibleTo(&p));
    EXPECT_TRUE(p.optPZLayer[0]->isChecked());
    EXPECT_EQ(p.txtPZShearVel->text(), "2000");
    // The record keeps its values whole behind the rounded texts.
    EXPECT_EQ(p.txtPZLongVel->text(), "4000");
    EXPECT_EQ(p.txtPZTanDe->text(), "0.00000");
    EXPECT_EQ(Temp().TempPZMatl[1].LongVel, 4000.4);
    EXPECT_EQ(Temp().TempPZMatl[1].TanDe, 0.000004);
    Click(p.optPZLayer[1]);
    EXPECT_EQ(p.txtPZLongVel->text(), "4500");
    EXPECT_EQ(p.txtPZShearVel->text(), "2200");
    EXPECT_EQ(p.lblPoisson->text(), "Poisson's ratio 0.343");
    EXPECT_EQ(Temp().TempPZMatl[2].ShearVel, 2200.0);
    EXPECT_EQ(Temp().TempPZMatl[1].ShearVel, 2000.0);
    p.cmdPiezoOK->click();
  });
  EXPECT_EQ(d.Piezo.PZMatl[1].LongVel, 4000.4);
  EXPECT_EQ(d.Piezo.PZMatl[1].TanDe, 0.000004);
  EXPECT_EQ(d.Piezo.PZMatl[2].ShearVel, 2200.0);
  EXPECT_EQ(d.Piezo.PZMatl[1].Vendor, "Fabrik f\xfcr Keramik");  // shown, not rewritten
}

TEST_F(PiezoEntryTest, WavelengthsAndMillimetresAtTheDesignFrequency) {
  frmPzMain& w = Open(kSingle);
  Design& d = w.model().design;
  d.Freq.DesignFreq = 2e6;
  SetRear(d, 4000, 2000);
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_EQ(p.lblFd->text(), "Design center freq Fd = 2.000 MHz");
    FocusIn(p.txtPZLambda[0]);
    Paste(p.txtPZLambda[0], "0.5");
    EXPECT_EQ(p.txtPZmm[0]->text(), "1.00000");
    EXPECT_EQ(Temp().TempPZThick[1], 0.001);
    EXPECT_EQ(p.lblFp->text(), "Parallel resonant freq Fp = 2.000 MHz");
    FocusOut(p.txtPZLambda[0]);
    // Millimetres drive the wavelengths; the thickness follows on leaving.
    FocusIn(p.txtPZmm[0]);
    Paste(p.txtPZmm[0], "2");
    EXPECT_EQ(p.txtPZLambda[0]->text(), "1.00000");
    EXPECT_EQ(Temp().TempPZThick[1], 0.001);
    FocusOut(p.txtPZmm[0]);
    EXPECT_EQ(p.txtPZmm[0]->text(), "2.00000");
    EXPECT_EQ(Temp().TempPZThick[1], 0.002);
    EXPECT_EQ(p.lblFp->text(), "Parallel resonant freq Fp = 1.000 MHz");
    // A thickness of zero or less has no resonance, and no limit.
    Fill(p.txtPZmm[0], "-1");
    EXPECT_EQ(p.lblFp->text(), "Parallel resonant freq Fp = 0.000 MHz");
    EXPECT_EQ(Temp().TempPZThick[1], -0.001);
    // Typed millimetres are committed by OK without leaving the box first
    // (Enter in the box).
    FocusIn(p.txtPZmm[0]);
    Paste(p.txtPZmm[0], "1.5");
    p.cmdPiezoOK->click();
  });
  EXPECT_EQ(d.Piezo.PZThick[1], 0.0015);
}

// The layer model divides by the thickness, the coupling and the electrical
// loss tangent: values the boxes let through that would stop it are
// committed as the last place of their box, the working copy keeps them.
TEST_F(PiezoEntryTest, ValuesTheLayerModelCannotTakeAreCommittedAsTheLastPlace) {
  frmPzMain& w = Open(kSingle);
  const Design& d = w.model().design;
  for (const char* thickness : {"0", "-2"}) {
    RunPiezo([&](frmPiezoEntry& p, int) {
      Fill(p.txtPZmm[0], thickness);
      p.CmdView[1]->click();
      Paste(p.txtPZCoupling, "0");
      Paste(p.txtPZTanDe, "0");
      p.cmdPiezoOK->click();
    });
    EXPECT_EQ(d.Piezo.PZThick[1], 1e-8) << thickness;
    EXPECT_EQ(d.Piezo.PZMatl[1].Coupling, 0.0001);
    EXPECT_EQ(d.Piezo.PZMatl[1].TanDe, 0.00001);
    EXPECT_LE(Temp().TempPZThick[1], 0.0);
    EXPECT_EQ(Temp().TempPZMatl[1].Coupling, 0.0);
  }
  for (double v : w.model().results.TwoWayRe) ASSERT_TRUE(std::isfinite(v));
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

TEST_F(PiezoEntryTest, WithoutADesignFrequencyWavelengthsCountAsAtOneHertz) {
  frmPzMain& w = Open(kSingle);
  w.model().design.Freq.DesignFreq = 0;
  SetRear(w.model().design, 4000, 2000);
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_EQ(p.txtPZLambda[0]->text(), "0.00000");
    FocusIn(p.txtPZLambda[0]);
    Paste(p.txtPZLambda[0], "1");
    EXPECT_EQ(p.txtPZmm[0]->text(), "4000000.00000");
  });
}

TEST_F(PiezoEntryTest, TwoLayersKeepTheirPolaritiesAndCanBecomeOne) {
  frmPzMain& w = Open(kBilaminar);
  Design& d = w.model().design;
  d.Piezo.PZPolarity[2] = -1;
  d.Piezo.PZThick[1] = 1.0875e-3;  // half-wave resonances at 2 and 2.5 MHz
  d.Piezo.PZThick[2] = 0.87e-3;
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_TRUE(p.optPiezoNum[1]->isChecked());
    EXPECT_FALSE(p.optPiezoNum[1]->isEnabled());
    EXPECT_TRUE(p.fraConnection->isVisibleTo(&p));
    EXPECT_TRUE(p.optPZConnect[1]->isChecked());
    EXPECT_TRUE(p.txtPZmm[1]->isVisibleTo(&p));
    EXPECT_TRUE(p.lblPiezoNum[1]->isVisibleTo(&p));
    EXPECT_FALSE(p.lblNoPzLayers->isVisibleTo(&p));
    EXPECT_EQ(p.txtPZpolar[1]->text(), "-");
    EXPECT_EQ(Temp().TempPZPolarity[2], -1);
    EXPECT_EQ(p.lblFp->text(),
              "Parallel resonant freq Fp(rear) = 2.000 MHz, Fp(front) = 2.500 MHz");
    Click(p.txtPZpolar[0]);
    EXPECT_EQ(p.txtPZpolar[0]->text(), "-");
    Click(p.txtPZpolar[0]);
    EXPECT_EQ(p.txtPZpolar[0]->text(), "+");
    EXPECT_EQ(Temp().TempPZPolarity[1], 1);
    Click(p.optPZConnect[0]);
    p.cmdPiezoOK->click();
  });
  EXPECT_EQ(d.Piezo.NumPZLayers, 2);
  EXPECT_EQ(d.Piezo.PZPolarity[2], -1);
  EXPECT_EQ(d.Piezo.PZConnect, 1);
  EXPECT_EQ(d.Piezo.PZConnectText, "Series");

  RunPiezo([&](frmPiezoEntry& p, int) {
    Click(p.optPiezoNum[0]);
    EXPECT_FALSE(p.txtPZmm[1]->isVisibleTo(&p));
    EXPECT_FALSE(p.fraConnection->isVisibleTo(&p));
    EXPECT_EQ(Temp().TempNumPZLayers, 1);
    p.cmdPiezoOK->click();
  });
  EXPECT_EQ(d.Piezo.NumPZLayers, 1);
  EXPECT_EQ(d.Piezo.PZConnect, 0);
  EXPECT_EQ(d.Piezo.PZConnectText, "None");
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_TRUE(p.optPiezoNum[0]->isChecked());
    Click(p.optPiezoNum[1]);
    EXPECT_FALSE(p.optPiezoNum[1]->isChecked());
  });
}

// A thicker piezoelectric layer resonates lower: the two-way response's
// centre frequency, as the graph's panel shows it after OK, goes down.
TEST_F(PiezoEntryTest, OkRecalculatesAndTheGraphFollows) {
  frmPzMain& w = Open(kSingle);
  w.mnuViewItem_Click(31);
  auto centre = [&] { return std::stod(w.plot().meas.CFBWTable[3][1]); };
  const double before = centre();
  const double zin = w.model().results.ZinElecRe[500];
  w.model().file.DesignChanged = false;
  RunPiezo([&](frmPiezoEntry& p, int) {
    const double mm = p.txtPZmm[0]->text().toDouble();
    Fill(p.txtPZmm[0], QString::number(mm * 1.25));
    p.cmdPiezoOK->click();
  });
  EXPECT_TRUE(w.model().file.DesignChanged);
  EXPECT_NE(w.model().results.ZinElecRe[500], zin);
  EXPECT_LT(centre(), before * 0.9);
  EXPECT_GT(centre(), before * 0.7);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// Cancel, Esc and the close box leave the committed design, its results and
// its dispersion as they were, also after a visit to the materials browser.
TEST_F(PiezoEntryTest, CancelAndTheCloseBoxChangeNothing) {
  enum Way { CancelButton, Escape, CloseBox };
  for (Way way : {CancelButton, Escape, CloseBox}) {
    for (bool viaBrowser : {false, true}) {
      SCOPED_TRACE(testing::Message() << "way " << way << ", browser " << viaBrowser);
      frmPzMain& w = Open(kBilaminar);
      Design& d = w.model().design;
      d.Disp.PZDispersion = true;
      d.Disp.DispFactor[0][5] = 0.95;
      d.Disp.DispFactor[11][5] = 0.95;
      const std::string file = WriteFile("cancel.csv", "c\r\n0.5\r\n0.5\r\n");
      const auto before = std::make_unique<Model>(w.model());
      RunPiezo(
          [&](frmPiezoEntry& p, int n) {
            if (n == 0) {
              Fill(p.txtPZmm[0], "3");
              Click(p.txtPZpolar[1]);
              Click(p.optPiezoNum[0]);
              p.CmdView[2]->click();
              editorDialog_->AnswerPath(file);
              p.CmdLoadFile->click();
              EXPECT_EQ(d.Disp.DispFactor[0][1], 0.5);
              p.CmdView[1]->click();
              Paste(p.txtPZDensity, "1234");
              if (viaBrowser) {
                p.cmdOpenPiezoDB->click();
                return;
              }
            }
            p.show();
            if (way == CancelButton) p.cmdPiezoCancel->click();
            if (way == Escape) QTest::keyClick(&p, Qt::Key_Escape);
            if (way == CloseBox) p.close();
            EXPECT_FALSE(p.isVisible());
          },
          [&](frmPiezoDB& b) { b.cmdPiezoDBCancel->click(); });
      EXPECT_TRUE(fuzz::SameFileState(w.model(), *before));
      EXPECT_TRUE(boxes_.boxes.empty());
      w_.reset();
    }
  }
}

TEST_F(PiezoEntryTest, DispersionPageReadsFilesIntoBothSlotsOfTheStack) {
  frmPzMain& w = Open(kSingle);
  DispersionTable& t = w.model().design.Disp;
  for (int s : {0, 11}) t.DispFactor[s].fill(0.25);
  const std::string fixtures = TREV_SOURCE_DIR "/tests/editors/data/dispersion/";
  struct Case {
    const char* file;  // null: the file dialog is cancelled
    std::vector<double> first;  // samples 0..3 of both slots afterwards
    double last;                // sample 16000
    const char* comment;        // LblComment
    const char* fileName;       // LblFilename
    bool error;
  };
  const Case cases[] = {
      {"good.csv", {1.0, 0.99, 0.98, 0.25}, 0.25, "Comment : ceramic, 1 % per 10 MHz",
       "FileName : good.csv", false},
      // A bad line stops the read and nothing of the file is stored.
      {"bad.csv", {1.0, 0.99, 0.98, 0.25}, 0.25, "Comment : ceramic, 1 % per 10 MHz",
       "FileName : good.csv", true},
      // Read, but without a comment the page shows no name.
      {"nocomment.csv", {0.9, 0.99, 0.98, 0.25}, 0.25, "Empty", "", false},
      // 16001 factors are read, the lines beyond are ignored.
      {"long.csv", {0.5, 0.5, 0.5, 0.5}, 0.5,
       "Comment : 20000 factor lines, the last 3999 beyond the table", "FileName : long.csv",
       false},
      {"missing.csv", {0.5, 0.5, 0.5, 0.5}, 0.5,
       "Comment : 20000 factor lines, the last 3999 beyond the table", "FileName : long.csv", true},
      {nullptr, {1.0, 1.0, 1.0, 1.0}, 1.0, "Empty", "", false},
  };
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_FALSE(p.CmdView[2]->isEnabled());
    Click(p.chkPZVelDisp);
    EXPECT_TRUE(p.CmdView[2]->isEnabled());
    EXPECT_TRUE(Temp().TempPZDispersion);
    EXPECT_EQ(t.DispFactor[0][3], 0.25);  // checking touches no factor
    p.CmdView[2]->click();
    EXPECT_TRUE(p.FrameDispersion->isVisibleTo(&p));
    for (const Case& c : cases) {
      const std::string name = c.file ? c.file : "(cancelled)";
      boxes_.Clear();
      if (c.file) editorDialog_->AnswerPath(fixtures + c.file);
      else editorDialog_->AnswerCancel();
      p.CmdLoadFile->click();
      for (int s : {0, 11}) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t.DispFactor[s][j], c.first[j]) << name << j;
        EXPECT_EQ(t.DispFactor[s][16000], c.last) << name;
      }
      EXPECT_EQ(p.LblComment->text().toStdString(), c.comment) << name;
      EXPECT_EQ(p.LblFilename->text().toStdString(), c.fileName) << name;
      EXPECT_EQ(t.DispFileName[0], t.DispFileName[11]);
      ASSERT_EQ(boxes_.boxes.size(), c.error ? 1u : 0u) << name;
      if (c.error) {
        EXPECT_EQ(boxes_.boxes[0].title, "Open Velocity Dispersion File");
        EXPECT_EQ(boxes_.boxes[0].style & vbCritical, vbCritical);
        EXPECT_NE(boxes_.boxes[0].prompt.find(c.file), std::string::npos);
      }
    }
    // The bad line's number and place.
    editorDialog_->AnswerPath(fixtures + "bad.csv");
    p.CmdLoadFile->click();
    ASSERT_FALSE(boxes_.boxes.empty());
    EXPECT_NE(boxes_.boxes.back().prompt.find("Error # 13"), std::string::npos);
    EXPECT_NE(boxes_.boxes.back().prompt.find("bad.csv, line 3"), std::string::npos);
    editorDialog_->AnswerCancel();
    p.CmdLoadFile->click();
    const auto& call = editorDialog_->calls.back();
    EXPECT_EQ(call.kind, "open");
    EXPECT_EQ(call.DialogTitle, "File Open");
    EXPECT_EQ(call.InitDir, dir_ + "/Velocity dispersion");
    EXPECT_EQ(call.Filter, "All Files (*.*)|*.*|Data Files (*.csv)|*.csv");
    EXPECT_EQ(call.FilterIndex, 2);
    EXPECT_EQ(call.FileName, "");
    EXPECT_TRUE(p.chkPZVelDisp->isChecked());  // the cancelled dialog leaves the box
    editorDialog_->AnswerPath(fixtures + "good.csv");
    p.CmdLoadFile->click();
    p.CmdView[0]->click();
    p.cmdPiezoOK->click();
  });
  EXPECT_TRUE(t.PZDispersion);
  EXPECT_EQ(t.DispFactor[11][1], 0.99);
  EXPECT_EQ(t.DispFileComment[0], "ceramic, 1 % per 10 MHz");

  // Unchecking resets the stack's slots at once.
  RunPiezo([&](frmPiezoEntry& p, int) {
    EXPECT_TRUE(p.chkPZVelDisp->isChecked());
    Click(p.chkPZVelDisp);
    EXPECT_FALSE(p.CmdView[2]->isEnabled());
    EXPECT_EQ(t.DispFactor[0][1], 1.0);
    EXPECT_EQ(t.DispFactor[11][1], 1.0);
    EXPECT_EQ(t.DispFileComment[11], "");
    Click(p.chkPZVelDisp);
    EXPECT_EQ(t.DispFactor[0][1], 1.0);
    p.cmdPiezoCancel->click();
  });
  EXPECT_EQ(t.DispFactor[0][1], 0.99);
  EXPECT_EQ(t.DispFileName[11], "good.csv");
}

// "Open Database" hands over to the browser; a copied record brings the
// dialog back on its Thickness page, a Cancel on its Material page, and so
// does every later opening until a record is copied.
TEST_F(PiezoEntryTest, TheMaterialsBrowserWritesIntoTheLayerShown) {
  frmPzMain& w = Open(kBilaminar);
  std::string picked;
  RunPiezo(
      [&](frmPiezoEntry& p, int n) {
        if (n == 0) {
          p.CmdView[1]->click();
          Click(p.optPZLayer[1]);
          Paste(p.txtPZDensity, "5000");
          p.cmdOpenPiezoDB->click();
        } else {
          EXPECT_TRUE(p.FrameThickness->isVisibleTo(&p));
          EXPECT_FALSE(p.FrameMaterial->isVisibleTo(&p));
          EXPECT_EQ(p.lblPZName[1]->text().toStdString(), picked);
          p.cmdPiezoOK->click();
        }
      },
      [&](frmPiezoDB& b) {
        // A material other than the rear layer's.
        int row = 0;
        while (row < b.Data1->rowCount() &&
               b.Data1->index(row, 0).data().toString().toStdString() ==
                   w.model().design.Piezo.PZMatl[1].Name)
          ++row;
        ASSERT_LT(row, b.Data1->rowCount());
        b.DBGrid1->setCurrentIndex(b.Data1->index(row, 3));
        picked = b.txtCopyMaterial->text().toStdString();
        b.cmdPiezoDBOK->click();
      });
  const Design& d = w.model().design;
  EXPECT_EQ(d.Piezo.PZMatl[2].Name, picked);
  EXPECT_NE(d.Piezo.PZMatl[1].Name, picked);
  EXPECT_FALSE(Temp().PZReturnToMatl);

  for (int run = 0; run < 2; ++run) {
    RunPiezo(
        [&](frmPiezoEntry& p, int n) {
          if (run == 0 && n == 0) {
            p.CmdView[1]->click();
            Click(p.optPZLayer[1]);
            p.cmdOpenPiezoDB->click();
            return;
          }
          // Back from the browser's Cancel, and at the next command.
          EXPECT_TRUE(p.FrameMaterial->isVisibleTo(&p));
          EXPECT_FALSE(p.FrameThickness->isVisibleTo(&p));
          EXPECT_TRUE(p.optPZLayer[1]->isChecked());
          EXPECT_EQ(p.txtPZMatlName->text().toStdString(), picked);
          p.cmdPiezoCancel->click();
        },
        [&](frmPiezoDB& b) { b.cmdPiezoDBCancel->click(); });
    EXPECT_TRUE(Temp().PZReturnToMatl);
  }
  EXPECT_EQ(modals_, 7);
}

// Hostile texts typed key by key into every box, then OK: nothing crashes,
// and OK either names a field that holds no number and commits nothing, or
// commits values that are finite and within their fields' limits.
TEST_F(PiezoEntryTest, HostileTextsCommitOnlyFiniteValuesWithinLimits) {
  const QString hostile[] = {"",   "-",     ".",    "+-1",        "1e",   "1e309",
                             "-1e309", "nan", "inf", "1,5",        QString::fromUtf8("١٢٣"),
                             QString(10000, '9'), QString::fromLatin1("\x01\t\x7f\n2")};
  frmPzMain& w = Open(kSingle);
  const Design& d = w.model().design;
  for (const QString& text : hostile) {
   for (auto enter : {&Type, &Paste}) {
    // A line edit lays its whole text out again at every key: the long
    // number is pasted only.
    if (enter == &Type && text.size() > 100) continue;
    SCOPED_TRACE(text.left(20).toStdString());
    const PZMatlRec before = d.Piezo.PZMatl[1];
    boxes_.Clear();
    RunPiezo([&](frmPiezoEntry& p, int) {
      for (QLineEdit* box : {p.txtPZLambda[0], p.txtPZmm[0]}) {
        FocusIn(box);
        enter(box, text);
        FocusOut(box);
      }
      p.CmdView[1]->click();
      for (QLineEdit* box : {p.txtPZMatlName, p.txtPZLongVel, p.txtPZShearVel, p.txtPZDensity,
                             p.txtPZDielConst, p.txtPZCoupling, p.txtPZTanDe, p.txtPZTanDm,
                             p.txtPZVendor, p.txtPZDataSource})
        enter(box, text);
      p.CmdView[0]->click();
      p.cmdPiezoOK->click();
    });
    const PZMatlRec& r = d.Piezo.PZMatl[1];
    if (!boxes_.boxes.empty()) {
      EXPECT_NE(boxes_.boxes[0].prompt.find("does not hold a number"), std::string::npos)
          << boxes_.boxes[0].prompt;
      EXPECT_EQ(r.LongVel, before.LongVel);
      EXPECT_EQ(r.Density, before.Density);
    }
    for (double v : {r.LongVel, r.ShearVel, r.Density, r.DielConst, r.Coupling, r.TanDe, r.TanDm,
                     d.Piezo.PZThick[1]})
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(r.LongVel, 1.0);
    EXPECT_GE(r.ShearVel, 0.0);
    EXPECT_LE(r.ShearVel, r.LongVel / std::sqrt(2.0));
    EXPECT_TRUE(r.Density >= 1 && r.Density <= 100000);
    EXPECT_TRUE(r.DielConst >= 1 && r.DielConst <= 1e6);
    EXPECT_TRUE(r.Coupling >= 0 && r.Coupling <= 0.9999);
    EXPECT_TRUE(r.TanDe > 0 && r.TanDe <= 1);
    EXPECT_TRUE(r.TanDm >= 0 && r.TanDm <= 1);
   }
  }
}

}  // namespace
}  // namespace trev::test
