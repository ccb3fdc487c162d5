#include "plotting/QtSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <cmath>

#include "base/VbError.h"

namespace trev {
namespace {

QColor ToQColor(uint32_t rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

Qt::PenStyle ToPenStyle(int drawStyle) {
  switch (drawStyle) {
    case 1: return Qt::DashLine;
    case kDrawDot: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Whole device pixels, so the same line always covers the same pixels.
QPointF Pixel(double dx, double dy) { return QPointF(std::round(dx), std::round(dy)); }

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

int DevicePixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerScreenPixel));
}

}  // namespace

QFont QtSurface::Font() const {
  QFont font(QString::fromStdString(FontName));
  font.setPointSizeF(FontSize > 0 ? FontSize : 1.0);
  font.setUnderline(FontUnderline);
  return font;
}

QPainter& QtSurface::PenPainter(uint32_t color) {
  QPainter& p = BeginPaint();
  p.setRenderHint(QPainter::Antialiasing, false);
  // A square cap on a one-pixel pen draws the end pixel too.
  p.setPen(QPen(ToQColor(color), DrawWidth, ToPenStyle(DrawStyle),
                DrawWidth <= 1 ? Qt::SquareCap : Qt::RoundCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.setCompositionMode(DrawMode == kDrawXorPen ? QPainter::RasterOp_SourceXorDestination
                                               : QPainter::CompositionMode_SourceOver);
  return p;
}

void QtSurface::PaintLine(const Segment& s, uint32_t color) {
  PenPainter(color).drawLine(Pixel(s.dx1, s.dy1), Pixel(s.dx2, s.dy2));
  EndPaint();
}

void QtSurface::PaintBox(const Segment& s, uint32_t color) {
  PenPainter(color).drawRect(QRectF(Pixel(s.dx1, s.dy1), Pixel(s.dx2, s.dy2)).normalized());
  EndPaint();
}

void QtSurface::PaintText(double, double, double dx, double dy, const std::string& text) {
  QPainter& p = BeginPaint();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QFont font = Font();
  p.setFont(font);
  const QFontMetricsF fm(font, &Device());
  const QPointF topLeft = Pixel(dx, dy);
  const QString s = ToQString(text);
  if (!FontTransparent) {
    p.fillRect(QRectF(topLeft, QSizeF(std::ceil(fm.horizontalAdvance(s)), std::ceil(fm.height()))),
               ToQColor(BackColor));
  }
  p.setPen(ToQColor(ForeColor));
  p.drawText(topLeft + QPointF(0, fm.ascent()), s);
  EndPaint();
}

double QtSurface::MeasureWidth(const std::string& text) {
  return QFontMetricsF(Font(), &Device()).horizontalAdvance(ToQString(text));
}

double QtSurface::MeasureHeight(const std::string&) {
  return QFontMetricsF(Font(), &Device()).height();
}

QtPictureSurface::QtPictureSurface(SurfaceKind kind, double widthTwips, double heightTwips)
    : QtSurface(kind, DevicePixels(widthTwips), DevicePixels(heightTwips), kTwipsPerScreenPixel),
      image_(DeviceWidth(), DeviceHeight(), QImage::Format_RGB32) {
  image_.fill(ToQColor(BackColor));
}

void QtPictureSurface::SetSize(double widthTwips, double heightTwips) {
  SetDeviceSize(DevicePixels(widthTwips), DevicePixels(heightTwips), kTwipsPerScreenPixel);
  QImage resized(DeviceWidth(), DeviceHeight(), QImage::Format_RGB32);
  resized.fill(ToQColor(BackColor));
  {
    QPainter p(&resized);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
}

void QtPictureSurface::Cls() {
  image_.fill(ToQColor(BackColor));
  Home();
}

QPainter& QtPictureSurface::BeginPaint() {
  painter_.emplace(&image_);
  return *painter_;
}

void QtPictureSurface::EndPaint() { painter_.reset(); }

QtPrinterSurface::QtPrinterSurface(const QString& pdfFile)
    : QtSurface(SurfaceKind::Printer, 1, 1, 1.0), printer_(QPrinter::HighResolution) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(pdfFile);
  printer_.setPageSize(QPageSize(QPageSize::A4));
  if (!painter_.begin(&printer_)) Raise(ErrPathFileAccess);
  SetDeviceSize(printer_.width(), printer_.height(), 1440.0 / printer_.resolution());
  Scale(0, 0, Width(), Height());
}

QtPrinterSurface::~QtPrinterSurface() { EndDoc(); }

void QtPrinterSurface::NewPage() {
  printer_.newPage();
  Home();
}

void QtPrinterSurface::EndDoc() {
  if (painter_.isActive()) painter_.end();
}

}  // namespace trev
