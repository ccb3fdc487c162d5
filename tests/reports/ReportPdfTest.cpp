// The design report written as a PDF on the printer surface and read back
// with poppler's pdftotext: the pages, the header of a new page with its empty
// line, the blocks in order; and the pages of a design with long texts
// rendered with pdftoppm, with no ink outside the printable area. A first page
// of each is also saved into the build folder for people to look at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>

#include "ReportFixture.h"
#include "plotting/QtSurface.h"
#include "support/LargestDesign.h"

namespace trev::test {
namespace {

// Runs a poppler tool; true when it ran and succeeded, with its output.
bool RunTool(const QString& program, const QStringList& args, std::string* output = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return false;
  if (output != nullptr) *output = p.readAllStandardOutput().toStdString();
  return true;
}

// The lines of a page of pdftotext's layout text, with the typographic
// ligatures of the PDF fonts spelled out and every run of blanks (the layout's
// columns) one blank.
std::vector<std::string> PageLines(std::string page) {
  for (const auto& [lig, plain] : {std::pair{"\xEF\xAC\x81", "fi"}, std::pair{"\xEF\xAC\x82", "fl"}})
    for (size_t at; (at = page.find(lig)) != std::string::npos;) page.replace(at, 3, plain);
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) {
    std::string collapsed;
    for (char c : line)
      if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    lines.push_back(collapsed);
  }
  return lines;
}

class ReportPdfTest : public ReportFixture {
 protected:
  // The report printed as the PDF file pdf.
  void PrintPdf(const QString& pdf) {
    QtPrinterSurface printer(pdf);
    ReportContext r{ctx_, {}};
    PrintOn(printer, r);
    printer.EndDoc();
  }
};

TEST_F(ReportPdfTest, LargestDesignOnPagesWithHeadersReadBackFromThePdf) {
  Load(kBroadband, TwoWayTF);
  FillLargestDesign(m_->design);
  setup_.ReportDetail = 1;
  QTemporaryDir tmp;
  const QString pdf = tmp.path() + "/report.pdf";
  PrintPdf(pdf);
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;

  std::string text;
  ASSERT_TRUE(RunTool("pdftotext", {"-layout", pdf, "-"}, &text))
      << "pdftotext (poppler-utils) did not read the report";
  std::vector<std::vector<std::string>> pages;
  std::istringstream in(text);
  for (std::string page; std::getline(in, page, '\f');)
    if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(PageLines(page));
  ASSERT_EQ(pages.size(), 2u);

  EXPECT_EQ(pages[0][0].rfind("Trevalon Transducer Design Report", 0), 0u);
  EXPECT_NE(pages[0][0].find("Printed: "), std::string::npos);
  EXPECT_TRUE(InOrder(pages[0], {
      "Two-way Transfer Function - V(Rx)/V(Tx)",
      "0.0 Frequency in MHz 20.0",
      "TREVALON INPUT PARAMETERS",
      "Data file: broadband 16000 points 3.5MHz.dat",
      "TITLE: 3.5 MHz PZT-5H, one quarter-wave matching layer, 16000 points to 20 MHz",
      "PLOT STATISTICS",
      "Center frequency at -6, -20, and -40 dB:",
      "Bandwidth at -6, -20, and -40 dB:",
      "Pulse width: No valid data",
      "ATTENUATION IN THE LOAD MEDIUM: Not enabled",
      "FREQUENCY AND TIME",
      "Design center frequency Fd = 3.500 MHz Frequency range of calculation: 0.000 to 20.000 MHz",
      "Number of points in frequency domain: 16000 Time domain: 32768",
      "PIEZOELECTRIC ELEMENT DESCRIPTION",
      "PARAMETER",
      "Thickness",
      "Data source",
      "ACOUSTIC LAYERS",
      "FACE",
      "PLATE",
      "No.",
      "1 Matching epox 950.0 2150.0 3.440 3.000 5.000 1.10 1.000 0.16279 0.10000",
  }));
  // The second page: the header, one empty line, then the rows that did not fit.
  const auto& second = pages[1];
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[0].rfind("Trevalon Transducer Design Report", 0), 0u);
  EXPECT_EQ(second[1], "");
  EXPECT_NE(second[2], "");
  EXPECT_TRUE(InOrder(second, {"10", "BACKPLATES", "1", "10", "ACOUSTIC LOAD IMPEDANCES:",
                              "ELECTRICAL TERMINATIONS:", "ELECTRICAL MATCHING NETWORK:",
                              "1. Series R 50 Ohms, 2. Shunt R 1000 Ohms"}));
  EXPECT_NE(second.back().find("20. Series L 2.2 uH"), std::string::npos) << second.back();

