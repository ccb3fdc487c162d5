#pragma once
// Window geometry in twips, the unit every layout of the program is given in:
// 15 twips to the screen pixel (kTwipsPerScreenPixel).

class QWidget;

namespace trev {

// Twips to pixels, rounded.
int TwipsToPixels(double twips);
// Places w in its parent at a twips rectangle.
void PlaceTwips(QWidget* w, double left, double top, double width, double height);

}  // namespace trev
