#pragma once
// The element size and shape dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmSizeEntry : public EditorDialog {
 public:
  explicit frmSizeEntry(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
