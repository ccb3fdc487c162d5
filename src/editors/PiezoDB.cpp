/*
 * Shows the piezoelectric material tables and copies one picked row into the layer dialog's
 * working record. The constructor hands the base class the database file, the column names and the
 * control names, then ties the grid and the buttons to the handlers. Moving through the grid makes
 * the pick; OK reads that pick cell by cell and Cancel leaves the record alone. Both set
 * PZReturnToMatl and showEditor_ before closing, since the command and the layer dialog go by them
 * afterwards.
 */
#include "editors/PiezoDB.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "windows/MainWindow.h"

namespace trev {

frmPiezoDB::frmPiezoDB(frmPzMain& host, QWidget* owner)
    : MaterialsBrowser(host, "frmPiezoDB", QStringLiteral("Piezoelectric Material Database"),
                       QStringLiteral("Piezoelectric Material Database"), "Database/pzmatls.db",
                       {"Material", "Longit vel m/sec", "Shear vel m/sec", "Density kg/m^3",
                        "Clamped diel const", "Coupling coef kt", "Elec loss tan de",
                        "Mech loss tan dm", "Vendor", "Data source"},
                       9600, 6600, 405, 2760,
                       {"lblPZDataTable", "PiezoTable", "Data1", "DBGrid1", "fraCopy",
                        "cmdCopyPiezoMatl", "cmdPiezoDBOK", "cmdPiezoDBCancel", "PiezoTable_Click"},
                       owner) {
  OnRowColChange([this](const QModelIndex& current, const QModelIndex& previous) {
    // The row being left is picked first and the current row after it, so the current row wins
    // when it is selected.
    if (previous.isValid() && previous.row() != current.row()) Data1_WillMove(previous.row());
    DBGrid1_RowColChange();
  });
  OnClick(cmdCopyPiezoMatl, [this] { cmdCopyPiezoMatl_Click(); });
  OnClick(cmdPiezoDBOK, [this] { cmdPiezoDBOK_Click(); });
  OnClick(cmdPiezoDBCancel, [this] { cmdPiezoDBCancel_Click(); });
}

void frmPiezoDB::DBGrid1_RowColChange() {
  Handler("DBGrid1_RowColChange", [&] {
    if (CurrentRow() >= 0) Pick(CurrentRow(), true);
  });
}

void frmPiezoDB::Data1_WillMove(int row) {
  Handler("Data1_WillMove", [&] {
    if (isVisible() && row >= 0) Pick(row, false);
  });
}

void frmPiezoDB::cmdCopyPiezoMatl_Click() {
  Handler("cmdCopyPiezoMatl_Click", [&] { Pick(CurrentRow(), true); });
}

void frmPiezoDB::cmdPiezoDBOK_Click() {
  Handler("cmdPiezoDBOK_Click", [&] {
    PiezoEditState& t = model().edit.piezo;
    if (txtCopyMaterial->text() != QLatin1String("None")) {
      CheckIndex(t.PZMatlLayer, 1, kMaxPZLayers);
      // Every cell into a scratch record first: the working record takes the
      // row whole or not at all.
      PZMatlRec r;
      // The column numbers follow the list given to the constructor, from 0 for Material to 9 for
      // Data source, so the two must change together.
      r.Name = RequiredText(0);
      r.LongVel = Number(1);
      r.ShearVel = Number(2);
      r.Density = Number(3);
      r.DielConst = Number(4);
      r.Coupling = Number(5);
      r.TanDe = Number(6);
      r.TanDm = Number(7);
      r.Vendor = RequiredText(8);
      r.DataSource = RequiredText(9);
      t.TempPZMatl[t.PZMatlLayer] = std::move(r);
      // The layer dialog then opens on its Thickness page with layer 1.
      t.PZReturnToMatl = false;
    } else {
      t.PZReturnToMatl = true;
    }
    showEditor_ = true;
    Unload(QDialog::Accepted);
  });
}

void frmPiezoDB::cmdPiezoDBCancel_Click() {
  Handler("cmdPiezoDBCancel_Click", [&] {
    model().edit.piezo.PZReturnToMatl = true;
    showEditor_ = true;
    Unload(QDialog::Rejected);
  });
}

void frmPiezoDB::CloseBox() { cmdPiezoDBCancel_Click(); }

}  // namespace trev
