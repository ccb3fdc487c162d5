#pragma once
// Driving a dialog as a user does. Typing into a text box: the box's text selected and replaced
// by key presses. Texts that no key sequence gives (control characters,
// non-ASCII digits) and very long ones are put in as a paste is, which runs
// the same change rule.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

namespace trev::test {

inline void Type(QLineEdit* box, const QString& text) {
  box->selectAll();
  bool keys = text.size() <= 64;
  for (QChar c : text) keys = keys && c.unicode() >= 0x20 && c.unicode() < 0x7f;
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  else if (keys) QTest::keyClicks(box, text);
  else box->insert(text);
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
