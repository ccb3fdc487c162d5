#pragma once
// The display-options dialog "Display Options": the phase display of transfer
// functions, the font size of the main window's text window and the
// load-medium attenuation of the design, on three pages.
//
// The phase and font options take effect in memory as soon as they are
// chosen; the attenuation fields only on OK, which also rewrites the setup
// file and plots the current plot type again. There is no Cancel: the close
// box keeps the options chosen, discards the attenuation fields and plots
// nothing.

#include <array>

#include "windows/EditorDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class frmDisplayOpt : public EditorDialog {
 public:
  explicit frmDisplayOpt(frmPzMain& host);

  void CmdView_Click(int Index);
  void optPhase_Click(int Index);
  void optFontSize_Click(int Index);
  void cmdDisplayOptOK_Click();

  std::array<QPushButton*, 3> CmdView{};
  QGroupBox* FramePhase = nullptr;
  QGroupBox* FrameAttin = nullptr;
  QGroupBox* FrameFonts = nullptr;
  std::array<QRadioButton*, 3> optPhase{};
  QCheckBox* chkAttenEnable = nullptr;
  QGroupBox* fraAttenParas = nullptr;
  QLineEdit* txtAttenLength = nullptr;
  QLineEdit* txtAttenRate = nullptr;
  QLineEdit* txtAttenFreq = nullptr;
  QLineEdit* txtAttenExp = nullptr;
  QLabel* lblAttenFreq = nullptr;
  std::array<QRadioButton*, 3> optFontSize{};
  QPushButton* cmdDisplayOptOK = nullptr;

 private:
  void BuildControls();
  void Form_Load();
};

}  // namespace trev
