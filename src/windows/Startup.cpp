/*
 * Shows a splash window, holds it for an optional second, then creates, loads and shows the main
 * window, all within one Trap. The splash is local to StartProgram and ends when that function
 * returns, while the main window passes to the caller. The About box stands apart from this path:
 * its constructor places the widgets and its own Form_Load then fills in the version and the legal
 * text.
 */
#include "windows/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "base/VbError.h"
#include "windows/CommonDialog.h"
#include "windows/Icons.h"
#include "windows/MainWindow.h"
#include "windows/MessageBoxHost.h"

namespace trev {
namespace {

// Every window of the program centres itself on the screen when it loads.
void CentreOnScreen(QWidget& w) {
  const QRect screen = w.screen()->geometry();
  // The screen's own origin is added so that the window also lands right on a second monitor. On a
  // 1920-pixel screen starting at 0, the 500-pixel splash gets x = 960 - 250 = 710.
  w.move(screen.x() + screen.width() / 2 - w.width() / 2,
         screen.y() + screen.height() / 2 - w.height() / 2);
}

// The splash pause: one second by the monotonic clock, window events
// processed meanwhile.
void Pause(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  // The 20 ms limit bounds each round of event processing, so the pause overruns by little unless
  // a single handler takes long.
  while (clock.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

frmStartup::frmStartup() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  auto* picture = new QLabel(this);
  picture->setPixmap(SplashPixmap());
  picture->setGeometry(0, 0, 500, 330);
  setFixedSize(500, 330);
}

std::string AboutVersionText(int major, int minor) {
  const std::string m = std::to_string(minor);
  // The text ends in "for" because Label3, placed right below Label2, completes the phrase with
  // the platform.
  return "Version " + std::to_string(major) + "." + (m.size() == 1 ? "0" + m : m) + " for";
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Trevalon"));
  setFixedSize(400, 250);
  auto* picture = new QLabel(this);
  picture->setObjectName("Picture1");
  picture->setPixmap(EmblemPixmap(64));
  picture->setGeometry(16, 16, 64, 64);
  Label1 = new QLabel(QStringLiteral("Trevalon"), this);
  QFont big = Label1->font();
  big.setPointSize(16);
  big.setBold(true);
  Label1->setFont(big);
  Label1->setGeometry(100, 16, 280, 32);
  Label2 = new QLabel(this);
  Label2->setGeometry(100, 52, 280, 20);
  Label3 = new QLabel(QStringLiteral("Linux with Qt 6"), this);
  Label3->setGeometry(100, 74, 280, 20);
  auto* Line1 = new QFrame(this);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setGeometry(16, 108, 368, 4);
  lblInfo = new QLabel(this);
  lblInfo->setWordWrap(true);
  lblInfo->setGeometry(16, 118, 368, 60);
  auto* Line2 = new QFrame(this);
  Line2->setFrameShape(QFrame::HLine);
  Line2->setGeometry(16, 184, 368, 4);
  cmdAbout = new QPushButton(QStringLiteral("OK"), this);
  cmdAbout->setGeometry(292, 204, 92, 30);
  cmdAbout->setDefault(true);
  connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
  Form_Load();
}

void frmAbout::Form_Load() {
  Trap("Form_Load", "frmAbout", [&] {
    CentreOnScreen(*this);
    Label2->setText(QString::fromStdString(AboutVersionText(kProgramMajor, kProgramMinor)));
    lblInfo->setText(QStringLiteral(
        "Copyright (c) 2026 the Trevalon developers. All rights reserved."));
  });
}

void frmAbout::cmdAbout_Click() {
  Trap("cmdAbout_Click", "frmAbout", [&] { accept(); });
}

std::unique_ptr<frmPzMain> StartProgram(StartupOptions options) {
  std::unique_ptr<frmPzMain> main;
  frmStartup splash;
  Trap("Form_Load", "frmStartup", [&] {
    CentreOnScreen(splash);
    splash.show();
    splash.setCursor(Qt::WaitCursor);
    if (options.splashPause) Pause(1000);
    splash.unsetCursor();
    // The dialog's ownership moves to the main window. If an error is trapped before this
    // assignment, main is still null and the caller receives a null pointer.
    main = std::make_unique<frmPzMain>(options.programDir, std::move(options.dialog));
    main->Form_Load(&splash);
    main->show();
  });
  return main;
}

}  // namespace trev
