#pragma once
// The display settings kept from one run to the next in the setup file
// "PZSETUP" in the program folder.

#include <array>
#include <cstdint>
#include <string>

namespace trev {

struct DisplaySetup {
  int16_t PlotTypeCode = 0;
  // Remembered display form per plot type, in the code order 11..17, 21..27,
  // 31..34, 41, 42.
  std::array<int16_t, 20> PlotFormSel{};
  int16_t FaceSel = 0;        // dispersion layer shown for the face plates (1..10)
  int16_t BackSel = 0;        // ... and for the back plates (12..21)
  int16_t ReportDetail = 0;   // 1 full, 2 partial
  int16_t PhaseMode = 0;      // 0 phase, 1 unwrapped phase, 2 group delay
  int16_t FontSizeIndex = 0;  // 0, 1, 2 for 8, 10, 12 point
  double LogRng = 0.0;        // range of logarithmic axes, dB
  float TWindow = 0.0f;       // automatic time window, % of the time record
  float AmplWindow = 0.0f;    // amplitude autoscale span, % of the frequency window
};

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
// box "ERROR in ReadPzSetup of FILES"; the values read so far stay.
void ReadPzSetup(const std::string& path, DisplaySetup& setup, PlotStartState& plot);

// Replaces the setup file with the ten lines of the settings. A failure is
// reported with the box "ERROR in writePzSetup of FILES" and leaves the old
// file as it was.
void writePzSetup(const std::string& path, const DisplaySetup& setup);

}  // namespace trev
