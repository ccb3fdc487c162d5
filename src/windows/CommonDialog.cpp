#include "windows/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

#include "base/VbError.h"
#include "windows/HelpWindow.h"

namespace trev {

// Without CancelError a cancel is silent, and the caller sees it only by the unchanged properties.
void CommonDialog::Cancelled() const {
  if (CancelError) Raise(ErrCancelSelected);
}

void CommonDialog::ShowOpen() {
  // The dialog works on a copy, so FileName keeps its old value on a cancel or an error.
  std::string path = FileName;
  if (!RunOpen(path)) return Cancelled();
  FileName = path;
}

void CommonDialog::ShowSave() {
  std::string path = FileName;
  if (!RunSave(path)) return Cancelled();
  FileName = path;
}

void CommonDialog::ShowPrinter() {
  if (!RunPrinter()) Cancelled();
}

void CommonDialog::ShowHelp() { RunHelp(); }

// ---- Qt ----

namespace {

// "All Files (*.*)|*.*|Data Files (*.dat)|*.dat" as Qt name filters. The
// pattern "*.*" stands for every file, also those without an extension.
QStringList NameFilters(const std::string& filter) {
  // Parts come in pairs of description and patterns; a last description without patterns is
  // dropped. The patterns already in the description are removed, so "Data Files
  // (*.dat)|*.dat;*.txt" becomes "Data Files (*.dat *.txt)" and not a doubled list.
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(trailingPatterns);
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    out << description + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
  }
  return out;
}

}  // namespace

QtCommonDialog::QtCommonDialog(QWidget* parent, std::function<HelpViewer*()> help)
    : parent_(parent), help_(std::move(help)) {}

bool QtCommonDialog::RunFileDialog(bool save, std::string& path) {
  QFileDialog dialog(parent_, QString::fromStdString(DialogTitle),
                     QString::fromStdString(InitDir));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The Qt option is the reverse of the flag: it switches the question off, so it is set when the
  // flag is missing.
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, (Flags & cdlOFNOverwritePrompt) == 0);
  const QStringList filters = NameFilters(Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and the list from 0; a value outside the list selects the first
    // filter.
    const int index = FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  // The preset name: a bare name is shown in the initial folder, a path
  // selects its file in its own folder.
  if (!path.empty()) dialog.selectFile(QString::fromStdString(path));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first().toStdString();
  // A filter not found in the list gives -1 and leaves FilterIndex as it was.
  const int chosen = filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) FilterIndex = chosen + 1;
  return true;
}

bool QtCommonDialog::RunOpen(std::string& path) { return RunFileDialog(false, path); }
bool QtCommonDialog::RunSave(std::string& path) { return RunFileDialog(true, path); }

bool QtCommonDialog::RunPrinter() {
  QPrinter own;
  QPrinter& printer = Printer != nullptr ? *Printer : own;
  printer.setCopyCount(Copies > 0 ? Copies : 1);
  if (FromPage > 0 || ToPage > 0) printer.setFromTo(FromPage, ToPage);
  // The dialog belongs to the window it is opened from: the modal window on
  // top (the print preview, whose Print opens it), else the window of this
  // dialog object, so that a window manager keeps it over that window.
  QWidget* modal = QApplication::activeModalWidget();
  QPrintDialog dialog(&printer, modal != nullptr ? modal : parent_);
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  if (Flags & cdlPDNoSelection) options &= ~QAbstractPrintDialog::PrintSelection;
  if (Flags & cdlPDNoPageNums) options &= ~QAbstractPrintDialog::PrintPageRange;
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return false;
  Copies = printer.copyCount();
  FromPage = printer.fromPage();
  ToPage = printer.toPage();
  return true;
}

void QtCommonDialog::RunHelp() {
  // Calling an empty std::function would throw, so it is tested first; without a viewer the
  // request does nothing.
  HelpViewer* viewer = help_ ? help_() : nullptr;
  if (viewer == nullptr) return;
  switch (HelpCommand) {
    case cdlHelpContext: viewer->ShowTopic(HelpContext); break;
    case cdlHelpPartialKey: viewer->ShowSearch(); break;
    default: viewer->ShowContents(); break;
  }
}

// ---- scripted ----

void ScriptedCommonDialog::Record(const char* kind) {
  calls.push_back(
      {kind, DialogTitle, FileName, Filter, InitDir, FilterIndex, Flags, HelpCommand, HelpContext});
}

bool ScriptedCommonDialog::NextPath(const char* kind, std::string& path) {
  // Recorded before the answer is looked up, so cancelled calls are listed too, with the file name
  // as preset.
  Record(kind);
  // An exhausted queue counts as a cancel, just like a queued entry without a path.
  if (paths_.empty()) return false;
  const std::optional<std::string> answer = paths_.front();
  paths_.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

bool ScriptedCommonDialog::RunPrinter() {
  Record("printer");
  // Unlike the file dialogs, an empty queue here means acceptance.
  PrinterAnswer answer{true, {}};
  if (!printer_.empty()) {
    answer = printer_.front();
    printer_.pop_front();
  }
  if (answer.ok && Printer != nullptr) {
    // An answer without a file keeps the name the printer already has, read before the format is
    // switched to PDF and set again afterwards.
    const QString file = answer.pdfFile.empty() ? Printer->outputFileName()
                                                : QString::fromStdString(answer.pdfFile);
    Printer->setOutputFormat(QPrinter::PdfFormat);
    Printer->setOutputFileName(file);
  }
  return answer.ok;
}

}  // namespace trev
