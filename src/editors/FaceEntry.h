#pragma once
// The face and back plate editor.

#include "editors/EditorDialog.h"

namespace trev {

class frmFaceEntry : public EditorDialog {
 public:
  explicit frmFaceEntry(frmPzMain& host, QWidget* owner = nullptr);
  // The dialog closed through "Open Database": the command shows the
  // acoustic materials browser next.
  bool OpenDatabaseRequested() const { return openDatabase_; }
  // Chooses page Index (0 Thickness, 1 Material, 2 Dispersion) as its button does.
  void CmdView_Click(int16_t Index);
  // Shows TempMatl(Layer) on the Material page.
  void AcTextFormat(int16_t Layer);

 private:
  bool openDatabase_ = false;
};

}  // namespace trev
