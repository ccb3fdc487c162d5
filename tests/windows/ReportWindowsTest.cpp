// The report and export commands of the main window on a temporary program
// folder: the print preview with its detail options, resize rules and Print,
// Print Report through the (scripted) print dialog to a PDF file and its
// "Open Error" box, Copy Graph Data, Copy Input Data, Save Graph Data, and
// the input listing window. A rendered preview page is saved into the build
// folder for people to look at.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Setup.h"
#include "plotting/PlotState.h"
#include "support/ProgramFixture.h"
#include "support/SampleDesigns.h"
#include "windows/CommonDialog.h"
#include "windows/DetailOptions.h"
#include "windows/InputList.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"
#include "windows/PzReport.h"
#include "windows/Startup.h"

namespace fs = std::filesystem;

namespace trev {
namespace {

using test::kSingle;
using test::kTwoLayers;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

QRect TwipsRect(double left, double top, double width, double height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The number of non-white pixels of an image inside r.
int Inked(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y) != Qt::white) ++n;
  return n;
}

// An option button's indicator and caption fit its width.
bool CaptionFits(QRadioButton* option) { return option->sizeHint().width() <= option->width(); }

class ReportWindowsTest : public test::ProgramFixture {
 protected:
  // ReportDetail as the setup file holds it.
  int16_t StoredDetail() const {
    DisplaySetup setup;
    PlotStartState start;
    ReadPzSetup(PzSetupPath(dir_), setup, start);
    return setup.ReportDetail;
  }
  void StoreDetail(int16_t detail) {
    w_->setup().ReportDetail = detail;
    w_->writePzSetup();
  }

  std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == extension) names.push_back(e.path().filename().string());
    return names;
  }
};

// ---- the print preview ----

TEST_F(ReportWindowsTest, PreviewControlsAtTheirDesignPlaces) {
  frmPzMain& w = Open(kSingle);
  StoreDetail(0);
  frmPzReport p(w);
  EXPECT_EQ(p.windowTitle().toStdString(), "Trevalon Report:  Print Preview");
  // Loaded, the window has its normal-state size already; its controls keep
  // their design places until it is shown.
  const QRect screen = p.screen()->geometry();
  EXPECT_NEAR(p.frameGeometry().width(), 0.511 * screen.width(), 1);
  EXPECT_NEAR(p.frameGeometry().height(), 0.815 * screen.height(), 1);
  EXPECT_EQ(p.Picture1->geometry(), TwipsRect(120, 120, 4695, 6735));
  EXPECT_EQ(p.cmdPreviewPrint->text().toStdString(), "Print");
  EXPECT_EQ(p.cmdPreviewPrint->geometry(), TwipsRect(5040, 240, 735, 495));
  EXPECT_EQ(p.cmdPreviewCancel->text().toStdString(), "Cancel");
  EXPECT_EQ(p.cmdPreviewCancel->geometry(), TwipsRect(5040, 1200, 735, 495));
  EXPECT_EQ(p.details->fraDetails->title().toStdString(), "Details");
  EXPECT_EQ(p.details->fraDetails->geometry(), TwipsRect(4920, 1920, 975, 975));
  EXPECT_EQ(p.details->optDetails[0]->text().toStdString(), "Full");
  EXPECT_EQ(p.details->optDetails[0]->geometry(), TwipsRect(120, 240, 735, 255));
  EXPECT_EQ(p.details->optDetails[1]->text().toStdString(), "Partial");
  EXPECT_EQ(p.details->optDetails[1]->geometry(), TwipsRect(120, 600, 735, 255));
  for (QRadioButton* o : p.details->optDetails) {
    EXPECT_TRUE(CaptionFits(o)) << o->text().toStdString();
    EXPECT_FALSE(o->isChecked());  // a stored detail of 0 selects neither
  }
  for (QPushButton* b : {p.cmdPreviewPrint, p.cmdPreviewCancel})
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 6);
  // Centred on the screen.
  EXPECT_NEAR(p.frameGeometry().center().x(), screen.center().x(), 1);
  EXPECT_NEAR(p.frameGeometry().center().y(), screen.center().y(), 1);
  // Without a selection nothing is drawn until the window is shown.
  EXPECT_EQ(Inked(p.PictureSurface().Image(), p.PictureSurface().Image().rect()), 0);
  p.show();
  QApplication::processEvents();
  EXPECT_GT(Inked(p.PictureSurface().Image(), p.PictureSurface().Image().rect()), 1000);
  // The close box is Cancel.
  p.close();
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.result(), QDialog::Rejected);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

