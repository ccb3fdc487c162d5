#pragma once
// A fresh copy of the staged program folder in a temporary folder (with a
// data-source list of its own), and the main window started on it with
// scripted common dialogs and message boxes, a sample design opened through
// File > Open.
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

// Copies the staged program folder (without the executable) to root/program
// and points the user's data-source list at root/odbc.ini. Returns the copy.
inline std::string CopyProgramFolder(const std::string& root) {
  namespace fs = std::filesystem;
  const std::string dir = root + "/program";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(TREV_PROGRAM_DIR)) {
    if (e.is_directory() || e.path().filename() == "PZSETUP")
      fs::copy(e.path(), dir + "/" + e.path().filename().string(), fs::copy_options::recursive);
  }
  qputenv("ODBCINI", QByteArray::fromStdString(root + "/odbc.ini"));
  return dir;
}

// The main window started on the program folder dir without the splash
// pause, its common dialog scripted (dialog receives it).
inline std::unique_ptr<frmPzMain> StartOnFolder(const std::string& dir,
                                                ScriptedCommonDialog*& dialog) {
  auto scripted = std::make_unique<ScriptedCommonDialog>();
  dialog = scripted.get();
  StartupOptions options;
  options.programDir = dir;
  options.splashPause = false;
  options.dialog = std::move(scripted);
  auto w = StartProgram(std::move(options));
  EXPECT_NE(w, nullptr);
  return w;
}

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    previousIni_ = qgetenv("ODBCINI");
    cwd_ = QDir::currentPath();
    dir_ = CopyProgramFolder(tmp_.path().toStdString());
  }

  void TearDown() override {
    w_.reset();
    QDir::setCurrent(cwd_);
    if (previousIni_.isNull()) qunsetenv("ODBCINI");
    else qputenv("ODBCINI", previousIni_);
  }

  // What a fixture adds to the window just started.
  virtual void Started(frmPzMain&) {}

  // The main window, idle.
  frmPzMain& Start() {
    w_ = StartOnFolder(dir_, dlg_);
    Started(*w_);
    w_->QuitProgram = [] {};
    w_->ShowModal = [this](QDialog& d) {
      ++modals_;
      if (OnModal) OnModal(d);
      return d.result();
    };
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

  // Runs the menu item whose dialog is a D; play drives it while it is shown
  // and active.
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
  std::unique_ptr<frmPzMain> w_;
  std::function<void(QDialog&)> OnModal;
  int modals_ = 0;
};

}  // namespace trev::test
