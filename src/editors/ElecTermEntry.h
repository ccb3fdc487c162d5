#pragma once
// The electrical terminations dialog: the transmitter's output resistance
// and the receiver's input resistance, in ohms, taken exactly as typed
// (invalid text is 0). OK commits both and recalculates; Cancel and the
// close box change nothing.

#include "editors/EditorDialog.h"

class QLineEdit;
class QPushButton;

namespace trev {

class frmElecTermEntry : public EditorDialog {
 public:
  explicit frmElecTermEntry(frmPzMain& host, QWidget* owner = nullptr);

  void cmdElecOK_Click();
  void cmdElecCancel_Click();

  QLineEdit* txtXmtrZ = nullptr;
  QLineEdit* txtRcvrZ = nullptr;
  QPushButton* cmdElecOK = nullptr;
  QPushButton* cmdElecCancel = nullptr;

 private:
  void BuildControls();
  void Form_Load();
};

}  // namespace trev
