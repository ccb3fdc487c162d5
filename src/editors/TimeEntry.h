#pragma once
// The time sampling dialog "Time Window Points": the number of time samples,
// which is also the size of the inverse FFT, among the powers of two
// 256..65536. Sizes that would alias on the frequency grid are disabled
// (65536 never is); the labels show the sample rate and the record length of
// the size chosen.
//
// A committed size that is none of the nine is set to 512 when the dialog
// opens, whatever it ends with. OK commits the size, resamples and plots
// again only an impulse or excitation response; Cancel and the close box
// keep the committed size.

#include <array>
#include <cstdint>

#include "editors/EditorDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace trev {

class frmTimeEntry : public EditorDialog {
 public:
  explicit frmTimeEntry(frmPzMain& host, QWidget* owner = nullptr);

  void optPoints_Click(int Index);
  void CmdTimeOK_Click();
  void CmdTimeCancel_Click();
  // Refreshes the four labels for the size chosen.
  void PrintParameters();

  int32_t ChosenSize() const { return N_; }

  std::array<QRadioButton*, 9> optPoints{};  // option i: 2^(i + 8) samples
  QLabel* lblStartFreq = nullptr;
  QLabel* lblStopFreq = nullptr;
  QLabel* lblSampleRate = nullptr;
  QLabel* lblTMax = nullptr;
  QPushButton* CmdTimeOK = nullptr;
  QPushButton* CmdTimeCancel = nullptr;

 private:
  void BuildControls();
  void Form_Load();

  int32_t N_ = 0;  // the size chosen
};

}  // namespace trev
