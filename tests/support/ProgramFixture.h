#pragma once
// The fixture of the window tests: a fresh copy of the staged program folder
// in a temporary folder, the main window started on it with scripted common
// dialogs and message boxes, and a sample design opened through File > Open.
//
// Modal dialogs do not run an event loop here: frmPzMain::ShowModal calls
// OnModal with the dialog, which drives it (types, clicks) and returns; the
// default leaves the dialog as it is (nothing clicked).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/RecordingHost.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/Startup.h"

namespace trev::test {

// Sample designs of the program folder.
inline constexpr const char* kSingle = "single layer 3.5MHz.dat";         // 1 face plate, impulse
inline constexpr const char* kTwoLayers = "two matching layers 5MHz.dat";  // 2 face, 1 back, tone burst
inline constexpr const char* kBilaminar = "bilaminar parallel 2MHz.dat";   // two piezoelectric layers
inline constexpr const char* kNetwork = "matching network 3.5MHz.dat";
inline constexpr const char* kBroadband = "broadband 16000 points 3.5MHz.dat";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    previousIni_ = qgetenv("ODBCINI");
    cwd_ = QDir::currentPath();
    const std::string root = tmp_.path().toStdString();
    dir_ = root + "/program";
    namespace fs = std::filesystem;
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(TREV_PROGRAM_DIR)) {
      if (e.is_directory() || e.path().filename() == "PZSETUP")
        fs::copy(e.path(), dir_ + "/" + e.path().filename().string(), fs::copy_options::recursive);
    }
    qputenv("ODBCINI", QByteArray::fromStdString(root + "/odbc.ini"));
  }

  void TearDown() override {
    w_.reset();
    QDir::setCurrent(cwd_);
    if (previousIni_.isNull()) qunsetenv("ODBCINI");
    else qputenv("ODBCINI", previousIni_);
  }

  // What a test folder adds to the started window (the editor commands).
  virtual void Install(frmPzMain&) {}

  // The main window, idle.
  frmPzMain& Start() {
    auto dialog = std::make_unique<ScriptedCommonDialog>();
    dlg_ = dialog.get();
    StartupOptions options;
    options.programDir = dir_;
    options.splashPause = false;
    options.dialog = std::move(dialog);
    w_ = StartProgram(std::move(options));
    EXPECT_NE(w_, nullptr);
    Install(*w_);
    w_->QuitProgram = [] {};
    w_->ShowModal = [this](QDialog& d) {
      ++modals_;
      if (OnModal) OnModal(d);
      return d.result();
    };
    w_->NewCommonDialog = [this](QWidget*) -> std::shared_ptr<CommonDialog> { return editorDialog_; };
    QApplication::processEvents();
    return *w_;
  }

  // Starts the window and opens a sample design of the DATA folder.
  frmPzMain& Open(const char* sample) {
    frmPzMain& w = Start();
    dlg_->AnswerPath(Data(sample));
    w.FileOpen();
    EXPECT_TRUE(w.DesignOpen) << sample;
    return w;
  }

  // Runs the menu item whose dialog is a D; play drives it while it is shown.
  template <class D>
  void Drive(const char* menuItem, const std::function<void(D&)>& play) {
    OnModal = [play](QDialog& d) {
      d.show();
      // Focus moves, and its rules run, only in the active window.
      QApplication::setActiveWindow(&d);
      EXPECT_TRUE(d.isActiveWindow());
      play(dynamic_cast<D&>(d));
    };
    w_->MenuItem(menuItem)->trigger();
  }

  std::string Data(const char* name) const { return dir_ + "/DATA/" + name; }

  QTemporaryDir tmp_;
  std::string dir_;
  QByteArray previousIni_;
  QString cwd_;
  RecordingHost boxes_;
  ScriptedCommonDialog* dlg_ = nullptr;  // CMDialog1 of the main window
  // The common dialog of every editor window (CMDialog, CmDialogX).
  std::shared_ptr<ScriptedCommonDialog> editorDialog_ = std::make_shared<ScriptedCommonDialog>();
  std::unique_ptr<frmPzMain> w_;
  std::function<void(QDialog&)> OnModal;
  int modals_ = 0;
};

}  // namespace trev::test
