// The main window on a temporary program folder: start-up, the two window
// states, the View menu and the display-form list, the file commands with
// the recent-file list, the unsaved-changes question, the resize layout and a
// screenshot with a sample design.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Setup.h"
#include "plotting/PlotSelect.h"
#include "support/ProgramFixture.h"
#include "support/RecordingHost.h"
#include "support/SampleDesigns.h"
#include "support/UnwritableFolder.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"
#include "windows/PlotCursor.h"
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

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    previousIni_ = qgetenv("ODBCINI");
    cwd_ = QDir::currentPath();
    MakeProgramFolder("program");
  }

  // A fresh copy of the staged program folder (without the executable) with
  // an empty list of the user's data sources.
  void MakeProgramFolder(const std::string& name) {
    dir_ = test::CopyProgramFolder(tmp_.path().toStdString() + "/" + name);
  }

  void TearDown() override {
    w_.reset();
    QDir::setCurrent(cwd_);
    if (previousIni_.isNull()) qunsetenv("ODBCINI");
    else qputenv("ODBCINI", previousIni_);
  }

  frmPzMain& Start() {
    w_ = test::StartOnFolder(dir_, dlg_);
    w_->QuitProgram = [this] { ++quits_; };
    w_->ShowModal = [this](QDialog&) {
      ++modals_;
      return 0;
    };
    QApplication::processEvents();
    return *w_;
  }

  std::string Data(const char* name) const { return dir_ + "/DATA/" + name; }

  // File > Open with the path answered in the dialog.
  void Open(const std::string& path) {
    dlg_->AnswerPath(path);
    w_->FileOpen();
  }

  bool Enabled(const char* item) const {
    const QAction* a = w_->MenuItem(item);
    EXPECT_NE(a, nullptr) << item;
    return a != nullptr && a->isEnabled();
  }

  QTemporaryDir tmp_;
  std::string dir_;
  QByteArray previousIni_;
  QString cwd_;
  test::RecordingHost host_;
  ScriptedCommonDialog* dlg_ = nullptr;
  std::unique_ptr<frmPzMain> w_;
  int quits_ = 0;
  int modals_ = 0;
};

// ---- start-up ----

TEST_F(MainWindowTest, StartsIdleWithNoDesignAndNoMessages) {
  frmPzMain& w = Start();
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: Untitled");
  EXPECT_FALSE(w.DesignOpen);
  EXPECT_EQ(w.RecentFileCount, 0);
  EXPECT_TRUE(w.CMDialog1().CancelError);
  // 80 % of the screen, centred.
  const QRect screen = w.screen()->geometry();
  EXPECT_NEAR(w.frameGeometry().height(), 0.8 * screen.height(), 1);
  EXPECT_NEAR(w.frameGeometry().width(), 0.8 * screen.width(), 1);
  EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 1);
  // The resize layout for that size, with blank axes in the picture.
  FormResizeInput in;
  in.width = w.frameGeometry().width() * 15.0;
  in.height = w.frameGeometry().height() * 15.0;
  in.screenWidth = screen.width() * 15.0;
  in.screenHeight = screen.height() * 15.0;
  const FormLayout layout = FormResizeLayout(in);
  EXPECT_EQ(w.Picture1->geometry(), QRect(192, 48, std::lround(layout.pictureWidth / 15),
                                          std::lround(layout.pictureHeight / 15)));
  EXPECT_EQ(w.PictureSurface().Image().size(), w.Picture1->size());
  EXPECT_EQ(w.txtEdit->y(), std::lround(layout.textTop / 15));
  EXPECT_EQ(w.txtEdit->width(), w.Picture1->width());
  // The setup file's plot type is the current one.
  EXPECT_EQ(w.plot().PlotTypeCode, w.setup().PlotTypeCode);
  EXPECT_EQ(w.plot().LastListIndex, -1);
}

