/*
 * Offers the rows of an acoustic material table and hands a chosen one to the plate being edited.
 * Moving in the grid and pressing the copy button both end in Pick; OK then reads the cells,
 * forces the numbers into range and stores them in the shared plate edit state under MatlLayer. OK
 * and Cancel both fill return_ before unloading, since the caller learns from it how to reopen the
 * editor.
 */
#include "editors/AcousticDB.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>

#include "windows/MainWindow.h"

namespace trev {

frmAcousticDB::frmAcousticDB(frmPzMain& host, QWidget* owner)
    : MaterialsBrowser(host, "frmAcousticDB", QStringLiteral("Acoustic Materials Database"),
                       QStringLiteral("Acoustic Material Database"), "Database/Acoustic.db",
                       {"Material", "Longit vel m/sec", "Shear vel m/sec", "Density kg/m^3",
                        "Loss in dB/cm", "Loss freq MHz", "Loss exponent", "Vendor", "Formula",
                        "Comments", "Data source"},
                       11400, 6960, 420, 3120,
                       {"lblAcousticDataTable", "AcousticTable", "AcousticData1", "AcDBGrid",
                        "fraCopy", "cmdCopyAcoustMatl", "cmdAcousticDBOK", "cmdAcousticDBCancel",
                        "AcousticTable_Click"},
                       owner) {
  OnRowColChange([this](const QModelIndex&, const QModelIndex&) { AcDBGrid_RowColChange(); });
  OnClick(cmdCopyAcoustMatl, [this] { cmdCopyAcoustMatl_Click(); });
  OnClick(cmdAcousticDBOK, [this] { cmdAcousticDBOK_Click(); });
  OnClick(cmdAcousticDBCancel, [this] { cmdAcousticDBCancel_Click(); });
}

void frmAcousticDB::AcDBGrid_RowColChange() {
  Handler("AcDBGrid_RowColChange", [&] {
    // A negative CurrentRow() leaves nothing to pick. The flag is all that separates moving onto a
    // row from copying it.
    if (CurrentRow() >= 0) Pick(CurrentRow(), false);
  });
}

void frmAcousticDB::cmdCopyAcoustMatl_Click() {
  Handler("cmdCopyAcoustMatl_Click", [&] {
    if (CurrentRow() >= 0) Pick(CurrentRow(), true);
  });
}

void frmAcousticDB::cmdAcousticDBOK_Click() {
  Handler("cmdAcousticDBOK_Click", [&] {
    PlateEditState& t = model().edit.plate;
    const int16_t L = t.MatlLayer;
    if (txtCopyMaterial->text() != QLatin1String("None")) {
      CheckIndex(L, 1, kMaxPlates);
      // Every cell into a scratch record first, brought within the plate
      // limits: the working record takes the row whole or not at all.
      AcMatlRec r;
      r.Name = RequiredText(0);
      r.LongVel = Number(1);
      // Bounded before the shear velocity, whose upper limit is derived from it.
      if (r.LongVel < 1.0) r.LongVel = 1.0;
      r.ShearVel = Number(2);
      if (r.ShearVel < 0.0) r.ShearVel = 0.0;
      // At longitudinal / sqrt(2) Poisson's ratio is 0, and a faster shear wave would make it
      // negative. For 2000 m/sec the limit is about 1414.2, so a cell of 1500 is stored as 1414.2.
      if (r.ShearVel > r.LongVel / std::sqrt(2.0)) r.ShearVel = r.LongVel / std::sqrt(2.0);
      r.Density = Number(3);
      if (r.Density < 0.000001) r.Density = 0.000001;
      r.Loss = SingleNumber(4);
      r.LossFreq = SingleNumber(5);
      r.LossExp = SingleNumber(6);
      r.Vendor = OptionalText(7);
      r.Formula = OptionalText(8);
      r.Comments = OptionalText(9);
      r.DataSource = OptionalText(10);
      t.TempMatl[L] = std::move(r);
      t.ReturnToMatl = false;
      return_.page = 1;
    } else {
      // Nothing was copied, so the plate's working record keeps its values.
      t.ReturnToMatl = true;
      return_.page = 0;
    }
    return_.layer = L;
    return_.show = true;
    Unload(QDialog::Accepted);
  });
}

void frmAcousticDB::cmdAcousticDBCancel_Click() {
  Handler("cmdAcousticDBCancel_Click", [&] {
    model().edit.plate.ReturnToMatl = true;
    return_ = EditorReturn{true, -1, 0};
    Unload(QDialog::Rejected);
  });
}

void frmAcousticDB::CloseBox() { cmdAcousticDBCancel_Click(); }

}  // namespace trev
