#pragma once
// Driving a dialog's controls as a user does: text typed key by key or
// pasted over the box's whole text, the focus entering and leaving a box, and
// mouse clicks.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace trev::test {

// Pastes text over the whole text of the box (one change of its text).
inline void Paste(QLineEdit* box, const QString& text) {
  box->selectAll();
  box->insert(text);
}

// Sends text key by key to the box. Characters without a key of their own
// (other scripts, control characters) arrive as the text of an unknown key,
// as an input method gives them; QTest has no key for them.
inline void Keys(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &release);
    }
  }
}

// Types text key by key over the whole text of the box (the first key
// replaces it; an empty text deletes it).
inline void Type(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  Keys(box, text);
}

inline void FocusIn(QWidget* w) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

inline void FocusOut(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

// Enters a box, pastes text into it and leaves it.
inline void Fill(QLineEdit* box, const QString& text) {
  FocusIn(box);
  Paste(box, text);
  FocusOut(box);
}

inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace trev::test
