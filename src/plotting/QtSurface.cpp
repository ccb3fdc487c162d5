#include "plotting/QtSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/VbError.h"

namespace trev {
namespace {

QColor ToQColor(uint32_t rgb) {
  // Red is the lowest byte, so 0x0000FF is red and 0xFF0000 is blue; bits above the third byte are
  // ignored.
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

// std::round (half away from zero) without the library call: a trace rounds
// two coordinates a point. Below 2^52 the truncation and v - t are exact.
inline double RoundHalfAway(double v) {
  // Written as a negated comparison so that NaN takes this branch too; casting NaN or a huge value
  // to int64_t would be undefined.
  if (!(std::fabs(v) < 4503599627370496.0)) return std::round(v);  // integral, inf or NaN
  const double t = static_cast<double>(static_cast<int64_t>(v));
  const double r = std::fabs(v - t) >= 0.5 ? t + std::copysign(1.0, v) : t;
  // Restores the sign that the integer cast loses for small values: -0.3 gives -0.0, as std::round
  // does. A value of -2.5 gives -3.
  return std::copysign(r, v);
}

// Whole device pixels, so the same line always covers the same pixels.
QPointF Pixel(double dx, double dy) { return QPointF(RoundHalfAway(dx), RoundHalfAway(dy)); }

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

int DevicePixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerScreenPixel));
}

}  // namespace

QFont QtSurface::Font() const {
  QFont font(QString::fromStdString(FontName));
  // Qt accepts only point sizes above zero, so other values fall back to 1.
  font.setPointSizeF(FontSize > 0 ? FontSize : 1.0);
  font.setUnderline(FontUnderline);
  return font;
}

