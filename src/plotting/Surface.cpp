/*
 * Converts drawing calls in user units to device pixels and hands them to the virtual Paint
 * functions, keeping the current position that chains one call to the next. Each drawing call
 * paints first and moves the position afterwards, so an override still finds the old position in
 * CurrentX and CurrentY.
 */
#include "plotting/Surface.h"

#include <algorithm>

#include "base/VbError.h"

namespace trev {

DrawingSurface::DrawingSurface(SurfaceKind kind, int widthPixels, int heightPixels,
                               double twipsPerPixel)
    : kind_(kind),
      devW_(std::max(widthPixels, 1)),
      devH_(std::max(heightPixels, 1)),
      twipsPerPixel_(twipsPerPixel) {
  // The initial scale is the size in twips, so devW_, devH_ and twipsPerPixel_ must be set before
  // this.
  x2_ = Width();
  y2_ = Height();
}

void DrawingSurface::SetDeviceSize(int widthPixels, int heightPixels, double twipsPerPixel) {
  devW_ = std::max(widthPixels, 1);
  devH_ = std::max(heightPixels, 1);
  twipsPerPixel_ = twipsPerPixel;
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2) {
  // An empty extent would make DevX or DevY divide by zero; raising before the assignments keeps
  // the old scale intact.
  if (x1 == x2 || y1 == y2) Raise(ErrInvalidProperty);
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

DrawingSurface::Segment DrawingSurface::MakeSegment(double x1, double y1, double x2,
                                                    double y2) const {
  return {x1, y1, x2, y2, DevX(x1), DevY(y1), DevX(x2), DevY(y2)};
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2,
                          std::optional<uint32_t> color) {
  PaintLine(MakeSegment(x1, y1, x2, y2), color.value_or(ForeColor));
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::LineTo(double x, double y, std::optional<uint32_t> color) {
  Line(CurrentX, CurrentY, x, y, color);
}

void DrawingSurface::LinesTo(std::span<const double> xs, std::span<const double> ys) {
  // Surplus values in the longer span are ignored; with no points, the position stays put.
  const size_t n = std::min(xs.size(), ys.size());
  if (n == 0) return;
  PaintLines(CurrentX, CurrentY, xs.data(), ys.data(), n, ForeColor);
  CurrentX = xs[n - 1];
  CurrentY = ys[n - 1];
}

void DrawingSurface::PaintLines(double x0, double y0, const double* xs, const double* ys,
                                size_t n, uint32_t color) {
  for (size_t k = 0; k < n; ++k) {
    PaintLine(MakeSegment(x0, y0, xs[k], ys[k]), color);
    x0 = xs[k];
    y0 = ys[k];
  }
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2,
                         std::optional<uint32_t> color) {
  PaintBox(MakeSegment(x1, y1, x2, y2), color.value_or(ForeColor));
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::Print(const std::string& text) {
  PaintText(CurrentX, CurrentY, DevX(CurrentX), DevY(CurrentY), text);
  CurrentX += TextWidth(text);
}

double DrawingSurface::TextWidth(const std::string& text) {
  // Undoes the factor in DevX: on a device 501 pixels wide scaled 0 to 10, a text of 50 pixels is
  // 50 * 10 / 500 = 1 unit.
  return MeasureWidth(text) * (x2_ - x1_) / std::max(devW_ - 1, 1);
}

double DrawingSurface::TextHeight(const std::string& text) {
  return MeasureHeight(text) * (y2_ - y1_) / std::max(devH_ - 1, 1);
}

}  // namespace trev
