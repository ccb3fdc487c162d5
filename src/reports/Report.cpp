#include "reports/Report.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "base/VbError.h"
#include "plotting/Convert.h"
#include "plotting/Graph.h"
#include "plotting/Labels.h"
#include "reports/ReportTables.h"
#include "reports/ReportTexts.h"

namespace trev {
namespace {

constexpr const char* kModule = "PRINTIT";
constexpr const char* kHead = "Trevalon Transducer Design Report";

// The next line: the position goes to the left margin, one line down (on the
// preview the picture's left edge lies in the margin, left of the page).
void NewLine(DrawingSurface& T) {
  T.CurrentX = 0;
  T.CurrentY += T.TextHeight("Xg");
}

// The beginning of text that fits between x and the right margin.
std::string UpToTheMargin(DrawingSurface& T, double x, std::string_view text) {
  const double room = kReportRightMargin - x;
  return LongestBeginning(T, text, 64, [&](double w) { return w <= room; });
}

// The lines of text wrapped at the right margin, each as long as fits from
// where it starts: the first at x, the others at the left margin.
std::vector<std::string> WrappedAtTheMargin(DrawingSurface& T, double x, std::string_view text) {
  std::vector<std::string> lines;
  size_t left = CharCount(text);
  while (left > 0) {
    // At least one character a line, so that the wrapping ends.
    std::string line = UpToTheMargin(T, lines.empty() ? x : 0.0, text);
    if (line.empty()) line = LeftChars(text, 1);
    text.remove_prefix(line.size());
    left -= CharCount(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Date and time follow the system's short formats, so the length of the stamp varies and
// PrintHeader has to measure it.
std::string PrintedStampNow() {
  const QLocale locale = QLocale::system();
  return "Printed: " +
         locale.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString() + " " +
         locale.toString(QTime::currentTime(), QLocale::ShortFormat).toStdString();
}

// "a, b, c" of the cells (row, column) for rows first..last.
template <class Table>
std::string Joined(const Table& table, int first, int last, int column) {
  std::string s;
  for (int row = first; row <= last; ++row) {
    if (row > first) s += ", ";
    s += table[row][column];
  }
  return s;
}

}  // namespace

void ReportPrint(DrawingSurface& T, const std::string& text, bool lineBreak) {
  size_t start = 0;
  for (;;) {
    const size_t end = text.find("\r\n", start);
    const std::string_view piece =
        std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
    if (!piece.empty()) {
      const std::string shown = UpToTheMargin(T, T.CurrentX, piece);
      if (!shown.empty()) T.Print(shown);
    }
    if (end == std::string::npos) break;
    NewLine(T);
    start = end + 2;
  }
  if (lineBreak) NewLine(T);
}

void PairedAt(DrawingSurface& T, double x) {
  if (T.CurrentX + T.TextWidth(" ") > x) NewLine(T);
  T.CurrentX = x;
}

double ReportTextWidth(DrawingSurface& T, const std::string& text) {
  double widest = 0.0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    widest = std::max(widest, T.TextWidth(line));
    if (end == std::string::npos) return widest;
    start = end + 2;
  }
}

std::string DirectInteger(long long n) {
  // The string starts with one blank or none: 5 becomes " 5 " and -5 becomes "-5 ".
  std::string text(n >= 0 ? 1 : 0, ' ');
  text += std::to_string(n);
  text += ' ';
  return text;
}

void PrintOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintOn", kModule, [&] {
    DrawingSurface& T = target;
    // Taken once per rendering, so the headers that YCheck repeats on later pages show the same
    // time as the first.
    r.state.PrintedStamp = PrintedStampNow();
    PlotGraphOn(T, r.ctx);
    // The cursor belongs before the Scale calls below: CursorX is a plot position and needs the
    // scale that PlotGraphOn left.
    if (r.ctx.ps.cursor.CursorOn) CursorOnPrinter(T, r);
    const bool preview = T.Kind() == SurfaceKind::PreviewPicture;
    // The 10 x 10 page: on the preview with a margin around it, on the
    // printer over the printable area.
    if (preview) T.Scale(-0.25, 10.44, 10.25, -0.44);
    else T.Scale(0, 10, 10, 0);
    PrintHeader(T, r);
    T.CurrentX = 0;
    // Halfway down the page, whatever position the header left.
    T.CurrentY = 5;
    // Measured in the size the graph's labels left, which the header used too.
    r.state.LineHeight = static_cast<float>(std::abs(T.TextHeight("Xg")));
    // The preview size is 3 for every 6735 units of picture height, rounded to a whole number: a
    // height of 13470 gives 6.
    T.FontSize = preview ? std::floor(T.Height() * 3.0 / 6735.0 + 0.5) : 8.0;
    PrintParasOn(T, r);
  });
}

