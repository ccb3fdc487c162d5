/*
 * Checks the drawing surfaces: pictures held as a QImage, a printer that writes a PDF, and a
 * recorder that keeps lines and texts as data. Each test sets a user scale, draws through the
 * common DrawingSurface calls, then compares pixels, the recorded entries or the file written. The
 * surfaces carry state from call to call, above all CurrentX and CurrentY, where the next LineTo,
 * LinesTo or Print starts, and the pen and font settings. Tests on Qt surfaces call NeedGui first,
 * directly or through GraphPicture.
 */
#include "plotting/Surface.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/VbError.h"
#include "plotting/QtSurface.h"
#include "plotting/RecordingSurface.h"

// The font configuration library keeps caches that LeakSanitizer reports at
// exit; the GUI tests here load it. The same entry is in tests/lsan.supp for
// the whole sanitizer run; this one makes a direct run of this binary clean.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace trev {
namespace {

// The Qt surfaces need a GUI application; one is made on first use, on the
// offscreen platform.
void NeedGui() {
  // QGuiApplication keeps references to argc and argv, so these must live as long as it does;
  // being static also lets the lambda use them without a capture.
  static int argc = 1;
  static char name[] = "test_plotting";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    // The platform is read when the application is constructed, so the variable must be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// Drawing calls take colours made by RGB, while pixels read back from a QImage are QRgb with an
// alpha part; the two are not interchangeable in comparisons.
constexpr uint32_t kRed = RGB(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A 100 x 100 pixel picture with the graph scale, 0..10 both ways, y upwards.
std::unique_ptr<QtPictureSurface> GraphPicture() {
  NeedGui();
  // A pixel is 15 units of size, so 1500 gives 100 pixels.
  auto pic = std::make_unique<QtPictureSurface>(SurfaceKind::MainPicture, 1500, 1500);
  pic->Scale(0, 10, 10, 0);
  return pic;
}

TEST(SurfaceTest, GraphScalePutsUserCornersOnCornerPixelsWithYUpwards) {
  NeedGui();
  QtPictureSurface pic(SurfaceKind::MainPicture, 1500, 1500);
  ASSERT_EQ(pic.Image().width(), 100);
  EXPECT_DOUBLE_EQ(pic.Width(), 1500);
  pic.Scale(0, 10, 10, 0);
  // Scale takes the top-left corner, then the bottom-right one. User 0..10 spans pixels 0..99, so
  // 10 falls on the last pixel and not one past it.
  pic.Line(0, 10, 10, 0, kRed);  // top-left to bottom-right
  pic.Line(0, 0, 5, 0);          // lower edge, left half, in ForeColor black
  const QImage& img = pic.Image();
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(99, 99), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(20, 99), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(20, 0), kWhite);
  EXPECT_EQ(img.pixel(80, 99), kWhite);
  EXPECT_EQ(pic.CurrentX, 5);
  EXPECT_EQ(pic.CurrentY, 0);
}

// XOR with the same colour twice gives back the old pixel, whatever was below. The order does not
// matter either: the line crosses the box and both are simply repeated in the order they were
// drawn.
TEST(SurfaceTest, XorDrawingTwiceRestoresThePicture) {
  auto picOwner = GraphPicture();
  QtPictureSurface& pic = *picOwner;
  pic.Box(1, 1, 9, 9);
  pic.CurrentX = 2;
  pic.CurrentY = 8;
  pic.Print("Freq 1.25 MHz");
  // A deep copy, which later drawing in the picture cannot change.
  const QImage before = pic.Image().copy();
  pic.DrawMode = kDrawXorPen;
  for (int style : {kDrawSolid, kDrawDot}) {
    pic.DrawStyle = style;
    pic.Line(5, 0, 5, 10, kRed);
    pic.Box(3, 3, 7, 7, RGB(0, 128, 255));
    // Without this check a surface that draws nothing in XOR mode would pass as well.
    EXPECT_NE(pic.Image(), before);
    pic.Line(5, 0, 5, 10, kRed);
    pic.Box(3, 3, 7, 7, RGB(0, 128, 255));
    EXPECT_EQ(pic.Image(), before) << "style " << style;
  }
}

TEST(SurfaceTest, OpaqueBlanksEraseATextAndTransparentOnesDoNot) {
  for (bool transparent : {false, true}) {
    auto picOwner = GraphPicture();
  QtPictureSurface& pic = *picOwner;
    const QImage blank = pic.Image().copy();
    const std::string text = "-12.345";
    pic.CurrentX = 1;
    pic.CurrentY = 9;
    pic.Print(text);
    ASSERT_NE(pic.Image(), blank);
    // A blank is narrower than most characters, so blanks are added until they cover at least the
    // text's width; fewer would leave its end standing.
    std::string blanks;
    while (pic.TextWidth(blanks) < pic.TextWidth(text)) blanks += ' ';
    pic.FontTransparent = transparent;
    pic.CurrentX = 1;
    pic.CurrentY = 9;
    pic.Print(blanks);
    EXPECT_EQ(pic.Image() == blank, !transparent) << "transparent " << transparent;
  }
}

TEST(SurfaceTest, TextExtentsAreInUserUnitsWithHeightNegativeWhenYGrowsUpwards) {
  NeedGui();
  QtPictureSurface pic(SurfaceKind::PreviewPicture, 1500, 1500);
  RecordingSurface rec;
  // The casts give the braced list one element type, so both surfaces can go through the same
  // checks.
  for (DrawingSurface* s : {static_cast<DrawingSurface*>(&pic), static_cast<DrawingSurface*>(&rec)}) {
    s->Scale(0, 10, 10, 0);
    const double upwards = s->TextHeight("Hz");
    EXPECT_LT(upwards, 0);
    s->Scale(0, 0, 10, 10);
    // Turning the y axis round changes the sign only, since the extent is 10 units both times.
    EXPECT_DOUBLE_EQ(s->TextHeight("Hz"), -upwards);
    // Print leaves the position at the text's end on the same line.
    s->CurrentX = 1;
    s->CurrentY = 2;
    const double w = s->TextWidth("Hz");
    EXPECT_GT(w, 0);
    s->Print("Hz");
    EXPECT_DOUBLE_EQ(s->CurrentX, 1 + w);
    EXPECT_EQ(s->CurrentY, 2);
    // A larger font is larger.
    s->FontSize = 16;
    EXPECT_GT(s->TextWidth("Hz"), w);
  }
}

TEST(SurfaceTest, DottedLineLeavesGapsThatTheSolidLineFills) {
  auto solidOwner = GraphPicture();
  QtPictureSurface& solid = *solidOwner;
  auto dottedOwner = GraphPicture();
  QtPictureSurface& dotted = *dottedOwner;
  dotted.DrawStyle = kDrawDot;
  solid.Line(0, 5, 10, 5);
  dotted.Line(0, 5, 10, 5);
  const int row = 50;  // y = 5 lies half way between rows 49 and 50 and rounds down the page
  // Every pixel of the dotted row sets one of the two flags, so both are true only if the row has
  // ink as well as background.
  bool gap = false, ink = false;
  for (int x = 0; x < 100; ++x) {
    ASSERT_EQ(solid.Image().pixel(x, row), qRgb(0, 0, 0)) << x;
    (dotted.Image().pixel(x, row) == kWhite ? gap : ink) = true;
  }
  EXPECT_TRUE(gap);
  EXPECT_TRUE(ink);
}

TEST(SurfaceTest, ClsClearsThePictureAndResizingKeepsWhatWasDrawn) {
  auto picOwner = GraphPicture();
  QtPictureSurface& pic = *picOwner;
  const QImage blank = pic.Image().copy();
  pic.Line(0, 10, 10, 0);
  // The picture becomes 200 x 50 pixels: the old top-left part stays where it was, the lower half
  // is cut off, and the columns from 100 on are new and white.
  pic.SetSize(3000, 750);
  EXPECT_EQ(pic.Image().size(), QSize(200, 50));
  EXPECT_EQ(pic.Image().pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(pic.Image().pixel(150, 10), kWhite);
  pic.SetSize(1500, 1500);
  pic.Cls();
  EXPECT_EQ(pic.Image(), blank);
  // Cls moves the position to the top-left corner of the user scale, (0, 10), which also shows
  // that the scale outlived both changes of size.
  EXPECT_EQ(pic.CurrentX, 0);
  EXPECT_EQ(pic.CurrentY, 10);
}

// A trace of many points: a noisy curve with jumps across the whole height,
// repeated points, and points beyond the picture's edges.
std::vector<std::pair<double, double>> NoisyTrace() {
  std::vector<std::pair<double, double>> points;
  // The fixed seed makes the trace the same in each run. The shift by 8 drops the generator's low
  // bits, which repeat after short periods; the unsigned overflow wraps by definition.
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < 3000; ++i) {
    // x runs from -0.5 to 10.5, so the trace enters and leaves across the sides of the 0..10
    // scale, while the jumps to 10.7 and -0.7 cross its top and bottom.
    const double x = -0.5 + 11.0 * i / 2999.0;
    double y = 5.0 + 3.0 * std::sin(i * 0.01) + (next() % 1000) / 2000.0;
    if (next() % 50 == 0) y = (next() % 2) ? 10.7 : -0.7;
    points.emplace_back(x, y);
    if (next() % 20 == 0) points.emplace_back(x, y);
  }
  return points;
}

// LinesTo must match a LineTo per point in pixels, end position and recorded lines, for pens where
// joining lines could show: a dot pattern depends on where a line starts, and in XOR mode a pixel
// shared by two lines flips twice.
TEST(SurfaceTest, ATraceDrawnInOneCallIsThatOfItsLinesOneByOne) {
  const auto points = NoisyTrace();
  const size_t third = points.size() / 3;
  // Draws the trace from (0, 5) in three parts, line by line or a part at a
  // time: the second from a point the first did not end at, the third in blue.
  auto draw = [&](DrawingSurface& s, bool oneCall) {
    s.CurrentX = 0;
    s.CurrentY = 5;
    for (size_t from : {size_t{0}, third, 2 * third}) {
      const size_t to = from == 2 * third ? points.size() : from + third;
      // Moves the pen between two parts, so the second part has to start from CurrentX and
      // CurrentY and not from the last point drawn.
      if (from == third) s.CurrentX = s.CurrentY = 0.3;
      if (from == 2 * third) s.ForeColor = RGB(0, 0, 255);
      if (oneCall) {
        std::vector<double> xs, ys;
        for (size_t k = from; k < to; ++k) {
          xs.push_back(points[k].first);
          ys.push_back(points[k].second);
        }
        s.LinesTo(xs, ys);
      } else {
        for (size_t k = from; k < to; ++k) s.LineTo(points[k].first, points[k].second);
      }
    }
  };
  struct Pen {
    int style, mode;
  };
  for (const Pen pen : {Pen{kDrawSolid, kDrawCopyPen}, Pen{kDrawDot, kDrawCopyPen},
                        Pen{kDrawSolid, kDrawXorPen}}) {
    SCOPED_TRACE(testing::Message() << "style " << pen.style << ", mode " << pen.mode);
    auto byLine = GraphPicture(), inOne = GraphPicture();
    for (QtPictureSurface* pic : {byLine.get(), inOne.get()}) {
      pic->DrawStyle = pen.style;
      pic->DrawMode = pen.mode;
      draw(*pic, pic == inOne.get());
    }
    EXPECT_EQ(inOne->Image(), byLine->Image());
    EXPECT_NE(inOne->Image(), GraphPicture()->Image());
    // The position ends at the exact last point, x = 10.5, although that lies outside the picture.
    EXPECT_EQ(inOne->CurrentX, points.back().first);
    EXPECT_EQ(inOne->CurrentY, points.back().second);
  }
  RecordingSurface byLine, inOne;
  draw(byLine, false);
  draw(inOne, true);
  // The loop below indexes both lists, so a difference in length must end the test here.
  ASSERT_EQ(inOne.lines.size(), byLine.lines.size());
  for (size_t k = 0; k < inOne.lines.size(); ++k) {
    const RecordedLine &a = inOne.lines[k], &b = byLine.lines[k];
    ASSERT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.color == b.color)
        << "line " << k;
  }
}

// 975 units of size are 65 pixels, or 64 steps for 64 user units. The value just below 0.5 must
// give column 0; adding 0.5 and truncating would give 1, because that sum rounds to 1.0 in double
// precision.
TEST(SurfaceTest, TracePointsRoundHalfPixelsAwayFromZero) {
  NeedGui();
  // 65 pixels over 64 units: a unit is a pixel, and x lands exactly.
  const std::pair<double, int> cases[] = {
      {2.5, 3}, {std::nextafter(2.5, 0.0), 2}, {3.5, 4}, {std::nextafter(0.5, 0.0), 0},
      {0.5, 1}, {63.5, 64}};
  for (const auto& [x, column] : cases) {
    QtPictureSurface pic(SurfaceKind::MainPicture, 975, 975);
    pic.Scale(0, 0, 64, 64);
    pic.CurrentX = x;
    pic.CurrentY = 10;
    const double xs[] = {x}, ys[] = {20};
    pic.LinesTo(xs, ys);
    const QImage& img = pic.Image();
    // Row 15 lies between the line's ends at 10 and 20, so exactly one column of it may be inked.
    for (int c = 0; c < 65; ++c)
      EXPECT_EQ(img.pixel(c, 15) != kWhite, c == column) << "x " << x << ", column " << c;
  }
}

// A surface may hold back the points of LinesTo until the image is asked for. Cls then has to drop
// them, or the old trace would appear on the cleared picture. The second trace shows that drawing
// still works afterwards.
TEST(SurfaceTest, ClsForgetsATraceNotYetShown) {
  auto picOwner = GraphPicture();
  QtPictureSurface& pic = *picOwner;
  const QImage blank = pic.Image().copy();
  const double xs[] = {3, 6, 9}, ys[] = {8, 1, 7};
  pic.LinesTo(xs, ys);
  pic.Cls();
  EXPECT_EQ(pic.Image(), blank);
  pic.LinesTo(xs, ys);
  EXPECT_NE(pic.Image(), blank);
}

// The first pair makes the width zero (0 to 0), the second the height (10 to 10). Either would
// later be a divisor when user units are converted to pixels.
TEST(SurfaceTest, ScaleWithAnEmptyExtentIsAnInvalidPropertyValue) {
  RecordingSurface rec;
  for (auto [x2, y2] : {std::pair{0.0, 0.0}, std::pair{10.0, 10.0}}) {
    try {
      rec.Scale(0, 10, x2, y2);
      ADD_FAILURE() << "no error for " << x2 << ", " << y2;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), ErrInvalidProperty);
    }
  }
}

