#pragma once
// The acoustic loads dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmAcoustLoad : public EditorDialog {
 public:
  explicit frmAcoustLoad(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
