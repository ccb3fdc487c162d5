// The acoustic loads dialog from the Input menu: the impedance texts and OK's
// store with its recalculation, the Real/Complex options with the file
// dialog and the load files, and what Cancel keeps and discards.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "app/DataFile.h"
#include "editors/AcoustLoad.h"
#include "support/FontFit.h"
#include "editors/EditorFixture.h"
#include "fuzz/ReaderChecks.h"

namespace trev::test {
namespace {

class AcoustLoadTest : public EditorTest {
 protected:
  void Loads(const std::function<void(frmAcoustLoad&)>& play) {
    OnModal = [&](QDialog& d) {
      if (auto* e = dynamic_cast<frmAcoustLoad*>(&d)) play(*e);
    };
    w_->MenuItem("mnuInputLoad")->trigger();
    OnModal = nullptr;
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

std::string S(const QLineEdit* b) { return b->text().toStdString(); }
std::string S(const QLabel* l) { return l->text().toStdString(); }

TEST_F(AcoustLoadTest, ImpedancesOpenInMRaylAndOkStoresWhatIsTyped) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  l.ZFront = 1.5e6;
  l.ZBack = 415;
  Loads([&](frmAcoustLoad& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), "Acoustic Terminations");
    EXPECT_EQ(S(e.txtAcoustFrontZ), "1.5");
    EXPECT_EQ(S(e.txtAcoustBackZ), "0.0");
    EXPECT_TRUE(e.OptFrontLoad[0]->isChecked());
    EXPECT_FALSE(e.CmdLoadFrontComplex->isEnabled());
    EXPECT_TRUE(e.lblFrontFilename->isHidden());
    for (const auto& f : TextsThatDoNotFit(e)) ADD_FAILURE() << f;
    e.cmdAcoustTermOK->click();
  });
  EXPECT_EQ(l.ZFront, 1.5e6);
  EXPECT_EQ(l.ZBack, 415.0);  // kept behind its text 0.0
  struct Case {
    const char* typed;
    double rayl;  // NAN: no number, refused
  };
  const Case cases[] = {{"-2.5", -2.5e6}, {"", NAN},   {"x", NAN},    {"1e309", NAN},
                        {"1e303", 0},     {"nan", NAN}, {"١٢٣", NAN}, {" 3.25 ", 3.25e6}};
  for (const Case& c : cases) {
    const double front = l.ZFront;
    const bool refused = std::isnan(c.rayl);
    w.model().file.DesignChanged = false;
    boxes_.Clear();
    Loads([&](frmAcoustLoad& e) {
      e.txtAcoustFrontZ->setText(QString::fromUtf8(c.typed));
      e.txtAcoustBackZ->setText("20");
      e.cmdAcoustTermOK->click();
    });
    EXPECT_EQ(l.ZFront, refused ? front : c.rayl) << c.typed;
    EXPECT_EQ(l.ZLoadFrontRe[7], refused ? front : c.rayl) << c.typed;
    EXPECT_EQ(w.model().file.DesignChanged, !refused) << c.typed;
    ASSERT_EQ(boxes_.boxes.size(), refused ? 1u : 0u) << c.typed;
    if (refused) {
      EXPECT_EQ(boxes_.boxes[0].prompt,
                "The field \"Front Medium (Acoustic Load)\" does not hold a number.\n"
                "Type a number into it.");
    } else {
      EXPECT_EQ(l.ZBack, 20e6);
      EXPECT_EQ(l.ZLoadBackRe[7], 20e6);
    }
  }
}

TEST_F(AcoustLoadTest, ComplexSideReadsItsLoadFile) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  l.ZFrontFileRe.fill(0.25);
  l.ZFrontFileIm.fill(0.25);
  const std::string file = WriteFile("three.lac", "three samples\r\n1,0\r\n0.5,-0.5\r\n2\r\n");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(file);
    e.OptFrontLoad[1]->setChecked(true);  // the first Complex opens the file dialog
    ASSERT_EQ(editorDialog_->calls.size(), 1u);
    const auto& call = editorDialog_->calls[0];
    EXPECT_EQ(call.InitDir, dir_ + "/Acoustic loads");
    EXPECT_EQ(call.Filter, "Acoustic load Files (*.lac)|*.lac|All Files (*.*)|*.*");
    EXPECT_EQ(call.FilterIndex, 1);
    EXPECT_EQ(call.DialogTitle, "File Open");
    EXPECT_TRUE(l.FrontComplexOn);
    EXPECT_TRUE(e.CmdLoadFrontComplex->isEnabled());
    EXPECT_EQ(S(e.lblFrontFilename), "File name: " + file);
    EXPECT_EQ(S(e.lblFrontCmt), "Comment: three samples");
    EXPECT_FALSE(e.lblFrontCmt->isHidden());
    e.txtAcoustFrontZ->setText("2");
    e.cmdAcoustTermOK->click();
  });
  EXPECT_EQ(l.FrontLoadFile, file);
  EXPECT_EQ(l.ZLoadFrontRe[1], 1e6);
  EXPECT_EQ(l.ZLoadFrontIm[1], -1e6);
  EXPECT_EQ(l.ZLoadFrontIm[2], 4e6);  // one number: both parts
  EXPECT_EQ(l.ZLoadFrontRe[3], 0.5e6);  // beyond the file: the earlier factors
  // Opened again on Complex, with its file; Real keeps the front file name.
  Loads([&](frmAcoustLoad& e) {
    EXPECT_TRUE(e.OptFrontLoad[1]->isChecked());
    EXPECT_EQ(S(e.lblFrontFilename), "File name: " + file);
    e.OptFrontLoad[0]->setChecked(true);
    EXPECT_FALSE(l.FrontComplexOn);
    EXPECT_TRUE(e.lblFrontFilename->isHidden());
    EXPECT_EQ(l.FrontLoadFile, file);
    e.cmdAcoustTermCancel->click();
  });
  // Opened on Real after a last click on Complex: Complex does not ask for a
  // file, Select File does.
  const auto last = w.model().edit.load.LastFrontLoadOption;
  w.model().edit.load.LastFrontLoadOption = 1;
  Loads([&](frmAcoustLoad& e) {
    EXPECT_TRUE(e.OptFrontLoad[0]->isChecked());
    EXPECT_EQ(w.model().edit.load.LastFrontLoadOption, 1);  // not changed by the opening
    e.OptFrontLoad[1]->setChecked(true);
    EXPECT_EQ(editorDialog_->calls.size(), 1u);
    EXPECT_TRUE(l.FrontComplexOn);
    editorDialog_->AnswerPath(file);
    e.CmdLoadFrontComplex->click();
    EXPECT_EQ(editorDialog_->calls.size(), 2u);
    e.cmdAcoustTermCancel->click();
  });
  EXPECT_EQ(last, 0);
  EXPECT_TRUE(l.FrontComplexOn);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(AcoustLoadTest, BadLoadFileShowsItsMessageAndChangesNothing) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  const std::string good = WriteFile("good.lac", "good\r\n1,0\r\n");
  const std::string bad = WriteFile("bad.lac", "bad\r\n0.5,0.5\r\n0.7,0.7\r\n\r\n");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(good);
    e.OptBackLoad[1]->setChecked(true);
    ASSERT_EQ(l.BackLoadFile, good);
    editorDialog_->AnswerCancel();
    e.CmdLoadBackComplex->click();
    EXPECT_TRUE(boxes_.boxes.empty());
    const auto re = l.ZBackFileRe;
    editorDialog_->AnswerPath(bad);
    e.CmdLoadBackComplex->click();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, "open Rear Acoustic Load file");
    EXPECT_EQ(boxes_.boxes[0].style, vbCritical);
    EXPECT_EQ(boxes_.boxes[0].prompt, DataFileErrorText({ErrTypeMismatch, "Type mismatch", 4}, bad));
    EXPECT_EQ(l.ZBackFileRe, re);
    EXPECT_EQ(l.BackLoadFile, good);
    EXPECT_EQ(l.BackLoadComment, "good");
    EXPECT_TRUE(l.BackComplexOn);
    EXPECT_EQ(S(e.lblRearCmt), "Comment: good");
    // A cancelled file dialog reads the name chosen last again.
    editorDialog_->AnswerCancel();
    e.CmdLoadBackComplex->click();
    EXPECT_EQ(boxes_.boxes.size(), 2u);
    e.cmdAcoustTermCancel->click();
  });
  // At the first Select File of an opening a cancel leaves no name to read.
  boxes_.Clear();
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerCancel();
    e.CmdLoadFrontComplex->setEnabled(true);
    e.CmdLoadFrontComplex->click();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, "open Front Acoustic Load file");
    EXPECT_NE(boxes_.boxes[0].prompt.find("Error # 53"), std::string::npos);
    e.cmdAcoustTermCancel->click();
  });
}

