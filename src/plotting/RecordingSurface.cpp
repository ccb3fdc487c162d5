/*
 * Turns each paint call from the base class into a stored record instead of pixels: user
 * coordinates are kept together with the pen or font state in force at that moment, and device
 * coordinates are dropped. A long trace arrives through the inherited PaintLines, one PaintLine
 * per segment.
 */
#include "plotting/RecordingSurface.h"

#include <cmath>

namespace trev {

RecordingSurface::RecordingSurface(SurfaceKind kind, double widthTwips, double heightTwips)
    : DrawingSurface(kind, static_cast<int>(std::lround(widthTwips / kTwipsPerScreenPixel)),
                     static_cast<int>(std::lround(heightTwips / kTwipsPerScreenPixel)),
                     kTwipsPerScreenPixel) {}

void RecordingSurface::Cls() {
  lines.clear();
  texts.clear();
  ++clears;
  Home();
}

void RecordingSurface::NewPage() {
  ++pages;
  Home();
}

void RecordingSurface::Record(double x1, double y1, double x2, double y2, uint32_t color) {
  lines.push_back({x1, y1, x2, y2, DrawWidth, DrawStyle, DrawMode, color});
}

void RecordingSurface::PaintLine(const Segment& s, uint32_t color) {
  Record(s.x1, s.y1, s.x2, s.y2, color);
}

void RecordingSurface::PaintBox(const Segment& s, uint32_t color) {
  Record(s.x1, s.y1, s.x2, s.y1, color);
  Record(s.x2, s.y1, s.x2, s.y2, color);
  Record(s.x2, s.y2, s.x1, s.y2, color);
  Record(s.x1, s.y2, s.x1, s.y1, color);
}

void RecordingSurface::PaintText(double x, double y, double, double, const std::string& text) {
  texts.push_back({x, y, text, FontSize, FontName, FontUnderline, FontTransparent, ForeColor});
}

double RecordingSurface::MeasureWidth(const std::string& text) {
  // The size counts bytes, so a two-byte UTF-8 character counts twice. An 8-point font at 15 twips
  // per pixel gives 8 * 20 / 15 = 10.67 pixels, so "abc" measures 16.
  return 0.5 * FontPixels() * static_cast<double>(text.size());
}

double RecordingSurface::MeasureHeight(const std::string&) { return 1.2 * FontPixels(); }

}  // namespace trev
