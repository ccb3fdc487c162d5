#pragma once
// Driving a dialog as a user does: text typed key by key or pasted over the
// box's whole text, the focus entering and leaving a box, and mouse clicks.
// Type: the box takes the focus, and its text is selected and replaced by key
// presses; texts that no key sequence gives (control characters, non-ASCII
// digits) and very long ones are put in as a paste is, which runs the same
// change rule.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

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

// Types text key by key over the whole text of the box, without moving the
// focus (the first key replaces it; an empty text deletes it).
inline void TypeKeys(QLineEdit* box, const QString& text) {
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

// The whole text a label stands for: its tooltip where the label shows the
// text cut to its width, else its text.
inline std::string WholeText(const QLabel* label) {
  return (label->toolTip().isEmpty() ? label->text() : label->toolTip()).toStdString();
}

// A label showing a text too long for it: the text's start and end with an
// ellipsis between them, and the whole text as its tooltip.
inline void ExpectCutInTheMiddle(const QLabel* label, const std::string& whole) {
  const QString shown = label->text();
  const QString full = QString::fromStdString(whole);
  EXPECT_EQ(label->toolTip(), full);
  const qsizetype mark = shown.indexOf(QChar(0x2026));
  ASSERT_GT(mark, 0) << shown.toStdString();
  EXPECT_TRUE(full.startsWith(shown.left(mark))) << shown.toStdString();
  EXPECT_TRUE(full.endsWith(shown.mid(mark + 1))) << shown.toStdString();
  EXPECT_GT(shown.size() - 1, full.size() / 8) << "too little kept: " << shown.toStdString();
}


// Types text over the whole text of the box after giving it the focus.
inline void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  bool keys = text.size() <= 64;
  for (QChar c : text) keys = keys && c.unicode() >= 0x20 && c.unicode() < 0x7f;
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  else if (keys) QTest::keyClicks(box, text);
  else box->insert(text);
}

// A click on an option button or check box as a user aims it: on its
// indicator (a click beyond its caption misses it).
inline void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// The texts a hostile user types into a number field.
inline const QStringList& HostileTexts() {
  static const QStringList texts = {
      "", "-", ".", "+-1", "1e", "1e309", "-1e309", "nan", "inf", "1,5",
      QString::fromUtf8("\xd9\xa1\xd9\xa2\xd9\xa3"), QString(10000, '9'),
      QString::fromUtf8("1\x01\x7f\t2"), "1e308", "-1e-320"};
  return texts;
}

// The three ways of leaving a dialog without OK: its Cancel button, the
// close box of the shown window, and Esc.
template <class D>
std::vector<std::function<void(D&)>> CancelWays(QPushButton* D::*cancel) {
  return {
      [cancel](D& d) { (d.*cancel)->click(); },
      [](D& d) {
        d.show();
        d.close();
      },
      [](D& d) { QTest::keyClick(&d, Qt::Key_Escape); },
  };
}

}  // namespace trev::test