TEST_F(AcoustLoadTest, CancelKeepsTheOptionChoiceAndDropsTheTypedImpedances) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  const std::string file = WriteFile("f.lac", "c\r\n1,0.1\r\n");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(file);
    e.OptBackLoad[1]->setChecked(true);
    e.cmdAcoustTermOK->click();
  });
  ASSERT_TRUE(l.BackComplexOn);
  const auto before = std::make_unique<Model>(w.model());
  for (const bool closeBox : {false, true}) {
    Loads([&](frmAcoustLoad& e) {
      e.txtAcoustFrontZ->setText("99");
      e.txtAcoustBackZ->setText("99");
      e.OptBackLoad[0]->setChecked(true);
      if (closeBox) {
        e.show();
        e.close();
      } else {
        e.cmdAcoustTermCancel->click();
      }
    });
    EXPECT_EQ(l.ZFront, before->design.Loads.ZFront);
    EXPECT_EQ(l.ZBack, before->design.Loads.ZBack);
    EXPECT_FALSE(l.BackComplexOn);
    EXPECT_EQ(l.BackLoadFile, "");
    // The effective loads hold the complex values until the next recalculation.
    EXPECT_EQ(l.ZLoadBackIm, before->design.Loads.ZLoadBackIm);
    EXPECT_EQ(w.model().results.TwoWayRe, before->results.TwoWayRe);
    l.BackComplexOn = true;
  }
}

}  // namespace
}  // namespace trev::test
