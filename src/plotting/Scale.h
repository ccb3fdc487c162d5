#pragma once
// Axis scaling: the displayed frequency or time window, the automatic
// amplitude ranges of both axes (the 1, 1.5, 2, 3, 5, 7.5, 10 ladder and a
// power-of-1000 scale factor, or a 5 dB grid for logarithmic axes), the
// per-display-form rules, and the limit texts with their engineering prefixes.
//
// Every routine but Log10 traps its own errors with the box
// "ERROR in <routine> of PLOTIT" and returns.

#include <cstdint>
#include <span>
#include <string>

#include "model/Model.h"
#include "plotting/DisplaySetup.h"
#include "plotting/PlotState.h"

namespace trev {

// The decimal logarithm of all plotting code: of |x|, with 1e-38 in place of
// 0, as ln x / ln 10. Never fails: 20 * Log10(0) is -760.
double Log10(double x);

// Sets the window of the current plot type and its texts. Time plots: with
// TimeAuto the window 0..floor(TWindow * NTime / 100) samples; then the time
// unit and the time texts; with SpectrumShown also the frequency texts.
// Other plots: with FreqAuto the whole band 0..NFreq; then the frequency texts.
void GetPlotFreqTimeScale(PlotState& ps, const DisplaySetup& setup, const Model& m);

// With Auto, the four axis limits and both scales of Data (the values to be
// drawn) by the rules of the plot type and display form; always the limit
// texts and prefixes.
void GetAmplScale(PlotState& ps, const DisplaySetup& setup, const Model& m,
                  std::span<const SamplePair> Data, bool Auto);

// Linear limits and scales of Data(First..Last), each value taken in single
// precision.
void AutoRange(AxisState& ax, int32_t First, int32_t Last, std::span<const SamplePair> Data);
// Logarithmic limits of Data(First..Last) on a 5 dB grid, scales 1.
void LogAutoRange(AxisState& ax, int32_t First, int32_t Last, std::span<const SamplePair> Data);

// Confines both magnitudes to 1e-12..1e12 (0 stays 0) and widens equal limits
// by 1 %.
void Limit(float& Max, float& Min);

// X rounded up or down to the ladder 1, 1.5, 2, 3, 5, 7.5, 10 times a power of
// ten (up and down refer to the signed value; 0 is taken as 1e-30).
float RoundOff(float X, bool RoundUp);

// Snaps the end in the smaller decade to zero (same signs) or to the larger
// decade (opposite signs) and sets Scale to the power of 1000 of the larger end.
void AdjustMag(float& Max, float& Min, float& Scale);

// The right-axis limits of waveform view `view`: the left limits (0, 3), the
// left top down to 0 (1, 4) or down by LogRng (2, 5); a dB record keeps its
// top and spans LogRng below it (6, 7, 8).
void WaveformRightLimits(AxisState& ax, int view, double LogRng);
// The four limit texts, each limit divided by its scale, "##0.##0".
void LimitTexts(AxisState& ax);

// The prefix of a power-of-1000 scale factor: "p" .. "T", "" for 1, "?" else.
std::string EngrScale(double F);

}  // namespace trev