TEST_F(MainWindowTest, StartUpGoesOnAfterMissingFiles) {
  struct Case {
    const char* missing;  // relative to the program folder
    std::vector<std::string> boxes;  // title: prompt, the program folder after the line break
  };
  const Case cases[] = {
      {"PZSETUP",
       {"ERROR in ReadPzSetup of FILES: Error: 53. File not found\r\n/PZSETUP: " +
        std::string(std::strerror(ENOENT)) +
        "\r\nThe settings not read take their first-run values."}},
      {"Database",
       {"Trevalon for Windows: Database file doesn't exist!\r\n/Database/Acoustic.db",
        "Trevalon for Windows: Database file doesn't exist!\r\n/Database/pzmatls.db"}},
      {"help/index.html", {"   Missing File!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    MakeProgramFolder(c.missing);
    fs::remove_all(dir_ + "/" + c.missing);
    host_.Clear();
    frmPzMain& w = Start();
    std::vector<std::string> shown;
    for (const auto& b : host_.boxes)
      shown.push_back(b.title == "   Missing File!" ? b.title : b.title + ": " + b.prompt);
    std::vector<std::string> expected = c.boxes;
    for (std::string& e : expected)
      if (const size_t p = e.find("\r\n/"); p != std::string::npos) e.insert(p + 2, dir_);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: Untitled");
    // The erasing line of the cursor readout keeps its blanks.
    EXPECT_EQ(w.plot().cursor.CursorBlankLine, std::string(102, ' '));
  }
}

// Without a setup file the program starts with the first-run settings, said
// once, and an opened design shows its graph.
TEST_F(MainWindowTest, WithoutASetupFileADesignOpensOnTheFirstRunSettings) {
  fs::remove(dir_ + "/PZSETUP");
  frmPzMain& w = Start();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "ERROR in ReadPzSetup of FILES");
  host_.Clear();
  Open(Data(kSingle));
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title << ": " << host_.boxes[0].prompt;
  EXPECT_EQ(w.plot().PlotTypeCode, FirstRunSetup().PlotTypeCode);
  EXPECT_EQ(w.PlotType->count(), 6);  // the impedance forms
  EXPECT_EQ(w.PlotType->currentIndex(), FirstRunSetup().PlotFormSel[0]);
  EXPECT_EQ(ReadFile(dir_ + "/PZSETUP"), ReadFile(std::string(TREV_PROGRAM_DIR) + "/PZSETUP"));
}

// A setup file that cannot be written is said once in a run, not at every
// plot change.
TEST_F(MainWindowTest, ASetupFileThatCannotBeWrittenIsSaidOnce) {
  frmPzMain& w = Start();
  fs::remove(dir_ + "/PZSETUP");
  fs::create_directory(dir_ + "/PZSETUP");
  Open(Data(kSingle));
  for (int code : {12, 13, 11, 14}) w.ViewItem(code)->trigger();
  w.PlotType->setCurrentIndex(1);
  EXPECT_EQ(host_.Titles(), std::vector<std::string>{"ERROR in writePzSetup of FILES"});
}

// The first start registers both databases in the user's data-source list;
// the next start finds them there and registers nothing, so even missing
// database files give no message.
TEST_F(MainWindowTest, DataSourcesAreRegisteredOnceInTheUsersList) {
  Start();
  w_.reset();
  const std::string ini = ReadFile(tmp_.path().toStdString() + "/program/odbc.ini");
  for (const char* entry : {"[acoustic]", "[pzmatls]", "Driver=SQLite3",
                            "/Database/Acoustic.db", "/Database/pzmatls.db"})
    EXPECT_NE(ini.find(entry), std::string::npos) << entry << "\n" << ini;
  fs::remove_all(dir_ + "/Database");
  host_.Clear();
  Start();
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].prompt;
  EXPECT_EQ(ReadFile(tmp_.path().toStdString() + "/program/odbc.ini"), ini);
}

// ---- the two window states ----

