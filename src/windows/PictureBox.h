#pragma once
// The widget of a picture box: it shows the persistent image of its picture
// surface (what has been drawn stays, as with automatic redraw) and reports
// double-clicks.

#include <QWidget>
#include <functional>

#include "plotting/QtSurface.h"

namespace trev {

class PictureBox : public QWidget {
 public:
  PictureBox(QtPictureSurface& surface, QWidget* parent);

  QtPictureSurface& Surface() { return surface_; }
  std::function<void()> DblClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QtPictureSurface& surface_;
};

}  // namespace trev
