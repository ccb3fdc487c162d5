#pragma once
// The layout check of a window: every caption, label and button text of it
// fits its control in the window's font.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>
#include <string>
#include <vector>

namespace trev::test {

// The texts of window (and its children) wider than their controls, each as
// "object: text".
inline std::vector<std::string> TextsTooWide(const QWidget& window) {
  std::vector<std::string> wide;
  auto measure = [](const QWidget* w, QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return QFontMetrics(w->font()).horizontalAdvance(text);
  };
  auto report = [&](const QWidget* w, const QString& text) {
    wide.push_back((w->objectName() + ": " + text).toStdString());
  };
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
      if (!l->wordWrap() && measure(l, l->text()) > l->width()) report(l, l->text());
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
      if (measure(g, g->title()) > g->width()) report(g, g->title());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      int needed = measure(b, b->text());
      if (qobject_cast<const QRadioButton*>(b) != nullptr)
        needed += b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                  b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
      else if (qobject_cast<const QCheckBox*>(b) != nullptr)
        needed += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                  b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
      if (needed > b->width()) report(b, b->text());
    }
  }
  return wide;
}

}  // namespace trev::test
