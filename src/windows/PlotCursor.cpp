#include "windows/PlotCursor.h"

#include <QKeyEvent>
#include <cmath>
#include <utility>

#include "base/VbError.h"
#include "plotting/Labels.h"
#include "windows/Twips.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmPzMain";

// The cursor's scroll bar. QScrollBar inverts its controls so that the wheel
// and the Up and Down keys scroll as a page does; on a horizontal bar that
// also swaps Left and Right. Here Right moves to the next sample and Left to
// the previous one, as the bar's arrow buttons do.
class CursorScrollBar final : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
      triggerAction(event->key() == Qt::Key_Right ? SliderSingleStepAdd : SliderSingleStepSub);
      event->accept();
      return;
    }
    QScrollBar::keyPressEvent(event);
  }
};

}  // namespace

PlotCursor::PlotCursor(QWidget* parent, PlotContext& ctx, DrawingSurface& picture,
                       std::function<void()> repaint)
    : ctx_(ctx), picture_(picture), repaint_(std::move(repaint)) {
  Cursor1 = new QPushButton(QStringLiteral("&Cursor"), parent);
  PlaceTwips(Cursor1, 2880, 7200, 855, 375);
  HScroll1 = new CursorScrollBar(Qt::Horizontal, parent);
  PlaceTwips(HScroll1, 3960, 7200, 3135, 255);
  FindMax = new QPushButton(QStringLiteral("Max"), parent);
  PlaceTwips(FindMax, 7800, 7200, 495, 375);
  FindMin = new QPushButton(QStringLiteral("Min"), parent);
  PlaceTwips(FindMin, 8280, 7200, 495, 375);
  // One sample per arrow click and per click beside the thumb.
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  for (QWidget* w : {static_cast<QWidget*>(Cursor1), static_cast<QWidget*>(HScroll1),
                     static_cast<QWidget*>(FindMax), static_cast<QWidget*>(FindMin)})
    w->setEnabled(false);

  connections_ = {
      QObject::connect(Cursor1, &QPushButton::clicked, [this] { Cursor1_Click(); }),
      QObject::connect(FindMax, &QPushButton::clicked, [this] { FindMax_Click(); }),
      QObject::connect(FindMin, &QPushButton::clicked, [this] { FindMin_Click(); }),
      // Fires on every change of the value, by the user or by code (Max, Min).
      QObject::connect(HScroll1, &QScrollBar::valueChanged, [this] { HScroll1_Change(); }),
  };
}

// The widgets may outlive this object (their parent owns them): their
// handlers end with it.
PlotCursor::~PlotCursor() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

int32_t PlotCursor::Value() const { return HScroll1->value(); }

double PlotCursor::PositionOf(int32_t value) const {
  const double minimum = HScroll1->minimum();
  const double maximum = HScroll1->maximum();
  return Div((value - minimum) * 10.0, maximum - minimum);
}

// The dotted cyan line over the whole box height at CursorX, in XOR: drawn a
// second time at the same place it removes itself.
void PlotCursor::DrawCursorLine() {
  picture_.DrawMode = kDrawXorPen;
  picture_.DrawStyle = kDrawDot;
  picture_.DrawWidth = 1;
  const double x = ctx_.ps.cursor.CursorX;
  picture_.Line(x, 0.0, x, 10.0, kCursorColor);
}

void PlotCursor::Cursor1_Click() {
  CursorState& cursor = ctx_.ps.cursor;
  Trap("Cursor1_Click", kModule, [&] {
    picture_.DrawWidth = 1;
    if (!cursor.CursorOn) {
      // The scroll bar holds any sample index of the window, so a long time
      // window needs no 16-bit range. Setting the range and value runs the
      // change handler, which does nothing while the cursor is off.
      const PlotWindow& w = ctx_.ps.window;
      HScroll1->setRange(w.StartIdx, w.StopIdx);
      const int32_t minimum = HScroll1->minimum();
      const int32_t maximum = HScroll1->maximum();
      HScroll1->setValue(static_cast<int32_t>(std::floor((maximum - minimum) / 2.0)) + minimum);
      // A one-sample range fails here, before anything is drawn or toggled,
      // so the cursor stays off and the XOR pairing stays intact.
      const double x = PositionOf(HScroll1->value());
      cursor.CursorOn = true;
      cursor.CursorX = x;
      DrawCursorLine();
      CursorPrint(picture_, true, ctx_);
      HScroll1->setEnabled(true);
      HScroll1->setFocus();
    } else {
      cursor.CursorOn = false;
      HScroll1->setEnabled(false);
      cursor.CursorX = PositionOf(HScroll1->value());
      DrawCursorLine();
      picture_.DrawMode = kDrawCopyPen;
      picture_.DrawStyle = kDrawSolid;
      CursorPrint(picture_, false, ctx_);
    }
  });
  if (repaint_) repaint_();
}

void PlotCursor::HScroll1_Change() {
  CursorState& cursor = ctx_.ps.cursor;
  if (!cursor.CursorOn) return;
  Trap("HScroll1_Change", kModule, [&] {
    const double x = PositionOf(HScroll1->value());
    DrawCursorLine();
    cursor.CursorX = x;
    DrawCursorLine();
    CursorPrint(picture_, true, ctx_);
  });
  if (repaint_) repaint_();
}

void PlotCursor::FindExtreme(bool maximum) {
  if (!ctx_.ps.cursor.CursorOn) Cursor1_Click();
  double best = maximum ? -1E+99 : 1E+99;
  int32_t index = 0;
  const TimePairs& values = ctx_.ps.arrays.PlotValues;
  for (int32_t i = HScroll1->minimum(); i <= HScroll1->maximum(); ++i) {
    CheckIndex(i, 0, static_cast<long long>(values.size()) - 1);
    const double v = values[static_cast<size_t>(i)].re;
    // A value that is not finite is not drawn; the cursor does not go there.
    if (std::isfinite(v) && (maximum ? v > best : v < best)) {
      best = v;
      index = i;
    }
  }
  // A value outside the scroll bar's range is an invalid property value.
  if (index < HScroll1->minimum() || index > HScroll1->maximum()) Raise(ErrInvalidProperty);
  HScroll1->setValue(index);
}

void PlotCursor::FindMax_Click() {
  Trap("FindMax_Click", kModule, [&] { FindExtreme(true); });
}

void PlotCursor::FindMin_Click() {
  Trap("FindMin_Click", kModule, [&] { FindExtreme(false); });
}

}  // namespace trev