TEST_F(MainWindowTest, OpenSwitchesCaptionMenusAndControlsToTheDesignState) {
  frmPzMain& w = Start();
  const char* designItems[] = {"mnuFileItem(2)", "mnuFileItem(3)", "mnuFileItem(5)",
                               "mnuFileItem(6)", "mnuEdit",        "mnuInput",
                               "mnuView",        "mnuOptions"};
  QWidget* designControls[] = {w.cmdFileSave,        w.cmdViewInputs,
                               w.cmdCopyToClipboard, w.cmdCopyDataToClipboard,
                               w.cmdPrintPreview,    w.cmdPrintReport,
                               w.txtEdit,            w.PlotType,
                               w.Cursor().Cursor1,   w.Cursor().FindMax};
  auto expectState = [&](bool open) {
    for (const char* item : designItems) EXPECT_EQ(Enabled(item), open) << item;
    for (QWidget* c : designControls) EXPECT_EQ(c->isEnabled(), open) << c->objectName().toStdString();
    for (const char* item : {"mnuFileItem(0)", "mnuFileItem(1)", "mnuFileItem(8)", "mnuHelp"})
      EXPECT_TRUE(Enabled(item)) << item;
    EXPECT_TRUE(w.cmdFileNew->isEnabled());
    EXPECT_TRUE(w.cmdFileOpen->isEnabled());
    EXPECT_EQ(w.DesignOpen, open);
  };
  expectState(false);
  EXPECT_EQ(w.PlotType->count(), 0);
  EXPECT_TRUE(w.txtEdit->text().isEmpty());

  const std::string path = Data(kSingle);
  Open(path);
  ASSERT_EQ(dlg_->calls.size(), 1u);
  EXPECT_EQ(dlg_->calls[0].kind, "open");
  EXPECT_EQ(dlg_->calls[0].DialogTitle, "File Open");
  EXPECT_EQ(dlg_->calls[0].InitDir, dir_ + "/DATA");
  EXPECT_EQ(dlg_->calls[0].Filter, "All Files (*.*)|*.*|Data Files (*.dat)|*.dat");
  EXPECT_EQ(dlg_->calls[0].FilterIndex, 1);
  EXPECT_TRUE(host_.boxes.empty());
  expectState(true);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + path);
  EXPECT_EQ(w.txtEdit->text().toStdString(), w.Title());
  EXPECT_GT(w.PlotType->count(), 0);
  EXPECT_GE(w.PlotType->currentIndex(), 0);
  // One face plate, no back plate: the back-plate dispersion item is off.
  EXPECT_TRUE(w.ViewItem(DispFP)->isEnabled());
  EXPECT_FALSE(w.ViewItem(DispBP)->isEnabled());
  // An impulse excitation: no excitation-response plots.
  for (int code : {TxExcite, RxExcite, TwoWayExcite}) EXPECT_FALSE(w.ViewItem(code)->isEnabled());

  w.FileNew();
  expectState(false);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: Untitled");
  EXPECT_EQ(w.CurrentFile(), "Untitled");
  EXPECT_EQ(w.PlotType->count(), 0);
}

TEST_F(MainWindowTest, EnableItemsOffTurnsTheCursorOffAndEmptiesTheList) {
  frmPzMain& w = Start();
  Open(Data(kSingle));
  w.Cursor().Cursor1_Click();
  ASSERT_TRUE(w.plot().cursor.CursorOn);
  w.EnableItems(false);
  EXPECT_FALSE(w.plot().cursor.CursorOn);
  EXPECT_FALSE(w.Cursor().HScroll1->isEnabled());
  EXPECT_EQ(w.PlotType->count(), 0);
  EXPECT_TRUE(host_.boxes.empty());
}

// A resize clears the picture; the cursor goes off first, so its XOR line is
// never drawn again over a picture that no longer holds it, even when the
// graph is not redrawn (Cancel at the aliasing warning).
TEST_F(MainWindowTest, ResizeTakesTheCursorDownBeforeClearingThePicture) {
  frmPzMain& w = Start();
  // The cyan XOR line shows red on white, cyan on black and green on blue.
  auto cyanPixels = [&] {
    int n = 0;
    const QImage img = w.PictureSurface().Image();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y) & 0xFFFFFF;
        if (c == 0xFF0000 || c == 0x00FFFF || c == 0x00FF00) ++n;
      }
    return n;
  };
  Open(Data(kSingle));
  w.ViewItem(TxWfm)->trigger();
  w.Cursor().Cursor1_Click();
  ASSERT_TRUE(w.plot().cursor.CursorOn);
  ASSERT_GT(cyanPixels(), 0);
  ASSERT_TRUE(host_.boxes.empty());

  // The time sampling aliases now; the warning is answered Cancel.
  w.model().sampling.TimeSampleRate = w.model().design.Freq.FStop;
  w.resize(w.width() - 40, w.height() - 30);
  QApplication::processEvents();
  ASSERT_FALSE(host_.boxes.empty());
  for (const auto& b : host_.boxes) EXPECT_EQ(b.title, "WARNING:  ALIASING ERROR");
  EXPECT_FALSE(w.plot().cursor.CursorOn);
  EXPECT_FALSE(w.Cursor().HScroll1->isEnabled());
  EXPECT_EQ(cyanPixels(), 0);
  // The cursor button draws the line and takes it away again.
  w.Cursor().Cursor1_Click();
  EXPECT_TRUE(w.plot().cursor.CursorOn);
  EXPECT_GT(cyanPixels(), 0);
  w.Cursor().Cursor1_Click();
  EXPECT_FALSE(w.plot().cursor.CursorOn);
  EXPECT_EQ(cyanPixels(), 0);
}

