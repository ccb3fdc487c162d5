/*
 * Turns a classic style value into a modal QMessageBox and the clicked button back into a classic
 * answer code. One integer carries three choices: the icon in bits 0x70, the button set in the low
 * three bits, and the default button in bits of its own. The ordered list of buttons and answers
 * drives the adding, the default, the escape button and the final lookup.
 */
#include "windows/MessageBoxHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace trev {


namespace {

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of a style, left to right, with their answers.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(int style) {
  using B = QMessageBox;
  switch (style & 7) {
    case vbOKCancel: return {{B::Ok, vbOK}, {B::Cancel, vbCancel}};
    case vbAbortRetryIgnore: return {{B::Abort, vbAbort}, {B::Retry, vbRetry}, {B::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}};
    case vbYesNo: return {{B::Yes, vbYes}, {B::No, vbNo}};
    case vbRetryCancel: return {{B::Retry, vbRetry}, {B::Cancel, vbCancel}};
    default: return {{B::Ok, vbOK}};
  }
}

}  // namespace

int QtMessageHost::MsgBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(IconOf(style),
                  QString::fromStdString(title.empty() ? std::string(kApplicationTitle) : title),
                  QString::fromStdString(prompt), QMessageBox::NoButton, parent_);
  // Plain text keeps Qt from reading a prompt that contains tags as rich text.
  box.setTextFormat(Qt::PlainText);
  const auto buttons = ButtonsOf(style);
  for (const auto& [button, answer] : buttons) box.addButton(button);
  const size_t defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].first);
  // Closing the box by Escape or its close button gives Cancel where there is
  // one, else the only button.
  for (const auto& [button, answer] : buttons)
    if (answer == vbCancel || buttons.size() == 1) box.setEscapeButton(button);
  // Override cursors stack, so a wait cursor set by a caller is hidden while the box is open and
  // comes back with the restore.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  QApplication::restoreOverrideCursor();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& [button, answer] : buttons)
    if (button == clicked) return answer;
  // Reached when no listed button was clicked; the last one then answers, such as vbNo for
  // vbYesNo.
  return buttons.back().second;
}

}  // namespace trev
