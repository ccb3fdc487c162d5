#pragma once
// The piezoelectric materials browser: the tables of Database/pzmatls.db below
// the program folder, one shown in the grid, and the copy of a picked row into
// the layer dialog's working record of the layer it showed (PZMatlLayer).
//
// It takes the place of the layer dialog: the dialog's "Open Database" closes
// the dialog and the command shows this browser; its OK, its Cancel and its
// close box (which acts as Cancel) have the command make the dialog again,
// which opens on its Material page unless a record was copied.

#include "editors/MaterialsBrowser.h"

namespace trev {

class frmPiezoDB : public MaterialsBrowser {
 public:
  explicit frmPiezoDB(frmPzMain& host, QWidget* owner = nullptr);
  // The browser closed through OK or Cancel: the command shows the
  // piezoelectric layers dialog again.
  bool ShowEditorAgain() const { return showEditor_; }

  // Handlers (public so that tests can run them as the controls do).
  void DBGrid1_RowColChange();
  void Data1_WillMove(int row);
  void cmdCopyPiezoMatl_Click();
  void cmdPiezoDBOK_Click();
  void cmdPiezoDBCancel_Click();

  QLabel*& lblPZDataTable = tableLabel_;
  QComboBox*& PiezoTable = tableList_;
  MaterialsTableModel*& Data1 = data_;
  QTableView*& DBGrid1 = grid_;
  QGroupBox*& fraCopy = copyFrame_;
  QPushButton*& cmdCopyPiezoMatl = copyButton_;
  QPushButton*& cmdPiezoDBOK = okButton_;
  QPushButton*& cmdPiezoDBCancel = cancelButton_;

 protected:
  void CloseBox() override;

 private:
  bool showEditor_ = false;
};

}  // namespace trev
