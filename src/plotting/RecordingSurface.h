#pragma once
// A drawing surface that paints nothing and records every line and text in
// user coordinates, with a fixed text metric, so that drawing routines can be
// checked for what they draw and where.
//
// Text metric: every character is half the font size wide and a text is 1.2
// times the font size high (in points, converted at the surface's resolution).

#include <cstdint>
#include <string>
#include <vector>

#include "plotting/Surface.h"

namespace trev {

struct RecordedLine {
  double x1, y1, x2, y2;  // user units
  int width;
  int style;
  int mode;
  uint32_t color;
};

struct RecordedText {
  double x, y;  // top-left corner, user units
  std::string text;
  double fontSize;
  std::string fontName;
  bool underline;
  bool transparent;
  uint32_t color;
};

class RecordingSurface : public DrawingSurface {
 public:
  // A surface of widthTwips x heightTwips at the screen's 15 twips per pixel.
  RecordingSurface(SurfaceKind kind = SurfaceKind::MainPicture, double widthTwips = 7500,
                   double heightTwips = 7500);

  // Clears the records and counts the clear.
  void Cls() override;
  // Counts the page; the records of earlier pages stay.
  void NewPage() override;

  std::vector<RecordedLine> lines;  // a box is recorded as its four sides
  std::vector<RecordedText> texts;
  int clears = 0;
  int pages = 1;

 protected:
  void PaintLine(const Segment& s, uint32_t color) override;
  void PaintBox(const Segment& s, uint32_t color) override;
  void PaintText(double x, double y, double dx, double dy, const std::string& text) override;
  double MeasureWidth(const std::string& text) override;
  double MeasureHeight(const std::string& text) override;

 private:
  void Record(double x1, double y1, double x2, double y2, uint32_t color);
};

}  // namespace trev
