/*
 * Runs the main window's input commands. A command works inside Trap; those whose dialog edits a
 * working copy first copy the committed design into host_.model().edit, which dialogs and browsers
 * share while they open and close. The layer and plate commands loop between an editor and its
 * materials browser until one of them ends the edit. Only the plate commands write working values
 * back here, in the order commit, dispersion item rule, recalculation.
 */
#include "editors/InputCommands.h"

#include <QAction>
#include <memory>

#include "base/VbError.h"
#include "editors/AcoustLoad.h"
#include "editors/AcousticDB.h"
#include "editors/ElNetEntry.h"
#include "editors/ElecTermEntry.h"
#include "editors/ExciteEntry.h"
#include "editors/FaceEntry.h"
#include "editors/FreqEntry.h"
#include "editors/PiezoDB.h"
#include "editors/PiezoEntry.h"
#include "editors/SizeEntry.h"
#include "editors/TimeEntry.h"
#include "plotting/PlotSelect.h"
#include "windows/MainWindow.h"

namespace trev {
namespace {
constexpr const char* kModule = "frmPzMain";
}  // namespace

// Ownership of the commands passes to the host, while they keep a plain reference to it, so they
// must not be used after the host is gone.
void InstallEditors(frmPzMain& host) {
  host.SetEditorCommands(std::make_unique<InputCommands>(host));
}

template <class Dialog>
void InputCommands::ShowDialog(const char* routine, const std::function<void()>& before) {
  // The copy, the construction and the showing share one Trap, so when before throws, the dialog
  // is never made and cannot show stale working values.
  Trap(routine, kModule, [&] {
    if (before) before();
    Dialog dialog(host_);
    host_.ShowModal(dialog);
  });
}

namespace {

// The hourglass over the main window while a command's dialogs are shown;
// the normal pointer comes back however the command ends, an error included.
class Hourglass {
 public:
  explicit Hourglass(QWidget& window) : window_(window) { window_.setCursor(Qt::WaitCursor); }
  ~Hourglass() { window_.unsetCursor(); }
  // A copy would restore the pointer when it died, while the original's dialogs were still open.
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  QWidget& window_;
};

}  // namespace

// ---- the piezoelectric layers ----

void InputCommands::CopyPiezoToTemp() {
  const Design& d = host_.model().design;
  PiezoEditState& t = host_.model().edit.piezo;
  t.TempNumPZLayers = d.Piezo.NumPZLayers;
  t.TempPZConnect = d.Piezo.PZConnect;
  t.TempPZConnectText = d.Piezo.PZConnectText;
  t.TempPZDispersion = d.Disp.PZDispersion;
  // A flag left set by an earlier edit would pass for a backup belonging to this one.
  t.DispBackupTaken = false;
  // Layers are numbered from 1. Every slot up to kMaxPZLayers is copied, not just those within
  // NumPZLayers, so a slot beyond the current count holds the design's value as well.
  for (int i = 1; i <= kMaxPZLayers; ++i) {
    t.TempPZMatl[i] = d.Piezo.PZMatl[i];
    t.TempPZThick[i] = d.Piezo.PZThick[i];
    t.TempPZPolarity[i] = d.Piezo.PZPolarity[i];
  }
}

void InputCommands::mnuInputPiezo_Click() {
  Trap("mnuInputPiezo_Click", kModule, [&] {
    // The copy is made once, ahead of the loop. Repeating it on each pass would overwrite what the
    // editor or browser had put into the working copy.
    CopyPiezoToTemp();
    const Hourglass wait(host_);
    for (;;) {
      frmPiezoEntry dialog(host_);
      host_.ShowModal(dialog);
      if (!dialog.OpenDatabaseRequested()) break;
      frmPiezoDB browser(host_);
      host_.ShowModal(browser);
      if (!browser.ShowEditorAgain()) break;
    }
    host_.model().edit.piezo.DispBackupTaken = false;
  });
}

// ---- the plates ----

void InputCommands::CopyPlatesToTemp(bool back) {
  // Both sides share one working copy, so PlateSide and TempDispersion must be set along with the
  // plates to tell which side is being edited.
  const Design& d = host_.model().design;
  const PlateSet& side = back ? d.Back : d.Face;
  PlateEditState& t = host_.model().edit.plate;
  t.ReturnToMatl = false;
  t.DispBackupTaken = false;
  for (int i = 1; i <= kMaxPlates; ++i) {
    t.TempMatl[i] = side.Matl[i];
    t.TempThick[i] = side.Thick[i];
    t.TempArea[i] = side.Area[i];
  }
  t.TempNPlates = side.Num;
  t.PlateSide = back ? "Back" : "Face";
  t.TempDispersion = back ? d.Disp.BackDispersion : d.Disp.FaceDispersion;
}

void InputCommands::CommitPlates(bool back) {
  Design& d = host_.model().design;
  PlateSet& side = back ? d.Back : d.Face;
  const PlateEditState& t = host_.model().edit.plate;
  side.Num = t.TempNPlates;
  // Slots above the working count keep their committed values: with TempNPlates 2, slots 1 and 2
  // are written and slot 3 stays as it was. The second bound keeps the index inside the slots.
  for (int i = 1; i <= t.TempNPlates && i <= kMaxPlates; ++i) {
    side.Matl[i] = t.TempMatl[i];
    side.Thick[i] = t.TempThick[i];
    side.Area[i] = t.TempArea[i];
  }
}

void InputCommands::DispersionItemRule(bool back) {
  const Design& d = host_.model().design;
  const int16_t num = back ? d.Back.Num : d.Face.Num;
  const int code = back ? DispBP : DispFP;
  QAction* item = host_.ViewItem(code);
  if (num < 1) {
    if (item != nullptr) item->setEnabled(false);
    // A side without plates has no dispersion curve to plot. If Back.Num is 0 while DispBP is the
    // selected plot, the selection moves to DispPiezo; another selected plot is left alone.
    if (host_.plot().PlotTypeCode == code) host_.plot().PlotTypeCode = DispPiezo;
  } else if (item != nullptr) {
    item->setEnabled(true);
  }
}

void InputCommands::PlateCommand(bool back) {
  Trap(back ? "mnuInputBP_Click" : "mnuInputFP_Click", kModule, [&] {
    CopyPlatesToTemp(back);
    {
      const Hourglass wait(host_);
      // Each showing loads the editor afresh.
      frmAcousticDB::EditorReturn pending;
      for (;;) {
        frmFaceEntry editor(host_, back ? nullptr : &host_);
        // The page and layer from the browser's return must be applied before ShowModal, which
        // comes back only after the editor has closed.
        if (pending.page >= 0) editor.CmdView_Click(pending.page);
        if (pending.layer > 0) editor.AcTextFormat(pending.layer);
        host_.ShowModal(editor);
        if (!editor.OpenDatabaseRequested()) break;
        frmAcousticDB browser(host_);
        host_.ShowModal(browser);
        pending = browser.Return();
        if (!pending.show) {
          // The edit ends in the browser, without the editor's OK: the side's
          // dispersion slots go back as they were.
          frmFaceEntry::RestoreDispersion(host_.model());
          break;
        }
      }
    }
    // The dispersion item rule runs before the recalculation's plot
    // selection, so that a side left without plates is never plotted as the
    // dispersion of its plates.
    const bool ok = host_.model().edit.plate.PlateOK;
    // The commit comes first because the dispersion item rule reads the committed plate count, not
    // the working one.
    if (ok) CommitPlates(back);
    DispersionItemRule(back);
    if (ok) host_.RecalcDesign();
  });
}

void InputCommands::mnuInputFP_Click() { PlateCommand(false); }
void InputCommands::mnuInputBP_Click() { PlateCommand(true); }

// ---- the matching network ----

void InputCommands::CopyNetToTemp() {
  // The network is assigned as a whole.
  host_.model().edit.net.TempElNet = host_.model().design.Net;
}

void InputCommands::mnuInputElNet_Click() {
  ShowDialog<frmElNetEntry>("mnuInputElNet_Click", [this] { CopyNetToTemp(); });
}

// ---- the dialogs that edit the committed values themselves ----

void InputCommands::mnuInputSz_Click() { ShowDialog<frmSizeEntry>("mnuInputSz_Click"); }
void InputCommands::mnuInputLoad_Click() { ShowDialog<frmAcoustLoad>("mnuInputLoad_Click"); }
void InputCommands::mnuInputElTerm_Click() { ShowDialog<frmElecTermEntry>("mnuInputElTerm_Click"); }
void InputCommands::mnuInputFreqPts_Click() { ShowDialog<frmFreqEntry>("mnuInputFreqPts_Click"); }
void InputCommands::mnuInputTimePts_Click() { ShowDialog<frmTimeEntry>("mnuInputTimePts_Click"); }
void InputCommands::ShowExcite() { ShowDialog<frmExcite>("mnuOptionsItem_Click"); }

}  // namespace trev
