/*
 * Draws the program's pictures with QPainter onto new pixmaps. The toolbar and emblem drawings
 * give their coordinates as fractions of the pixel size, so one drawing serves several sizes; the
 * splash uses fixed pixel positions and places an emblem in them. Later shapes cover earlier ones,
 * so the drawing order is part of the picture. Wave and TextLines restore the painter's state,
 * while Page and Printer leave their last brush set, so a caller sets its own before the next
 * filled shape.
 */
#include "windows/Icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace trev {
namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xE8, 0xC0, 0x50);
const QColor kDisk(0x30, 0x50, 0x90);
const QColor kTrace(0x00, 0x00, 0xC0);

// A page with a folded top-right corner inside rect.
void Page(QPainter& p, const QRectF& r) {
  // The fold is 30% of the page width: the FileNew page at 24 pixels is 14.4 wide, which gives a
  // fold of 4.32. The outline leaves this corner out and the grey triangle fills half of it.
  const double fold = r.width() * 0.3;
  QPolygonF outline;
  outline << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
  p.setBrush(kPaper);
  p.drawPolygon(outline);
  QPolygonF corner;
  corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
         << QPointF(r.right(), r.top() + fold);
  p.setBrush(QColor(0xD8, 0xD8, 0xD8));
  p.drawPolygon(corner);
}

// A small graph: a damped oscillation in rect.
void Wave(QPainter& p, const QRectF& r) {
  QPainterPath path;
  const int n = 40;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    // Two full sine periods under a bell-shaped envelope that peaks at t = 0.3. The value starts
    // at 0, stays within -1 to 1, so the curve keeps inside the rectangle, and has nearly died out
    // at t = 1, where the envelope is about 0.00015.
    const double y = std::sin(t * 4 * 3.14159265) * std::exp(-3 * (t - 0.3) * (t - 0.3) * 6);
    // The minus sign turns positive values upwards, as y grows downwards on the pixmap.
    const QPointF pt(r.left() + t * r.width(), r.center().y() - y * r.height() / 2);
    if (i == 0) path.moveTo(pt); else path.lineTo(pt);
  }
  p.save();
  // drawPath also fills with the current brush, and Page has left a grey one; without this the
  // curve would be filled.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kTrace, 1.2));
  p.drawPath(path);
  p.restore();
}

void TextLines(QPainter& p, const QRectF& r, int lines) {
  p.save();
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  for (int i = 0; i < lines; ++i) {
    // The half step centres a line in its band: 4 lines in a height of 8 lie at 1, 3, 5 and 7.
    // Odd-numbered ones end 30% short, like the ends of paragraphs.
    const double y = r.top() + (i + 0.5) * r.height() / lines;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * r.width() * 0.3, y));
  }
  p.restore();
}

// The body is drawn after the incoming sheet and hides its lower edge (0.38 against 0.4); the
// outgoing sheet comes after the body and lies in front of it.
void Printer(QPainter& p, double s) {
  p.setBrush(kPaper);
  p.drawRect(QRectF(0.28 * s, 0.1 * s, 0.44 * s, 0.3 * s));  // paper in
  p.setBrush(QColor(0x90, 0x90, 0x98));
  p.drawRoundedRect(QRectF(0.1 * s, 0.38 * s, 0.8 * s, 0.32 * s), 0.05 * s, 0.05 * s);
  p.setBrush(kPaper);
  p.drawRect(QRectF(0.25 * s, 0.6 * s, 0.5 * s, 0.3 * s));  // paper out
  TextLines(p, QRectF(0.3 * s, 0.66 * s, 0.4 * s, 0.2 * s), 3);
  p.setBrush(QColor(0x30, 0xC0, 0x30));
  p.drawEllipse(QRectF(0.76 * s, 0.44 * s, 0.07 * s, 0.07 * s));
}

}  // namespace

QPixmap ToolbarPixmap(ToolbarPicture which, int size) {
  QPixmap pm(size, size);
  // A new pixmap's content is undefined, so it is cleared before the shapes are drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1));
  const double s = size;
  switch (which) {
    case ToolbarPicture::FileNew:
      Page(p, QRectF(0.2 * s, 0.08 * s, 0.6 * s, 0.84 * s));
      break;
    case ToolbarPicture::FileOpen: {
      // The darker back and tab come first; the slanted front in the plain folder colour then
      // covers their lower part.
      p.setBrush(kFolder.darker(115));
      p.drawRect(QRectF(0.08 * s, 0.25 * s, 0.7 * s, 0.6 * s));
      p.drawRect(QRectF(0.08 * s, 0.18 * s, 0.3 * s, 0.1 * s));
      QPolygonF front;
      front << QPointF(0.08 * s, 0.85 * s) << QPointF(0.25 * s, 0.42 * s)
            << QPointF(0.95 * s, 0.42 * s) << QPointF(0.78 * s, 0.85 * s);
      p.setBrush(kFolder);
      p.drawPolygon(front);
      break;
    }
    case ToolbarPicture::FileSave:
      p.setBrush(kDisk);
      p.drawRoundedRect(QRectF(0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s), 0.06 * s, 0.06 * s);
      p.setBrush(kPaper);
      p.drawRect(QRectF(0.25 * s, 0.12 * s, 0.5 * s, 0.3 * s));
      p.setBrush(QColor(0xB0, 0xB0, 0xB8));
      p.drawRect(QRectF(0.3 * s, 0.58 * s, 0.4 * s, 0.3 * s));
      break;
    case ToolbarPicture::CopyGraph:
      // The rear page is drawn first, so the second one overlaps it from 0.37 to 0.63 across.
      Page(p, QRectF(0.08 * s, 0.06 * s, 0.55 * s, 0.62 * s));
      Page(p, QRectF(0.37 * s, 0.32 * s, 0.55 * s, 0.62 * s));
      Wave(p, QRectF(0.42 * s, 0.5 * s, 0.45 * s, 0.35 * s));
      break;
    case ToolbarPicture::CopyData:
      Page(p, QRectF(0.08 * s, 0.06 * s, 0.55 * s, 0.62 * s));
      Page(p, QRectF(0.37 * s, 0.32 * s, 0.55 * s, 0.62 * s));
      TextLines(p, QRectF(0.43 * s, 0.52 * s, 0.4 * s, 0.36 * s), 4);
      break;
    case ToolbarPicture::PrintPreview:
      Page(p, QRectF(0.12 * s, 0.06 * s, 0.6 * s, 0.8 * s));
      TextLines(p, QRectF(0.2 * s, 0.3 * s, 0.4 * s, 0.4 * s), 4);
      // The lens colour is partly transparent, so the text lines stay visible through it. The
      // thicker pen serves the rim and the handle.
      p.setBrush(QColor(0xC0, 0xE0, 0xFF, 0xA0));
      p.setPen(QPen(kInk, 1.6));
      p.drawEllipse(QRectF(0.45 * s, 0.45 * s, 0.3 * s, 0.3 * s));
      p.drawLine(QPointF(0.72 * s, 0.72 * s), QPointF(0.92 * s, 0.92 * s));
      break;
    case ToolbarPicture::PrintReport:
      Printer(p, s);
      break;
  }
  return pm;
}

