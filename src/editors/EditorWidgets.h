#pragma once
// Small makers of the controls the editor windows are built of, placed at a
// twips rectangle of their parent, the program's write into a text box, and
// the labels of a dispersion page.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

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

// The program writes a box's text. As with typing, the box's rule runs when
// the text changes; writing the text it already holds runs nothing.
inline void SetText(QLineEdit* box, const std::string& text) {
  box->setText(QString::fromStdString(text));
}

// A dispersion page's labels for one slot: the comment and the file name of
// the slot's file, or "Empty" and nothing for a slot without a comment.
inline void ShowDispersionNames(const DispersionTable& disp, int slot, QLabel* comment,
                                QLabel* file) {
  if (disp.DispFileComment[slot].empty()) {
    comment->setText(QStringLiteral("Empty"));
    file->clear();
  } else {
    comment->setText(QString::fromStdString("Comment : " + disp.DispFileComment[slot]));
    file->setText(QString::fromStdString("FileName : " + disp.DispFileName[slot]));
  }
}

}  // namespace trev
