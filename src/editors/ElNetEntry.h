#pragma once
// The matching-network list dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmElNetEntry : public EditorDialog {
 public:
  explicit frmElNetEntry(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
