// The acoustic loads dialog from the Input menu: the impedance texts and OK's
// store with its recalculation, the Real/Complex options with the file
// dialog and the load files, the effective loads where no file gave a
// factor, the messages on the sample counts and the effective loads after a
// frequency OK, long file labels, and what Cancel keeps and discards.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <fstream>
#include <functional>
#include <utility>

#include "app/DataFile.h"
#include "app/LoadFile.h"
#include "editors/FreqEntry.h"
#include "editors/AcoustLoad.h"
#include "support/FontFit.h"
#include "editors/EditorFixture.h"
#include "fuzz/ReaderChecks.h"
#include "model/SweepBlock.h"
#include "support/DialogDriving.h"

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
  // A load file of n sample lines, each the given one.
  std::string WriteSamples(const std::string& name, int n, const std::string& sample) {
    std::string text = name + "\r\n";
    for (int i = 0; i < n; ++i) text += sample + "\r\n";
    return WriteFile(name, text);
  }
  // The effective loads of a side over samples 0..NFreq: Z times the factor
  // the function gives each sample; the first sample that differs, or -1.
  int FirstOtherLoad(bool back, const std::function<std::pair<double, double>(int)>& factor) {
    const AcousticLoads& l = w_->model().design.Loads;
    const double z = back ? l.ZBack : l.ZFront;
    for (int i = 0; i <= w_->model().design.Freq.NFreq; ++i) {
      const auto [re, im] = factor(i);
      if ((back ? l.ZLoadBackRe : l.ZLoadFrontRe)[i] != z * re ||
          (back ? l.ZLoadBackIm : l.ZLoadFrontIm)[i] != z * im)
        return i;
    }
    return -1;
  }
};

// The factor of the typed impedance alone.
std::pair<double, double> Real(int) { return {1.0, 0.0}; }

std::string S(const QLineEdit* b) { return b->text().toStdString(); }
std::string S(const QLabel* l) { return WholeText(l); }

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
  // Beyond the file: the typed impedance alone, not the earlier factors.
  for (int i : {3, 700}) {
    EXPECT_EQ(l.ZLoadFrontRe[i], 2e6) << i;
    EXPECT_EQ(l.ZLoadFrontIm[i], 0.0) << i;
  }
  // Three samples on the design's 701, said once when read.
  ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{"Acoustic Load File"});
  for (const char* part : {"front load file", "three.lac", "3 samples", "701 frequency samples",
                           "Samples 3 to 700 take the factor 1 + 0j"})
    EXPECT_NE(boxes_.boxes[0].prompt.find(part), std::string::npos) << part;
  boxes_.Clear();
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
  EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{"Acoustic Load File"});  // read again
}

TEST_F(AcoustLoadTest, BadLoadFileShowsItsMessageAndChangesNothing) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  const std::string good = WriteSamples("good", 701, "1,0");  // the design's 701 samples
  const std::string bad = WriteFile("bad.lac", "bad\r\n0.5,0.5\r\n0.7,0.7\r\n\r\n1,0\r\n");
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
    EXPECT_EQ(boxes_.boxes[0].prompt, DataFileErrorText({ErrTypeMismatch, "Type mismatch", 4, {}}, bad));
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

