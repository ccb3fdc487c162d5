#pragma once
// The piezoelectric layers dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmPiezoEntry : public EditorDialog {
 public:
  explicit frmPiezoEntry(frmPzMain& host, QWidget* owner = nullptr);
  // The dialog closed through "Open Database": the command shows the
  // piezoelectric materials browser next.
  bool OpenDatabaseRequested() const { return openDatabase_; }

 private:
  bool openDatabase_ = false;
};

}  // namespace trev
