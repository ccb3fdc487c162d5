#pragma once
// What the window benchmarks share: the application object on Qt's
// offscreen platform, a copy of the staged program folder with a
// data-source list of its own, the main window started idle on it, and a
// message host that answers every box and counts them.
#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "base/MsgBox.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/Startup.h"

namespace trev::bench {

// Answers Yes (the revert question of a file opened again) and OK, for as
// long as it lives.
class YesHost final : public MessageHost {
 public:
  YesHost() { previous_ = SetMessageHost(this); }
  ~YesHost() override { SetMessageHost(previous_); }
  YesHost(const YesHost&) = delete;
  YesHost& operator=(const YesHost&) = delete;
  int MsgBox(const std::string&, int style, const std::string&) override {
    ++boxes;
    const int buttons = style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : vbOK;
  }
  int boxes = 0;

 private:
  MessageHost* previous_ = nullptr;
};

inline QApplication& App(const char* program) {
  static int argc = 1;
  static std::string name = program;
  static char* argv[] = {name.data(), nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

inline const std::string& ProgramFolder() {
  namespace fs = std::filesystem;
  static QTemporaryDir tmp;
  static const std::string dir = [] {
    const std::string d = tmp.path().toStdString() + "/program";
    fs::create_directories(d);
    const std::string staged = QCoreApplication::applicationDirPath().toStdString() + "/../program";
    for (const auto& e : fs::directory_iterator(staged))
      if (e.is_directory() || e.path().filename() == "PZSETUP")
        fs::copy(e.path(), d + "/" + e.path().filename().string(), fs::copy_options::recursive);
    qputenv("ODBCINI", QByteArray::fromStdString(tmp.path().toStdString() + "/odbc.ini"));
    return d;
  }();
  return dir;
}

// The main window started on the program folder, idle.
inline std::unique_ptr<frmPzMain> StartIdle() {
  StartupOptions options;
  options.programDir = ProgramFolder();
  options.splashPause = false;
  options.dialog = std::make_unique<ScriptedCommonDialog>();
  auto w = StartProgram(std::move(options));
  QApplication::processEvents();
  return w;
}

}  // namespace trev::bench
