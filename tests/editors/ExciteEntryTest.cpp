// The excitation dialog driven through its widgets: the tone burst from the
// boxes (the text kept, the value limited), the preview at unit peak, files
// read, refused or not chosen, OK with its menu rule and re-plot, Cancel and
// the close box, and the spectrum of the committed burst.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/NumText.h"
#include "editors/EditorFixture.h"
#include "editors/ExciteEntry.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"
#include "plotting/PlotSelect.h"

namespace trev::test {
namespace {

// Files kept in the source tree, which the tests only read. The path ends in a slash, so a file
// name is appended directly. Files made by a test go to the temporary program folder through
// WriteFile.
const std::string kFixtures = std::string(TREV_SOURCE_DIR) + "/tests/app/data/excite/";

class ExciteEntryTest : public EditorTest {
 protected:
  // Options > Excitation Waveforms with script run on the dialog.
  void Excite(std::function<void(frmExcite&)> script) {
    // The script is copied into the handler and runs while the menu command below has the dialog
    // open. A dialog of another class is passed over.
    OnModal = [script](QDialog& d) {
      if (auto* x = dynamic_cast<frmExcite*>(&d)) script(*x);
    };
    // The dialog has opened, run the script and closed by the time this returns, so the tests read
    // the committed state straight after Excite.
    w_->mnuOptionsItem_Click(0);
  }

  // The burst 5 MHz, 3 cycles, no delay or phase, 1023 points at 100 MHz.
  static void Burst(frmExcite& x) {
    // The burst is chosen as the source before its boxes are filled. Callers that count samples
    // set the sample rate to 100 MHz first; 5 MHz is then well below half the rate and is stored
    // unlimited.
    x.optXwfmSource[1]->click();
    Type(x.txtExciteFreq, "5");
    Type(x.txtExciteCycles, "3");
    Type(x.txtExciteDelay, "0");
    Type(x.txtExcitePhase, "0");
    Type(x.txtExcitePoints, "1023");
  }

  // These three need a design opened first, as they go through w_. T() is the working state that
  // the dialog's boxes and buttons change at once; X() is the excitation of the design, which
  // takes those values on OK. Comparing the two shows what an edit did and what was committed.
  Model& M() { return w_->model(); }
  ExciteEditState& T() { return w_->model().exciteEdit; }
  Excitation& X() { return w_->model().design.Excite; }

