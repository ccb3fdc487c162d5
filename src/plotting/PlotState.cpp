/*
 * Fills the fixed heading rows of the two measurement tables, leaving the other rows untouched.
 */
#include "plotting/PlotState.h"

namespace trev {

void SetTableHeadings(Measurements& meas) {
  meas.CFBWTable[0] = {"Level", "Center", "Band", "Band"};
  meas.CFBWTable[1] = {"", "Freq", "Width", "Width"};
  meas.PulseWidthTable[0] = {"Level", "Width"};
}

}  // namespace trev