  // The first page as a picture: the graph above the middle, text below.
  const QString dir = QCoreApplication::applicationDirPath();
  ASSERT_TRUE(RunTool("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf,
                                   dir + "/report-page1"}));
  const QImage page(dir + "/report-page1.png");
  ASSERT_FALSE(page.isNull());
  auto dark = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 128) ++n;
    return n;
  };
  EXPECT_GT(dark(page.height() / 10, page.height() / 2), 500);  // box, ticks and traces
  EXPECT_GT(dark(page.height() / 2, page.height()), 2000);      // the text
}

// A design whose title, file, excitation file, comment and every other text
// are a few hundred characters long, printed as a PDF: no page has ink outside
// the printable area, the text area of the report. Its first page is saved as
// a picture into the build folder.
TEST_F(ReportPdfTest, LongTextsLeaveNoInkOutsideThePrintableArea) {
  LoadLongTexts(400);
  QTemporaryDir tmp;
  const QString pdf = tmp.path() + "/long.pdf";
  PrintPdf(pdf);
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;

  // The printable area of the printer the surface sets up, in points: at 72
  // dots per inch one dot each.
  QPrinter a4(QPrinter::HighResolution);
  a4.setOutputFormat(QPrinter::PdfFormat);
  a4.setPageSize(QPageSize(QPageSize::A4));
  const QRect area = a4.pageLayout().paintRectPoints().adjusted(-1, -1, 1, 1);
  ASSERT_TRUE(RunTool("pdftoppm", {"-png", "-r", "72", pdf, tmp.path() + "/page"}));
  const QStringList pages = QDir(tmp.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
  ASSERT_GE(pages.size(), 2);
  for (const QString& name : pages) {
    const QImage page(tmp.path() + "/" + name);
    ASSERT_FALSE(page.isNull()) << name.toStdString();
    if (name == pages.first()) {
      EXPECT_TRUE(page.save(QCoreApplication::applicationDirPath() + "/report-long.png"));
    }
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 160 && !area.contains(x, y)) {
          FAIL() << name.toStdString() << ": ink at (" << x << ", " << y << ") outside "
                 << area.left() << ".." << area.right() << " x " << area.top() << ".."
                 << area.bottom();
        }
      }
  }
}

// A line width counts pixels of the screen (1/96 inch) on the printer too,
// so the printed graph has the lines of the preview: at 192 dots per inch a
// line of width 1 covers two dots of a row across it, one of width 2 four.
TEST(PrintedLineTest, ALineWidthIsInPixelsOfTheScreen) {
  QTemporaryDir tmp;
  const QString pdf = tmp.path() + "/lines.pdf";
  {
    QtPrinterSurface printer(pdf);
    printer.Scale(0, 10, 10, 0);
    for (int width : {1, 2}) {
      printer.DrawWidth = width;
      printer.Line(3 * width, 1, 3 * width, 9);
    }
    printer.EndDoc();
  }
  ASSERT_TRUE(RunTool("pdftoppm", {"-png", "-r", "192", "-singlefile", pdf, tmp.path() + "/lines"}));
  const QImage page(tmp.path() + "/lines.png");
  ASSERT_FALSE(page.isNull());
  // The ink of the middle row in each half of the page, in dots.
  const int y = page.height() / 2;
  double ink[2] = {0, 0};
  for (int x = 0; x < page.width(); ++x)
    ink[x < page.width() * 9 / 20 ? 0 : 1] += (255 - qGray(page.pixel(x, y))) / 255.0;
  EXPECT_NEAR(ink[0], 2.0, 0.5);
  EXPECT_NEAR(ink[1], 4.0, 0.5);
}

}  // namespace
}  // namespace trev::test