  // Binary mode keeps the "\r\n" of the texts as written on every platform. The stream is a
  // temporary, so the file is flushed and closed before its path is returned.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/EXCITE/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// The largest magnitude in samples 0 to last, with last included. A NaN sample is passed over,
// because std::max keeps its first argument when the comparison fails, so this does not prove that
// a record is finite.
double PeakOf(const TimeArray& w, int32_t last) {
  double peak = 0.0;
  for (int32_t i = 0; i <= last; ++i) peak = std::max(peak, std::fabs(w[static_cast<size_t>(i)]));
  return peak;
}

// True at the first pixel that is not opaque white. An empty image has no pixels and gives false.
bool Drawn(frmExcite& x) {
  const QImage& image = x.PreviewSurface().Image();
  for (int y = 0; y < image.height(); ++y)
    for (int i = 0; i < image.width(); ++i)
      if (image.pixel(i, y) != qRgb(255, 255, 255)) return true;
  return false;
}

TEST_F(ExciteEntryTest, SineAndSquareBurstsFromTheBoxesAndTheirCommit) {
  frmPzMain& w = Open(kSingle);
  // The sample must start as an impulse, or the burst frame would not be hidden when the dialog
  // opens.
  ASSERT_EQ(X().ExciteType, 0);
  M().sampling.TimeSampleRate = 100e6;
  M().file.DesignChanged = false;
  TimeArray sine{};
  Excite([&](frmExcite& x) {
    EXPECT_EQ(x.windowTitle(), "Excitation Waveforms");
    // isVisibleTo asks whether the frame would show if the dialog were shown, so the check holds
    // even when the dialog itself is not on screen.
    EXPECT_FALSE(x.fraToneBurst->isVisibleTo(&x));
    Burst(x);
    EXPECT_TRUE(x.fraToneBurst->isVisibleTo(&x));
    EXPECT_FALSE(x.fraExciteFileParas->isVisibleTo(&x));
    EXPECT_FALSE(x.cmdOpenExciteFile->isEnabled());
    EXPECT_EQ(T().TempExcitePoints, 1023);
    // L = 3 cycles x 100 MHz / 5 MHz = 60: samples 0..60 of the sine, at
    // unit peak (sample 5 is the crest), then zeros.
    for (int i = 0; i <= 60; ++i)
      EXPECT_NEAR(T().TempWfm[i], std::sin(2 * M_PI * 0.05 * i), 1e-9) << i;
    // ASSERT leaves the script at the first wrong sample instead of reporting up to 963 of them.
    for (int i = 61; i <= 1023; ++i) ASSERT_EQ(T().TempWfm[i], 0.0) << i;
    EXPECT_EQ(PeakOf(T().TempWfm, 1023), 1.0);
    EXPECT_TRUE(Drawn(x));
    // The square burst overwrites the working record, so the sine is copied to compare signs with.
    sine = T().TempWfm;

    x.optSineSquare[1]->click();
    EXPECT_EQ(T().TempBurstShape, 2);
    EXPECT_EQ(T().TempWfm[0], 0.0);  // on the zero crossing
    EXPECT_EQ(T().TempWfm[5], 1.0);
    EXPECT_EQ(T().TempWfm[15], -1.0);
    // One cycle is 100 / 5 = 20 samples, 18 degrees apart. At every tenth sample the sine is zero
    // but for rounding, and the sign of that residue means nothing, so those samples are skipped.
    // The smallest of the others is sin 18° = 0.31, far above the threshold.
    for (int i = 0; i <= 60; ++i) {
      if (std::fabs(sine[i]) > 1e-6) {
        EXPECT_EQ(T().TempWfm[i], sine[i] > 0 ? 1.0 : -1.0) << i;
      }
    }
    EXPECT_EQ(T().TempWfm[61], 0.0);
    x.cmdExciteOK->click();
  });
  EXPECT_EQ(X().ExciteType, 1);
  EXPECT_EQ(X().BurstShape, 2);
  // The box is in MHz and the design in Hz: 5 becomes 5e6.
  EXPECT_EQ(X().ExciteFreq, 5e6f);
  EXPECT_EQ(X().ExciteCycles, 3.0f);
  EXPECT_EQ(X().ExcitePoints, 1023);
  EXPECT_EQ(X().NExcite, 1023);
  // The working record belongs to the model, not to the dialog, so it can still be read after OK
  // has closed the window.
  EXPECT_EQ(X().ExciteWfm, T().TempWfm);
  for (int code : {TxExcite, RxExcite, TwoWayExcite}) EXPECT_TRUE(w.ViewItem(code)->isEnabled());
  EXPECT_TRUE(M().file.DesignChanged);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(ExciteEntryTest, BoxRulesLimitTheValueAndKeepTheText) {
  Open(kSingle);
  M().sampling.TimeSampleRate = 100e6;
  struct Case {
    // A pointer to member, because the table is built before the dialog exists.
    QLineEdit* frmExcite::*box;
    const char* text;
    double value;  // the working value
  };
  // Expected values are in stored units, so 80 MHz against a 100 MHz rate gives 50e6 Hz. A minus
  // sign is dropped: -99.5 becomes 99.5, halfway between 99 and 100, and goes to 100. The point
  // count stays within 64 to 65535, and 1e309, too large for a double, gives the lower limit, not
  // the upper.
  const Case cases[] = {
      {&frmExcite::txtExciteFreq, "80", 50e6},  // above fs/2: fs/2
      {&frmExcite::txtExciteFreq, "-2.5", 2.5e6},
      {&frmExcite::txtExciteFreq, "0", 1.0},    // exactly 0: 1 Hz
      {&frmExcite::txtExciteFreq, "x", 1.0},
      {&frmExcite::txtExciteCycles, "-4", 4.0},
      {&frmExcite::txtExcitePhase, "-90", 90.0},
      {&frmExcite::txtExcitePoints, "10", 64},
      {&frmExcite::txtExcitePoints, "70000", 65535},
      {&frmExcite::txtExcitePoints, "-99.5", 100},  // to the even integer
      {&frmExcite::txtExcitePoints, "1e309", 64},
  };
  Excite([&](frmExcite& x) {
    x.optXwfmSource[1]->click();
    for (const Case& c : cases) {
      QLineEdit* box = x.*c.box;
      Type(box, c.text);
      EXPECT_EQ(box->text(), c.text);
      // The last branch serves the points box and reads TempBurstPoints, the burst's own count. A
      // case for a further box needs a branch of its own here, or it would be compared with that
      // count.
      double got = box == x.txtExciteFreq      ? T().TempExciteFreq
                   : box == x.txtExciteCycles  ? T().TempExciteCycles
                   : box == x.txtExcitePhase   ? T().TempExcitePhase
                                               : T().TempBurstPoints;
      EXPECT_EQ(got, static_cast<float>(c.value)) << c.text;
    }
    // The delay in the time unit of the plots.
    Type(x.txtExciteDelay, "-2");
    EXPECT_EQ(T().TempExciteDelay, static_cast<float>(2 * w_->plot().time.TimeFactor));
    EXPECT_EQ(x.lblExDelay->text().toStdString(), w_->plot().time.TimeUnit);
  });
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(ExciteEntryTest, OpeningShowsTheCommittedBurstThroughTheBoxRules) {
  frmPzMain& w = Open(kTwoLayers);
  ASSERT_EQ(X().ExciteType, 1);
  const double fs = M().sampling.TimeSampleRate;
  // Both values are written straight into the design, past the box rules, so that opening the
  // dialog has to apply them.
  X().ExciteFreq = static_cast<float>(fs);  // above half the sample rate
  X().ExcitePoints = 100000;                 // beyond the record (a project file's)
  Excite([&](frmExcite& x) {
    EXPECT_TRUE(x.optXwfmSource[1]->isChecked());
    EXPECT_TRUE(x.optSineSquare[0]->isChecked());
    // The box shows the committed frequency unlimited, while the working value checked next is
    // already cut to half the sample rate.
    EXPECT_EQ(x.txtExciteFreq->text().toStdString(), Format(fs / 1e6, "#0.0000"));
    EXPECT_EQ(T().TempExciteFreq, static_cast<float>(fs / 2));
    EXPECT_EQ(x.lblExFreq->text(), "MHz");
    EXPECT_EQ(x.txtExciteCycles->text(), "2.0000");
    EXPECT_EQ(x.txtExcitePhase->text(), "0.0000");
    EXPECT_EQ(x.txtExcitePoints->text(), "100000");
    EXPECT_EQ(T().TempExcitePoints, 65535);
    EXPECT_EQ(x.lblFsample->text().toStdString(),
              "Sample rate = " + Format(fs / 1e6, "#0.000 ") + "MHz");
    EXPECT_EQ(x.lblTimePts->text().toStdString(),
              "Impulse waveform length = " + std::to_string(M().design.NTime) + " points");
  });
  EXPECT_TRUE(boxes_.boxes.empty());
  (void)w;
}

TEST_F(ExciteEntryTest, FilesReadWithTheirLabelsAndCommit) {
  Open(kSingle);
  struct Case {
    std::string path;
    int32_t points;            // the record's last index; shown as points + 1 samples
    std::vector<double> head;  // samples 0.. after scaling to unit peak
    const char* comment;
  };
  // More values than a record takes: of the 20000, indexes 0 to 16000 are kept, and -2 divided by
  // the peak of 2 gives -1.
  std::string many = "twenty thousand\r\n";
  for (int i = 0; i < 20000; ++i) many += "-2\r\n";
  // Most heads run past the record's last index, to check that zeros follow it. In scaled.xct, 2
  // and -4 divided by the peak of 4 give 0.5 and -1, and the third value lies beyond the end. A
  // file of zeros has no peak to divide by and stays zero.
  const Case cases[] = {
      {WriteFile("many.xct", many), 16000, {-1, -1, -1}, "twenty thousand"},
      {kFixtures + "mixed separators.xct",
       5,
       {0, 0.5, 1, -1, -0.5, 0.25, 0},
       "Test burst, mixed separators"},
      {kFixtures + "comment only.xct", 1, {0, 0, 0}, "Only a comment line"},
      {WriteFile("zeros.xct", "all zero\r\n0,0,0\r\n"), 2, {0, 0, 0, 0}, "all zero"},
      {WriteFile("scaled.xct", "peak 4\r\n2\r\n-4\r\n"), 1, {0.5, -1, 0}, "peak 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    editorDialog_->AnswerPath(c.path);
    // The scripted dialog is shared by all the cases; clearing its calls lets each case expect
    // exactly one.
    editorDialog_->calls.clear();
    // The previous case committed type 2. The dialog would then open with the file button already
    // checked, and clicking it would change nothing.
    X().ExciteType = 0;  // each file chosen as a new source
    Excite([&](frmExcite& x) {
      // No sample scaled to unit peak can be 3, so any slot the file read leaves untouched shows
      // up in the checks below.
      T().TempWfm.fill(3.0);  // nothing stale may show
      x.optXwfmSource[2]->click();
      ASSERT_EQ(editorDialog_->calls.size(), 1u);
      const auto& call = editorDialog_->calls[0];
      EXPECT_EQ(call.kind, "open");
      EXPECT_EQ(call.DialogTitle, "File Open");
      EXPECT_EQ(call.InitDir, dir_ + "/EXCITE");
      EXPECT_EQ(call.Filter, "Excite Files (*.xct)|*.xct|All Files (*.*)|*.*");
      EXPECT_EQ(call.FilterIndex, 1);
      EXPECT_TRUE(x.fraExciteFileParas->isVisibleTo(&x));
      EXPECT_TRUE(x.cmdOpenExciteFile->isEnabled());
      EXPECT_EQ(WholeText(x.lblExciteFileName), "File name: " + c.path);
      EXPECT_EQ(x.lblExciteLength->text().toStdString(),
                "File length: " + std::to_string(c.points + 1) + " points");
      EXPECT_EQ(WholeText(x.lblExciteFileHeader),
                std::string("File text: ") + c.comment);
      x.cmdExciteOK->click();
    });
    EXPECT_EQ(X().ExciteType, 2);
    EXPECT_EQ(X().ExciteFile, c.path);
    EXPECT_EQ(X().ExciteComment, c.comment);
    EXPECT_EQ(X().NExcite, c.points);
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(X().ExciteWfm[i], c.head[i]) << i;
    // The last slot of the array, far past every record here, must have been cleared of the 3.0
    // too.
    EXPECT_EQ(X().ExciteWfm[65535], 0.0);
    EXPECT_TRUE(w_->ViewItem(TwoWayExcite)->isEnabled());
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

// The file's name and text in the word-wrapped labels: cut in the middle
// when longer than the label holds, with the whole text as the tooltip.
TEST_F(ExciteEntryTest, LongFileNameAndTextAreCutInTheMiddle) {
  Open(kSingle);
  const std::string comment = "start " + std::string(400, 'c') + " end";
  // The name comes to 208 characters: long enough to be cut in the label, yet within the 255 that
  // common file systems allow.
  const std::string path = WriteFile(std::string(200, 'n') + " end.xct", comment + "\r\n0,1\r\n");
  editorDialog_->AnswerPath(path);
  Excite([&](frmExcite& x) {
    x.optXwfmSource[2]->click();
    ExpectCutInTheMiddle(x.lblExciteFileName, "File name: " + path);
    ExpectCutInTheMiddle(x.lblExciteFileHeader, "File text: " + comment);
    EXPECT_EQ(TextsThatDoNotFit(x), std::vector<std::string>{});
    x.cmdExciteCancel->click();
  });
}

TEST_F(ExciteEntryTest, ABadFileIsNamedAndChangesNothing) {
  Open(kSingle);
  const std::string bad = kFixtures + "not a number.xct";
  // No file held yet: the message, and the source shown before stays.
  editorDialog_->AnswerPath(bad);
  Excite([&](frmExcite& x) {
    // The click checks the file button before the file is read; when the read fails, the selection
    // has to go back to the impulse.
    x.optXwfmSource[2]->click();
    EXPECT_TRUE(x.optXwfmSource[0]->isChecked());
    EXPECT_EQ(T().TempExciteType, 0);
    // -1 means that no file is held. An index of 0 would already be a record of one sample.
    EXPECT_EQ(T().TempFilePoints, -1);
    EXPECT_FALSE(x.fraExciteFileParas->isVisibleTo(&x));
    x.cmdExciteOK->click();
  });
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Excitation File");
  EXPECT_EQ(boxes_.boxes[0].style, vbCritical);
  EXPECT_NE(boxes_.boxes[0].prompt.find("Error # 13"), std::string::npos);
  EXPECT_NE(boxes_.boxes[0].prompt.find(bad + ", line 3"), std::string::npos);
  EXPECT_EQ(X().ExciteType, 0);
  EXPECT_EQ(X().NExcite, -1);

  // A file held: a bad one keeps it, as does a cancelled file dialog.
  const std::string good = kFixtures + "mixed separators.xct";
  editorDialog_->AnswerPath(good);
  Excite([&](frmExcite& x) {
    x.optXwfmSource[2]->click();
    x.cmdExciteOK->click();
  });
  // A copy, not a reference, since each OK below writes to the design again.
  const Excitation committed = X();
  boxes_.Clear();
  // The bad file comes first and adds one message; the cancelled dialog adds none. The messages
  // are not cleared between the rounds, so both expect a count of 1.
  for (bool cancel : {false, true}) {
    if (cancel) editorDialog_->AnswerCancel();
    else editorDialog_->AnswerPath(kFixtures + "overflow.xct");
    Excite([&](frmExcite& x) {
      ASSERT_TRUE(x.optXwfmSource[2]->isChecked());
      x.cmdOpenExciteFile->click();
      EXPECT_EQ(T().TempExciteFile, good);
      EXPECT_EQ(T().TempExcitePoints, 5);
      EXPECT_EQ(WholeText(x.lblExciteFileName), "File name: " + good);
      for (int i = 0; i <= 5; ++i) EXPECT_EQ(T().TempWfm[i], committed.ExciteWfm[i]) << i;
      x.cmdExciteOK->click();
    });
    EXPECT_EQ(X().ExciteFile, good);
    EXPECT_EQ(X().ExciteWfm, committed.ExciteWfm);
    EXPECT_EQ(boxes_.boxes.size(), 1u);  // the bad file's only
  }
  EXPECT_EQ(boxes_.boxes[0].title, "Open Excitation File");
  EXPECT_NE(boxes_.boxes[0].prompt.find("Error # 6"), std::string::npos);
}

TEST_F(ExciteEntryTest, BurstPointsAndTheFileRecordStayApart) {
  Open(kTwoLayers);
  const std::string file = kFixtures + "mixed separators.xct";
  editorDialog_->AnswerPath(file);
  Excite([&](frmExcite& x) {
    Type(x.txtExcitePoints, "2047");
    // The file's last index takes over TempExcitePoints, while the typed 2047 stays in its box and
    // in the burst's own count, ready for the switch back.
    x.optXwfmSource[2]->click();  // the file: 5
    EXPECT_EQ(T().TempExcitePoints, 5);
    EXPECT_EQ(x.txtExcitePoints->text(), "2047");
    x.optXwfmSource[1]->click();  // the burst again: its own count
    EXPECT_EQ(T().TempExcitePoints, 2047);
    // Back to the file: the file dialog opens; cancelled, the file read
    // before is shown again.
    editorDialog_->AnswerCancel();
    x.optXwfmSource[2]->click();
    EXPECT_TRUE(x.optXwfmSource[2]->isChecked());
    EXPECT_EQ(T().TempExcitePoints, 5);
    EXPECT_EQ(T().TempWfm[2], 1.0);
    EXPECT_EQ(T().TempWfm[6], 0.0);
    x.optXwfmSource[0]->click();
    // An impulse has no record, so its last index is -1.
    EXPECT_EQ(T().TempExcitePoints, -1);
    x.cmdExciteOK->click();
  });
  // One call for each click on the file button: the first answered with a path, the second
  // cancelled.
  EXPECT_EQ(editorDialog_->calls.size(), 2u);
  EXPECT_EQ(X().ExciteType, 0);
  EXPECT_EQ(X().NExcite, -1);
  // The count the sample was opened with, not the 2047 typed above.
  EXPECT_EQ(X().ExcitePoints, 1023);  // the burst's settings are not committed
  EXPECT_EQ(PeakOf(X().ExciteWfm, 65535), 0.0);
}

TEST_F(ExciteEntryTest, OkWithAnImpulseFallsBackToTheImpulsePlot) {
  frmPzMain& w = Open(kTwoLayers);
  // An excitation plot is put on screen first, so that OK has to move away from a plot the impulse
  // no longer offers.
  w.mnuViewItem_Click(TwoWayExcite);
  ASSERT_EQ(w.plot().PlotTypeCode, TwoWayExcite);
  boxes_.Clear();
  Excite([&](frmExcite& x) {
    x.optXwfmSource[0]->click();
    EXPECT_FALSE(x.fraToneBurst->isVisibleTo(&x));
    EXPECT_FALSE(x.lblXPreview->isEnabled());
    x.cmdExciteOK->click();
  });
  // The plot without excitation has the code one below. The saved setup must follow, as checked at
  // the end.
  EXPECT_EQ(w.plot().PlotTypeCode, TwoWayExcite - 1);
  for (int code : {TxExcite, RxExcite, TwoWayExcite}) EXPECT_FALSE(w.ViewItem(code)->isEnabled());
  EXPECT_EQ(w.setup().PlotTypeCode, TwoWayExcite - 1);
}

TEST_F(ExciteEntryTest, CancelAndTheCloseBoxCommitNothing) {
  frmPzMain& w = Open(kTwoLayers);
  const Excitation before = X();
  M().file.DesignChanged = false;
  // Each way of leaving gets a newly opened dialog. The edits touch the shape, the cycles and the
  // points, so a partial commit would show in one of the fields compared.
  for (const auto& closing : CancelWays(&frmExcite::cmdExciteCancel)) {
    Excite([&](frmExcite& x) {
      x.optSineSquare[1]->click();
      Type(x.txtExciteCycles, "7");
      Type(x.txtExcitePoints, "4000");
      closing(x);
      EXPECT_EQ(x.result(), QDialog::Rejected);
    });
    EXPECT_EQ(X().BurstShape, before.BurstShape);
    EXPECT_EQ(X().ExciteCycles, before.ExciteCycles);
    EXPECT_EQ(X().ExcitePoints, before.ExcitePoints);
    EXPECT_EQ(X().NExcite, before.NExcite);
    EXPECT_EQ(X().ExciteWfm, before.ExciteWfm);
    EXPECT_FALSE(M().file.DesignChanged);
    EXPECT_TRUE(w.ViewItem(TwoWayExcite)->isEnabled());
  }
}

// The width in samples of the excitation spectrum within 6 dB of its peak.
int SpectrumWidth(const Model& m) {
  // NFreq is the last index, so the end of the range is n + 1. Every sample within 6 dB of the
  // peak counts, not just the run around it.
  const FreqArray& s = m.time.ExciteSpecDb;
  const int32_t n = m.design.Freq.NFreq;
  const double peak = *std::max_element(s.begin(), s.begin() + n + 1);
  return static_cast<int>(
      std::count_if(s.begin(), s.begin() + n + 1, [&](double v) { return v >= peak - 6.0; }));
}

TEST_F(ExciteEntryTest, DoublingTheCyclesNarrowsTheExcitationSpectrum) {
  frmPzMain& w = Open(kTwoLayers);
  w.mnuViewItem_Click(TwoWayExcite);
  std::vector<int> widths;
  for (const char* cycles : {"2", "4", "8"}) {
    Excite([&](frmExcite& x) {
      Type(x.txtExciteCycles, cycles);
      x.cmdExciteOK->click();
    });
    ASSERT_EQ(w.plot().PlotTypeCode, TwoWayExcite);
    widths.push_back(SpectrumWidth(w.model()));
  }
  // The bandwidth of a burst goes as one over its number of cycles, so doubling them should about
  // halve the width. The factor 0.7 leaves room for counting in whole samples: from 40, anything
  // below 28 passes.
  EXPECT_LT(widths[1], widths[0] * 0.7) << widths[0] << " " << widths[1];
  EXPECT_LT(widths[2], widths[1] * 0.7) << widths[1] << " " << widths[2];
}

TEST_F(ExciteEntryTest, EveryCaptionFitsItsControl) {
  Open(kBroadband);
  M().design.NTime = 65536;  // the longest length label
  Excite([&](frmExcite& x) {
    // Each source shows its own controls, so the captions are measured once for each. The path is
    // set every time, though just the file source asks for it.
    for (int source = 0; source < 3; ++source) {
      editorDialog_->AnswerPath(kFixtures + "mixed separators.xct");
      x.optXwfmSource[static_cast<size_t>(source)]->click();
      for (const auto& misfit : TextsThatDoNotFit(x)) ADD_FAILURE() << misfit;
    }
  });
}

// Hostile texts in every box, then OK: the box rules decide each, the
// committed burst is finite and within its limits.
TEST_F(ExciteEntryTest, HostileTextsCommitFiniteLimitedValues) {
  Open(kTwoLayers);
  const double fs = M().sampling.TimeSampleRate;
  for (const QString& text : HostileTexts()) {
    // The cycles serve as the sign of a commit: after a refused text they must still hold this
    // value. Accepted texts do commit, so it is read afresh for every text.
    const float before = X().ExciteCycles;
    boxes_.Clear();
    Excite([&](frmExcite& x) {
      for (QLineEdit* box : {x.txtExciteFreq, x.txtExciteCycles, x.txtExciteDelay, x.txtExcitePhase,
                             x.txtExcitePoints})
        Type(box, text);
      x.cmdExciteOK->click();
    });
    const Excitation& e = X();
    SCOPED_TRACE(text.left(20).toStdString());
    // A text that is no number is named, and nothing is committed.
    for (const ShownBox& b : boxes_.boxes) {
      // All five boxes hold the same text, and the message is expected to name the first of them,
      // the frequency.
      EXPECT_EQ(b.prompt.rfind("The field \"Frequency\" does not hold a number.", 0), 0u) << b.prompt;
      EXPECT_EQ(e.ExciteCycles, before);
    }
    for (float v : {e.ExciteFreq, e.ExciteCycles, e.ExciteDelay, e.ExcitePhase})
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(e.ExciteFreq, 0.0f);
    EXPECT_LE(e.ExciteFreq, static_cast<float>(fs / 2));
    EXPECT_GE(e.ExcitePoints, 64);
    EXPECT_LE(e.ExcitePoints, 65535);
    // For a burst the record's last index is its point count, so the loop below covers the whole
    // committed waveform.
    EXPECT_EQ(e.NExcite, e.ExcitePoints);
    for (int32_t i = 0; i <= e.NExcite; ++i) ASSERT_TRUE(std::isfinite(e.ExciteWfm[i]));
  }
}

}  // namespace
}  // namespace trev::test
