#pragma once
// The time sampling dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmTimeEntry : public EditorDialog {
 public:
  explicit frmTimeEntry(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
