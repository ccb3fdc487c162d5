// The plot cursor: its middle start position, the XOR line drawn and removed,
// the search for the largest and smallest value, long windows and the
// one-sample window.
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "plotting/DisplaySetup.h"
#include "plotting/PlotSelect.h"
#include "plotting/QtSurface.h"
#include "plotting/RecordingSurface.h"
#include "support/RecordingHost.h"
#include "windows/PlotCursor.h"

namespace trev {
namespace {

// The main window's side as the cursor readout sees it: the scroll bar's value.
class CursorHooks : public PlotWindowHooks {
 public:
  PlotCursor* cursor = nullptr;
  DrawingSurface* picture = nullptr;
  DrawingSurface* MainPicture() override { return picture; }
  int32_t CursorValue() override { return cursor ? cursor->Value() : 0; }
};

class PlotCursorTest : public ::testing::Test {
 protected:
  PlotCursorTest() {
    m_->design.Freq.FreqFactor = 1e6f;
    m_->design.Freq.FreqUnit = "MHz";
    ps_->PlotTypeCode = TxEff;
    ps_->axis.LeftUnit = "W/W";
    SetWindow(0, 1000);
  }

  void SetWindow(int32_t start, int32_t stop) {
    ps_->window.StartIdx = start;
    ps_->window.StopIdx = stop;
    ps_->window.FreqLower = 0.0f;
    ps_->window.FreqUpper = 10e6f;
  }

  // A cursor row drawing on `surface` (a graph in the main window's scale).
  PlotCursor& Make(DrawingSurface& surface) {
    surface.Scale(-2, 11, 12, -2);
    hooks_.picture = &surface;
    cursor_ = std::make_unique<PlotCursor>(&parent_, ctx_, surface, [this] { ++repaints_; });
    hooks_.cursor = cursor_.get();
    return *cursor_;
  }

  // x of every cursor line drawn so far.
  std::vector<double> LineXs() const {
    std::vector<double> xs;
    for (const RecordedLine& l : rec_.lines) xs.push_back(l.x1);
    return xs;
  }

