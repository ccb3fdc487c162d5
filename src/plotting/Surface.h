#pragma once
// The drawing surface: the one interface through which every graph, the plot
// cursor and the design report are drawn, on the main window's picture, the
// print-preview picture, the excitation dialog's picture and the printer.
//
// Coordinates are user units set by Scale; when y1 > y2 in Scale, y grows
// upwards. The scale maps its corners onto the centres of the corner pixels,
// so lines along the scale's edges stay visible: (x1, y1) is the top-left
// pixel and (x2, y2) the bottom-right pixel. Until Scale is called the user
// unit is the twip with the origin at the top-left corner.
//
// Sizes (Width, Height) are in twips; a picture has 15 twips per pixel.
// Colours are RGB values 0xBBGGRR (red in the lowest byte). Font sizes are in
// points. Text is printed opaque unless FontTransparent is set: its cell is
// painted in the background colour first, so printing blanks over a text
// erases it.
//
// The surface keeps the state (scale, current position, pen and font); the
// implementations only paint, in device pixels, and measure text.
//
// A failed operation raises a run-time error (Scale with an empty extent:
// invalid property value).

#include <cstdint>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Chars.h"

namespace trev {

// Which surface a drawing routine is drawing on, where its output differs.
enum class SurfaceKind { MainPicture, PreviewPicture, ExcitationPicture, Printer };

// DrawStyle values.
inline constexpr int kDrawSolid = 0;
inline constexpr int kDrawDot = 2;
// DrawMode values: copy pen, and XOR pen (drawing a line twice restores the picture).
inline constexpr int kDrawCopyPen = 13;
inline constexpr int kDrawXorPen = 7;

inline constexpr double kTwipsPerPoint = 20.0;
inline constexpr double kTwipsPerScreenPixel = 15.0;

// An RGB value 0xBBGGRR.
constexpr uint32_t RGB(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         (static_cast<uint32_t>(b & 0xFF) << 16);
}

// The longest count k in 0..n for which fits(k) holds, for a fits that holds
// for every count below one for which it holds (the width of a text's
// beginning of k characters against a column, say); fits(0) is taken to
// hold. Counts are tried doubling from `first` and then halving the range
// found, so the calls are few and ask for counts at most twice k, however
// large n is.
template <class Fits>
size_t LongestFitting(size_t n, size_t first, Fits&& fits) {
  size_t fitting = 0, tooLong = first < n ? first : n;
  while (fits(tooLong)) {
    if (tooLong == n) return n;
    fitting = tooLong;
    tooLong = 2 * tooLong < n ? 2 * tooLong : n;
  }
  while (tooLong - fitting > 1) {
    const size_t mid = fitting + (tooLong - fitting) / 2;
    (fits(mid) ? fitting : tooLong) = mid;
  }
  return fitting;
}

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  SurfaceKind Kind() const { return kind_; }

  // User coordinates: (x1, y1) upper-left, (x2, y2) lower-right.
  void Scale(double x1, double y1, double x2, double y2);
  double ScaleLeft() const { return x1_; }
  double ScaleTop() const { return y1_; }
  double ScaleWidth() const { return x2_ - x1_; }
  double ScaleHeight() const { return y2_ - y1_; }

