#pragma once
// The design and the current graph as text: the graph data as TAB-separated
// text for the clipboard, the same data as a file of quoted fields, and the
// input parameters as TAB-separated text (for the clipboard and the listing
// window). Lines end with CR LF. Texts are UTF-8; the graph data file is
// written in UTF-8 like the project file.
//
// The routines trap their errors with the box "ERROR in <routine> of PRINTIT"
// and give back what they had built so far; the graph data file has its own
// boxes (see SaveGraphData).

#include <array>
#include <cstdint>
#include <string>

#include "plotting/PlotSelect.h"

namespace trev {

// The graph-data text of the current plot, built in a cStringBuilder: a
// header, then one line per sample: the axis value, the left value and the
// right value (or "0.000" without a right trace), each "0.00000E+00".
void GraphDataToClipboard(std::string& text, PlotContext& ctx);

// The text of the graph data file: the fixed first line, the header, then
// one line per sample of quoted fields (an empty field without a right trace).
// Raises the run-time error of a value that cannot be computed.
std::string GraphDataFileText(PlotContext& ctx);

// Writes the graph data file at fileName. An existing file is replaced only
// when the user agrees ("Overwrite existing file?"), and only by a complete
// new one: a failure shows "Error occurred trying to close file." and leaves
// the old file as it was.
void SaveGraphData(const std::string& fileName, PlotContext& ctx);

// The input-parameter text; detail 1 gives the full piezoelectric table, any
// other value the partial one.
void ParasToClipboard(std::string& text, int16_t detail, PlotContext& ctx);

// Row routines of the input text, each appending one line. A row label is
// cut to 30 characters and padded to 31; twoLayers adds the front column.
void TabPrnClip(std::string& text, bool twoLayers, const std::string& label, double rear,
                double front, const std::string& units, const std::string& pattern);
void TabPrnStrClip(std::string& text, bool twoLayers, const std::string& label,
                   const std::string& rearText, const std::string& frontText,
                   const std::string& units);
void TPNumClip(std::string& text, int16_t k, const std::string& name, double shearVel,
               double longVel, double impedance, float loss, float lossFreq, float lossExp,
               double area, double lambdas, double mm, const std::string& last);
void TPStrClip(std::string& text, const std::array<std::string, 12>& s);

}  // namespace trev