// A load file's name and comment longer than their labels: cut in the
// middle, with the whole texts as the tooltips; a short file read next shows
// whole, without tooltips.
TEST_F(AcoustLoadTest, LongFileNameAndCommentAreCutInTheMiddle) {
  Open(kSingle);
  const std::string comment = "start " + std::string(300, 'c') + " end";
  const std::string longFile = WriteFile(std::string(200, 'n') + " end.lac", comment + "\r\n1,0\r\n");
  const std::string shortFile = WriteFile("s.lac", "short\r\n1,0\r\n");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(longFile);
    e.OptBackLoad[1]->setChecked(true);
    ExpectCutInTheMiddle(e.lblRearFilename, "File name: " + longFile);
    ExpectCutInTheMiddle(e.lblRearCmt, "Comment: " + comment);
    EXPECT_EQ(TextsThatDoNotFit(e), std::vector<std::string>{});
    editorDialog_->AnswerPath(shortFile);
    e.CmdLoadBackComplex->click();
    EXPECT_EQ(e.lblRearCmt->text(), "Comment: short");
    EXPECT_TRUE(e.lblRearCmt->toolTip().isEmpty());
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
        // QDialog turns a close into a rejection only while the window is visible, so it is shown
        // first.
        e.show();
        e.close();
      } else {
        e.cmdAcoustTermCancel->click();
      }
    });
    EXPECT_EQ(l.ZFront, before->design.Loads.ZFront);
    EXPECT_EQ(l.ZBack, before->design.Loads.ZBack);
    EXPECT_FALSE(l.BackComplexOn);
    // Choosing Real at the rear clears the file name, unlike at the front, where the name is kept.
    EXPECT_EQ(l.BackLoadFile, "");
    // The effective loads hold the complex values until the next recalculation.
    EXPECT_EQ(l.ZLoadBackIm, before->design.Loads.ZLoadBackIm);
    // Unchanged results show that leaving by either way ran no recalculation.
    EXPECT_EQ(w.model().results.TwoWayRe, before->results.TwoWayRe);
    // Puts the rear side back on Complex for the second pass, so that choosing Real is again a
    // change.
    l.BackComplexOn = true;
  }
}

// Complex chosen and no file read, the file dialog cancelled at its first use
// or the file chosen unreadable: the reader's message, and the side is real
// again (option, switch, labels, Select File), so that OK keeps its typed
// load at every sample, and the next Complex asks for a file again.
TEST_F(AcoustLoadTest, ComplexWithoutAFileReadGoesBackToReal) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  const std::string bad = WriteFile("bad.lac", "bad\r\n1,0\r\n\r\n1,0\r\n");
  const std::string good = WriteSamples("good.lac", 701, "0.5,0.5");
  struct Case {
    bool back;
    bool cancel;  // else the bad file
    const char* error;
    const char* title;
  };
  const Case cases[] = {
      {false, true, "Error # 53", "open Front Acoustic Load file"},
      {true, false, "Error # 13", "open Rear Acoustic Load file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    boxes_.Clear();
    Loads([&](frmAcoustLoad& e) {
      const auto& opt = c.back ? e.OptBackLoad : e.OptFrontLoad;
      QLabel* file = c.back ? e.lblRearFilename : e.lblFrontFilename;
      QPushButton* select = c.back ? e.CmdLoadBackComplex : e.CmdLoadFrontComplex;
      if (c.cancel) editorDialog_->AnswerCancel();
      else editorDialog_->AnswerPath(bad);
      opt[1]->setChecked(true);
      ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{c.title});
      EXPECT_NE(boxes_.boxes[0].prompt.find(c.error), std::string::npos);
      EXPECT_TRUE(opt[0]->isChecked());
      EXPECT_FALSE(c.back ? l.BackComplexOn : l.FrontComplexOn);
      EXPECT_TRUE(file->isHidden());
      EXPECT_FALSE(select->isEnabled());
      e.cmdAcoustTermOK->click();
    });
    EXPECT_EQ(FirstOtherLoad(c.back, Real), -1);
    EXPECT_EQ(c.back ? l.BackLoadFile : l.FrontLoadFile, "blank");
    // The next Complex asks for a file again.
    const size_t asked = editorDialog_->calls.size();
    Loads([&](frmAcoustLoad& e) {
      editorDialog_->AnswerPath(good);
      (c.back ? e.OptBackLoad : e.OptFrontLoad)[1]->setChecked(true);
      EXPECT_EQ(editorDialog_->calls.size(), asked + 1);
      e.cmdAcoustTermOK->click();
    });
    EXPECT_TRUE(c.back ? l.BackComplexOn : l.FrontComplexOn);
    EXPECT_EQ(FirstOtherLoad(c.back, [](int) { return std::pair{0.5, 0.5}; }), -1);
  }
}

