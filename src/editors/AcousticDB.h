#pragma once
// The acoustic materials browser.

#include "editors/EditorDialog.h"

namespace trev {

class frmAcousticDB : public EditorDialog {
 public:
  explicit frmAcousticDB(frmPzMain& host, QWidget* owner = nullptr);
  // What the plate editor does before the command shows it again: choose a
  // page (-1: none) and show a plate's record (0: none).
  struct EditorReturn {
    bool show = false;   // OK or Cancel: show the plate editor again
    int16_t page = -1;   // CmdView_Click(page) on the freshly loaded editor
    int16_t layer = 0;   // then AcTextFormat(layer)
  };
  const EditorReturn& Return() const { return return_; }

 private:
  EditorReturn return_;
};

}  // namespace trev
