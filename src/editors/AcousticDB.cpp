#include "editors/AcousticDB.h"

#include "windows/MainWindow.h"

namespace trev {

frmAcousticDB::frmAcousticDB(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmAcousticDB", QStringLiteral("Acoustic Materials Database"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
