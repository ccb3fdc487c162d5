#pragma once
// The excitation dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmExcite : public EditorDialog {
 public:
  explicit frmExcite(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