  test::RecordingHost host_;
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  DisplaySetup setup_;
  MemoryFormList list_;
  CursorHooks hooks_;
  PlotContext ctx_{*ps_, setup_, *m_, list_, hooks_};
  QWidget parent_;
  RecordingSurface rec_;
  std::unique_ptr<PlotCursor> cursor_;
  int repaints_ = 0;
};

struct MiddleCase {
  int32_t start, stop;
  int32_t value;
  double x;
};

// Turning the cursor on puts it in the middle of the window, rounded down;
// a window beyond 32767 samples has its cursor like any other.
TEST_F(PlotCursorTest, TurnsOnInTheMiddleOfTheWindowWithOneDottedCyanXorLine) {
  for (const MiddleCase& c : {MiddleCase{0, 1000, 500, 5.0}, MiddleCase{3, 8, 5, 4.0},
                              MiddleCase{0, 40000, 20000, 5.0},
                              MiddleCase{30000, 65535, 47767, 10.0 * 17767 / 35535}}) {
    SCOPED_TRACE(c.stop);
    rec_.lines.clear();
    ps_->cursor = CursorState{};
    SetWindow(c.start, c.stop);
    PlotCursor& cur = Make(rec_);
    cur.Cursor1_Click();
    EXPECT_TRUE(ps_->cursor.CursorOn);
    EXPECT_EQ(cur.Value(), c.value);
    EXPECT_EQ(cur.HScroll1->minimum(), c.start);
    EXPECT_EQ(cur.HScroll1->maximum(), c.stop);
    EXPECT_DOUBLE_EQ(ps_->cursor.CursorX, c.x);
    EXPECT_TRUE(cur.HScroll1->isEnabled());
    ASSERT_EQ(rec_.lines.size(), 1u);
    const RecordedLine& l = rec_.lines[0];
    EXPECT_DOUBLE_EQ(l.x1, c.x);
    EXPECT_DOUBLE_EQ(l.x2, c.x);
    EXPECT_DOUBLE_EQ(l.y1, 0.0);
    EXPECT_DOUBLE_EQ(l.y2, 10.0);
    EXPECT_EQ(l.mode, kDrawXorPen);
    EXPECT_EQ(l.style, kDrawDot);
    EXPECT_EQ(l.width, 1);
    EXPECT_EQ(l.color, RGB(0, 255, 255));
  }
  EXPECT_TRUE(host_.boxes.empty());
}

// The readout shows the sample under the cursor; turning the cursor off
// draws the same line again (removing it), restores the copy pen and solid
// style, erases the readout and disables the scroll bar.
TEST_F(PlotCursorTest, TogglesOffWithTheSameLineAndErasesTheReadout) {
  ps_->arrays.PlotValues[500].re = 0.25;
  PlotCursor& cur = Make(rec_);
  cur.Cursor1_Click();
  ASSERT_FALSE(rec_.texts.empty());
  EXPECT_EQ(rec_.texts.back().text, "0.25 W/W at 5.0 MHz");

  cur.Cursor1_Click();
  EXPECT_FALSE(ps_->cursor.CursorOn);
  EXPECT_FALSE(cur.HScroll1->isEnabled());
  EXPECT_EQ(LineXs(), (std::vector<double>{5.0, 5.0}));
  EXPECT_EQ(rec_.lines[1].mode, kDrawXorPen);
  EXPECT_EQ(rec_.DrawMode, kDrawCopyPen);
  EXPECT_EQ(rec_.DrawStyle, kDrawSolid);
  EXPECT_EQ(rec_.texts.back().text, "");
  EXPECT_EQ(repaints_, 2);

  // The scroll bar moved from code while the cursor is off draws nothing.
  cur.HScroll1->setValue(700);
  EXPECT_EQ(rec_.lines.size(), 2u);
  EXPECT_TRUE(host_.boxes.empty());
}

// Max and Min: strict comparisons, so of equal extremes the lowest index
// wins; with the cursor off it is first turned on in the middle.
TEST_F(PlotCursorTest, MaxAndMinKeepTheLowestIndexOfEqualExtremes) {
  SetWindow(0, 10);
  const double values[] = {1, 3, 7, 2, 7, 0, -4, 5, -4, 1, 0};
  for (int i = 0; i <= 10; ++i) ps_->arrays.PlotValues[i].re = values[i];
  ps_->arrays.PlotValues[11].re = 99.0;  // beyond the window
  PlotCursor& cur = Make(rec_);

  cur.FindMax_Click();
  EXPECT_TRUE(ps_->cursor.CursorOn);
  EXPECT_EQ(cur.Value(), 2);
  EXPECT_DOUBLE_EQ(ps_->cursor.CursorX, 2.0);
  EXPECT_EQ(LineXs(), (std::vector<double>{5.0, 5.0, 2.0}));  // on in the middle, then moved

  cur.FindMin_Click();
  EXPECT_EQ(cur.Value(), 6);
  EXPECT_EQ(LineXs(), (std::vector<double>{5.0, 5.0, 2.0, 2.0, 6.0}));

  // A value that is not finite is not drawn, and the search passes it over.
  ps_->arrays.PlotValues[8].re = HUGE_VAL;
  ps_->arrays.PlotValues[9].re = -HUGE_VAL;
  cur.FindMax_Click();
  EXPECT_EQ(cur.Value(), 2);
  cur.FindMin_Click();
  EXPECT_EQ(cur.Value(), 6);
  EXPECT_TRUE(host_.boxes.empty());
}

// Beyond 32767 samples the search and the readout work over the whole window.
TEST_F(PlotCursorTest, MaxFindsAPeakBeyondSixteenBitIndexes) {
  SetWindow(0, 60000);
  ps_->arrays.PlotValues[45000].re = 2.0;
  PlotCursor& cur = Make(rec_);
  cur.FindMax_Click();
  EXPECT_EQ(cur.Value(), 45000);
  EXPECT_DOUBLE_EQ(ps_->cursor.CursorX, 7.5);
  EXPECT_TRUE(host_.boxes.empty());
}

// The keys of the focused scroll bar move the cursor as on any scroll bar:
// Right to the next sample, Left to the previous one, Home and End to the
// ends of the window; each move redraws the line there.
TEST_F(PlotCursorTest, ArrowHomeAndEndKeysMoveTheCursorLikeAScrollBar) {
  SetWindow(0, 10);
  PlotCursor& cur = Make(rec_);
  cur.Cursor1_Click();
  ASSERT_EQ(cur.Value(), 5);
  struct KeyCase {
    Qt::Key key;
    const char* name;
    int32_t value;
  };
  for (const KeyCase& k : {KeyCase{Qt::Key_Right, "Right", 6}, KeyCase{Qt::Key_Right, "Right", 7},
                           KeyCase{Qt::Key_Left, "Left", 6}, KeyCase{Qt::Key_End, "End", 10},
                           KeyCase{Qt::Key_Right, "Right", 10}, KeyCase{Qt::Key_Home, "Home", 0},
                           KeyCase{Qt::Key_Left, "Left", 0}, KeyCase{Qt::Key_Right, "Right", 1}}) {
    SCOPED_TRACE(k.name);
    QTest::keyClick(cur.HScroll1, k.key);
    EXPECT_EQ(cur.Value(), k.value);
    EXPECT_DOUBLE_EQ(ps_->cursor.CursorX, k.value);
  }
  EXPECT_EQ(LineXs().back(), 1.0);
  EXPECT_TRUE(host_.boxes.empty());
}

// The XOR line drawn, moved and removed leaves the picture as it was, pixel
// for pixel.
TEST_F(PlotCursorTest, OnMoveAndOffRestoreThePicturePixelForPixel) {
  QtPictureSurface picture(SurfaceKind::MainPicture, 9135, 6375);
  PlotCursor& cur = Make(picture);
  picture.Box(0, 0, 10, 10);
  picture.Line(0, 2, 10, 8, RGB(255, 0, 0));
  picture.Line(0, 5, 10, 5, RGB(0, 0, 255));
  const QImage before = picture.Image().copy();

  cur.Cursor1_Click();
  EXPECT_NE(picture.Image(), before);
  for (int v : {700, 701, 0, 1000, 333}) {
    cur.HScroll1->setValue(v);
    EXPECT_NE(picture.Image(), before);
  }
  cur.Cursor1_Click();
  EXPECT_EQ(picture.Image(), before);
  EXPECT_TRUE(host_.boxes.empty());
}

// A one-sample window fails on the position division: the standard box, and
// the cursor stays off with nothing drawn, so a second click fails the same
// way instead of drawing an unpaired line.
TEST_F(PlotCursorTest, OneSampleWindowReportsTheDivisionAndLeavesTheCursorOff) {
  SetWindow(7, 7);
  PlotCursor& cur = Make(rec_);
  for (int click = 1; click <= 2; ++click) {
    cur.Cursor1_Click();
    ASSERT_EQ(host_.boxes.size(), static_cast<size_t>(click));
    EXPECT_EQ(host_.boxes.back().title, "ERROR in Cursor1_Click of frmPzMain");
    EXPECT_EQ(host_.boxes.back().prompt, "Error: 11. Division by zero");
    EXPECT_FALSE(ps_->cursor.CursorOn);
    EXPECT_FALSE(cur.HScroll1->isEnabled());
    EXPECT_TRUE(rec_.lines.empty());
    EXPECT_EQ(rec_.DrawMode, kDrawCopyPen);
  }
}

}  // namespace
}  // namespace trev
