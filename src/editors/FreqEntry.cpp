#include "editors/FreqEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmFreqEntry::frmFreqEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmFreqEntry", QStringLiteral("Frequency Limits and Points"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
