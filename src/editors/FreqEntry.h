#pragma once
// The frequency sampling dialog "Frequency Scale": start and stop frequency,
// the number of frequency samples, the design centre frequency Fd and the
// display unit of frequencies.
//
// The boxes keep the frequencies behind their texts in three decimals of the
// unit, and are corrected when they are left; a unit option writes the three
// frequencies again in the new unit. OK exchanges a start and a stop typed in
// reverse order and refuses equal ones before it commits anything;
// otherwise it commits the grid, raises the time size where the new grid would alias,
// keeps the piezoelectric layers the same number of wavelengths thick at a
// new Fd, prepares the model and recalculates. Cancel and the close box
// change nothing.

#include <array>
#include <string>

#include "editors/EditorDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class frmFreqEntry : public EditorDialog {
 public:
  explicit frmFreqEntry(frmPzMain& host, QWidget* owner = nullptr);

  void optKHz_Click();
  void optMHz_Click();
  void optGHz_Click();
  void cmdFreqOK_Click();
  void cmdFreqCancel_Click();

  QLineEdit* txtStartFreq = nullptr;
  QLineEdit* txtStopFreq = nullptr;
  QLineEdit* txtNoPts = nullptr;
  QLineEdit* txtDesFreq = nullptr;
  QLabel* lblStartFreqUnit = nullptr;
  QLabel* lblStopFreqUnit = nullptr;
  QLabel* lblDesFreqUnit = nullptr;
  QRadioButton* optKHz = nullptr;
  QRadioButton* optMHz = nullptr;
  QRadioButton* optGHz = nullptr;
  QPushButton* cmdFreqOK = nullptr;
  QPushButton* cmdFreqCancel = nullptr;

 private:
  void BuildControls();
  void Form_Load();
  // Fills the boxes from the committed grid.
  void FreqLoad();
  // Writes the three frequencies, read in units of previousFactor Hz, again
  // in the unit now chosen.
  void FreqLabel(float previousFactor);
  void UnitOption(const char* handler, const char* unit, float factor);
  // The rules of the boxes: at once for a text the dialog writes, when the
  // box is left for a typed one.
  void FreqRule(QLineEdit* box);
  void DesFreqRule();
  void NoPtsRule();
  // A frequency box's number as Format "#0.000" (when it loses the focus).
  void FormatBox(QLineEdit* box);
  // The numbers of the boxes within the limits their rules keep.
  double FreqValue(const QLineEdit* box) const;
  // A frequency box's frequency in Hz: the frequency kept behind its text,
  // or the number typed in the unit chosen.
  double Hertz(const QLineEdit* box) const;
  double DesFreqValue() const;
  int32_t NoPtsValue() const;

  std::string unitName_;        // the unit the boxes are written in
  float factor_ = 0.0f;         // Hz per unit of the boxes
};

}  // namespace trev
