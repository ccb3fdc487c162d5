#pragma once
// The piezoelectric materials browser.

#include "editors/EditorDialog.h"

namespace trev {

class frmPiezoDB : public EditorDialog {
 public:
  explicit frmPiezoDB(frmPzMain& host, QWidget* owner = nullptr);
  // The browser closed through OK or Cancel: the command shows the
  // piezoelectric layers dialog again (not after the close box).
  bool ShowEditorAgain() const { return showEditor_; }

 private:
  bool showEditor_ = false;
};

}  // namespace trev