TEST_F(MainWindowTest, PlotTypesWithoutTheirDataFallBackToAShownOne) {
  frmPzMain& w = Start();
  Open(Data(kSingle));  // no back plates, an impulse excitation
  w.plot().PlotTypeCode = DispBP;
  w.EnableItems(true);
  EXPECT_EQ(w.plot().PlotTypeCode, DispPiezo);
  for (int code : {TxExcite, RxExcite, TwoWayExcite}) {
    w.plot().PlotTypeCode = static_cast<int16_t>(code);
    w.EnableConvolve(0);
    EXPECT_EQ(w.plot().PlotTypeCode, code - 1);
    EXPECT_FALSE(w.ViewItem(code)->isEnabled());
  }
  w.EnableConvolve(1);
  for (int code : {TxExcite, RxExcite, TwoWayExcite}) EXPECT_TRUE(w.ViewItem(code)->isEnabled());
}

TEST_F(MainWindowTest, CommentBoxSetsTheTitleWithoutMarkingTheDesignChanged) {
  frmPzMain& w = Start();
  Open(Data(kSingle));
  w.txtEdit->setText("A new comment");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.txtEdit, &out);
  EXPECT_EQ(w.Title(), "A new comment");
  EXPECT_FALSE(w.model().file.DesignChanged);
}

// ---- View menu and display-form list ----

TEST_F(MainWindowTest, EveryViewItemSelectsItsPlotTypeAndRemembersItsForm) {
  frmPzMain& w = Start();
  Open(Data(kTwoLayers));
  ASSERT_TRUE(host_.boxes.empty());
  for (const PlotTypeInfo& info : kPlotTypes) {
    SCOPED_TRACE(info.code);
    QAction* item = w.ViewItem(info.code);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), info.viewItem);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(w.plot().PlotTypeCode, info.code);
    EXPECT_EQ(w.plot().PlotTitle.rfind(info.title, 0), 0u) << w.plot().PlotTitle;
    ASSERT_GT(w.PlotType->count(), 0);
    // The last entry of the list becomes this type's remembered form.
    const int last = w.PlotType->count() - 1;
    w.PlotType->setCurrentIndex(last);
    EXPECT_EQ(w.plot().FormIndex, last);
    // The cursor goes to the largest value; the next graph takes it down.
    w.Cursor().FindMax->click();
    EXPECT_TRUE(w.plot().cursor.CursorOn);
  }
  w.MenuItem("mnuEditCopyStats")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().left(31).toStdString(),
            "Center frequency and bandwidth:");
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title << ": " << host_.boxes[0].prompt;
  // Coming back to each type selects the form chosen for it.
  for (const PlotTypeInfo& info : kPlotTypes) {
    SCOPED_TRACE(info.code);
    w.ViewItem(info.code)->trigger();
    EXPECT_EQ(w.PlotType->currentIndex(), w.PlotType->count() - 1);
  }
  // The choices are in the setup file.
  const std::string setup = ReadFile(dir_ + "/PZSETUP");
  EXPECT_EQ(setup.substr(0, setup.find('\r')), std::to_string(kPlotTypes.back().code));
  EXPECT_NE(setup.find("5,1,1,1,1,8,8"), std::string::npos) << setup;
}

TEST_F(MainWindowTest, FormListRunsItsHandlerOnlyWhenTheIndexChanges) {
  frmPzMain& w = Start();
  Open(Data(kSingle));
  w.ViewItem(TxZ)->trigger();
  const std::string setupPath = dir_ + "/PZSETUP";
  // Every run of the handler rewrites the setup file.
  fs::remove(setupPath);
  w.PlotType->setCurrentIndex(w.PlotType->currentIndex());
  EXPECT_FALSE(fs::exists(setupPath));
  w.PlotType->setCurrentIndex((w.PlotType->currentIndex() + 1) % w.PlotType->count());
  EXPECT_TRUE(fs::exists(setupPath));
}

// ---- file commands and the recent-file list ----

