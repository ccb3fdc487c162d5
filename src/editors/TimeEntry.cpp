#include "editors/TimeEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmTimeEntry::frmTimeEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmTimeEntry", QStringLiteral("Time Points"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
