#include "editors/ElNetEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmElNetEntry::frmElNetEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmElNetEntry", QStringLiteral("Electrical Matching Network"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
