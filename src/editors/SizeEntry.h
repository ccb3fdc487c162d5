#pragma once
// The element size and shape dialog: the shape (disk, annular ring,
// rectangle) and two dimensions in millimetres, from which OK derives the
// active area and the size text of the report, then recomputes the design.
// It edits the committed ElementGeometry itself; Cancel changes nothing.

#include <cstdint>

#include "editors/EditorDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class frmSizeEntry : public EditorDialog {
 public:
  explicit frmSizeEntry(frmPzMain& host, QWidget* owner = nullptr);

  void optCircle_Click();
  void optAnnulus_Click();
  void optRect_Click();
  void cmdSizeOK_Click();
  void cmdSizeCancel_Click();

  QGroupBox* fraShape = nullptr;
  QRadioButton* optCircle = nullptr;
  QRadioButton* optAnnulus = nullptr;
  QRadioButton* optRect = nullptr;
  QLabel* lblPiezoDim1 = nullptr;
  QLabel* lblPiezoDim2 = nullptr;
  QLineEdit* txtPiezoDim1 = nullptr;
  QLineEdit* txtPiezoDim2 = nullptr;
  QLabel* lblPiezoUnit1 = nullptr;
  QLabel* lblPiezoUnit2 = nullptr;
  QPushButton* cmdSizeOK = nullptr;
  QPushButton* cmdSizeCancel = nullptr;

  int16_t SelectedShape = 0;  // the shape code of the option chosen

 private:
  void Form_Load();
  void ShowSecondDimension(bool shown);
};

}  // namespace trev
