// The program's entry point: the application object, the message boxes on
// QMessageBox, and the start-up from the splash window. The executable's
// folder is the program folder.
#include <QApplication>

#include "base/MsgBox.h"
#include "editors/InputCommands.h"
#include "windows/MainWindow.h"
#include "windows/MessageBoxHost.h"
#include "windows/ProgramFont.h"
#include "windows/Startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Trevalon"));
  QApplication::setApplicationVersion(QStringLiteral("4.1.0"));
  trev::ApplyProgramFont();
  trev::QtMessageHost messages;
  trev::SetMessageHost(&messages);

  trev::StartupOptions options;
  options.programDir = QCoreApplication::applicationDirPath().toStdString();
  auto window = trev::StartProgram(std::move(options));
  if (!window) return 1;
  trev::InstallEditors(*window);
  messages.SetParent(window.get());
  const int result = QApplication::exec();
  trev::SetMessageHost(nullptr);
  return result;
}
