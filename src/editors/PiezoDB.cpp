#include "editors/PiezoDB.h"

#include "windows/MainWindow.h"

namespace trev {

frmPiezoDB::frmPiezoDB(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmPiezoDB", QStringLiteral("Piezoelectric Material Database"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
