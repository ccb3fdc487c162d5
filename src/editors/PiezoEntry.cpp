#include "editors/PiezoEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmPiezoEntry::frmPiezoEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmPiezoEntry", QStringLiteral("Piezoelectric Layers"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
