#pragma once
// Typing into the real widgets, and the texts no field may fail on.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <vector>

namespace trev::test {

// Replaces the text of a box as a user does: select all, then type (or
// delete, for an empty text). Every keystroke runs the box's rule.
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  else QTest::keyClicks(box, text);
}

// A click on an option button or check box as a user aims it: on its
// indicator (a click beyond its caption misses it).
inline void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Texts that are no number, or numbers no field can hold: each must leave a value
// the field's own rule allows.
inline std::vector<QString> HostileTexts() {
  return {QString(), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("+-1"),
          QStringLiteral("1e"), QStringLiteral("1e309"), QStringLiteral("-1e309"),
          QStringLiteral("1e300"), QStringLiteral("-1e300"),
          QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("1,5"),
          QString::fromUtf8("\u0661\u0662\u0663"),  // Arabic-Indic digits
          QString(10000, QLatin1Char('9')), QStringLiteral("\x01\t\x1b" "5")};
}

}  // namespace trev::test
