#pragma once
// What the window benchmarks share: the application object on Qt's
// offscreen platform, and a copy of the staged program folder with a
// data-source list of its own.
#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

namespace trev::bench {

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

}  // namespace trev::bench
