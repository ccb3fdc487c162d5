#pragma once
// Centre frequency, bandwidth and pulse width of the response shown, at the
// levels 0.5, 0.1 and 0.01 of its peak, written as ready-made text tables.
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PLOTIT" and returns, leaving what it has written.

#include <cstdint>
#include <span>

#include "model/Model.h"
#include "plotting/PlotState.h"

namespace trev {

// Rows 2-5 of meas.CFBWTable from a non-negative linear magnitude (or power)
// Data(0..NFreq). D (20 amplitude, 10 power) only sets the level texts. A
// level that no sample rises above (a response that is zero everywhere) has
// empty cells beside its level text, as have all levels of a response that is
// not finite everywhere.
void CFBWCalc(Measurements& meas, std::span<const double> Data, int16_t D, const Model& m);

// Rows 1-4 of meas.PulseWidthTable and meas.PeakAmpl from a non-negative
// waveform W(0..NTime - 1); the crossings are searched in the first half of
// the record, the peak in the whole record. ts is the time unit of the axis.
// A level that no sample of the first half rises above has an empty width;
// a waveform that is not finite everywhere has no widths and a peak that is
// not a number (shown as nothing).
void PulseWidthCalc(Measurements& meas, std::span<const double> W, const Model& m,
                    const TimeScale& ts);

// The largest and smallest value of Data(First..Last), starting from -1e100
// and 1e100 with strict comparisons.
void ArrayMaxMin(std::span<const double> Data, int32_t First, int32_t Last, double& Max,
                 double& Min);

// The fractional sample positions where Data(First..Last) first rises above
// Level seen from the low end (XLow) and from the high end (XHigh); each
// sample is compared with Level in single precision. Without a sample above
// the level XLow is Last and XHigh First. Returns whether a sample is above it.
bool CrossLevel(std::span<const double> Data, int32_t First, int32_t Last, float Level,
                float& XLow, float& XHigh);

}  // namespace trev
