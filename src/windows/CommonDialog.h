#pragma once
// The common dialog: file open and save-as dialogs, the print dialog and the
// help calls, all through one object whose properties a caller sets before it
// shows a dialog. Properties a caller does not set keep their last values.
//
// Cancel in a dialog whose CancelError is set raises the run-time error 32755
// "Cancel was selected." in the caller; without CancelError the properties
// stay as they were and the call returns.
//
// The program uses the Qt implementation; tests use ScriptedCommonDialog,
// which answers from a queue and records what it was asked.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace trev {

class HelpViewer;

// Flags of the file dialogs and of the print dialog.
enum CommonDialogFlags : int {
  cdlOFNOverwritePrompt = 2,  // save: ask before replacing an existing file
  cdlPDNoSelection = 4,       // print: no "selection" range
  cdlPDNoPageNums = 8,        // print: no page-number range
};

// Help commands of ShowHelp.
enum HelpCommands : int {
  cdlHelpContext = 1,      // the topic of HelpContext
  cdlHelpContents = 3,     // the contents
  cdlHelpPartialKey = 261, // the keyword search (HelpKey empty: the search page)
};

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  std::string FileName;
  std::string DialogTitle;
  std::string Filter;  // "description|pattern|description|pattern..."
  int FilterIndex = 1; // 1-based
  std::string InitDir;
  int Flags = 0;
  bool CancelError = false;
  // Help: the folder of the help pages, the command and its argument.
  std::string HelpFile;
  int HelpCommand = 0;
  std::string HelpKey;
  int HelpContext = 0;
  // Printing.
  int FromPage = 0;
  int ToPage = 0;
  int Copies = 1;
  bool PrinterDefault = false;
  // The printer the Print dialog sets up: the choice made in the dialog
  // (printer, or print to a PDF file, copies, paper) stays on it. Null: the
  // dialog works on a printer of its own.
  QPrinter* Printer = nullptr;

  // After ShowOpen or ShowSave FileName holds the chosen path.
  void ShowOpen();
  void ShowSave();
  void ShowPrinter();
  void ShowHelp();

 protected:
  // Each returns false when the user cancelled; the file dialogs put the
  // chosen path into path.
  virtual bool RunOpen(std::string& path) = 0;
  virtual bool RunSave(std::string& path) = 0;
  virtual bool RunPrinter() = 0;
  virtual void RunHelp() = 0;

 private:
  void Cancelled() const;
};

// The program's dialogs: non-native Qt file dialogs, the Qt print dialog and
// the program's help window.
class QtCommonDialog final : public CommonDialog {
 public:
  // parent: the window the dialogs are shown over. help: gives the help
  // viewer, made when first needed (the main window owns it).
  QtCommonDialog(QWidget* parent, std::function<HelpViewer*()> help);

 protected:
  bool RunOpen(std::string& path) override;
  bool RunSave(std::string& path) override;
  bool RunPrinter() override;
  void RunHelp() override;

 private:
  bool RunFileDialog(bool save, std::string& path);

  QWidget* parent_;
  std::function<HelpViewer*()> help_;
};

// A dialog for tests: answers every file dialog with the next queued path, or
// with Cancel (an empty optional, and also when the queue is empty); the
// print dialog with the next queued OK/Cancel (OK when none is queued). OK
// always prints to a PDF file, never to a printer: the file queued with it,
// else the one the printer was set up with. It records each call with the
// properties it was shown with.
class ScriptedCommonDialog final : public CommonDialog {
 public:
  struct Call {
    std::string kind;  // "open", "save", "printer", "help"
    std::string DialogTitle, FileName, Filter, InitDir;
    int FilterIndex = 0;
    int Flags = 0;
    int HelpCommand = 0;
    int HelpContext = 0;
  };

  void AnswerPath(const std::string& path) { paths_.emplace_back(path); }
  void AnswerCancel() { paths_.emplace_back(std::nullopt); }
  void AnswerPrinter(bool ok, const std::string& pdfFile = {}) {
    printer_.push_back({ok, pdfFile});
  }

  std::vector<Call> calls;

 protected:
  bool RunOpen(std::string& path) override { return NextPath("open", path); }
  bool RunSave(std::string& path) override { return NextPath("save", path); }
  bool RunPrinter() override;
  void RunHelp() override { Record("help"); }

 private:
  void Record(const char* kind);
  bool NextPath(const char* kind, std::string& path);

  std::deque<std::optional<std::string>> paths_;
  struct PrinterAnswer {
    bool ok;
    std::string pdfFile;
  };
  std::deque<PrinterAnswer> printer_;
};

}  // namespace trev
