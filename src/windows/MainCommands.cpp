// The main window's commands of the report, export and options windows: the
// Edit menu's graph-data and input-data items, View Inputs, Print Preview,
// Print Report and the Options menu. Each traps its errors with the standard
// box "ERROR in <handler> of frmPzMain".
#include "base/VbError.h"
#include "windows/DisplayOpt.h"
#include "windows/MainWindow.h"
#include "windows/PlotScaleEntry.h"

namespace trev {
namespace {
constexpr const char* kModule = "frmPzMain";
}  // namespace

void frmPzMain::mnuEditCopyGraphData_Click() {
  Trap("mnuEditCopyGraphData_Click", kModule, [&] {});
}

void frmPzMain::mnuEditCopyInputs_Click() {
  Trap("mnuEditCopyInputs_Click", kModule, [&] {});
}

void frmPzMain::mnuEditSaveGraphData_Click() {
  Trap("mnuEditSaveGraphData_Click", kModule, [&] {});
}

void frmPzMain::mnuInputView_Click() {
  Trap("mnuInputView_Click", kModule, [&] {});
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

void frmPzMain::PrintPreview() {
  Trap("cmdPrintPreview_Click", kModule, [&] {});
}

void frmPzMain::PrintReport() {
  Trap("cmdPrintReport_Click", kModule, [&] {});
}

}  // namespace trev
