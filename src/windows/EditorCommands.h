#pragma once
// The Input menu's editor commands and Options > Excitation Waveforms. Their
// dialogs live in the editors library, which builds on this one; the program
// installs the commands into its main window (InstallEditors), and a window
// without them leaves those items idle.

namespace trev {

class EditorCommands {
 public:
  virtual ~EditorCommands() = default;
  virtual void mnuInputPiezo_Click() = 0;
  virtual void mnuInputSz_Click() = 0;
  virtual void mnuInputFP_Click() = 0;
  virtual void mnuInputBP_Click() = 0;
  virtual void mnuInputLoad_Click() = 0;
  virtual void mnuInputElTerm_Click() = 0;
  virtual void mnuInputElNet_Click() = 0;
  virtual void mnuInputFreqPts_Click() = 0;
  virtual void mnuInputTimePts_Click() = 0;
  // Options > Excitation Waveforms.
  virtual void ShowExcite() = 0;
};

}  // namespace trev
