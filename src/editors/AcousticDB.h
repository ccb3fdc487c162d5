#pragma once
// The acoustic materials browser: the tables of Database/Acoustic.db below the
// program folder, one shown in the grid, and the copy of a picked row, within
// the plate limits, into the plate editor's working record of the plate it
// showed (MatlLayer).
//
// It takes the place of the plate editor: the editor's "Open Database" closes
// the editor and the command shows this browser; its OK, its Cancel and its
// close box (which acts as Cancel) tell the command, through Return(), how to
// show the editor again.

#include <cstdint>

#include "editors/MaterialsBrowser.h"

namespace trev {

class frmAcousticDB : public MaterialsBrowser {
 public:
  explicit frmAcousticDB(frmPzMain& host, QWidget* owner = nullptr);
  // What the plate editor does before the command shows it again: choose a
  // page (-1: none) and show a plate's record (0: none).
  struct EditorReturn {
    bool show = false;   // OK or Cancel: show the plate editor again
    int16_t page = -1;   // CmdView_Click(page) on the freshly loaded editor
    int16_t layer = 0;   // then AcTextFormat(layer)
  };
  const EditorReturn& Return() const { return return_; }

  // Handlers (public so that tests can run them as the controls do).
  void AcDBGrid_RowColChange();
  void cmdCopyAcoustMatl_Click();
  void cmdAcousticDBOK_Click();
  void cmdAcousticDBCancel_Click();

  QLabel*& lblAcousticDataTable = tableLabel_;
  QComboBox*& AcousticTable = tableList_;
  MaterialsTableModel*& AcousticData1 = data_;
  QTableView*& AcDBGrid = grid_;
  QGroupBox*& fraCopy = copyFrame_;
  QPushButton*& cmdCopyAcoustMatl = copyButton_;
  QPushButton*& cmdAcousticDBOK = okButton_;
  QPushButton*& cmdAcousticDBCancel = cancelButton_;

 protected:
  void CloseBox() override;

 private:
  EditorReturn return_;
};

}  // namespace trev
