#pragma once
// Captions that do not fit their controls, in the window's font: labels,
// buttons, option buttons, check boxes and frame titles. Each entry names the
// control and its text.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <string>
#include <vector>

namespace trev::test {

inline std::vector<std::string> CaptionsTooWide(const QWidget& window) {
  std::vector<std::string> faults;
  auto check = [&](const QWidget* w, const QString& text, int needed) {
    if (!text.isEmpty() && needed > w->width())
      faults.push_back(text.toStdString() + " (" + std::to_string(needed) + " > " +
                       std::to_string(w->width()) + ")");
  };
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (!l->wordWrap()) check(l, l->text(), fm.horizontalAdvance(l->text()));
    } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
      const QString t = QString(b->text()).remove('&');
      check(b, t, fm.horizontalAdvance(t) + 6);
    } else if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
      auto* b = static_cast<const QAbstractButton*>(w);
      check(b, b->text(), b->sizeHint().width());
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      const QString t = QString(g->title()).remove('&');
      check(g, t, fm.horizontalAdvance(t) + 12);
    }
  }
  return faults;
}

}  // namespace trev::test
