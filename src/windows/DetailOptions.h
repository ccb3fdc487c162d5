#pragma once
// What the print preview and the input listing share: the "Details" frame
// with the options "Full" and "Partial", which choose the report detail
// (ReportDetail 1 full, 2 partial) kept in the setup file, and twips geometry.

#include <array>
#include <cstdint>
#include <functional>

#include "windows/Twips.h"

class QGroupBox;
class QRadioButton;
class QWidget;

namespace trev {

class frmPzMain;

// The outer size of a top-level window (with its frame) in twips.
double OuterWidthTwips(const QWidget& window);
double OuterHeightTwips(const QWidget& window);
// The outer size that a top-level window has, or will have once it is shown
// and framed: before that, the frame of the window it is opened over stands
// for its own, which is not known yet.
double ExpectedOuterWidthTwips(QWidget& window);
double ExpectedOuterHeightTwips(QWidget& window);
// True once the window manager has framed the window (never without one).
bool HasOwnFrame(QWidget& window);
// Resizes a top-level window to an outer size in twips (with the frame it
// has or will have) and centres it on its screen.
void SetOuterGeometryCentred(QWidget& window, double widthTwips, double heightTwips);
// Centres a top-level window on its screen.
void CentreOnScreen(QWidget& window);

struct TwipsBox {
  double left, top, width, height;
};

class DetailOptions {
 public:
  // The frame at `frame` in parent, the two options at their boxes in it;
  // neither is selected. clicked(index) runs whenever an option becomes
  // selected, by a click or from code.
  DetailOptions(QWidget* parent, TwipsBox frame, TwipsBox full, TwipsBox partial,
                std::function<void(int16_t index)> clicked);

  // Selects "Full" for a detail of 1, "Partial" for 2, neither otherwise.
  void Select(int16_t reportDetail);

  QGroupBox* fraDetails;
  std::array<QRadioButton*, 2> optDetails;
};

// The handlers' common step: ReportDetail 1 for index 0, 2 for index 1, and
// the setup file rewritten.
void StoreReportDetail(frmPzMain& host, int16_t index);

}  // namespace trev
