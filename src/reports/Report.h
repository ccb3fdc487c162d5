#pragma once
// The design report: the current graph in the upper half of the first page
// and, from halfway down, the text description of the whole design. The same
// routines draw it on the printer (pages of the printable area, a new page
// with its header when a block no longer fits) and on the preview picture
// (one page, a margin around it, the text size following the picture height),
// through the drawing surface.
//
// Page units: the page is 10 wide and 10 high, y upwards from its bottom
// edge; its text area runs from the left margin at x = 0 to the right margin
// at x = 10 (on the preview picture a margin lies around it). A line printed
// with a line break leaves the position at the left margin of the next line;
// a text may hold CR LF line breaks of its own. Every printed line stays
// within the text area: what would run past the right margin is cut there
// (the title, which the report wraps, is wrapped there instead).
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PRINTIT" and returns; the caller goes on with its
// next step.

#include <array>
#include <cstdint>
#include <string>

#include "plotting/PlotSelect.h"
#include "plotting/Surface.h"

namespace trev {

// What a rendering keeps while it runs: the line height of the paging rule,
// the printed stamp of the header and the tab stops, which each block sets.
struct ReportState {
  float LineHeight = 0.0f;   // page units
  std::string PrintedStamp;  // "Printed: " + date + " " + time
  std::array<float, 12> ReportTab{};
};

// A rendering works on the plot, the design and the report's own state; the
// report changes no design or plot setting.
struct ReportContext {
  PlotContext& ctx;
  ReportState state;
};

// The whole report on target.
void PrintOn(DrawingSurface& target, ReportContext& r);
// The underlined page header at the top left, the stamp near the right edge.
void PrintHeader(DrawingSurface& target, ReportContext& r);
// The body from the current position down.
void PrintParasOn(DrawingSurface& target, ReportContext& r);
// "TITLE:  " and the title, on as many lines of nearly equal length as its width needs.
void PrintTitle(DrawingSurface& target, ReportContext& r, const std::string& title);
// The paging rule: on the printer a new page (header, one empty line) when
// fewer than lines + 2 whole lines are left.
void YCheck(DrawingSurface& target, ReportContext& r, int16_t lines);
// The plot cursor as a dotted line over the report graph, with its readout.
void CursorOnPrinter(DrawingSurface& target, ReportContext& r);

// ---- printing at the current position (shared with the tables) ----

// The right margin of the page's text area, in page units.
inline constexpr double kReportRightMargin = 10.0;

// Prints text at the current position, with or without a line break after
// it; each of its lines is cut at the right margin.
void ReportPrint(DrawingSurface& target, const std::string& text, bool lineBreak = true);
// Moves to stop x for the second item of a paired line: on the same line when
// the first item ended at least a blank's width before x, else on the next.
void PairedAt(DrawingSurface& target, double x);
// The widest line of a text of CR LF separated lines.
double ReportTextWidth(DrawingSurface& target, const std::string& text);
// An integer as the report prints it without a pattern: a blank before a
// non-negative number and one after it.
std::string DirectInteger(long long n);

}  // namespace trev
