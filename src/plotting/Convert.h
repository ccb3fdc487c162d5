#pragma once
// Conversions of the plotted values: the load-medium attenuation and the
// (real, imaginary) -> (magnitude, phase) conversion of the selected response,
// phase unwrapping and group delay, and the display forms of the frequency
// plots (impedance forms, linear and logarithmic magnitude) with the final
// clamp of the plotted values.
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PLOTIT" and returns, leaving what it has written.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/Model.h"
#include "plotting/DisplaySetup.h"
#include "plotting/PlotState.h"

namespace trev {

// Multiplies both values of PlotData(0..NFreq) by the load-medium loss of
// `passes` passes (1 one way, 2 pulse-echo), 10^(dB / divisor) with divisor
// 20 for amplitudes and 10 for powers. Nothing while AttenEnable is off.
void AttenCalc(PlotState& ps, const Model& m, int16_t divisor, int16_t passes);

// The captions of the main window's four attenuation labels for the design's
// settings: path length, rate, reference frequency and exponent.
std::array<std::string, 4> AttenLabelCaptions(const Design& d);

// Out(i) := (magnitude, phase in degrees) of In(i), i = 0..N. Out may be In.
void PolarConvert(int32_t N, std::span<const SamplePair> In, std::span<SamplePair> Out);

// On the right values (phases in degrees) of PlotData(0..NFreq): PhaseMode 1
// unwraps them, 2 replaces them by the group delay in seconds (negative
// delays shown as 0); PhaseMode 0 leaves them.
void PhaseDelay(PlotState& ps, const DisplaySetup& setup, const Model& m);

// Display form `form` (0 "Linear", 1 "Log" as D * log10) of the magnitude
// plots into PlotValues, and the centre frequency and bandwidth of the
// magnitude (of 4 * the two-way magnitude for the insertion loss).
void LinLogConvert(PlotState& ps, const Model& m, int16_t form, int16_t D);

// Impedance form `form` (0 "Z, Theta" .. 5 "Log Y, Theta") of the (R, X)
// values of PlotData into PlotValues, then LimitPdata.
void ReImConvert(PlotState& ps, const Model& m, int16_t form);

// Clamps both values of PlotValues(0..NFreq) to 1e-38 <= |v| <= 1e38,
// keeping the sign; an exact 0 stays 0.
void LimitPdata(PlotState& ps, const Model& m);

// Waveform view `view` (0 "Waveform" .. 8 "Log Envel & Spectrum") of the time
// signal (Re, Im)(0..NTime - 1) into Out, with the spectrum Spectrum(0..NFreq)
// (or, for the impulse-response codes 16, 26, 33, the attenuated transfer
// function in PlotData) as the right trace of the spectrum views; measures
// the pulse widths and, for the spectrum views, the centre frequency and
// bandwidth (of the excitation-response spectrum for codes 17, 27, 34).
void WfmConvert(PlotState& ps, const Model& m, int16_t view, int16_t code,
                std::span<const double> Re, std::span<const double> Im,
                std::span<const double> Spectrum, std::span<SamplePair> Out);

// Codes 51-53 (PlotTypeCode): PlotData from the velocity factor of the
// selected layer (FaceSel, the piezoelectric slot 0, BackSel), its title,
// and PlotValues := (|factor|, 0).
void VDispConvert(PlotState& ps, const DisplaySetup& setup, const Model& m);

}  // namespace trev
