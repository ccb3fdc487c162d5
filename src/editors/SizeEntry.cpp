#include "editors/SizeEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmSizeEntry::frmSizeEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmSizeEntry", QStringLiteral("Element Size and Shape"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