TEST_F(ReportWindowsTest, PreviewDetailOptionsStoreTheChoiceAtOnce) {
  frmPzMain& w = Open(kSingle);
  // A stored partial detail selects "Partial" and writes the setup file again.
  w.setup().ReportDetail = 2;  // not yet in the file
  ASSERT_EQ(StoredDetail(), 1);
  {
    frmPzReport p(w);
    EXPECT_TRUE(p.details->optDetails[1]->isChecked());
    EXPECT_EQ(StoredDetail(), 2);
    const QImage partial = p.PictureSurface().Image();
    // "Full" redraws with the longer table and is kept even when cancelled.
    p.details->optDetails[0]->click();
    EXPECT_EQ(w.setup().ReportDetail, 1);
    EXPECT_EQ(StoredDetail(), 1);
    EXPECT_GT(Inked(p.PictureSurface().Image(), partial.rect()), Inked(partial, partial.rect()));
    p.cmdPreviewCancel->click();
    EXPECT_FALSE(p.isVisible());
  }
  EXPECT_EQ(StoredDetail(), 1);

  // The File menu item and the toolbar button show the window modally.
  int shown = 0;
  OnModal = [&](QDialog& d) {
    if (dynamic_cast<frmPzReport*>(&d) != nullptr) ++shown;
  };
  w.MenuItem("mnuFileItem(5)")->trigger();
  w.cmdPrintPreview->click();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

TEST_F(ReportWindowsTest, PreviewKeepsItsNormalSizeAndGrowsThePageWhenMaximised) {
  frmPzMain& w = Open(kTwoLayers);
  frmPzReport p(w);
  p.show();
  QApplication::processEvents();
  const QRect screen = p.screen()->geometry();
  auto checkLayout = [&](double outerWidth, double outerHeight) {
    double picH = outerHeight - 600, picW = picH * 4695 / 6735;
    // A page too wide for the window (the test's screen is square) takes
    // the width the buttons and the Details frame leave.
    if (picW > outerWidth - 1665) {
      picW = outerWidth - 1665;
      picH = picW * 6735 / 4695;
    }
    const double picL = (outerWidth - picW - 735) / 2;
    EXPECT_NEAR(p.Picture1->height(), picH / 15, 1);
    EXPECT_NEAR(p.Picture1->width(), picW / 15, 1);
    EXPECT_NEAR(p.Picture1->x(), picL / 15, 1);
    EXPECT_EQ(p.Picture1->y(), TwipsToPixels(120));
    EXPECT_NEAR(p.cmdPreviewPrint->x(), (picL + picW + 225) / 15, 1);
    EXPECT_EQ(p.cmdPreviewCancel->x(), p.cmdPreviewPrint->x());
    EXPECT_EQ(p.cmdPreviewPrint->y(), TwipsToPixels(240));
    EXPECT_EQ(p.cmdPreviewCancel->y(), TwipsToPixels(1200));
    EXPECT_NEAR(p.details->fraDetails->x(), p.cmdPreviewPrint->x() - 8, 1);
    EXPECT_EQ(p.PictureSurface().Image().size(), p.Picture1->size());
  };
  auto checkNormal = [&] {
    EXPECT_NEAR(p.frameGeometry().height(), 0.815 * screen.height(), 1);
    EXPECT_NEAR(p.frameGeometry().width(), 0.511 * screen.width(), 1);
    EXPECT_NEAR(p.frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(p.frameGeometry().center().y(), screen.center().y(), 1);
    checkLayout(p.frameGeometry().width() * 15.0, p.frameGeometry().height() * 15.0);
  };
  checkNormal();
  // Dragging the border snaps back.
  p.resize(p.width() - 100, p.height() + 50);
  QApplication::processEvents();
  checkNormal();

  // The drawn page: the graph in its upper half, text in the lower half.
  const QImage page = p.PictureSurface().Image();
  const QRect upper(0, page.height() / 20, page.width(), page.height() * 2 / 5);
  const QRect lower(0, page.height() / 2, page.width(), page.height() / 4);
  EXPECT_GT(Inked(page, upper), 1000);
  EXPECT_GT(Inked(page, lower), 1000);
  EXPECT_TRUE(page.save(QCoreApplication::applicationDirPath() + "/report-preview.png"));

  // Maximised, the window keeps its size and the page follows its height.
  p.showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(p.isMaximized());
  checkLayout(p.frameGeometry().width() * 15.0, p.frameGeometry().height() * 15.0);
  // Minimised, the picture is cleared.
  p.showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(p.isMinimized());
  EXPECT_EQ(Inked(p.PictureSurface().Image(), p.PictureSurface().Image().rect()), 0);
  // Restored, the normal size and the page again.
  p.showNormal();
  QApplication::processEvents();
  checkNormal();
  EXPECT_GT(Inked(p.PictureSurface().Image(), upper), 1000);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

TEST_F(ReportWindowsTest, PreviewPrintWithCancelShowsTheOpenErrorBoxAndCloses) {
  frmPzMain& w = Open(kSingle);
  frmPzReport p(w);
  p.show();
  dlg_->AnswerPrinter(false);
  p.cmdPreviewPrint->click();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Error");
  EXPECT_EQ(boxes_.boxes[0].prompt,
            "The following error occured: \r\nError # 32755\r\nCancel was selected.");
  EXPECT_EQ(boxes_.boxes[0].style, vbOKOnly + vbCritical);
  EXPECT_FALSE(p.isVisible());
  EXPECT_TRUE(FilesIn(dir_ + "/DATA", ".pdf").empty());

  // Print with OK writes the report and closes the window too.
  boxes_.Clear();
  frmPzReport again(w);
  again.show();
  const std::string pdf = tmp_.path().toStdString() + "/from preview.pdf";
  dlg_->AnswerPrinter(true, pdf);
  again.cmdPreviewPrint->click();
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
}

// ---- Print Report ----

TEST_F(ReportWindowsTest, PrintReportThroughThePrintDialog) {
  frmPzMain& w = Open(kTwoLayers);
  // Cancel: the box, and no file.
  dlg_->AnswerPrinter(false);
  w.MenuItem("mnuFileItem(6)")->trigger();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Error");
  EXPECT_EQ(boxes_.boxes[0].prompt,
            "The following error occured: \r\nError # 32755\r\nCancel was selected.");
  ASSERT_FALSE(dlg_->calls.empty());
  EXPECT_EQ(dlg_->calls.back().kind, "printer");
  EXPECT_EQ(dlg_->calls.back().Flags, 12);
  EXPECT_EQ(w.CMDialog1().Copies, 1);
  EXPECT_EQ(w.CMDialog1().FromPage, 1);
  EXPECT_EQ(w.CMDialog1().ToPage, 1);
  EXPECT_TRUE(w.CMDialog1().CancelError);
  EXPECT_EQ(w.CMDialog1().Printer, nullptr);  // the command's printer is gone with it
  EXPECT_TRUE(FilesIn(dir_ + "/DATA", ".pdf").empty());

  // A file that cannot be written: the box with the file error.
  boxes_.Clear();
  dlg_->AnswerPrinter(true, dir_ + "/no such folder/report.pdf");
  w.cmdPrintReport->click();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Error");
  EXPECT_NE(boxes_.boxes[0].prompt.find("Error # 75"), std::string::npos);

  // OK to a chosen file.
  boxes_.Clear();
  const std::string chosen = tmp_.path().toStdString() + "/chosen.pdf";
  dlg_->AnswerPrinter(true, chosen);
  w.cmdPrintReport->click();
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
  EXPECT_EQ(ReadFile(chosen).rfind("%PDF", 0), 0u);
}

// While it lives, no file of the process grows beyond `bytes`: a write past
// that fails (File too large) as a write to a full disk does (No space left
// on device), also for the superuser. The signal such a write raises is
// ignored, so the write itself reports the failure.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit limit{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int);
};

TEST_F(ReportWindowsTest, APdfThatCannotBeWrittenWholeLeavesTheEarlierReport) {
  frmPzMain& w = Open(kTwoLayers);
  const std::string folder = tmp_.path().toStdString() + "/reports";
  fs::create_directories(folder);
  const std::string pdf = folder + "/two matching layers 5MHz.pdf";
  dlg_->AnswerPrinter(true, pdf);
  w.PrintReport();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
  const std::string complete = ReadFile(pdf);
  ASSERT_GT(complete.size(), 8192u);

  // The disk fills while the report is written again.
  {
    const FileSizeLimit full(4096);
    dlg_->AnswerPrinter(true, pdf);
    w.PrintReport();
  }
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Error");
  EXPECT_EQ(boxes_.boxes[0].style, vbOKOnly + vbCritical);
  EXPECT_EQ(boxes_.boxes[0].prompt,
            "The following error occured: \r\nError # 75\r\nPath/File access error\r\n" + pdf +
                ": " + std::strerror(EFBIG));
  EXPECT_EQ(ReadFile(pdf), complete);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{fs::path(pdf).filename().string()});
}

TEST_F(ReportWindowsTest, WithoutAPrinterTheReportGoesToAPdfNamedAfterTheDesign) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    GTEST_SKIP() << "a printer is set up here; the dialog then starts on it";
  frmPzMain& w = Open(kTwoLayers);
  EXPECT_EQ(w.DefaultReportFile(), dir_ + "/DATA/two matching layers 5MHz.pdf");
  dlg_->AnswerPrinter(true);  // the file the dialog offered
  w.PrintReport();
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
  EXPECT_EQ(ReadFile(w.DefaultReportFile()).rfind("%PDF", 0), 0u);
}