TEST(SurfaceTest, PrinterWritesAPdfWithOnePagePerNewPage) {
  NeedGui();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("report.pdf");
  {
    QtPrinterSurface printer(path);
    EXPECT_EQ(printer.Kind(), SurfaceKind::Printer);
    // The printable area of A4 paper.
    EXPECT_LT(printer.Width(), 210 / 25.4 * 1440);
    EXPECT_GT(printer.Width(), 0.9 * 210 / 25.4 * 1440);
    EXPECT_LT(printer.Height(), 297 / 25.4 * 1440);
    EXPECT_GT(printer.Height(), 0.9 * 297 / 25.4 * 1440);
    printer.Scale(0, 10, 10, 0);
    printer.Box(0, 0, 10, 10);
    printer.CurrentX = 1;
    printer.CurrentY = 9;
    printer.Print("Page 1");
    printer.NewPage();
    // A new page starts at the top of the user scale, which is still 10.
    EXPECT_EQ(printer.CurrentY, 10);
    printer.Print("Page 2");
    printer.EndDoc();
  }
  // The printer's block has ended by now, so the document is complete and the surface destroyed
  // before the file is read.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // Latin-1 maps each byte to one character, so binary parts of the PDF do no harm. The word
  // boundary keeps "/Type /Pages", the page tree, out of the count.
  EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")), 2);
}

