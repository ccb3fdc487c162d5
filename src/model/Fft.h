#pragma once
// Sampling rules, the FFT and the time responses.
//
// The time grid is tied to the frequency grid so that one FFT bin is one
// frequency step: TimeSampleRate = (FStop - FStart) * NTime / NFreq.
// Time responses are analytic signals: the real part is the response, the
// imaginary part its quadrature.

#include <cstdint>

#include "model/Model.h"

namespace trev {

// The dB value of a spectrum bin whose magnitude is zero (10 log10 of the
// 1e-38 that stands in for a zero power). A bin holding it is read back as a
// magnitude of 0, not as the 1e-19 it would give.
inline constexpr double kZeroMagnitudeDb = -380.0;

// Derives m.sampling from the frequency grid and the time size. A tone-burst
// excitation is regenerated at the new sample rate, whatever plot is shown,
// so that its samples are always the burst its settings describe: samples
// 0..ExcitePoints as the excitation dialog commits them (scaled to unit
// peak), made through the working copy. TWindow and ts are the display
// settings the regeneration reads (ts may be set when no time unit was chosen
// yet). Traps its errors ("ERROR in SampleRate of FFT"; a burst point count
// outside 0..65535 is the subscript error, the samples then left as they are).
void SampleRate(Model& m, float TWindow, TimeScale& ts);
// The time sample rate of the grid g at the time size NTime, samples/s (the
// rate SampleRate sets for the design's own size).
double TimeSampleRateOf(const FreqGrid& g, int32_t NTime);

// Shows the aliasing warning when 2 * FStop exceeds the sample rate.
// Cancelled is false unless the warning was shown and not answered with OK.
// A time size of exactly 2 * NFreq cannot give the alias-free ratio: that
// division error is reported ("ERROR in ValidIFT of FFT") and Cancelled
// stays false.
void ValidIFT(Model& m, bool& Cancelled);

// Impulse response of the selected frequency response PlotData (samples
// 0..NFreq): after the aliasing check (m.time.IFTCancelled), the doubled
// one-sided spectrum goes into the lowest bins of ImpRe/ImpIm and is inverse
// transformed and shifted to its true band (WaveformIFT). When cancelled the
// arrays are left unchanged. A response that is not finite everywhere is the
// overflow error: ImpRe/ImpIm are then 0. Traps its errors ("ERROR in
// Waveform of FFT").
void Waveform(Model& m, const FreqPairArray& PlotData);

// Inverse transform of ImpRe/ImpIm over NTime samples, then the shift up by
// FStart (none when FStart <= 1e-5 Hz). Throws VbError on a bad grid; its
// caller traps.
void WaveformIFT(Model& m);

// After Waveform: the excitation response (ExciteRespRe/Im) as an analytic
// signal, the excitation's quadrature (ExciteQuad) and the three dB spectra
// (index 0 standing for bin kLo, the bin of FStart). Bins beyond the record
// (kLo + NFreq > NTime - 1, only on an aliased grid) are left out; their dB
// entries hold kZeroMagnitudeDb. A response, quadrature or spectrum that is
// not finite everywhere is the overflow error: all of them are then those of
// a zero response. Traps its errors ("ERROR in Convolve of FFT").
void Convolve(Model& m);

// Forward transform in place, unscaled (kernel e^(-j2pi ik/N)).
void FFTCalc(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N);
// Inverse transform in place, scaled by 1/N.
void FFTInvCalc(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N);
// Radix-2 decimation-in-time transform of samples 0..N-1 (Inverse non-zero:
// inverse). The twiddle tables w.CosTable/w.SinTable are rebuilt on every call.
// N is meant to be a power of two; any other N up to 65536 gives a transform
// of no meaning but never touches an index >= N. N above 65536 throws
// "Subscript out of range"; N below 1 does nothing.
void FFTSolve(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N, int16_t Inverse);

// x truncated towards zero to n decimals.
double Roundit(double x, int16_t n);

// The highest frequency a design or a setting may name, Hz (1000 GHz): far
// above any ultrasonic transducer, and low enough that every quantity derived
// from a frequency stays a finite single.
inline constexpr double kMaxFrequency = 1e12;

// The alias-free ratio of a grid: the sample rate (FStop - FStart) NTime /
// NFreq is at least twice FStop when NTime >= r = 2 NFreq FStop /
// (FStop - FStart). Equal start and stop frequencies are the
// division-by-zero error.
double AliasFreeRatio(double FStart, double FStop, int32_t NFreq);
// The time size of a ratio: the power of two 2^(Int(log2 r) + 1), so 2r for
// a power of two r. Not limited to the 65536 samples the time arrays hold.
double AliasFreeSize(double r);

}  // namespace trev
