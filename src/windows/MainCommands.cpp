// The main window's commands of the report, export and options windows: the
// Edit menu's graph-data and input-data items, View Inputs, Print Preview,
// Print Report and the Options menu. Each traps its errors with the standard
// box "ERROR in <handler> of frmPzMain"; Save Graph Data and Print Report
// report theirs in the "Open Error" box.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

#include "base/FileName.h"
#include "base/VbError.h"
#include "plotting/QtSurface.h"
#include "reports/Report.h"
#include "reports/TextExports.h"
#include "windows/DisplayOpt.h"
#include "windows/FileCommands.h"
#include "windows/InputList.h"
#include "windows/MainWindow.h"
#include "windows/PlotScaleEntry.h"
#include "windows/PzReport.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmPzMain";

// The hourglass for the life of the object, also when an error ends the command.
class Hourglass {
 public:
  explicit Hourglass(frmPzMain& w) : w_(w) { w_.SetHourglass(true); }
  ~Hourglass() { w_.SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  frmPzMain& w_;
};

void PutTextOnClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

}  // namespace

void frmPzMain::mnuEditCopyGraphData_Click() {
  Trap("mnuEditCopyGraphData_Click", kModule, [&] {
    std::string text;
    {
      const Hourglass busy(*this);
      GraphDataToClipboard(text, ctx_);
    }
    PutTextOnClipboard(text);
  });
}

void frmPzMain::mnuEditCopyInputs_Click() {
  Trap("mnuEditCopyInputs_Click", kModule, [&] {
    std::string text;
    ParasToClipboard(text, 1, ctx_);
    PutTextOnClipboard(text);
  });
}

void frmPzMain::mnuEditSaveGraphData_Click() {
  TrapFileError("Open Error", [&] {
    CommonDialog& d = *dialog_;
    d.InitDir = programDir_ + "/DATA";
    d.Filter = "All Files (*.*)|*.*|Data Files (*.dat)|*.dat";
    d.FilterIndex = 1;
    d.DialogTitle = "Save As";
    d.FileName = "GRAPH1.DAT";
    d.ShowSave();
    const std::string name = d.FileName;
    const Hourglass busy(*this);
    SaveGraphData(name, ctx_);
  });
}

void frmPzMain::mnuInputView_Click() {
  Trap("mnuInputView_Click", kModule, [&] {
    frmInputList list(*this);
    ShowModal(list);
  });
}

void frmPzMain::mnuOptionsItem_Click(int16_t Index) {
  Trap("mnuOptionsItem_Click", kModule, [&] {
    switch (Index) {
      case 0:
        if (editors_) editors_->ShowExcite();
        break;
      case 1: {  // Plot Scales
        frmPlotScaleEntry dialog(*this);
        ShowModal(dialog);
        break;
      }
      case 2: {  // Display Options
        frmDisplayOpt dialog(*this);
        ShowModal(dialog);
        break;
      }
      default: break;
    }
  });
}

void frmPzMain::Picture1_DblClick() {
  Trap("Picture1_DblClick", kModule, [&] {
    if (!DesignOpen) return;
    frmPlotScaleEntry dialog(*this);
    ShowModal(dialog);
  });
}

void frmPzMain::fraAtten_DblClick() {
  Trap("fraAtten_DblClick", kModule, [&] {
    frmDisplayOpt dialog(*this);
    ShowModal(dialog);
  });
}

void frmPzMain::PrintPreview() {
  Trap("cmdPrintPreview_Click", kModule, [&] {
    frmPzReport preview(*this);
    ShowModal(preview);
  });
}

void frmPzMain::PrintReport() {
  Trap("cmdPrintReport_Click", kModule, [&] {
    TrapFileError("Open Error", [&] {
      // The system's default printer; where no printer is set up Qt prints to
      // a PDF file, offered in the dialog as the design's name in DATA.
      QPrinter printer(QPrinter::HighResolution);
      if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QString::fromStdString(DefaultReportFile()));
      CommonDialog& d = *dialog_;
      d.Flags = cdlPDNoSelection + cdlPDNoPageNums;
      d.CancelError = true;
      d.FromPage = 1;
      d.ToPage = 1;
      d.Copies = 1;
      d.PrinterDefault = true;
      d.Printer = &printer;
      struct Detach {
        CommonDialog& d;
        ~Detach() { d.Printer = nullptr; }
      } detach{d};
      d.ShowPrinter();
      QtPrinterSurface page(printer);
      ReportContext report{ctx_, {}};
      PrintOn(page, report);
      page.EndDoc();
    });
  });
}

std::string frmPzMain::DefaultReportFile() const {
  std::string name = QFileInfo(QString::fromStdString(ExtractFileName(m_->file.FileName)))
                         .completeBaseName()
                         .toStdString();
  if (name.empty()) name = "REPORT1";
  return programDir_ + "/DATA/" + name + ".pdf";
}

}  // namespace trev
