#pragma once
// The graph: the plot box with its ticks, the traces of the plotted values
// and, for the three excitation-response plot types, the three panels; and the
// conversion of the selected plot data into the chosen display form, which
// ends by drawing the graph on the main window's picture.
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PLOTIT" and returns; what was drawn stays.

#include <cstdint>
#include <span>
#include <string>

#include "plotting/PlotSelect.h"
#include "plotting/Surface.h"

namespace trev {

// Panel modes of PlotItOn and the label routines.
enum PanelMode : int16_t {
  SingleGraph = 1,
  PanelImpulse = 2,   // panel A, top left
  PanelExcite = 3,    // panel B, top right
  PanelResponse = 4,  // panel C, bottom, full width
  AxisTextsOnly = 5,  // labels: the x-axis texts only
};

// Fills PlotValues (and the two panels of the excitation-response graphs) in
// the display form selected in the list, sets the flags of what is shown,
// measures, and draws the graph on the main window's picture.
void PlotConvertDataType(int16_t& code, PlotContext& ctx);

// The whole graph of the current plot type on Target.
void PlotGraphOn(DrawingSurface& Target, PlotContext& ctx);
// One panel: box, scaling, labels and the traces of Data(first..last).
void PlotItOn(DrawingSurface& Target, int32_t first, int32_t last, int16_t Mode,
              std::span<const SamplePair> Data, PlotContext& ctx);
// The box 0..10 x 0..10 and its tick marks in the current user scale.
void AxisDrawOn(DrawingSurface& Target);
// left := centre - TextWidth(Text) / 2.
void CenterIt(DrawingSurface& Target, const std::string& Text, float centre, float& left);
// Opaque text at (X, Y), no line break.
void PrintAt(DrawingSurface& Target, float X, float Y, const std::string& Text);

// The user scale of a graph or panel on Target (none for a surface that is
// not one of the three known kinds).
void SetPanelScale(DrawingSurface& Target, int16_t Mode);

}  // namespace trev
