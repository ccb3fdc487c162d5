/*
 * Divides by 15 and rounds halves away from zero: 40 twips, or 2.67, become 3 pixels. Position and
 * size are rounded separately.
 */
#include "windows/Twips.h"

#include <QWidget>
#include <cmath>

#include "plotting/Surface.h"

namespace trev {

int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerScreenPixel));
}

void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

}  // namespace trev