void PrintHeader(DrawingSurface& target, ReportContext& r) {
  Trap("PrintHeader", kModule, [&] {
    DrawingSurface& T = target;
    T.CurrentX = 0;
    T.CurrentY = 10;
    std::string head = kHead;
    const double W = T.TextWidth(head) + T.TextWidth(r.state.PrintedStamp);
    const double B = T.TextWidth("  ");
    // Pairs of blanks fill the gap between heading and stamp, less one pair to stay off the right
    // edge. With W = 4 and B = 0.25 the gap holds 24 pairs and 23 are used. A zero or negative
    // count adds none, and the stamp follows the heading directly.
    const double count = std::floor(Div(10.0 - W, B)) - 1.0;
    if (count > std::numeric_limits<int16_t>::max()) Raise(ErrOverflow);
    for (int i = 0; i < static_cast<int>(count); ++i) head += "  ";
    head += r.state.PrintedStamp;
    // Heading, blanks and stamp go out as one text, so the underline runs through the gap as well.
    T.FontUnderline = true;
    ReportPrint(T, head);
    T.FontUnderline = false;
  });
}

// A new page leaves the position at the left edge, so callers set CurrentX after this call, not
// before it.
void YCheck(DrawingSurface& target, ReportContext& r, int16_t lines) {
  Trap("YCheck", kModule, [&] {
    DrawingSurface& T = target;
    if (T.Kind() != SurfaceKind::Printer) return;
    // CurrentY is the height left above the bottom edge. At CurrentY 1.0 and a line height of 0.25
    // four lines are left: a request for 2 stays on the page, a request for 3 starts a new one.
    if (std::floor(Div(T.CurrentY, r.state.LineHeight)) >= lines + 2) return;
    T.NewPage();
    PrintHeader(T, r);
    ReportPrint(T, "");
  });
}

void PrintTitle(DrawingSurface& target, ReportContext& r, const std::string& title) {
  Trap("PrintTitle", kModule, [&] {
    DrawingSurface& T = target;
    const std::string head = "TITLE:  ";
    const double available = 10.0 - r.state.ReportTab[1];
    const double width = T.TextWidth(title);
    std::vector<std::string> lines;
    if (width <= available) {
      lines.push_back(head + title);
    } else {
      // n lines of k characters, the last with all that remains.
      const double count = std::floor(Div(width, available) + 1.0);
      if (count > std::numeric_limits<int16_t>::max()) Raise(ErrOverflow);
      const size_t n = static_cast<size_t>(count);
      const size_t k =
          static_cast<size_t>(std::nearbyint(static_cast<double>(CharCount(title)) / n));
      std::string_view rest = title;
      for (size_t i = 0; i < n; ++i) {
        std::string line = i + 1 < n ? LeftChars(rest, k) : std::string(rest);
        rest.remove_prefix(line.size());
        lines.push_back(i == 0 ? head + line : std::move(line));
      }
    }
    // Lines that do not all end within the right margin (the heading, a last
    // line longer than the others, wide characters together) give way to the
    // title wrapped at the margin.
    const double x = T.CurrentX;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (T.TextWidth(lines[i]) > kReportRightMargin - (i == 0 ? x : 0.0)) {
        lines = WrappedAtTheMargin(T, x, head + title);
        break;
      }
    }
    // A title longer than the rest of the page goes on to the next.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) YCheck(T, r, 1);
      ReportPrint(T, lines[i]);
    }
  });
}

void CursorOnPrinter(DrawingSurface& target, ReportContext& r) {
  Trap("CursorOnPrinter", kModule, [&] {
    DrawingSurface& T = target;
    T.DrawWidth = 1;
    T.DrawMode = kDrawCopyPen;
    T.DrawStyle = kDrawDot;
    const double x = r.ctx.ps.cursor.CursorX;
    T.Line(x, 0, x, 10, RGB(0, 0, 0));
    CursorPrint(T, true, r.ctx);
  });
}

void PrintParasOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintParasOn", kModule, [&] {
    DrawingSurface& T = target;
    const Model& m = r.ctx.m;
    const Design& d = m.design;
    const PlotState& ps = r.ctx.ps;
    const Measurements& meas = ps.meas;
    auto& tab = r.state.ReportTab;
    tab[0] = 0.0f;
    tab[1] = 0.15f;
    tab[2] = 4.0f;
    auto at = [&](double x) { T.CurrentX = x; };
    // The second item of a paired line; a long first item pushes it down a line.
    auto pair = [&](double x) { PairedAt(T, x); };
    auto line = [&](const std::string& text) { ReportPrint(T, text, true); };
    auto same = [&](const std::string& text) { ReportPrint(T, text, false); };
    auto bodyStops = [&] {
      tab[0] = 0.0f;
      tab[1] = 0.15f;
    };

    at(tab[0]);
    same("TREVALON INPUT PARAMETERS");
    pair(tab[2]);
    line("Program version: " + m.file.VersionLine);

    at(tab[0]);
    same(DataFileLine(m));
    pair(tab[2]);
    line("Date and time calculated: " + m.results.CalcDateTime);

    at(tab[0]);
    PrintTitle(T, r, d.Title);

    // The blocks up to the piezoelectric table begin high on the first page,
    // unless a title of many lines went on to further pages: then they, too,
    // go to the next page when they no longer fit.
    if (meas.CFBWEnabled || meas.PulseWidthEnabled) {
      const auto& cf = meas.CFBWTable;
      const auto& pw = meas.PulseWidthTable;
      const std::string levels = cf[3][0] + ", " + cf[4][0] + ", and " + cf[5][0] + " dB: ";
      YCheck(T, r, 4);
      at(tab[0]);
      line("PLOT STATISTICS");
      at(tab[1]);
      if (meas.CFBWEnabled) line("Center frequency at " + levels + Joined(cf, 3, 5, 1) + " " + cf[2][1]);
      else line("Center frequency: No valid data");
      at(tab[1]);
      if (meas.CFBWEnabled)
        line("Bandwidth at " + levels + Joined(cf, 3, 5, 2) + " " + cf[2][1] + "  " +
             "In percent of CF: " + Joined(cf, 3, 5, 3) + " % of CF");
      else line("Bandwidth: No valid data");
      at(tab[1]);
      if (meas.PulseWidthEnabled)
        line("Pulse width at " + Joined(pw, 2, 4, 0) + " dB: " + Joined(pw, 2, 4, 1) + " " +
             pw[1][1] + "  " + meas.PkAmplText);
      else line("Pulse width: No valid data");
    }

    if (meas.AttenApplied) {
      std::string text = "ATTENUATION IN THE LOAD MEDIUM:  ";
      if (d.Atten.AttenEnable) {
        const auto captions = AttenLabelCaptions(d);
        text += captions[0] + ", " + captions[1] + ", " + captions[2] + ", " + captions[3];
      } else {
        text += "Not enabled";
      }
      YCheck(T, r, 1);
      at(tab[0]);
      line(text);
    }

    if (IsExcitationCode(ps.PlotTypeCode)) {
      YCheck(T, r, 1);
      at(tab[0]);
      line("EXCITATION WAVEFORM:  " + ExcitationText(d, ps.time));
    }

    YCheck(T, r, 2);
    at(tab[0]);
    line("FREQUENCY AND TIME");
    at(tab[1]);
    same(DesignFreqLine(d.Freq));
    pair(tab[2]);
    line(FreqRangeLine(d.Freq));
    YCheck(T, r, 1);
    at(tab[1]);
    same("Number of points in frequency domain: " + DirectInteger(d.Freq.NFreq));
    pair(tab[2]);
    line("Time domain: " + DirectInteger(d.NTime));

    YCheck(T, r, 7);
    PrintPiezoParasOn(T, r);

    bodyStops();
    YCheck(T, r, 5);
    at(tab[0]);
    line("ACOUSTIC LAYERS");
    if (d.Face.Num < 1) {
      at(tab[1]);
      line("No Faceplates");
    } else {
      PrintFacePlatesOn(T, r);
    }

    YCheck(T, r, 4);
    bodyStops();
    if (d.Back.Num < 1) {
      at(tab[1]);
      line("No Backplates");
    } else {
      PrintBackPlatesOn(T, r);
    }

    bodyStops();
    YCheck(T, r, 1);
    at(tab[0]);
    same("ACOUSTIC LOAD IMPEDANCES:   ");
    same(LoadText("Rear: ", d.Loads.ZBack));
    pair(5.0);
    line(LoadText("Front: ", d.Loads.ZFront));

    YCheck(T, r, 1);
    at(tab[0]);
    same("ELECTRICAL TERMINATIONS:   ");
    same(TransmitterText(d.Term));
    pair(5.0);
    line(ReceiverText(d.Term));

    YCheck(T, r, 2);
    at(tab[0]);
    line("ELECTRICAL MATCHING NETWORK: ");
    PrintElNetOn(T, r);
  });
}

}  // namespace trev
