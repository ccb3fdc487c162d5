// The File commands of the main window (New, Open, Save As, Close), the
// recent-file items and the error box they share.

#include "windows/FileCommands.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "base/MsgBox.h"
#include "plotting/Graph.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"

namespace trev {

std::string FileErrorText(const VbError& e) {
  return "The following error occured: \r\nError # " + std::to_string(e.Number()) + "\r\n" +
         e.Description();
}

void ReportFileError(const char* title, const VbError& e) {
  MsgBox(FileErrorText(e), vbOKOnly + vbCritical, title);
}

namespace {

constexpr const char* kDataFilter = "All Files (*.*)|*.*|Data Files (*.dat)|*.dat";

}  // namespace

void frmPzMain::SetDialogForDesign(const char* title) {
  CommonDialog& d = *dialog_;
  d.InitDir = programDir_ + "/DATA";
  d.Filter = kDataFilter;
  d.FilterIndex = 1;
  d.DialogTitle = title;
  d.FileName = CurrentFile();
}

bool frmPzMain::OpenDesign(const std::string& path) {
  const std::string previous = CurrentFile();
  CurrentFile() = path;
  if (!ReadProjectFile(*m_, path, *this, setup_, ps_->time)) {
    // The design that was open stays open under its name; the reader cleared
    // the plot arrays, so its graph is selected again.
    CurrentFile() = previous;
    if (DesignOpen) PlotCurrent();
    return false;
  }
  EnableItems(true);
  return true;
}

void frmPzMain::FileOpen() {
  TrapFileError("File Open", [&] {
    if (!ConfirmDiscard()) return;
    SetDialogForDesign("File Open");
    dialog_->ShowOpen();
    if (!OpenDesign(dialog_->FileName)) return;
    SetHourglass(true);
    PlotCurrent();
    SetHourglass(false);
  });
}

bool frmPzMain::FileSave() {
  bool written = false;
  TrapFileError("File Save", [&] {
    SetDialogForDesign("Save As");
    dialog_->Flags = cdlOFNOverwritePrompt;
    dialog_->ShowSave();
    const std::string path = dialog_->FileName;
    written = WriteProjectFile(*m_, path);
    // The window names the file only when it holds the design.
    if (!written) return;
    CurrentFile() = path;
    SetCaption("Trevalon: " + CurrentFile());
  });
  return written;
}

void frmPzMain::FileClose() {
  TrapFileError("File Close", [&] {
    // The box names the folder that could not be made the current one.
    for (const std::string& folder : {programDir_, programDir_ + "/DATA"})
      if (!QDir::setCurrent(QString::fromStdString(folder)))
        throw VbError(76, "Path not found\r\n" + folder);
    // A write that failed keeps the design open. No to the overwrite
    // question closes it unsaved, after the question every other way of
    // leaving a changed design asks (Yes there saves it under a new name).
    const SaveOutcome outcome = SaveProjectFile(*m_, CurrentFile());
    if (outcome == SaveOutcome::Failed) return;
    if (outcome == SaveOutcome::Declined && !ConfirmDiscard()) return;
    EnableItems(false);
    BlankAxes();
    EnableItems(false);
  });
}

void frmPzMain::FileNew() {
  Trap("FileNew", "frmPzMain", [&] {
    if (!ConfirmDiscard()) return;
    EnableItems(false);
    BlankAxes();
    CurrentFile() = "Untitled";
    SetCaption("Trevalon: " + CurrentFile());
  });
}

void frmPzMain::mnuFileArray_Click(int16_t Index) {
  Trap("mnuFileArray_Click", "frmPzMain", [&] {
    if (Index < 1 || Index > RecentFileCount) return;  // item 0 is the separator
    if (!ConfirmDiscard()) return;
    if (!OpenDesign(recentCaptions_[static_cast<size_t>(Index - 1)])) return;
    PlotCurrent();
  });
}

std::vector<std::string> frmPzMain::RecentFiles() const { return recentCaptions_; }

void frmPzMain::UpdateMenu() {
  TrapFileError("Update Menu Error", [&] {
    items_["mnuFileArray(0)"]->setVisible(true);
    const int16_t previous = RecentFileCount;
    RecentFileCount = static_cast<int16_t>(RecentFileCount + 1);
    // Item 0 is the separator, caption "-".
    if (CurrentFile() == "-") {
      RecentFileCount = previous;
      return;
    }
    for (const std::string& caption : recentCaptions_) {
      if (caption == CurrentFile()) {
        RecentFileCount = previous;
        return;
      }
    }
    const int16_t index = RecentFileCount;
    QAction* item = mnuFile->addAction(QString::fromStdString(CurrentFile()).replace('&', "&&"));
    item->setObjectName(QString("mnuFileArray(%1)").arg(index));
    item->setVisible(true);
    connect(item, &QAction::triggered, this, [this, index] { mnuFileArray_Click(index); });
    recentItems_.push_back(item);
    recentCaptions_.push_back(CurrentFile());
  });
}

}  // namespace trev
