#pragma once
// The drawing surfaces of the window toolkit: a picture on a persistent
// bitmap (it keeps what was drawn; the window's widget shows Image(), and
// Copy Graph puts Image() on the clipboard) and the printer, which writes a
// PDF document.
//
// Lines are drawn aliased on whole device pixels, so an XOR line drawn twice
// restores the bitmap exactly. A line width of 1 is one pixel of the screen
// (1/96 inch) on every device, so a printed graph has the lines of the picture
// and not hairlines of one printer dot. Fonts are sized in points at the
// device's resolution (96 per inch on the picture, 15 twips per pixel).

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "plotting/Surface.h"

namespace trev {

// Painting and text measurement shared by the picture and the printer.
class QtSurface : public DrawingSurface {
 protected:
  using DrawingSurface::DrawingSurface;
  // The painter for the next operations; it stays open between them, so a
  // trace of many short lines does not begin a painter per line.
  virtual QPainter& BeginPaint() = 0;
  virtual QPaintDevice& Device() = 0;
  // A new painter was begun: its pen is not the one last set.
  void PenUnknown() { penSet_ = false; }
  // Draws the connected lines collected so far (see PaintLine).
  void FlushLines() const;
  // Forgets them undrawn: the picture is about to be cleared.
  void DropLines() const;

  void PaintLine(const Segment& s, uint32_t color) override;
  void PaintLines(double x0, double y0, const double* xs, const double* ys, size_t n,
                  uint32_t color) override;
  void PaintBox(const Segment& s, uint32_t color) override;
  void PaintText(double x, double y, double dx, double dy, const std::string& text) override;
  double MeasureWidth(const std::string& text) override;
  double MeasureHeight(const std::string& text) override;

 private:
  QFont Font() const;
  QPainter& PenPainter(uint32_t color);
  // A line from a with painter p continues the polyline when the polyline is
  // p's and ends at a; otherwise the polyline is drawn and a new one starts at a.
  void ContinueFrom(QPainter& p, QPointF a);
  // The polyline goes on to b (a point equal to its last is left out, but a
  // line of no length still gets its end point).
  void ExtendTo(QPointF b) {
    if (b != polyline_.back() || polyline_.size() == 1) polyline_.push_back(b);
  }

  // The pen state last set on the painter.
  struct PenKey {
    uint32_t color;
    int width, style, mode;
    bool operator==(const PenKey&) const = default;
  };
  PenKey pen_{};
  bool penSet_ = false;
  // The text last measured or painted, in its font, and its width.
  struct Measured {
    std::string text;
    QFont font;
    double width = 0;
  };
  Measured measured_;
  // A trace arrives as many short lines, each starting where the one before
  // ended. In copy-pen mode they are collected into one polyline with the pen
  // they share and drawn in one call when anything else is painted (in XOR
  // mode every line is drawn by itself, so drawing it again removes it).
  mutable std::vector<QPointF> polyline_;
  mutable QPainter* polyPainter_ = nullptr;
};

class QtPictureSurface : public QtSurface {
 public:
  // A picture of widthTwips x heightTwips, cleared to BackColor.
  QtPictureSurface(SurfaceKind kind, double widthTwips, double heightTwips);

  // A new size; what was drawn stays at the top-left, new area is background.
  void SetSize(double widthTwips, double heightTwips);
  void Cls() override;
  // What was drawn so far (painting is finished first).
  const QImage& Image() const {
    FlushLines();
    painter_.reset();
    return image_;
  }

 protected:
  QPainter& BeginPaint() override;
  QPaintDevice& Device() override { return image_; }

 private:
  QImage image_;
  mutable std::optional<QPainter> painter_;
};

class QtPrinterSurface : public QtSurface {
 public:
  // Starts a PDF document on A4 paper for the file pdfFile (see below).
  explicit QtPrinterSurface(const QString& pdfFile);
  // Starts the print job on a printer set up by the caller (a print dialog).
  // A printer that prints to a file (a PDF) writes the document into a
  // temporary file in that file's folder, which EndDoc puts in the file's
  // place only when it was written whole. Raises a path or file access error
  // when the job or the temporary file cannot be started; for a file the
  // error names it and gives the system's reason.
  explicit QtPrinterSurface(QPrinter& printer);
  // A document that EndDoc did not end is dropped: the file stays as it was.
  ~QtPrinterSurface() override;

  void NewPage() override;
  // The printer's pages are never cleared.
  void Cls() override {}
  // Ends the document: the pages go to the printer, or the file takes its
  // place. A file not written whole (a full disk) raises the path or file
  // access error with the file's path and the reason; the old file stays.
  void EndDoc();

 protected:
  QPainter& BeginPaint() override { return painter_; }
  QPaintDevice& Device() override { return *device_; }

 private:
  class PdfFile;
  void Begin(QPrinter& printer);
  // The path or file access error of the file at path, with the reason.
  [[noreturn]] static void RaiseFileError(const QString& path, const std::string& reason);

  std::unique_ptr<QPrinter> own_;  // the PDF printer of the file constructor
  std::unique_ptr<PdfFile> file_;  // printing to a file: the document's temporary file
  std::unique_ptr<QPdfWriter> pdf_;  // and the writer that fills it
  QPagedPaintDevice* device_ = nullptr;  // the printer, or the writer
  QPainter painter_;
};

}  // namespace trev