TEST_F(MainWindowTest, RecentFileListKeepsEachPathOnceInOrderOfFirstOpening) {
  frmPzMain& w = Start();
  QAction* separator = w.MenuItem("mnuFileArray(0)");
  ASSERT_NE(separator, nullptr);
  EXPECT_FALSE(separator->isVisible());
  const std::string a = Data(kSingle), b = Data(kTwoLayers);
  Open(a);
  EXPECT_TRUE(separator->isVisible());
  host_.Answer(vbYes);  // "Revert to the saved file ?"
  Open(a);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, "Revert to the saved file ?");
  Open(b);
  EXPECT_EQ(w.RecentFiles(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(w.RecentFileCount, 2);
  ASSERT_NE(w.MenuItem("mnuFileArray(1)"), nullptr);
  EXPECT_EQ(w.MenuItem("mnuFileArray(2)")->text().toStdString(), b);

  w.MenuItem("mnuFileArray(1)")->trigger();
  EXPECT_EQ(w.CurrentFile(), a);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + a);
  EXPECT_TRUE(w.DesignOpen);
  EXPECT_EQ(w.RecentFiles(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(host_.boxes.size(), 1u);
}

TEST_F(MainWindowTest, CancelInTheOpenDialogShowsTheFileOpenBox) {
  frmPzMain& w = Start();
  dlg_->AnswerCancel();
  w.FileOpen();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "File Open");
  EXPECT_EQ(host_.boxes[0].prompt,
            "The following error occured: \r\nError # 32755\r\nCancel was selected.");
  EXPECT_EQ(host_.boxes[0].style, vbOKOnly + vbCritical);
  EXPECT_FALSE(w.DesignOpen);
  EXPECT_EQ(w.CurrentFile(), "");
}

TEST_F(MainWindowTest, FailedOpenKeepsTheDesignThatWasOpen) {
  frmPzMain& w = Start();
  const std::string bad = dir_ + "/DATA/broken.dat";
  std::ofstream(bad) << "\"not a design\"\r\n";

  // No design open: the window stays in the no-design state.
  Open(bad);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Trevalon");
  EXPECT_FALSE(w.DesignOpen);
  EXPECT_FALSE(Enabled("mnuView"));
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: Untitled");
  EXPECT_EQ(w.RecentFileCount, 0);

  const std::string good = Data(kSingle);
  Open(good);
  w.ViewItem(TxTFPress)->trigger();
  const std::string title = w.Title();
  const double plotted = w.plot().arrays.PlotValues[10].re;
  host_.Clear();
  Open(bad);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_TRUE(w.DesignOpen);
  EXPECT_EQ(w.CurrentFile(), good);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + good);
  EXPECT_EQ(w.Title(), title);
  EXPECT_EQ(w.RecentFiles(), std::vector<std::string>{good});
  // The graph of the kept design is selected again.
  EXPECT_EQ(w.plot().PlotTypeCode, TxTFPress);
  EXPECT_EQ(w.plot().arrays.PlotValues[10].re, plotted);
}

TEST_F(MainWindowTest, SaveAsNamesTheFileOnlyWhenItWasWritten) {
  frmPzMain& w = Start();
  const std::string original = Data(kSingle);
  Open(original);
  const std::string copy = dir_ + "/DATA/copy.dat";

  dlg_->AnswerPath(copy);
  EXPECT_TRUE(w.FileSave());
  ASSERT_EQ(dlg_->calls.back().kind, "save");
  EXPECT_EQ(dlg_->calls.back().DialogTitle, "Save As");
  EXPECT_EQ(dlg_->calls.back().FileName, original);
  EXPECT_EQ(dlg_->calls.back().Flags, cdlOFNOverwritePrompt);
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + copy);
  EXPECT_TRUE(host_.boxes.empty());

  // Onto an existing file, answered No: nothing written, the name stays.
  const std::string before = ReadFile(original);
  w.Title() = "changed before the save";
  host_.Answer(vbNo);
  dlg_->AnswerPath(original);
  EXPECT_FALSE(w.FileSave());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, "Overwrite existing file?");
  EXPECT_EQ(ReadFile(original), before);
  EXPECT_EQ(w.CurrentFile(), copy);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + copy);

  // Answered Yes: written, and the window names it.
  host_.Answer(vbYes);
  dlg_->AnswerPath(original);
  EXPECT_TRUE(w.FileSave());
  EXPECT_NE(ReadFile(original).find("changed before the save"), std::string::npos);
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + original);

  // Into a folder that cannot be written: the box names the file and the
  // system's reason, and the window keeps its name.
  host_.Clear();
  const test::UnwritableFolder readOnly = test::MakeUnwritableFolder(dir_);
  const std::string refused = readOnly.path + "/design.dat";
  dlg_->AnswerPath(refused);
  EXPECT_FALSE(w.FileSave());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt,
            "Error occurred trying to close file.\r\n" + refused + ": " + readOnly.reason);
  EXPECT_EQ(host_.boxes[0].title, "Trevalon Save File");
  EXPECT_EQ(w.windowTitle().toStdString(), "Trevalon: " + original);

  // Cancel in the dialog.
  host_.Clear();
  dlg_->AnswerCancel();
  EXPECT_FALSE(w.FileSave());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "File Save");
}

