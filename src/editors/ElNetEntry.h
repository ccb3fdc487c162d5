#pragma once
// The matching-network list dialog frmElNetEntry ("Electrical Matching
// Network"). It lists the working copy TempElNet of the network (made by the
// Input command), inserts an element before any position, changes or deletes
// one, or deletes all, each element being entered in frmEnterElement; OK
// makes the working copy the design's network and recalculates, Cancel (and
// the close box) discards it.

#include <functional>

#include "editors/EditorDialog.h"

class QListWidget;
class QPushButton;

namespace trev {

class frmElNetEntry : public EditorDialog {
 public:
  explicit frmElNetEntry(frmPzMain& host, QWidget* owner = nullptr);

  // Rebuilds the list: one item per element, then "No matching network"
  // (no element), a blank item for the place after the last element, or
  // nothing (twenty elements). List position p is table row p + 1.
  void PrintElNet();
  // Insert Element, Change Value and Delete Element enabled when an item is
  // selected.
  void DisableButtons();
  // All twenty rows of the working copy to zero.
  void DeleteElNet();

  void lstElNet_Click();
  void cmdInsert_Click();
  void cmdChangeValue_Click();
  void cmdDelete_Click();
  void cmdDeleteAll_Click();
  void cmdElnetOK_Click();
  void cmdElnetCancel_Click();

  // The selected list position; -1 for none.
  int ListIndex() const;

  // The system beep (Delete Element without a selection).
  std::function<void()> Beep;

  QListWidget* lstElNet = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdChangeValue = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdDeleteAll = nullptr;
  QPushButton* cmdElnetOK = nullptr;
  QPushButton* cmdElnetCancel = nullptr;

 private:
  void Form_Load();
  // Shows the element dialog for row p + 1 in mode 1 (insert) or 2 (change).
  void EnterElement(int16_t mode);
};

}  // namespace trev
