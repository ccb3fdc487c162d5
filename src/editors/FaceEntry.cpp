#include "editors/FaceEntry.h"

#include "windows/MainWindow.h"

namespace trev {

frmFaceEntry::frmFaceEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmFaceEntry", QStringLiteral("Face Plates"), 6000, 4000, owner ? owner : &host) {
  CentreOnScreen();
}

void frmFaceEntry::CmdView_Click(int16_t) {}
void frmFaceEntry::AcTextFormat(int16_t) {}

}  // namespace trev
