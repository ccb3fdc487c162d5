#pragma once
// The message boxes of the program: QMessageBox with the icon, the buttons
// and the default button of the classic style value. A box without a title
// of its own shows the application title.

#include "base/MsgBox.h"

class QWidget;

namespace trev {

class QtMessageHost final : public MessageHost {
 public:
  // parent: the window the boxes are centred on (may be null).
  explicit QtMessageHost(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;

 private:
  QWidget* parent_;
};

}  // namespace trev
