#include "editors/ExciteEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmExcite::frmExcite(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmExcite", QStringLiteral("Excitation Waveform"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

}  // namespace trev
