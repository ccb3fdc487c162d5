#pragma once
// Small makers of the controls the editor windows are built of, placed at a
// twips rectangle of their parent, and what the material and dispersion
// pages of the layer and plate dialogs share.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorDialog.h"
#include "model/Design.h"

namespace trev {

inline QLabel* MakeLabel(QWidget* parent, const char* text, double left, double top, double width,
                         double height) {
  auto* w = new QLabel(QString::fromUtf8(text), parent);
  EditorDialog::Place(w, left, top, width, height);
  return w;
}

inline QLineEdit* MakeBox(QWidget* parent, double left, double top, double width, double height) {
  auto* w = new QLineEdit(parent);
  EditorDialog::Place(w, left, top, width, height);
  return w;
}

inline QPushButton* MakeButton(QWidget* parent, const char* text, double left, double top,
                               double width, double height) {
  auto* w = new QPushButton(QString::fromUtf8(text), parent);
  w->setAutoDefault(false);
  EditorDialog::Place(w, left, top, width, height);
  return w;
}

inline QRadioButton* MakeOption(QWidget* parent, const char* text, double left, double top,
                                double width, double height) {
  auto* w = new QRadioButton(QString::fromUtf8(text), parent);
  EditorDialog::Place(w, left, top, width, height);
  return w;
}

inline QGroupBox* MakeFrame(QWidget* parent, const char* title, double left, double top,
                            double width, double height) {
  auto* w = new QGroupBox(QString::fromUtf8(title), parent);
  EditorDialog::Place(w, left, top, width, height);
  return w;
}

// Stores a text box into a text field. A box that shows the field as it is
// leaves the field's own bytes, so that a text read from a file in another
// encoding than UTF-8 (a design of the Windows program) is not rewritten by
// being shown.
inline void StoreText(std::string& field, const QLineEdit* box) {
  if (box->text() != QString::fromStdString(field)) field = box->text().toStdString();
}

// A layer's or plate's thickness in wavelengths at the design frequency from
// its thickness in mm, and its thickness in mm from the wavelengths; a
// longitudinal velocity or a design frequency of 0 counts as 1.
inline double Wavelengths(double mm, double designFreq, double longVel) {
  return mm / 1000.0 * designFreq / (longVel != 0.0 ? longVel : 1.0);
}
inline double Millimetres(double wavelengths, double designFreq, double longVel) {
  return wavelengths * 1000.0 * longVel / (designFreq != 0.0 ? designFreq : 1.0);
}

// Poisson's ratio of a longitudinal and a shear velocity; 0 without a
// longitudinal velocity, and a ratio of the velocities below 1.
inline double Poisson(double longVel, double shearVel) {
  if (longVel <= 0.0) return 0.0;
  double r = (shearVel / longVel) * (shearVel / longVel);
  if (r >= 1.0) r = 0.99999999999;
  return (1.0 - 2.0 * r) / (2.0 * (1.0 - r));
}

// The shear velocity that keeps Poisson's ratio poisson at a longitudinal
// velocity longVel.
inline double ShearVelocityFor(double longVel, double poisson) {
  return longVel * std::sqrt((1.0 - 2.0 * poisson) / (2.0 * (1.0 - poisson)));
}

// The text a shear velocity box takes for a velocity above its limit: the
// limit to one decimal, stepped below it where that rounding went above.
// For a velocity so large that 0.1 is lost in its digits, the step is a few
// units of its last digit, so the text is always within the limit (and the
// box's rule, run again by the text, finds nothing more to correct).
inline std::string ShearLimitText(double limit) {
  std::string text = Format(limit, "#0.0");
  for (int i = 0; i < 4 && ConvertToDouble(text) > limit; ++i) {
    const double w = ConvertToDouble(text);
    text = DefaultText(w - std::max(0.1, std::fabs(w) * 1e-14));
  }
  return text;
}

// A material page's derived parameters in its three labels: the
// longitudinal and shear impedances and Poisson's ratio of a density and two
// velocities. Gives Poisson's ratio.
inline double ShowDerivedParameters(double density, double longVel, double shearVel,
                                    QLabel* longZ, QLabel* shearZ, QLabel* poisson) {
  longZ->setText(QString::fromStdString("Longit. impedance " +
                                        Format(density * longVel / 1e6, "#0.000 MRayls")));
  shearZ->setText(QString::fromStdString("Shear impedance " +
                                         Format(density * shearVel / 1e6, "#0.000 MRayls")));
  const double ratio = Poisson(longVel, shearVel);
  poisson->setText(QString::fromStdString("Poisson's ratio " + Format(ratio, "0.000")));
  return ratio;
}

// Shows a text of any length in a label: a text that does not fit is cut in
// the middle ("File name: /home/…/lossy gel.lac"), keeping as much of its
// start and its end as the label holds, and the whole text becomes the
// label's tooltip; a text that fits is shown whole, without a tooltip. A
// word-wrapped label holds as many lines as its height does, each word
// within its width.
inline void ShowElided(QLabel* label, const std::string& text) {
  const QString whole = QString::fromStdString(text);
  const QFontMetrics fm(label->font());
  const int width = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
  const int height = label->contentsRect().height() - 2 * label->margin();
  QString shown = whole;
  if (!label->wordWrap()) {
    shown = fm.elidedText(whole, Qt::ElideMiddle, width);
  } else {
    const auto fits = [&](const QString& t) {
      for (const QString& word : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > width) return false;
      const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
      return fm.boundingRect(QRect(0, 0, width, 1 << 20), flags, t).height() <= height;
    };
    // keep characters of the whole, the first half from its start and the
    // rest from its end, never splitting a surrogate pair.
    const auto cut = [&](qsizetype keep) {
      qsizetype head = keep - keep / 2, tail = keep / 2;
      if (head > 0 && whole[head - 1].isHighSurrogate()) --head;
      if (tail > 0 && whole[whole.size() - tail].isLowSurrogate()) --tail;
      return whole.left(head) + QChar(0x2026) + whole.right(tail);
    };
    if (!fits(whole)) {
      qsizetype lo = 0, hi = whole.size() - 1;  // the most characters kept that fit
      while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(cut(mid))) lo = mid;
        else hi = mid - 1;
      }
      shown = cut(lo);
    }
  }
  label->setText(shown);
  label->setToolTip(shown == whole ? QString() : whole);
}

// A dispersion page's labels for one slot: the comment and the file name of
// the slot's file, or "Empty" and nothing for a slot without a comment.
inline void ShowDispersionNames(const DispersionTable& disp, int slot, QLabel* comment,
                                QLabel* file) {
  if (disp.DispFileComment[slot].empty()) {
    ShowElided(comment, "Empty");
    ShowElided(file, "");
  } else {
    ShowElided(comment, "Comment : " + disp.DispFileComment[slot]);
    ShowElided(file, "FileName : " + disp.DispFileName[slot]);
  }
}

}  // namespace trev
