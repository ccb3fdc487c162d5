// A design rebuilt through the dialogs as a user does it: a shipped sample
// opened, another piezoelectric material from the database, two matching
// layers, a backing plate from the acoustic database, a complex front load
// from a load file; saved under a new name and opened again. The reopened
// design is the edited one, and the results stored with it are those a fresh
// recalculation of it gives, to the digits the file holds.
#include <QAbstractItemView>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <memory>
#include <string>

#include "base/NumText.h"
#include "editors/AcoustLoad.h"
#include "editors/AcousticDB.h"
#include "support/DialogDriving.h"
#include "editors/EditorFixture.h"
#include "editors/FaceEntry.h"
#include "editors/PiezoDB.h"
#include "editors/PiezoEntry.h"

namespace trev::test {
namespace {

// Picks row of the browser's grid, as a click on its cell does, and copies it.
void PickRow(QTableView* grid, QAbstractButton* copy, int row) {
  grid->setCurrentIndex(grid->model()->index(row, 1));
  Click(copy);
}

class EndToEndTest : public EditorTest {};

TEST_F(EndToEndTest, DesignRebuiltThroughTheDialogsSavesAndReopensWithItsResults) {
  frmPzMain& w = Open(kSingle);
  Design& d = w.model().design;
  ASSERT_EQ(d.Face.Num, 1);
  ASSERT_EQ(d.Back.Num, 0);
  const std::string oldMaterial = d.Piezo.PZMatl[1].Name;

  // The piezoelectric layer: the Material page, the database, a row, OK.
  int step = 0;
  std::string picked;
  OnModal = [&](QDialog& dialog) {
    ++step;
    if (auto* p = dynamic_cast<frmPiezoEntry*>(&dialog)) {
      if (step == 1) {
        Click(p->CmdView[1]);
        Click(p->cmdOpenPiezoDB);
      } else {
        Click(p->cmdPiezoOK);
      }
    } else if (auto* b = dynamic_cast<frmPiezoDB*>(&dialog)) {
      PickRow(b->DBGrid1, b->cmdCopyPiezoMatl, 2);
      picked = b->txtCopyMaterial->text().toStdString();
      Click(b->cmdPiezoDBOK);
    }
  };
  w.MenuItem("mnuInputPiezo")->trigger();
  EXPECT_EQ(step, 3);
  ASSERT_FALSE(picked.empty());
  EXPECT_NE(picked, oldMaterial);
  EXPECT_EQ(d.Piezo.PZMatl[1].Name, picked);

  // Two matching layers in front: one more plate, 0.1 mm thick.
  OnModal = [&](QDialog& dialog) {
    auto& f = dynamic_cast<frmFaceEntry&>(dialog);
    dialog.show();
    Click(f.CmdFaceNumberUP);
    Fill(f.txtFaceMM[1], "0.1");
    Click(f.cmdFaceOK);
  };
  w.MenuItem("mnuInputFP")->trigger();
  EXPECT_EQ(d.Face.Num, 2);
  EXPECT_DOUBLE_EQ(d.Face.Thick[2], 0.1e-3);

  // A backing plate with a material from the acoustic database, 2 mm thick.
  step = 0;
  std::string backing;
  OnModal = [&](QDialog& dialog) {
    ++step;
    dialog.show();
    if (auto* f = dynamic_cast<frmFaceEntry*>(&dialog)) {
      if (step == 1) {
        Click(f->CmdFaceNumberUP);
        Fill(f->txtFaceMM[0], "2");
        Click(f->CmdView[1]);
        Click(f->cmdOpenAcousticDB);
      } else {
        Click(f->cmdFaceOK);
      }
    } else if (auto* b = dynamic_cast<frmAcousticDB*>(&dialog)) {
      PickRow(b->AcDBGrid, b->cmdCopyAcoustMatl, 1);
      backing = b->txtCopyMaterial->text().toStdString();
      Click(b->cmdAcousticDBOK);
    }
  };
  w.MenuItem("mnuInputBP")->trigger();
  EXPECT_EQ(step, 3);
  EXPECT_EQ(d.Back.Num, 1);
  EXPECT_DOUBLE_EQ(d.Back.Thick[1], 2e-3);
  ASSERT_FALSE(backing.empty());
  EXPECT_EQ(d.Back.Matl[1].Name, backing);

  // A complex front load from the shipped load file.
  OnModal = [&](QDialog& dialog) {
    auto& l = dynamic_cast<frmAcoustLoad&>(dialog);
    editorDialog_->AnswerPath(dir_ + "/Acoustic loads/lossy gel.lac");
    l.OptFrontLoad[1]->setChecked(true);
    Click(l.cmdAcoustTermOK);
  };
  w.MenuItem("mnuInputLoad")->trigger();
  EXPECT_TRUE(d.Loads.FrontComplexOn);
  EXPECT_EQ(d.Loads.FrontLoadFile, dir_ + "/Acoustic loads/lossy gel.lac");
  // The file's 1001 samples on the design's 701: said once.
  EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{"Acoustic Load File"});
  boxes_.Clear();

  // Save As, then open the new file.
  const std::string saved = Data("rebuilt.dat");
  dlg_->AnswerPath(saved);
  ASSERT_TRUE(w.FileSave());
  dlg_->AnswerPath(Data(kTwoLayers));
  w.FileOpen();
  dlg_->AnswerPath(saved);
  w.FileOpen();
  ASSERT_TRUE(w.DesignOpen);
  EXPECT_EQ(d.Piezo.PZMatl[1].Name, picked);
  EXPECT_EQ(d.Face.Num, 2);
  EXPECT_EQ(d.Back.Num, 1);
  EXPECT_EQ(d.Back.Matl[1].Name, backing);
  EXPECT_TRUE(d.Loads.FrontComplexOn);

  // The stored results against a fresh recalculation of the reopened design.
  const auto stored = std::make_unique<ModelResults>(w.model().results);
  w.RecalcDesign();
  const ModelResults& fresh = w.model().results;
  const struct {
    const char* name;
    const FreqArray& a;
    const FreqArray& b;
  } arrays[] = {
      {"ZinElecRe", stored->ZinElecRe, fresh.ZinElecRe}, {"ZinElecIm", stored->ZinElecIm, fresh.ZinElecIm},
      {"ZinAcRe", stored->ZinAcRe, fresh.ZinAcRe},       {"ZinAcIm", stored->ZinAcIm, fresh.ZinAcIm},
      {"EffTx", stored->EffTx, fresh.EffTx},             {"EffRx", stored->EffRx, fresh.EffRx},
      {"TxTFRe", stored->TxTFRe, fresh.TxTFRe},          {"TxTFIm", stored->TxTFIm, fresh.TxTFIm},
      {"RxTFRe", stored->RxTFRe, fresh.RxTFRe},          {"RxTFIm", stored->RxTFIm, fresh.RxTFIm},
      {"TwoWayRe", stored->TwoWayRe, fresh.TwoWayRe},    {"TwoWayIm", stored->TwoWayIm, fresh.TwoWayIm},
  };
  for (const auto& a : arrays) {
    int differ = 0;
    for (int32_t i = 0; i <= d.Freq.NFreq; ++i)
      if (DefaultText(a.a[i]) != DefaultText(a.b[i]) && differ++ == 0)
        ADD_FAILURE() << a.name << "(" << i << "): stored " << DefaultText(a.a[i]) << ", fresh "
                      << DefaultText(a.b[i]);
    EXPECT_EQ(differ, 0) << a.name;
  }
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title << ": " << boxes_.boxes.front().prompt;
}

}  // namespace
}  // namespace trev::test