// ---- the text exports ----

TEST_F(ReportWindowsTest, CopyGraphDataAndCopyInputData) {
  frmPzMain& w = Open(kSingle);
  QGuiApplication::clipboard()->clear();
  w.MenuItem("mnuEditCopyGraphData")->trigger();
  std::string text = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(text.rfind("Title: " + w.Title() + "\r\nPlot Title: " + w.plot().PlotTitle +
                           "\r\nData Units\r\nFrequency\t",
                       0),
            0u);
  const auto lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_EQ(lines, 5 + w.model().design.Freq.NFreq + 1);
  // The toolbar button does the same.
  QGuiApplication::clipboard()->clear();
  w.cmdCopyDataToClipboard->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);

  // The input text always with the full piezoelectric table.
  StoreDetail(2);
  w.MenuItem("mnuEditCopyInputs")->trigger();
  text = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(text.rfind("TREVALON INPUT PARAMETERS \tProgram version: ", 0), 0u);
  EXPECT_NE(text.find("Longititudinal impedance"), std::string::npos);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

TEST_F(ReportWindowsTest, SaveGraphDataAsksForAFileInTheDataFolder) {
  frmPzMain& w = Open(kSingle);
  const std::string path = dir_ + "/DATA/GRAPH1.DAT";
  dlg_->AnswerPath(path);
  w.MenuItem("mnuEditSaveGraphData")->trigger();
  ASSERT_FALSE(dlg_->calls.empty());
  const auto& call = dlg_->calls.back();
  EXPECT_EQ(call.kind, "save");
  EXPECT_EQ(call.InitDir, dir_ + "/DATA");
  EXPECT_EQ(call.Filter, "All Files (*.*)|*.*|Data Files (*.dat)|*.dat");
  EXPECT_EQ(call.FilterIndex, 1);
  EXPECT_EQ(call.DialogTitle, "Save As");
  EXPECT_EQ(call.FileName, "GRAPH1.DAT");
  EXPECT_EQ(ReadFile(path).rfind("\"Trevalon for Windows Version 4.01\"\r\n\"Title: ", 0), 0u);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;

  // Cancel in the dialog: the "Open Error" box, nothing written.
  fs::remove(path);
  dlg_->AnswerCancel();
  w.mnuEditSaveGraphData_Click();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "Open Error");
  EXPECT_NE(boxes_.boxes[0].prompt.find("Error # 32755"), std::string::npos);
  EXPECT_FALSE(fs::exists(path));
}

