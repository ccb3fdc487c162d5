#pragma once
// The plot-scale dialog "Plot Scale Entry": automatic or manual amplitude
// axes, frequency window and time window of the current graph, the manual
// limits, the range of logarithmic axes, the amplitude autoscale span and the
// automatic time-window width, on three pages.
//
// The Auto/Manual options take effect at once (an Auto option recomputes the
// automatic values at once); the entered numbers only on OK, which corrects
// them, rewrites the setup file and plots the current plot type again. There
// is no Cancel: the close box keeps the switches as last chosen, discards
// the numbers and plots nothing.

#include <array>
#include <vector>

#include "windows/EditorDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class frmPlotScaleEntry : public EditorDialog {
 public:
  explicit frmPlotScaleEntry(frmPzMain& host);

  void CmdShow_Click(int Index);
  void optAmplAuto_Click();
  void optAmplManual_Click();
  void optFreqAuto_Click();
  void optFreqManual_Click();
  void optTimeAuto_Click();
  void optTimeManual_Click();
  void cmdPlotScaleOK_Click();

  std::array<QPushButton*, 3> CmdShow{};
  QGroupBox* FrameAmp = nullptr;
  QGroupBox* FrameFreq = nullptr;
  QGroupBox* FrameTime = nullptr;
  // Amplitude
  QRadioButton* optAmplAuto = nullptr;
  QRadioButton* optAmplManual = nullptr;
  QLabel* lblLeftAxis = nullptr;
  QLineEdit* txtLeftMax = nullptr;
  QLineEdit* txtLeftMin = nullptr;
  QLabel* strLeftUnit = nullptr;
  QLabel* lblRightAxis = nullptr;
  QLineEdit* txtRightMax = nullptr;
  QLineEdit* txtRightMin = nullptr;
  QLabel* strRightUnit = nullptr;
  QLabel* lblLogRng1 = nullptr;
  QLineEdit* txtLogRng = nullptr;
  QLabel* lblLogRng2 = nullptr;
  QLineEdit* txtAmplWindow = nullptr;
  // Frequency
  QRadioButton* optFreqAuto = nullptr;
  QRadioButton* optFreqManual = nullptr;
  QLineEdit* txtFreqLower = nullptr;
  QLineEdit* txtFreqUpper = nullptr;
  QLabel* lblFreqUnit = nullptr;
  QLabel* lblFreqUnit2 = nullptr;
  QLabel* lblStartFreqLimit = nullptr;
  QLabel* lblStopFreqLimit = nullptr;
  // Time
  QRadioButton* optTimeAuto = nullptr;
  QRadioButton* optTimeManual = nullptr;
  QLineEdit* txtTimeLower = nullptr;
  QLineEdit* txtTimeUpper = nullptr;
  QLabel* lblTimeUnit = nullptr;
  QLabel* lblTimeUnit2 = nullptr;
  QLabel* lblStopTimeLimit = nullptr;
  QLineEdit* txtTWindow = nullptr;

  QPushButton* cmdPlotScaleOK = nullptr;

 private:
  void BuildControls();
  void Form_Load();
  // The texts of the three pages from the plot state (load steps 4, 6, 7).
  void AmplitudeTexts();
  void FrequencyTexts();
  void TimeTexts();
  void EnableAmplBoxes(bool manual);
  // A limit shown in its text, kept whole behind it: v in the units the
  // plot keeps it in, factor of those units per unit shown.
  void ShowLimit(QLineEdit* box, const std::string& text, double v, double factor);
  // The number fields OK reads in the present choices, with their names.
  std::vector<NumberField> NumberFields();
  // OK's corrections of the entered window (time in s, frequency in Hz).
  void ManualTimeWindow();
  void ManualFreqWindow();
};

}  // namespace trev