// A real side's factors are no file's once the design is computed or opened
// (the sample designs store 0 for them): Complex chosen without the file
// dialog (the side's last choice in the run was Complex) computes with the
// typed load, and a Select File that reads nothing makes the side real again.
TEST_F(AcoustLoadTest, ARealSideHasNoFilesFactorsWhenMadeComplexAgain) {
  frmPzMain& w = Open(kSingle);
  AcousticLoads& l = w.model().design.Loads;
  ASSERT_FALSE(l.FrontComplexOn);
  w.model().edit.load.LastFrontLoadOption = 1;
  Loads([&](frmAcoustLoad& e) {
    e.OptFrontLoad[1]->setChecked(true);
    EXPECT_TRUE(editorDialog_->calls.empty());
    EXPECT_EQ(S(e.lblFrontFilename), "File name: blank");
    e.cmdAcoustTermOK->click();
  });
  ASSERT_TRUE(l.FrontComplexOn);
  EXPECT_EQ(FirstOtherLoad(false, Real), -1);
  EXPECT_GT(std::hypot(w.model().results.TwoWayRe[350], w.model().results.TwoWayIm[350]), 0.0);
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerCancel();
    e.CmdLoadFrontComplex->click();
    EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{"open Front Acoustic Load file"});
    EXPECT_TRUE(e.OptFrontLoad[0]->isChecked());
    EXPECT_FALSE(l.FrontComplexOn);
    e.cmdAcoustTermCancel->click();
  });
}

// The shipped gel load (1001 samples) on the 16001-sample broadband design:
// said once, with the file, both counts and what lies beyond; the file's
// factors up to its last sample and the typed load above it, so that the
// two-way response does not vanish there. A shorter file read next leaves
// the typed load beyond its own samples, not the gel's factors.
TEST_F(AcoustLoadTest, AShorterFileLeavesTheTypedLoadBeyondItsSamples) {
  frmPzMain& w = Open(kBroadband);
  ASSERT_EQ(w.model().design.Freq.NFreq, 16000);
  const std::string gel = dir_ + "/Acoustic loads/lossy gel.lac";
  LoadFileData file;
  DataFileError err;
  ASSERT_TRUE(ReadLoadFile(gel, file, err));
  ASSERT_EQ(file.re.size(), 1001u);
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(gel);
    e.OptFrontLoad[1]->setChecked(true);
    ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
    EXPECT_EQ(boxes_.boxes[0].style, vbExclamation);
    for (const std::string& part : {gel, std::string("1001 samples (0 to 1000)"),
                                   std::string("16001 frequency samples (0 to 16000)"),
                                   std::string("Samples 1001 to 16000 take the factor 1 + 0j")})
      EXPECT_NE(boxes_.boxes[0].prompt.find(part), std::string::npos) << part;
    e.cmdAcoustTermOK->click();
  });
  EXPECT_EQ(FirstOtherLoad(false, [&](int i) {
              return i <= 1000 ? std::pair{file.re[i], file.im[i]} : std::pair{1.0, 0.0};
            }),
            -1);
  const ModelResults& r = w.model().results;
  EXPECT_GT(std::hypot(r.TwoWayRe[12000], r.TwoWayIm[12000]), 0.0);

  boxes_.Clear();
  const std::string three = WriteFile("three.lac", "three\r\n1,0.5\r\n1,0.5\r\n1,0.5\r\n");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(three);
    e.CmdLoadFrontComplex->click();
    e.cmdAcoustTermOK->click();
  });
  EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
  EXPECT_EQ(FirstOtherLoad(false, [](int i) { return i < 3 ? std::pair{1.0, 0.5} : std::pair{1.0, 0.0}; }),
            -1);
}

