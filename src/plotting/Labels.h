#pragma once
// The texts around the plot box: title, axis captions and limits, axis names
// and units, the peak-amplitude label of the main window, and the cursor
// readout line under the box.
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PLOTIT" and returns; the graph then lacks the
// remaining texts.

#include <cstdint>

#include "plotting/PlotSelect.h"
#include "plotting/Surface.h"

namespace trev {

// Mode 1 single graph, 4 the response panel of an excitation-response graph
// (title higher up), 5 the x-axis texts only.
void AxisLabelOn(DrawingSurface& Target, int16_t Mode, PlotContext& ctx);
// The labels of the two small panels: Mode 2 impulse response, 3 excitation.
void ExImAxisLabelOn(DrawingSurface& Target, int16_t Mode, PlotContext& ctx);
// The axis names and units of plot type `code` in the selected display form.
void GetAmplLabels(int16_t code, PlotContext& ctx);
// Show: prints the readout of the cursor's sample (the cursor scroll bar's
// value); otherwise erases it (and reprints a spectrum's axis texts).
void CursorPrint(DrawingSurface& Target, bool Show, PlotContext& ctx);
// Enables the cursor button, turns a shown cursor off and, with a spectrum
// shown, reprints the x-axis texts on the main window's picture.
void ClearCursor(PlotContext& ctx);

// The font size labels use on Target.
double LabelFontSize(const DrawingSurface& Target);

}  // namespace trev
