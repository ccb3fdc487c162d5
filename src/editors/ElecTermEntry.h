#pragma once
// The electrical terminations dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmElecTermEntry : public EditorDialog {
 public:
  explicit frmElecTermEntry(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
