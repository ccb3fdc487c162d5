#include "editors/ElecTermEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmElecTermEntry::frmElecTermEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmElecTermEntry", QStringLiteral("Electrical Terminations"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
