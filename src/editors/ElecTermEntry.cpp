/*
 * Edits the two electrical terminations of the design directly, without a working copy. The
 * constructor builds the controls and then fills the boxes from design.Term; OK writes both values
 * back and recalculates before the dialog closes, so the design changes only there.
 */
#include "editors/ElecTermEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Shared.h"
#include "base/NumText.h"
#include "windows/MainWindow.h"

namespace trev {

frmElecTermEntry::frmElecTermEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmElecTermEntry", QStringLiteral("Electrical Terminatons"), 4695, 1935,
                   owner ? owner : &host) {
  BuildControls();
  FixedBorder();
  Handler("Form_Load", [&] { Form_Load(); });
}

void frmElecTermEntry::BuildControls() {
  // Builds one captioned row and returns its box. The box sits 300 twips below the caption, so
  // tops of 240 and 1020 put the boxes at 540 and 1320, level with the OK and Cancel buttons.
  auto row = [this](const char* caption, double top) {
    auto* l = new QLabel(QString::fromLatin1(caption), this);
    Place(l, 240, top, 2895, 255);
    auto* box = new QLineEdit(this);
    Place(box, 240, top + 300, 1695, 285);
    auto* unit = new QLabel(QStringLiteral("Ohms"), this);
    Place(unit, 2040, top + 315, 735, 255);
    return box;
  };
  txtXmtrZ = row("Transmitter Output Impedance", 240);
  txtRcvrZ = row("Receiver Input Impedance", 1020);
  cmdElecOK = CommandButton("OK", 3360, 540, [this] { cmdElecOK_Click(); }, true);
  cmdElecCancel = CommandButton("Cancel", 3360, 1320, [this] { cmdElecCancel_Click(); });
  NameControls({{txtXmtrZ, "txtXmtrZ"}, {txtRcvrZ, "txtRcvrZ"}, {cmdElecOK, "cmdElecOK"},
                {cmdElecCancel, "cmdElecCancel"}});
}

void frmElecTermEntry::Form_Load() {
  CentreOnScreen();
  const Terminations& t = model().design.Term;
  // The default text form writes 15 digits: the whole value stays behind it.
  Show(txtXmtrZ, DefaultText(t.TxTerm), t.TxTerm);
  Show(txtRcvrZ, DefaultText(t.RxTerm), t.RxTerm);
}

void frmElecTermEntry::cmdElecOK_Click() {
  Handler("cmdElecOK_Click", [&] {
    // Both boxes are checked before either value is written; a refusal leaves the dialog open and
    // the design untouched.
    if (!ReadyToCommit({{txtXmtrZ, "Transmitter Output Impedance"}, {txtRcvrZ, "Receiver Input Impedance"}}))
      return;
    Terminations& t = model().design.Term;
    t.TxTerm = ValueOf(txtXmtrZ);
    t.RxTerm = ValueOf(txtRcvrZ);
    Host().RecalcDesign();
    Unload(QDialog::Accepted);
  });
}

void frmElecTermEntry::cmdElecCancel_Click() {
  Handler("cmdElecCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