  // A line from (x1, y1), or from the current position, to (x2, y2), in the
  // given colour or ForeColor; the end point becomes the current position.
  void Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color = {});
  void LineTo(double x, double y, std::optional<uint32_t> color = {});
  // LineTo(xs[k], ys[k]) in ForeColor for k = 0, 1, ... in turn: a trace of
  // many points in one call.
  void LinesTo(std::span<const double> xs, std::span<const double> ys);
  // The outline of the rectangle with corners (x1, y1) and (x2, y2); (x2, y2)
  // becomes the current position.
  void Box(double x1, double y1, double x2, double y2, std::optional<uint32_t> color = {});

  // Writes text with its top-left corner at the current position and leaves
  // the position at the text's end on the same line.
  void Print(const std::string& text);
  // Extent of a text in the current font, in user units (the height is
  // negative when y grows upwards).
  double TextWidth(const std::string& text);
  double TextHeight(const std::string& text);

  // Clears a picture to the background colour; the position goes to the
  // scale's top-left corner.
  virtual void Cls() = 0;
  // Printer only: starts the next page; the position goes to the top-left corner.
  virtual void NewPage() {}

  // Size of the drawing area in twips.
  double Width() const { return devW_ * twipsPerPixel_; }
  double Height() const { return devH_ * twipsPerPixel_; }

  double CurrentX = 0.0;
  double CurrentY = 0.0;
  int DrawWidth = 1;
  int DrawStyle = kDrawSolid;
  int DrawMode = kDrawCopyPen;
  uint32_t ForeColor = 0x000000;
  uint32_t BackColor = 0xFFFFFF;
  double FontSize = 8.0;
  std::string FontName = "Sans Serif";
  bool FontUnderline = false;
  bool FontTransparent = false;

 protected:
  // widthPixels, heightPixels: the device size; twipsPerPixel: its resolution.
  DrawingSurface(SurfaceKind kind, int widthPixels, int heightPixels, double twipsPerPixel);
  // A new device size and resolution (the scale keeps its user extent).
  void SetDeviceSize(int widthPixels, int heightPixels, double twipsPerPixel);
  int DeviceWidth() const { return devW_; }
  int DeviceHeight() const { return devH_; }
  double TwipsPerPixel() const { return twipsPerPixel_; }
  // Font size in device pixels.
  double FontPixels() const { return FontSize * kTwipsPerPoint / twipsPerPixel_; }
  // The position at the scale's top-left corner (after Cls and NewPage).
  void Home() {
    CurrentX = x1_;
    CurrentY = y1_;
  }

  // Device coordinates of a user point (pixel centres 0..width-1, 0..height-1);
  // a one-pixel device maps the whole extent onto its one pixel.
  double DevX(double x) const { return (x - x1_) / (x2_ - x1_) * (devW_ > 1 ? devW_ - 1 : 1); }
  double DevY(double y) const { return (y - y1_) / (y2_ - y1_) * (devH_ > 1 ? devH_ - 1 : 1); }

  // Painting in device pixels; the pen and font are the public state. The
  // user coordinates are passed along for surfaces that record them.
  struct Segment {
    double x1, y1, x2, y2;  // user units
    double dx1, dy1, dx2, dy2;  // device pixels
  };
  virtual void PaintLine(const Segment& s, uint32_t color) = 0;
  // The connected lines from (x0, y0) through (xs[k], ys[k]), k = 0..n-1;
  // by default each painted by PaintLine.
  virtual void PaintLines(double x0, double y0, const double* xs, const double* ys, size_t n,
                          uint32_t color);
  virtual void PaintBox(const Segment& s, uint32_t color) = 0;
  // Text at the device point (dx, dy) (top-left), at user (x, y).
  virtual void PaintText(double x, double y, double dx, double dy, const std::string& text) = 0;
  // Text extent in device pixels in the current font.
  virtual double MeasureWidth(const std::string& text) = 0;
  virtual double MeasureHeight(const std::string& text) = 0;

 private:
  Segment MakeSegment(double x1, double y1, double x2, double y2) const;

  SurfaceKind kind_;
  int devW_;
  int devH_;
  double twipsPerPixel_;
  double x1_ = 0.0, y1_ = 0.0, x2_ = 1.0, y2_ = 1.0;
};

// The longest beginning of s whose printed width w on target fits (fits(w) is
// true), found with LongestFitting from a beginning of `first` characters: a
// long text costs a few measurements of beginnings at most twice the result
// long. The widths of a text's beginnings grow with their length, so fits
// must hold for every width below one it holds for.
template <class Fits>
std::string LongestBeginning(DrawingSurface& target, std::string_view s, size_t first,
                             Fits&& fits) {
  const size_t n = CharCount(s);
  const size_t cut = LongestFitting(n, first, [&](size_t chars) {
    return fits(target.TextWidth(LeftChars(s, chars)));
  });
  return cut == n ? std::string(s) : LeftChars(s, cut);
}

}  // namespace trev