// A frequency OK that changes the number of samples says once, for every
// complex side whose file no longer covers the grid sample for sample; an OK
// that keeps the count says nothing.
TEST_F(AcoustLoadTest, FrequencyOkSaysWhichComplexSidesNoLongerFitTheGrid) {
  frmPzMain& w = Open(kSingle);
  const std::string front = WriteSamples("front.lac", 701, "1,0.1");
  const std::string back = WriteSamples("back.lac", 1001, "1,0.2");
  Loads([&](frmAcoustLoad& e) {
    editorDialog_->AnswerPath(front);
    e.OptFrontLoad[1]->setChecked(true);
    EXPECT_TRUE(boxes_.boxes.empty());  // 701 on 701
    editorDialog_->AnswerPath(back);
    e.OptBackLoad[1]->setChecked(true);
    EXPECT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
    e.cmdAcoustTermOK->click();
  });
  const auto frequencyOk = [&](const char* points) {
    boxes_.Clear();
    Drive<frmFreqEntry>("mnuInputFreqPts", [&](frmFreqEntry& d) {
      d.txtNoPts->setText(points);
      d.cmdFreqOK->click();
    });
  };
  frequencyOk("1000");
  ASSERT_EQ(w.model().design.Freq.NFreq, 1000);
  ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
  EXPECT_EQ(boxes_.boxes[0].prompt, LoadSampleCountText(w.model().design.Loads, false, 1000));
  frequencyOk("1000");
  EXPECT_TRUE(boxes_.boxes.empty());
  frequencyOk("500");
  ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
  for (const std::string& name : {front, back})
    EXPECT_NE(boxes_.boxes[0].prompt.find(name), std::string::npos) << name;
}

// A frequency OK computes the effective loads on its new grid as the loads
// dialog's OK does: a complex side's file factors (1 + 0j beyond the file),
// a real side's typed impedance. So the count message it shows is true, and
// an extra OK of the loads dialog changes neither the loads nor the results.
TEST_F(AcoustLoadTest, AFrequencyOkKeepsTheComplexLoadsOfTheFile) {
  const std::string gel = dir_ + "/Acoustic loads/lossy gel.lac";
  LoadFileData file;
  DataFileError err;
  ASSERT_TRUE(ReadLoadFile(gel, file, err));
  ASSERT_EQ(file.re.size(), 1001u);
  struct Case {
    const char* points;
    const char* said;  // in the count message
  } cases[] = {
      {"800", "The file's samples 801 to 1000 are not used"},
      {"1500", "Samples 1001 to 1500 take the factor 1 + 0j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    frmPzMain& w = Open(kSingle);
    const AcousticLoads& l = w.model().design.Loads;
    Loads([&](frmAcoustLoad& e) {
      editorDialog_->AnswerPath(gel);
      e.OptFrontLoad[1]->setChecked(true);
      e.cmdAcoustTermOK->click();
    });
    ASSERT_TRUE(l.FrontComplexOn);
    ASSERT_FALSE(l.BackComplexOn);
    const double zBack = l.ZBack;
    boxes_.Clear();
    Drive<frmFreqEntry>("mnuInputFreqPts", [&](frmFreqEntry& d) {
      d.txtNoPts->setText(c.points);
      d.cmdFreqOK->click();
    });
    ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{kLoadSamplesTitle});
    EXPECT_NE(boxes_.boxes[0].prompt.find(c.said), std::string::npos) << boxes_.boxes[0].prompt;
    EXPECT_EQ(FirstOtherLoad(false, [&](int i) {
                return i <= 1000 ? std::pair{file.re[i], file.im[i]} : std::pair{1.0, 0.0};
              }),
              -1);
    EXPECT_EQ(FirstOtherLoad(true, Real), -1);
    EXPECT_EQ(l.ZBack, zBack);

    const AcousticLoads loads = l;
    ModelResults results = w.model().results;
    Loads([](frmAcoustLoad& e) { e.cmdAcoustTermOK->click(); });
    EXPECT_TRUE(l == loads);
    const auto before = BlockResultArrays(results);
    const auto after = BlockResultArrays(w.model().results);
    for (size_t k = 0; k < before.size(); ++k) EXPECT_TRUE(*after[k] == *before[k]) << k;
  }
}

}  // namespace
}  // namespace trev::test
