#pragma once
// The frequency sampling dialog.

#include "editors/EditorDialog.h"

namespace trev {

class frmFreqEntry : public EditorDialog {
 public:
  explicit frmFreqEntry(frmPzMain& host, QWidget* owner = nullptr);

};

}  // namespace trev