QIcon ToolbarIcon(ToolbarPicture which) {
  QIcon icon;
  // With a picture drawn for three sizes the icon can choose a sharp one instead of scaling a
  // single pixmap.
  for (int size : {16, 24, 32}) icon.addPixmap(ToolbarPixmap(which, size));
  return icon;
}

QPixmap EmblemPixmap(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  // Backing, piezoelectric plate with its electrodes, matching layer.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x70, 0x70, 0x78));
  p.drawRect(QRectF(0.08 * s, 0.2 * s, 0.2 * s, 0.6 * s));
  p.setBrush(QColor(0xD0, 0x90, 0x30));
  p.drawRect(QRectF(0.28 * s, 0.2 * s, 0.1 * s, 0.6 * s));
  p.setBrush(QColor(0xC8, 0xC8, 0xC8));
  // The electrode strips follow the plate because they straddle its edges: the plate spans 0.28 to
  // 0.38, the strips 0.27 to 0.285 and 0.375 to 0.39.
  p.drawRect(QRectF(0.27 * s, 0.2 * s, 0.015 * s, 0.6 * s));
  p.drawRect(QRectF(0.375 * s, 0.2 * s, 0.015 * s, 0.6 * s));
  p.setBrush(QColor(0x60, 0xA0, 0x60));
  p.drawRect(QRectF(0.39 * s, 0.2 * s, 0.06 * s, 0.6 * s));
  // The wave fronts going out.
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < 3; ++k) {
    // The fronts fade as they spread: alpha 220, 160 and 100 at radii of 0.18, 0.32 and 0.46 of
    // the size.
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0, 220 - 60 * k), 0.03 * s));
    const double r = 0.18 * s + k * 0.14 * s;
    // Angles are in sixteenths of a degree: a quarter circle from -45 to +45 degrees, open to the
    // right.
    p.drawArc(QRectF(0.45 * s - r, 0.5 * s - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
  return pm;
}

QPixmap SplashPixmap() {
  QPixmap pm(500, 330);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 330);
  sky.setColorAt(0, QColor(0x10, 0x28, 0x50));
  sky.setColorAt(1, QColor(0x20, 0x58, 0x90));
  p.fillRect(pm.rect(), sky);
  p.drawPixmap(24, 60, EmblemPixmap(210));
  // A pulse-echo trace across the lower part.
  QPainterPath path;
  for (int i = 0; i <= 240; ++i) {
    const double t = i / 240.0;
    // Two bell-shaped bursts, at t = 0.35 with height 1 and at t = 0.75 with height 0.45. Scaled
    // by 28 they swing about 28 and 12.6 pixels around y = 285, which stays inside the 330 pixel
    // height.
    const double env = std::exp(-std::pow((t - 0.35) * 9, 2)) + 0.45 * std::exp(-std::pow((t - 0.75) * 9, 2));
    const double y = 285 - 28 * env * std::sin(t * 90);
    // x runs from 20 to 250 here; the shift by 230 when the path is drawn brings it to 250 to 480,
    // right of the emblem.
    if (i == 0) path.moveTo(250 + t * 230 - 230, y); else path.lineTo(250 + t * 230 - 230, y);
  }
  p.setPen(QPen(QColor(0x90, 0xE0, 0xFF), 1.5));
  p.drawPath(path.translated(230, 0));
  p.setPen(Qt::white);
  QFont title(QStringLiteral("Sans Serif"));
  // Pixel sizes, unlike point sizes, do not follow the screen resolution, so the text keeps
  // fitting its fixed rectangles.
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(240, 70, 250, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Trevalon"));
  QFont sub(QStringLiteral("Sans Serif"));
  sub.setPixelSize(15);
  p.setFont(sub);
  p.drawText(QRectF(242, 130, 250, 60), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Piezoelectric ultrasonic\ntransducer design"));
  p.setPen(QColor(0xC0, 0xD8, 0xF0));
  p.drawText(QRectF(242, 200, 250, 24), Qt::AlignLeft, QStringLiteral("Version 4.1.0"));
  return pm;
}

}  // namespace trev
