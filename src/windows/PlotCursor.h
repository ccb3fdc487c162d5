#pragma once
// The plot cursor row under the main window's picture: the Cursor button, the
// scroll bar that holds the cursor's sample index, and the Max and Min
// buttons. The cursor is a dotted cyan line over one sample of the graph,
// drawn in XOR on the picture (drawing it twice removes it), with a readout
// of the sample's value printed under the box.
//
// The widgets are children of the parent given and owned by it; the main
// window moves the row when it resizes. Every handler traps its errors with
// the box "ERROR in <routine> of frmPzMain".

#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "plotting/PlotSelect.h"
#include "plotting/Surface.h"

namespace trev {

// Colour of the cursor line (cyan of the 16-colour palette).
inline constexpr uint32_t kCursorColor = RGB(0, 255, 255);

class PlotCursor {
 public:
  // The cursor row as children of parent; picture is the main window's picture surface,
  // repaint asks its widget to show the changed image.
  PlotCursor(QWidget* parent, PlotContext& ctx, DrawingSurface& picture, std::function<void()> repaint);
  ~PlotCursor();
  PlotCursor(const PlotCursor&) = delete;
  PlotCursor& operator=(const PlotCursor&) = delete;

  // Toggles the cursor: on in the middle of the displayed window, or off.
  void Cursor1_Click();
  // Moves a shown cursor to the scroll bar's value.
  void HScroll1_Change();
  // Moves the cursor to the largest / smallest plotted value (turning it on first).
  void FindMax_Click();
  void FindMin_Click();
  int32_t Value() const;  // HScroll1's value

  QPushButton* Cursor1;
  QScrollBar* HScroll1;
  QPushButton* FindMax;
  QPushButton* FindMin;

 private:
  void DrawCursorLine();
  double PositionOf(int32_t value) const;  // CursorX of a sample index
  void FindExtreme(bool maximum);

  PlotContext& ctx_;
  DrawingSurface& picture_;
  std::function<void()> repaint_;
  std::vector<QMetaObject::Connection> connections_;  // dropped with this object
};

}  // namespace trev
