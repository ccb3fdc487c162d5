#pragma once
// The element entry dialog frmEnterElement ("Enter Electrical Element"),
// shown modally by the network list dialog to insert an element before a row
// or to change one (ElNetMode, ElNetIndex of the network's working copy).
// An option per element type (the Blank option of code 0 is never shown) and
// up to four entry rows, whose captions and units follow the type; OK writes
// the element into the working copy TempElNet, Cancel leaves it unchanged.

#include <array>
#include <cstdint>

#include "editors/EditorDialog.h"
#include "model/ElementTypes.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class frmEnterElement : public EditorDialog {
 public:
  explicit frmEnterElement(frmPzMain& host, QWidget* owner = nullptr);

  // The type selection: captions, units and shown rows of the code, the
  // stored values when an element of this code is being changed.
  void optElSelect_Click(int Index);
  void cmdElSelectOK_Click();
  void cmdElSelectCancel_Click();

  int16_t ElType = 0;  // the type chosen

  QGroupBox* fraSelect = nullptr;  // "Select Element Type"
  QLabel* lblCircuits = nullptr;   // "HP 4194A Circuits:"
  std::array<QRadioButton*, kMaxElType + 1> optElSelect{};
  QGroupBox* fraEnterValues = nullptr;  // "Enter Element Values"
  std::array<QLabel*, kMaxElFields> lblElValue{};
  std::array<QLineEdit*, kMaxElFields> txtElValue{};
  std::array<QLabel*, kMaxElFields> lblElUnit{};
  QPushButton* cmdElSelectOK = nullptr;
  QPushButton* cmdElSelectCancel = nullptr;

 private:
  void Form_Load();

  QButtonGroup* types_ = nullptr;
};

}  // namespace trev