TEST_F(MainWindowTest, CloseAsksBeforeOverwritingAndNeverDropsAChangeUnasked) {
  // The answers to "Overwrite existing file?" and, after No, to the question
  // about the unsaved title.
  struct Case {
    std::vector<int> answers;
    bool written;
    bool closed;
  };
  const std::string question =
      "The design has changed since it was last saved. Save it before going on?";
  // Yes comes last: it writes the new title into the sample.
  for (const Case& c : {Case{{vbNo, vbNo}, false, true}, Case{{vbNo, vbCancel}, false, false},
                        Case{{vbYes}, true, true}}) {
    SCOPED_TRACE(c.answers.size() > 1 ? c.answers[1] : c.answers[0]);
    frmPzMain& w = Start();
    const std::string path = Data(kSingle);
    Open(path);
    const std::string before = ReadFile(path);
    w.Title() = "closed with a new title";
    host_.Clear();
    for (int a : c.answers) host_.Answer(a);
    w.FileClose();
    ASSERT_EQ(host_.boxes.size(), c.answers.size());
    EXPECT_EQ(host_.boxes[0].prompt, "Overwrite existing file?");
    if (c.answers.size() > 1) {
      EXPECT_EQ(host_.boxes[1].prompt, question);
    }
    EXPECT_EQ(ReadFile(path) != before, c.written);
    EXPECT_EQ(w.DesignOpen, !c.closed);
    EXPECT_EQ(w.windowTitle().toStdString(), c.closed ? "Trevalon: Untitled" : "Trevalon: " + path);
    EXPECT_EQ(QDir::currentPath().toStdString(), fs::canonical(dir_ + "/DATA").string());
  }

  // A design without changes closes after No without a further question.
  frmPzMain& w = Start();
  Open(Data(kSingle));
  host_.Clear();
  host_.Answer(vbNo);
  w.FileClose();
  EXPECT_EQ(host_.boxes.size(), 1u);
  EXPECT_FALSE(w.DesignOpen);
}

TEST_F(MainWindowTest, CloseWhoseWriteFailedKeepsTheDesignOpen) {
  frmPzMain& w = Start();
  Open(Data(kSingle));
  w.CurrentFile() = dir_ + "/no such folder/design.dat";
  w.FileClose();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, "Error occurred trying to close file.\r\n" + w.CurrentFile() +
                                       ": " + std::strerror(ENOENT));
  EXPECT_TRUE(w.DesignOpen);
  EXPECT_TRUE(Enabled("mnuView"));
}

