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

// Reads the 29 values as one list (line ends and commas both separate them).
// On success also sets LastPlotType = PlotTypeCode, CursorBlankLine = 102
// blanks and LastListIndex = -1. A missing or short file is reported with the
// box "ERROR in ReadPzSetup of FILES", whose text names the file and the
// reason on its second line; the values read so far stay.
void ReadPzSetup(const std::string& path, DisplaySetup& setup, PlotStartState& plot);

// Replaces the setup file with the ten lines of the settings. A failure is
// reported with the box "ERROR in writePzSetup of FILES", naming the file and
// the system's reason, and leaves the old file as it was.
void writePzSetup(const std::string& path, const DisplaySetup& setup);

}  // namespace trev