// ---- the input listing ----

TEST_F(ReportWindowsTest, InputListingWindow) {
  frmPzMain& w = Open(kTwoLayers);
  StoreDetail(1);
  frmInputList l(w);
  EXPECT_EQ(l.windowTitle().toStdString(), "Trevalon Input Parameters");
  EXPECT_EQ(l.size(), QSize(TwipsToPixels(9765), TwipsToPixels(9780)));
  EXPECT_EQ(l.txtInputList->geometry(), TwipsRect(120, 720, 9495, 8895));
  EXPECT_EQ(l.details->fraDetails->geometry(), TwipsRect(120, 0, 2055, 615));
  EXPECT_EQ(l.details->optDetails[0]->geometry(), TwipsRect(120, 240, 855, 255));
  EXPECT_EQ(l.details->optDetails[1]->geometry(), TwipsRect(1080, 240, 735, 255));
  EXPECT_EQ(l.cmdInputListOK->text().toStdString(), "OK");
  EXPECT_EQ(l.cmdInputListOK->geometry(), TwipsRect(8520, 120, 1095, 495));
  for (QRadioButton* o : l.details->optDetails) EXPECT_TRUE(CaptionFits(o)) << o->text().toStdString();

  // A stored full detail: "Full" and the full table.
  EXPECT_TRUE(l.details->optDetails[0]->isChecked());
  std::string text = l.txtInputList->toPlainText().toStdString();
  EXPECT_EQ(text.rfind("TREVALON INPUT PARAMETERS \tProgram version: ", 0), 0u);
  EXPECT_NE(text.find("Longititudinal impedance"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // "Partial" rebuilds the text at once and stores the choice.
  l.details->optDetails[1]->click();
  text = l.txtInputList->toPlainText().toStdString();
  EXPECT_EQ(text.find("Longititudinal impedance"), std::string::npos);
  EXPECT_NE(text.find("Polarity"), std::string::npos);
  EXPECT_EQ(StoredDetail(), 2);

  // The text box follows the window; smaller than its margins it is empty-sized.
  l.show();
  l.resize(500, 400);
  QApplication::processEvents();
  EXPECT_NEAR(l.txtInputList->width(), l.frameGeometry().width() - 23, 1);
  EXPECT_NEAR(l.txtInputList->height(), l.frameGeometry().height() - 86, 1);
  l.resize(10, 10);
  QApplication::processEvents();
  if (l.frameGeometry().height() * 15 < 1290) {
    EXPECT_EQ(l.txtInputList->height(), 0);
  }
  l.cmdInputListOK->click();
  EXPECT_FALSE(l.isVisible());

  // The Input menu item and the toolbar button show it modally.
  int shown = 0;
  OnModal = [&](QDialog& d) {
    if (auto* list = dynamic_cast<frmInputList*>(&d)) {
      ++shown;
      EXPECT_TRUE(list->details->optDetails[1]->isChecked());
    }
  };
  w.MenuItem("mnuInputView")->trigger();
  w.cmdViewInputs->click();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title;
}

}  // namespace
}  // namespace trev
