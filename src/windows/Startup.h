#pragma once
// The life of the program from its first window: the splash window with its
// one-second pause, the main window's start-up, and the About box.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

namespace trev {

class CommonDialog;
class frmPzMain;

// The splash window: caption "Trevalon for Windows", one picture of
// 500 x 330 pixels, centred on the screen.
class frmStartup : public QWidget {
 public:
  frmStartup();
};

// The program version shown by the About box.
inline constexpr int kProgramMajor = 4;
inline constexpr int kProgramMinor = 1;

// "Version 4.01 for": the minor number gets a leading "0" when it has one digit.
std::string AboutVersionText(int major, int minor);

// The About box: emblem, product name, version, platform, legal text, OK.
class frmAbout : public QDialog {
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* Label1;  // "Trevalon"
  QLabel* Label2;  // the version
  QLabel* Label3;  // the platform
  QLabel* lblInfo; // the legal text
  QPushButton* cmdAbout;

 private:
  void Form_Load();
  void cmdAbout_Click();
};

struct StartupOptions {
  std::string programDir;                  // App.Path
  bool splashPause = true;                 // the one-second pause (off: benchmarks, tests)
  std::unique_ptr<CommonDialog> dialog;    // CMDialog1; null: the Qt dialogs
};

// frmStartup.Form_Load: shows the splash, pauses, then loads and shows the
// main window, which unloads the splash. Returns the main window, idle with
// no design open.
std::unique_ptr<frmPzMain> StartProgram(StartupOptions options);

}  // namespace trev
