/*
 * Paints the surface's image unscaled from the top left corner over a white ground, and passes a
 * left double-click to the DblClick callback if one is set.
 */
#include "windows/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace trev {

PictureBox::PictureBox(QtPictureSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
  // paintEvent fills the whole rectangle itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(false);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& image = surface_.Image();
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, image);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && DblClick) DblClick();
}

}  // namespace trev