TEST_F(MainWindowTest, UnsavedChangesAreOfferedForSavingBeforeExitNewAndOpen) {
  frmPzMain& w = Start();
  Open(Data(kSingle));
  // Nothing changed: Exit ends at once.
  w.EndProgram();
  EXPECT_EQ(quits_, 1);
  EXPECT_TRUE(host_.boxes.empty());

  const std::string question =
      "The design has changed since it was last saved. Save it before going on?";
  w.model().file.DesignChanged = true;
  host_.Answer(vbCancel);
  w.mnuFileItem_Click(8);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, question);
  EXPECT_EQ(host_.boxes[0].title, "Trevalon for Windows");
  EXPECT_EQ(host_.boxes[0].style, vbYesNoCancel + vbExclamation);
  EXPECT_EQ(quits_, 1);

  // The close box: Cancel keeps the window.
  host_.Answer(vbCancel);
  int16_t cancel = 0;
  w.Form_QueryUnload(cancel, 0);
  EXPECT_NE(cancel, 0);
  EXPECT_EQ(quits_, 1);
  // Closed from code: nothing asked.
  cancel = 0;
  host_.Clear();
  w.Form_QueryUnload(cancel, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(host_.boxes.empty());

  // New: Cancel stays with the design.
  host_.Answer(vbCancel);
  w.FileNew();
  EXPECT_TRUE(w.DesignOpen);

  // Open: Yes with Cancel in the save dialog does not go on.
  host_.Clear();
  host_.Answer(vbYes);
  dlg_->AnswerCancel();
  w.FileOpen();
  EXPECT_EQ(host_.Titles(), (std::vector<std::string>{"Trevalon for Windows", "File Save"}));
  EXPECT_EQ(dlg_->calls.back().kind, "save");
  EXPECT_TRUE(w.model().file.DesignChanged);

  // Exit: Yes saves, then ends.
  const std::string saved = dir_ + "/DATA/saved on exit.dat";
  host_.Answer(vbYes);
  dlg_->AnswerPath(saved);
  w.EndProgram();
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(quits_, 2);

  // A title typed into the comment box is a change, also while the box
  // still has the focus; typed back as it was saved, it is none.
  host_.Clear();
  const std::string savedTitle = w.Title();
  w.txtEdit->setFocus();
  w.txtEdit->end(false);
  QTest::keyClicks(w.txtEdit, " edited");
  host_.Answer(vbCancel);
  w.EndProgram();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].prompt, question);
  EXPECT_EQ(quits_, 2);
  for (int i = 0; i < 7; ++i) QTest::keyClick(w.txtEdit, Qt::Key_Backspace);
  w.EndProgram();
  EXPECT_EQ(quits_, 3);
  EXPECT_EQ(host_.boxes.size(), 1u);

  // No: ends without saving.
  w.model().file.DesignChanged = true;
  host_.Answer(vbNo);
  int16_t closeCancel = 0;
  w.Form_QueryUnload(closeCancel, 0);
  EXPECT_EQ(closeCancel, 0);
  EXPECT_EQ(quits_, 4);
}

// ---- help and About ----

