#pragma once
// What the window benchmarks share: one application object on Qt's offscreen
// platform (with or without the program's font), a message host that answers
// OK and counts the boxes, a copy of the staged program folder with a
// data-source list of its own, and the main window started idle on a program
// folder.

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "base/MsgBox.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/ProgramFont.h"
#include "windows/Startup.h"

namespace trev::bench {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The same application with the program's own font, as the dialogs are laid
// out for it.
inline QApplication& OffscreenAppWithFont() {
  static QApplication& app = []() -> QApplication& {
    QApplication& a = OffscreenApp();
    ApplyProgramFont();
    return a;
  }();
  return app;
}

// Answers every box with OK and counts them; the message host while it lives.
class CountingHost final : public MessageHost {
 public:
  CountingHost() { previous_ = SetMessageHost(this); }
  ~CountingHost() override { SetMessageHost(previous_); }
  CountingHost(const CountingHost&) = delete;
  CountingHost& operator=(const CountingHost&) = delete;
  int MsgBox(const std::string&, int, const std::string&) override { return ++boxes, vbOK; }
  int boxes = 0;

 private:
  MessageHost* previous_ = nullptr;
};

// Copies the program folder staged next to the benchmarks into tmp and
// returns the copy's path.
inline std::string CopyProgramFolder(const QTemporaryDir& tmp) {
  namespace fs = std::filesystem;
  const std::string d = tmp.path().toStdString() + "/program";
  fs::create_directories(d);
  const std::string staged = QCoreApplication::applicationDirPath().toStdString() + "/../program";
  for (const auto& e : fs::directory_iterator(staged))
    if (e.is_directory() || e.path().filename() == "PZSETUP")
      fs::copy(e.path(), d + "/" + e.path().filename().string(), fs::copy_options::recursive);
  qputenv("ODBCINI", QByteArray::fromStdString(tmp.path().toStdString() + "/odbc.ini"));
  return d;
}

// The main window on dir, idle with no design open, its file dialog scripted.
inline std::unique_ptr<frmPzMain> StartIdle(const std::string& dir) {
  StartupOptions options;
  options.programDir = dir;
  options.splashPause = false;
  options.dialog = std::make_unique<ScriptedCommonDialog>();
  auto w = StartProgram(std::move(options));
  QApplication::processEvents();
  return w;
}

// One copy of the program folder for the whole benchmark program.
inline const std::string& ProgramFolder() {
  static QTemporaryDir tmp;
  static const std::string dir = CopyProgramFolder(tmp);
  return dir;
}

}  // namespace trev::bench
