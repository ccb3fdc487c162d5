#pragma once
// The Input menu's editor commands and Options > Excitation Waveforms: each
// shows its dialog modally over the main window. The commands of the layer
// dialog, the plate editor and the network dialog first copy the committed
// values into the working copy the dialog edits; the plate commands commit
// the working plates and recalculate after the editor has closed with OK.
//
// A materials browser takes the place of the editor that opened it: the
// editor closes with "Open Database", the command shows the browser, and the
// browser's OK or Cancel has the command load and show the editor again.

#include <functional>

#include "windows/EditorCommands.h"

namespace trev {

class frmPzMain;

class InputCommands final : public EditorCommands {
 public:
  explicit InputCommands(frmPzMain& host) : host_(host) {}

  void mnuInputPiezo_Click() override;
  void mnuInputSz_Click() override;
  void mnuInputFP_Click() override;
  void mnuInputBP_Click() override;
  void mnuInputLoad_Click() override;
  void mnuInputElTerm_Click() override;
  void mnuInputElNet_Click() override;
  void mnuInputFreqPts_Click() override;
  void mnuInputTimePts_Click() override;
  void ShowExcite() override;

  // The copies made before a dialog is shown.
  void CopyPiezoToTemp();
  void CopyPlatesToTemp(bool back);
  void CopyNetToTemp();
  // After the plate editor has closed: the commit of the working plates when
  // it ended with OK (the command then recalculates), and the rule of the
  // side's dispersion plot item either way.
  void CommitPlates(bool back);
  void DispersionItemRule(bool back);

 private:
  void PlateCommand(bool back);
  // Shows a Dialog made over the main window modally, after before (when
  // given); an error of either is reported under routine.
  template <class Dialog>
  void ShowDialog(const char* routine, const std::function<void()>& before = {});

  frmPzMain& host_;
};

// Installs the editor commands into the main window.
void InstallEditors(frmPzMain& host);

}  // namespace trev