TEST_F(MainWindowTest, HelpCallsCarryTheMenuItemsContextIds) {
  frmPzMain& w = Start();
  struct Case {
    const char* item;
    int id;
  };
  for (const Case c : {Case{"mnuFile", 100}, Case{"mnuFileItem(8)", 107}, Case{"mnuViewTxTFPower", 416},
                       Case{"mnuViewRxExcite", 428}, Case{"mnuView2WayItem(3)", 434},
                       Case{"mnuOptionsItem(2)", 503}, Case{"mnuViewAcFront", 0}}) {
    ASSERT_NE(w.MenuItem(c.item), nullptr) << c.item;
    EXPECT_EQ(w.HelpContextOf(w.MenuItem(c.item)), c.id) << c.item;
  }
  // F1 on a highlighted item opens its topic.
  w.ShowMenuHelp(w.MenuItem("mnuInputElNet"));
  ASSERT_EQ(dlg_->calls.back().kind, "help");
  EXPECT_EQ(dlg_->calls.back().HelpCommand, cdlHelpContext);
  EXPECT_EQ(dlg_->calls.back().HelpContext, 307);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(w.mnuFile, &f1);
  EXPECT_EQ(dlg_->calls.back().HelpContext, 100);

  w.mnuHelpItem_Click(0);
  EXPECT_EQ(dlg_->calls.back().HelpCommand, cdlHelpContents);
  w.mnuHelpItem_Click(1);
  EXPECT_EQ(dlg_->calls.back().HelpCommand, cdlHelpPartialKey);
  w.mnuHelpItem_Click(3);
  EXPECT_EQ(modals_, 1);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST(AboutBox, ShowsNameVersionAndOk) {
  EXPECT_EQ(AboutVersionText(4, 1), "Version 4.01 for");
  EXPECT_EQ(AboutVersionText(4, 12), "Version 4.12 for");
  frmAbout about;
  EXPECT_EQ(about.windowTitle().toStdString(), "About Trevalon");
  EXPECT_EQ(about.Label1->text().toStdString(), "Trevalon");
  EXPECT_EQ(about.Label2->text().toStdString(), "Version 4.01 for");
  EXPECT_FALSE(about.lblInfo->text().isEmpty());
  EXPECT_EQ(about.cmdAbout->text().toStdString(), "OK");
  about.show();
  about.cmdAbout->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

// ---- resize layout ----

TEST(FormResize, HeightAllowanceByScreenHeight) {
  struct Case {
    int p;
    double allowance;
    bool smallFont;
  };
  for (const Case c : {Case{540, 234, true}, Case{541, 140, false}, Case{684, 140, false},
                       Case{768, 0, false}, Case{897, 0, false}, Case{898, -200, false},
                       Case{900, -200, false}}) {
    const HeightAllowance a = HeightAllowanceOf(c.p);
    EXPECT_EQ(a.twips, c.allowance) << c.p;
    EXPECT_EQ(a.smallPlotFont, c.smallFont) << c.p;
  }
}

TEST(FormResize, LayoutFollowsTheWindowAndSnapsToHalfTheScreen) {
  // A 1024 x 768 screen and the start-up window of 0.8 of it.
  FormResizeInput in;
  in.screenWidth = 1024 * 15;
  in.screenHeight = 768 * 15;
  in.width = 0.8 * in.screenWidth;
  in.height = 0.8 * in.screenHeight;
  FormLayout l = FormResizeLayout(in);
  EXPECT_FALSE(l.snapped);
  EXPECT_FLOAT_EQ(l.pictureHeight, 9216 - 3263.039f);
  EXPECT_FLOAT_EQ(l.pictureWidth, 12288 - 3153);
  EXPECT_FLOAT_EQ(l.scrollTop, 720 + l.pictureHeight + 98);
  EXPECT_EQ(l.cursorTop, l.scrollTop);
  EXPECT_FLOAT_EQ(l.textTop, l.cursorTop + 448.222f);
  EXPECT_EQ(l.textWidth, l.pictureWidth);

  // Shrunk below half the screen: back to half in that dimension.
  in.height = 3000;
  l = FormResizeLayout(in);
  EXPECT_TRUE(l.snapped);
  EXPECT_EQ(l.height, 768 * 15 / 2);
  EXPECT_EQ(l.width, in.width);
  EXPECT_FLOAT_EQ(l.pictureHeight, 768 * 15 / 2 - 3263.039f);
  // Maximised keeps any size; larger than the screen is taken as the screen.
  in.maximized = true;
  EXPECT_FALSE(FormResizeLayout(in).snapped);
  in.height = 20000;
  EXPECT_FLOAT_EQ(FormResizeLayout(in).pictureHeight, 768 * 15 - 3263.039f);
  // Minimised: nothing laid out.
  in.maximized = false;
  in.minimized = true;
  l = FormResizeLayout(in);
  EXPECT_TRUE(l.minimized);
  EXPECT_FALSE(l.snapped);
}

// ---- the graph on screen ----

TEST_F(MainWindowTest, ScreenshotWithASampleDesignShowsAGraph) {
  frmPzMain& w = Start();
  // Blank axes: the inside of the box is empty.
  const QImage& picture = w.PictureSurface().Image();
  // The box less its tick marks.
  const QRect inside(picture.width() / 7 + 8, picture.height() / 13 + 8,
                     picture.width() * 5 / 7 - 16, picture.height() * 10 / 13 - 16);
  auto darkInside = [&] {
    int n = 0;
    const QImage img = w.PictureSurface().Image();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (img.pixelColor(x, y) != Qt::white) ++n;
    return n;
  };
  EXPECT_EQ(darkInside(), 0);

  Open(Data(kTwoLayers));
  w.ViewItem(TxTFPress)->trigger();
  QApplication::processEvents();
  EXPECT_GT(darkInside(), 100);
  EXPECT_EQ(w.Picture1->size(), picture.size());

  const QImage shot = w.grab().toImage();
  const QString file = QCoreApplication::applicationDirPath() + "/main-window.png";
  EXPECT_TRUE(shot.save(file));

  // Minimising clears the picture, restoring draws the graph again.
  w.showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(darkInside(), 0);
  w.showNormal();
  QApplication::processEvents();
  EXPECT_GT(darkInside(), 100);

  // Copy Graph puts the picture on the clipboard.
  w.mnuEditCopyGraph_Click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), picture.size());
  EXPECT_TRUE(host_.boxes.empty());
}

}  // namespace
}  // namespace trev
