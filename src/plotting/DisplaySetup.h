#pragma once
// The display settings kept from one run to the next in the setup file
// "PZSETUP" in the program folder (read and written by the application).

#include <array>
#include <cstdint>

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

}  // namespace trev
