#pragma once
// The setup file "PZSETUP" in the program folder: the display settings kept
// from one run to the next.

#include <cstdint>
#include <string>

#include "plotting/DisplaySetup.h"

namespace trev {

// Plot state that a successful read of the setup file initialises.
struct PlotStartState {
  int16_t LastPlotType = 0;
  std::string CursorBlankLine;  // erases the cursor readout line
  int32_t LastListIndex = 0;
};

// programDir + "/PZSETUP".
std::string PzSetupPath(const std::string& programDir);

// The settings of a first run, those of the setup file the program is
// delivered with: what the program uses for a setting its setup file does
// not give, or gives outside the range the program keeps it in.
DisplaySetup FirstRunSetup();

// Reads the 29 values as one list (line ends and commas both separate them)
// and sets LastPlotType = PlotTypeCode, CursorBlankLine = 102 blanks and
// LastListIndex = -1. Every setting ends within its range: one the file does
// not give (a missing, unreadable or short file) or gives outside its range
// (a value that is no number, a plot type that is none, a display form that
// is no entry of its list, a window that is not a finite number within the
// plot-scale dialog's limits) takes its first-run value, and the program says
// so once: a file that cannot be read whole with the box "ERROR in ReadPzSetup
// of FILES", naming the file and the reason; a file read whole with one
// notice naming the file, which says that this run uses the first-run values
// and that the file is rewritten with them when a plot is next shown (the
// file itself is not written here).
void ReadPzSetup(const std::string& path, DisplaySetup& setup, PlotStartState& plot);

// Replaces the setup file with the ten lines of the settings. A failure is
// reported with the box "ERROR in writePzSetup of FILES", naming the file and
// the system's reason, and leaves the old file as it was. failureShown, when
// given, keeps a failure from being reported twice: a failure is not
// reported while it is set, and sets it when reported.
void writePzSetup(const std::string& path, const DisplaySetup& setup,
                  bool* failureShown = nullptr);

}  // namespace trev