QPainter& QtSurface::PenPainter(uint32_t color) {
  QPainter& p = BeginPaint();
  const PenKey key{color, DrawWidth, DrawStyle, DrawMode};
  if (penSet_ && key == pen_) return p;
  FlushLines();
  p.setRenderHint(QPainter::Antialiasing, false);
  // A square cap on a one-pixel pen draws the end pixel too. The width is in
  // pixels of the screen, which are larger than a printer's dots.
  const double width = DrawWidth * kTwipsPerScreenPixel / TwipsPerPixel();
  p.setPen(QPen(ToQColor(color), width, ToPenStyle(DrawStyle),
                DrawWidth <= 1 ? Qt::SquareCap : Qt::RoundCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.setCompositionMode(DrawMode == kDrawXorPen ? QPainter::RasterOp_SourceXorDestination
                                               : QPainter::CompositionMode_SourceOver);
  pen_ = key;
  penSet_ = true;
  return p;
}

void QtSurface::FlushLines() const {
  // A lone start point is not a line and is discarded undrawn.
  if (polyline_.size() >= 2 && polyPainter_ != nullptr)
    polyPainter_->drawPolyline(polyline_.data(), static_cast<int>(polyline_.size()));
  DropLines();
}

void QtSurface::DropLines() const {
  polyline_.clear();
  polyPainter_ = nullptr;
}

void QtSurface::ContinueFrom(QPainter& p, QPointF a) {
  // Joins are compared after rounding to pixels, so lines whose ends differ by a fraction of a
  // pixel can still be merged.
  if (polyPainter_ == &p && !polyline_.empty() && polyline_.back() == a) return;
  FlushLines();
  polyline_.push_back(a);
  polyPainter_ = &p;
}

void QtSurface::PaintLine(const Segment& s, uint32_t color) {
  QPainter& p = PenPainter(color);
  const QPointF a = Pixel(s.dx1, s.dy1), b = Pixel(s.dx2, s.dy2);
  // In the other modes each line is drawn at once. With XOR, a pixel shared by two lines flips
  // twice, and merging them into a polyline could change that.
  if (DrawMode != kDrawCopyPen) {
    FlushLines();
    p.drawLine(a, b);
    return;
  }
  ContinueFrom(p, a);
  ExtendTo(b);
}

// As PaintLine for each line in turn; in copy-pen mode without a call a line.
void QtSurface::PaintLines(double x0, double y0, const double* xs, const double* ys, size_t n,
                           uint32_t color) {
  if (DrawMode != kDrawCopyPen) {
    DrawingSurface::PaintLines(x0, y0, xs, ys, n, color);
    return;
  }
  ContinueFrom(PenPainter(color), Pixel(DevX(x0), DevY(y0)));
  // Each line starts where the one before ended, which the polyline holds.
  // The device coordinates of a run of points first, in a loop of their own.
  constexpr size_t kRun = 256;
  // Fixed buffers on the stack: 600 points are handled as runs of 256, 256 and 88. With n = 0 only
  // the start point is queued.
  double dx[kRun], dy[kRun];
  for (size_t first = 0; first < n; first += kRun) {
    const size_t count = std::min(kRun, n - first);
    for (size_t k = 0; k < count; ++k) {
      dx[k] = DevX(xs[first + k]);
      dy[k] = DevY(ys[first + k]);
    }
    for (size_t k = 0; k < count; ++k) ExtendTo(Pixel(dx[k], dy[k]));
  }
}

void QtSurface::PaintBox(const Segment& s, uint32_t color) {
  // PenPainter flushes only when the pen changes, so this call is needed to keep the drawing order
  // when it does not.
  FlushLines();
  PenPainter(color).drawRect(QRectF(Pixel(s.dx1, s.dy1), Pixel(s.dx2, s.dy2)).normalized());
}

void QtSurface::PaintText(double, double, double dx, double dy, const std::string& text) {
  FlushLines();
  QPainter& p = BeginPaint();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QFont font = Font();
  p.setFont(font);
  const QFontMetricsF fm(font, &Device());
  const QPointF topLeft = Pixel(dx, dy);
  const QString s = ToQString(text);
  // The text was often just measured (to see whether it fits), and Print
  // asks for its width next.
  const bool known = font == measured_.font && text == measured_.text;
  const double advance = known ? measured_.width : fm.horizontalAdvance(s);
  if (!known) measured_ = {text, font, advance};
  if (!FontTransparent) {
    p.fillRect(QRectF(topLeft, QSizeF(std::ceil(advance), std::ceil(fm.height()))),
               ToQColor(BackColor));
  }
  p.setPen(ToQColor(ForeColor));
  // Of a text that runs beyond the right edge only the part up to the edge
  // is drawn (with a character more for a glyph that reaches back over it):
  // shaping all of a long text costs far more than it shows.
  const double room = Device().width() - topLeft.x();
  QString shown = s;
  if (advance > room) {
    const size_t inside = LongestFitting(static_cast<size_t>(s.size()), 64, [&](size_t n) {
      return fm.horizontalAdvance(s.left(static_cast<qsizetype>(n))) < room;
    });
    qsizetype end = std::min<qsizetype>(static_cast<qsizetype>(inside) + 2, s.size());
    if (end < s.size() && s.at(end).isLowSurrogate()) ++end;  // a character whole
    shown = s.left(end);
  }
  p.drawText(topLeft + QPointF(0, fm.ascent()), shown);
  PenUnknown();
}

double QtSurface::MeasureWidth(const std::string& text) {
  const QFont font = Font();
  if (font == measured_.font && text == measured_.text) return measured_.width;
  measured_ = {text, font, QFontMetricsF(font, &Device()).horizontalAdvance(ToQString(text))};
  return measured_.width;
}

double QtSurface::MeasureHeight(const std::string&) {
  // The font's line height, whatever the text, even an empty one.
  return QFontMetricsF(Font(), &Device()).height();
}

QtPictureSurface::QtPictureSurface(SurfaceKind kind, double widthTwips, double heightTwips)
    : QtSurface(kind, DevicePixels(widthTwips), DevicePixels(heightTwips), kTwipsPerScreenPixel),
      image_(DeviceWidth(), DeviceHeight(), QImage::Format_RGB32) {
  image_.fill(ToQColor(BackColor));
}

void QtPictureSurface::SetSize(double widthTwips, double heightTwips) {
  // Pending lines go into the old image, and the painter on it must end before that image is
  // replaced. The old picture keeps its top left corner; a larger size is filled with BackColor, a
  // smaller one cuts it off.
  FlushLines();
  painter_.reset();
  SetDeviceSize(DevicePixels(widthTwips), DevicePixels(heightTwips), kTwipsPerScreenPixel);
  QImage resized(DeviceWidth(), DeviceHeight(), QImage::Format_RGB32);
  resized.fill(ToQColor(BackColor));
  {
    // The block ends this painter before the image it paints on is moved.
    QPainter p(&resized);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
}

void QtPictureSurface::Cls() {
  // Dropped and not flushed, as the fill would erase them anyway.
  DropLines();
  painter_.reset();
  image_.fill(ToQColor(BackColor));
  Home();
}

QPainter& QtPictureSurface::BeginPaint() {
  if (!painter_) {
    painter_.emplace(&image_);
    // A fresh painter starts with Qt's default pen, not the remembered one.
    PenUnknown();
  }
  return *painter_;
}

QtPrinterSurface::QtPrinterSurface(const QString& pdfFile)
    : QtSurface(SurfaceKind::Printer, 1, 1, 1.0),
      own_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  own_->setOutputFormat(QPrinter::PdfFormat);
  own_->setOutputFileName(pdfFile);
  own_->setPageSize(QPageSize(QPageSize::A4));
  Begin(*own_);
}

QtPrinterSurface::QtPrinterSurface(QPrinter& printer)
    : QtSurface(SurfaceKind::Printer, 1, 1, 1.0) {
  Begin(printer);
}

// The temporary file of a PDF document. It is written unbuffered, so that
// each write of the document is a write of the file, and each is checked: a
// write that falls short (the disk filled during it) is no error to the save
// file, which would put the part written in the target's place.
class QtPrinterSurface::PdfFile final : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;
  // Why the first write that fell short did; empty while none did.
  std::string failure;
  // Why the file could not be opened or committed, or the last write failed.
  std::string Reason(int error) const {
    if (QSaveFile::error() != QFileDevice::NoError && !errorString().isEmpty())
      return errorString().toStdString();
    return error != 0 ? std::strerror(error) : "the file was written only in part";
  }

 protected:
  qint64 writeData(const char* data, qint64 len) override {
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, len);
    if (written != len && failure.empty()) failure = Reason(errno);
    return written;
  }
};

