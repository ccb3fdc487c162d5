#pragma once
// Every caption of a window fits its control in the program's font: the
// text of each label, button, option and frame title, measured with the
// font metrics of the control, with the room an option's indicator and a
// frame's border take. Word-wrapped labels are left out.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace trev::test {

inline int CaptionWidth(const QWidget& w, QString text) {
  text.remove('&');
  return w.fontMetrics().horizontalAdvance(text);
}

inline void ExpectTextsFit(const QWidget& root) {
  for (const QWidget* w : root.findChildren<QWidget*>()) {
    int room = w->width();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->wordWrap()) continue;
      text = l->text();
    } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
      text = r->text();
      room -= r->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
              r->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
    } else if (auto* c = qobject_cast<const QCheckBox*>(w)) {
      text = c->text();
      room -= c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
              c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
    } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
      text = b->text();
      room -= 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      text = g->title();
      room -= 16;
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    EXPECT_LE(CaptionWidth(*w, text), room)
        << root.objectName().toStdString() << ": \"" << text.toStdString() << "\"";
  }
}

}  // namespace trev::test
