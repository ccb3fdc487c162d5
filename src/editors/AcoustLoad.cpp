#include "editors/AcoustLoad.h"

#include "windows/MainWindow.h"

namespace trev {

frmAcoustLoad::frmAcoustLoad(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmAcoustLoad", QStringLiteral("Acoustic Loads"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