void QtPrinterSurface::Begin(QPrinter& printer) {
  device_ = &printer;
  int resolution = printer.resolution();
  const QString path = printer.outputFileName();
  if (!path.isEmpty()) {
    // The document goes to a temporary file beside the target, in the page
    // layout and resolution the printer was given.
    file_ = std::make_unique<PdfFile>(path);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      RaiseFileError(path, file_->Reason(errno));
    pdf_ = std::make_unique<QPdfWriter>(file_.get());
    pdf_->setPdfVersion(printer.pdfVersion());
    pdf_->setResolution(resolution);
    pdf_->setPageLayout(printer.pageLayout());
    pdf_->setTitle(printer.docName());
    pdf_->setCreator(printer.creator());
    device_ = pdf_.get();
    resolution = pdf_->resolution();
  }
  if (!painter_.begin(device_)) Raise(ErrPathFileAccess);
  SetDeviceSize(device_->width(), device_->height(), 1440.0 / resolution);
  Scale(0, 0, Width(), Height());
}

void QtPrinterSurface::RaiseFileError(const QString& path, const std::string& reason) {
  throw VbError(ErrPathFileAccess,
                VbErrorDescription(ErrPathFileAccess) + "\r\n" + path.toStdString() + ": " + reason);
}

QtPrinterSurface::~QtPrinterSurface() {
  DropLines();
  if (painter_.isActive()) painter_.end();
  // Not committed, the temporary file is removed with its object.
  if (file_) file_->cancelWriting();
}

void QtPrinterSurface::NewPage() {
  FlushLines();
  device_->newPage();
  Home();
}

void QtPrinterSurface::EndDoc() {
  FlushLines();
  if (painter_.isActive()) painter_.end();
  if (!file_) return;
  // The file is put in its place, or dropped with its object, once.
  const std::unique_ptr<PdfFile> file = std::move(file_);
  if (!file->failure.empty()) {
    file->cancelWriting();
    RaiseFileError(file->fileName(), file->failure);
  }
  errno = 0;
  if (!file->commit()) RaiseFileError(file->fileName(), file->Reason(errno));
}

}  // namespace trev