// The missing folder is reported by the constructor already, before anything is drawn. The reason
// is taken from strerror, so the expected text follows the system's own wording.
TEST(SurfaceTest, PrinterOnAnUnwritableFileIsAFileAccessErrorNamingTheFileAndTheReason) {
  NeedGui();
  try {
    QtPrinterSurface printer("/nonexistent-folder/report.pdf");
    ADD_FAILURE() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), ErrPathFileAccess);
    EXPECT_EQ(e.Description(), "Path/File access error\r\n/nonexistent-folder/report.pdf: " +
                                   std::string(std::strerror(ENOENT)));
  }
}

// A document that is not ended leaves no file, nor a temporary one.
TEST(SurfaceTest, PrinterDocumentNotEndedLeavesNoFile) {
  NeedGui();
  QTemporaryDir dir;
  {
    QtPrinterSurface printer(dir.filePath("report.pdf"));
    printer.Scale(0, 10, 10, 0);
    // Something is drawn, so the document has content when the surface is destroyed without
    // EndDoc.
    printer.Box(0, 0, 10, 10);
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(SurfaceTest, RecordingSurfaceRecordsLinesAndTextsInUserUnits) {
  RecordingSurface rec(SurfaceKind::PreviewPicture, 1500, 3000);
  EXPECT_EQ(rec.Kind(), SurfaceKind::PreviewPicture);
  EXPECT_DOUBLE_EQ(rec.Height(), 3000);
  rec.Scale(-1, 11, 11, -1);
  rec.ForeColor = RGB(0, 0, 255);
  rec.DrawStyle = kDrawDot;
  rec.Line(0, 0, 10, 0);
  // The pen changes between the two lines, so the checks below show that each entry holds the
  // settings in force when it was drawn.
  rec.DrawMode = kDrawXorPen;
  rec.DrawWidth = 2;
  rec.LineTo(10, 10, kRed);
  rec.DrawMode = kDrawCopyPen;
  rec.DrawStyle = kDrawSolid;
  rec.DrawWidth = 1;
  rec.Box(0, 0, 10, 10);
  rec.FontSize = 12;
  rec.FontUnderline = true;
  rec.CurrentX = 2;
  rec.CurrentY = 9;
  rec.Print("dB");

  // One entry from Line, one from LineTo and four from the sides of the box.
  ASSERT_EQ(rec.lines.size(), 6u);
  const RecordedLine& first = rec.lines[0];
  EXPECT_EQ(first.x1, 0);
  EXPECT_EQ(first.x2, 10);
  EXPECT_EQ(first.style, kDrawDot);
  EXPECT_EQ(first.mode, kDrawCopyPen);
  EXPECT_EQ(first.color, RGB(0, 0, 255));
  const RecordedLine& second = rec.lines[1];  // from where the first ended
  EXPECT_EQ(second.x1, 10);
  EXPECT_EQ(second.y1, 0);
  EXPECT_EQ(second.y2, 10);
  EXPECT_EQ(second.mode, kDrawXorPen);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(second.color, kRed);
  // Each side must start where the one before it ended; for the first side, entry 2, that is the
  // last one, entry 5.
  for (size_t i = 2; i < 6; ++i) {  // the box's sides close the outline
    EXPECT_EQ(rec.lines[i].x1, rec.lines[i == 2 ? 5 : i - 1].x2);
    EXPECT_EQ(rec.lines[i].y1, rec.lines[i == 2 ? 5 : i - 1].y2);
  }
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].x, 2);
  EXPECT_EQ(rec.texts[0].y, 9);
  EXPECT_EQ(rec.texts[0].text, "dB");
  EXPECT_EQ(rec.texts[0].fontSize, 12);
  EXPECT_TRUE(rec.texts[0].underline);
  // Fixed metric: 6 points a character at 12 points, 100 pixels over 12 units.
  EXPECT_DOUBLE_EQ(rec.TextWidth("dB"), 2 * 6 * 20.0 / 15 * 12 / 99);
  EXPECT_DOUBLE_EQ(rec.CurrentX, 2 + rec.TextWidth("dB"));

  rec.Cls();
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_TRUE(rec.texts.empty());
  // Back to the top-left corner of the scale set above, (-1, 11), and not to (0, 0).
  EXPECT_EQ(rec.CurrentX, -1);
  EXPECT_EQ(rec.CurrentY, 11);
}

}  // namespace
}  // namespace trev
