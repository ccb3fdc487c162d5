#include "model/Fft.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/MsgBox.h"
#include "base/NumText.h"
#include "base/VbError.h"
#include "model/Excite.h"

namespace trev {

namespace {

constexpr const char* kModule = "FFT";
constexpr int32_t kLastTimeIndex = kTimeSamples - 1;
constexpr double kTwoPi = 6.28318530717958;
// Below this start frequency (Hz) the band counts as starting at zero.
constexpr double kZeroStart = 1e-5;

// 10 log10 of a power; a zero gives -380 dB.
double PowerDb(double p) {
  p = std::fabs(p);
  if (p == 0.0) p = 1e-38;
  return 10.0 * std::log10(p);
}

bool IsExciteRespPlot(int16_t code) { return code == 17 || code == 27 || code == 34; }

// One stage of butterflies over blocks of span = 2 * half samples. Block by
// block (rather than twiddle by twiddle over the whole record) so that each
// block is worked while in cache; every butterfly is the same operation
// either way. Butterflies whose partner index p would reach N (only for an N
// that is not a power of two) are skipped.
void Stage(double* __restrict re, double* __restrict im, const double* __restrict ct,
           const double* __restrict st, int32_t N, int32_t half, int32_t step) {
  const int32_t span = 2 * half;
  for (int32_t b = 0; b + half < N; b += span) {
    double* __restrict r0 = re + b;
    double* __restrict i0 = im + b;
    double* __restrict r1 = re + b + half;
    double* __restrict i1 = im + b + half;
    const int32_t count = std::min(half, N - half - b);
    {  // table index 0: the factor is one
      const double ur = r1[0], ui = i1[0];
      r1[0] = r0[0] - ur;
      i1[0] = i0[0] - ui;
      r0[0] += ur;
      i0[0] += ui;
    }
    if (step == 1) {
      for (int32_t j = 1; j < count; ++j) {
        const double c = ct[j], s = st[j];
        const double ur = r1[j] * c - i1[j] * s;
        const double ui = r1[j] * s + i1[j] * c;
        r1[j] = r0[j] - ur;
        i1[j] = i0[j] - ui;
        r0[j] += ur;
        i0[j] += ui;
      }
    } else {
      for (int32_t j = 1; j < count; ++j) {
        const double c = ct[j * step], s = st[j * step];
        const double ur = r1[j] * c - i1[j] * s;
        const double ui = r1[j] * s + i1[j] * c;
        r1[j] = r0[j] - ur;
        i1[j] = i0[j] - ui;
        r0[j] += ur;
        i0[j] += ui;
      }
    }
  }
}

}  // namespace

void SampleRate(Model& m, int16_t PlotTypeCode, float TWindow, TimeScale& ts) {
  Trap("SampleRate", kModule, [&] {
    const FreqGrid& g = m.design.Freq;
    Sampling& s = m.sampling;
    const double span = g.FStop - g.FStart;
    s.FreqStep = Div(span, g.NFreq);
    s.TimeSampleRate = Div(span * m.design.NTime, g.NFreq);
    s.TimeMin = 0.0;
    s.TimeMax = Div(m.design.NTime - 1.0, s.TimeSampleRate);
    s.FreqStartStr = Format(Div(g.FStart, g.FreqFactor), "##0.##0");
    s.FreqStopStr = Format(Div(g.FStop, g.FreqFactor), "##0.##0");

    Excitation& x = m.design.Excite;
    if (!IsExciteRespPlot(PlotTypeCode) || x.ExciteType != 1) return;
    CopyExciteToTemp(m, TWindow, ts);
    CalcExciteWfm(m);
    CheckIndex(x.NExcite, -1, kLastTimeIndex);
    const int32_t n = x.NExcite + 1;
    std::copy_n(m.exciteEdit.TempWfm.begin(), n, x.ExciteWfm.begin());
    std::fill(x.ExciteWfm.begin() + n, x.ExciteWfm.end(), 0.0);
  });
}

void ValidIFT(Model& m, bool& Cancelled) {
  Cancelled = false;
  Trap("ValidIFT", kModule, [&] {
    const FreqGrid& g = m.design.Freq;
    const double fs = m.sampling.TimeSampleRate;
    if (2.0 * g.FStop <= fs) return;
    const int32_t NTime = m.design.NTime;
    const double factor = g.FreqFactor;
    const std::string L = "\n\r";
    std::string text = "Frequency limits are currently " + DefaultText(Div(g.FStart, factor)) +
                       " to " + DefaultText(Div(g.FStop, factor)) + g.FreqUnit + "." + L;
    text += "No. of points in frequency and time domains: " + DefaultText(g.NFreq) + "; " +
            DefaultText(NTime) + "." + L;
    text += "The resultant waveform sample rate is " + DefaultText(Div(fs, factor)) + g.FreqUnit +
            "." + L;
    text += "The time waveform will be undersampled, which will result in aliasing." + L;
    text += "To avoid undersampling, you must enter an upper frequency limit which is" + L;
    const double ratio = Div(NTime, static_cast<double>(NTime) - 2.0 * g.NFreq);
    text += "at least " + DefaultText(Roundit(ratio, 3)) +
            " x (lower frequency limit).  Using a factor of 2 x (lower" + L;
    text += "limit) will result in a more satisfactory waveform plot in most cases." + L + L;
    text += "Choose OK to continue, Cancel to exit.";
    const int answer =
        MsgBox(text, vbOKCancel + vbCritical + vbDefaultButton2, "WARNING:  ALIASING ERROR");
    Cancelled = answer != vbOK;
  });
}

void Waveform(Model& m, const FreqPairArray& PlotData) {
  Trap("Waveform", kModule, [&] {
    TimeResponses& t = m.time;
    ValidIFT(m, t.IFTCancelled);
    if (t.IFTCancelled) return;
    const int32_t N = m.design.NTime;
    const int32_t NFreq = m.design.Freq.NFreq;
    CheckIndex(N - 1, -1, kLastTimeIndex);
    CheckIndex(NFreq, -1, kMaxFreqIndex);
    std::fill_n(t.ImpRe.begin(), std::max(N, 0), 0.0);
    std::fill_n(t.ImpIm.begin(), std::max(N, 0), 0.0);
    // The frequency samples fill bins 0..NFreq (all within the arrays, even
    // on an aliased grid with NFreq >= NTime, where the bins from NTime up
    // lie outside the record and take no part in the transform).
    for (int32_t k = 0; k <= NFreq; ++k) {
      t.ImpRe[k] = 2.0 * PlotData[k].re;
      t.ImpIm[k] = 2.0 * PlotData[k].im;
    }
    WaveformIFT(m);
  });
}

void WaveformIFT(Model& m) {
  TimeResponses& t = m.time;
  const FreqGrid& g = m.design.Freq;
  const int32_t N = m.design.NTime;
  FFTInvCalc(m.fft, t.ImpRe, t.ImpIm, N);
  if (g.FStart <= kZeroStart) return;
  const double w = Div(g.FStart * kTwoPi * g.NFreq, (g.FStop - g.FStart) * N);
  for (int32_t i = 0; i < N; ++i) {
    const double c = std::cos(i * w), s = std::sin(i * w);
    const double re = t.ImpRe[i], im = t.ImpIm[i];
    t.ImpRe[i] = c * re - s * im;
    t.ImpIm[i] = c * im + s * re;
  }
}

void Convolve(Model& m) {
  Trap("Convolve", kModule, [&] {
    TimeResponses& t = m.time;
    FftWork& f = m.fft;
    const FreqGrid& g = m.design.Freq;
    const int32_t N = m.design.NTime;
    const int32_t NFreq = g.NFreq;
    CheckIndex(N - 1, -1, kLastTimeIndex);
    CheckIndex(NFreq, -1, kMaxFreqIndex);
    const int32_t n = std::max(N, 0);

    std::copy_n(t.ImpRe.begin(), n, f.ConvRe.begin());
    std::copy_n(t.ImpIm.begin(), n, f.ConvIm.begin());
    std::copy_n(m.design.Excite.ExciteWfm.begin(), n, f.ConvX.begin());
    std::fill_n(t.ExciteQuad.begin(), n, 0.0);

    int32_t kLo = 0;
    if (g.FStart > kZeroStart) {
      const double bin = std::floor(Div(N * g.FStart, m.sampling.TimeSampleRate) + 0.5);
      if (!(bin >= 0.0)) Raise(ErrSubscript);  // a band below zero (FStop < FStart)
      kLo = static_cast<int32_t>(std::fmin(bin, kTimeSamples));
    }
    const int32_t kHi = kLo + NFreq;

    FFTCalc(f, f.ConvRe, f.ConvIm, N);      // H
    FFTCalc(f, f.ConvX, t.ExciteQuad, N);   // X

    std::fill_n(t.ImpSpecDb.begin(), NFreq + 1, 0.0);
    std::fill_n(t.ExciteSpecDb.begin(), NFreq + 1, 0.0);
    std::fill_n(t.ExciteRespSpecDb.begin(), NFreq + 1, 0.0);
    const int32_t lowEnd = std::min(kLo, n);
    std::fill_n(t.ExciteRespRe.begin(), lowEnd, 0.0);
    std::fill_n(t.ExciteRespIm.begin(), lowEnd, 0.0);

    // Only the bins of the record: on an aliased grid the band may reach
    // beyond bin N - 1.
    const int32_t top = std::min(kHi, n - 1);
    for (int32_t k = kLo; k <= top; ++k) {
      const double hr = f.ConvRe[k], hi = f.ConvIm[k];
      const double xr = f.ConvX[k], xi = t.ExciteQuad[k];
      const double yr = xr * hr - xi * hi;
      const double yi = xr * hi + xi * hr;
      t.ExciteRespRe[k] = yr;
      t.ExciteRespIm[k] = yi;
      t.ImpSpecDb[k - kLo] = PowerDb(hr * hr + hi * hi);
      t.ExciteSpecDb[k - kLo] = PowerDb(xr * xr + xi * xi);
      t.ExciteRespSpecDb[k - kLo] = PowerDb(yr * yr + yi * yi);
    }
    for (int32_t k = std::max(kHi + 1, 0); k < n; ++k) {
      t.ExciteRespRe[k] = 0.0;
      t.ExciteRespIm[k] = 0.0;
    }

    // The analytic excitation: negative frequencies removed, the rest doubled.
    const int32_t mid = n / 2;
    for (int32_t k = 0; k < mid; ++k) {
      f.ConvX[k] *= 2.0;
      t.ExciteQuad[k] *= 2.0;
    }
    std::fill(f.ConvX.begin() + mid, f.ConvX.begin() + n, 0.0);
    std::fill(t.ExciteQuad.begin() + mid, t.ExciteQuad.begin() + n, 0.0);
    FFTInvCalc(f, f.ConvX, t.ExciteQuad, N);
    FFTInvCalc(f, t.ExciteRespRe, t.ExciteRespIm, N);
  });
}

void FFTCalc(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N) { FFTSolve(w, Re, Im, N, 0); }

void FFTInvCalc(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N) {
  FFTSolve(w, Re, Im, N, 1);
}

void FFTSolve(FftWork& w, TimeArray& Re, TimeArray& Im, int32_t N, int16_t Inverse) {
  if (N > kTimeSamples) Raise(ErrSubscript);
  if (N < 1) return;
  double sign = -1.0;
  if (Inverse != 0) {
    sign = 1.0;
    for (int32_t i = 0; i < N; ++i) {
      Re[i] /= N;
      Im[i] /= N;
    }
  }

  // Bit-reversal permutation. For an N that is not a power of two the
  // counter k can reach 0 while j is still 0 (which would never end) and the
  // swaps are no permutation; the loop stops at k = 0 and swaps only inside
  // the record.
  int32_t j = 0;
  for (int32_t i = 0; i < N - 1; ++i) {
    if (i < j && j < N) {
      std::swap(Re[i], Re[j]);
      std::swap(Im[i], Im[j]);
    }
    int32_t k = N / 2;
    while (k >= 1 && k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }

  int32_t stages = 0;
  for (int32_t n = N; n > 1; n /= 2) ++stages;

  for (int32_t i = 0; i < N; ++i) {
    const double a = i * kTwoPi / N;
    w.CosTable[i] = std::cos(a);
    w.SinTable[i] = sign * std::sin(a);
  }

  for (int32_t stage = 1; stage <= stages; ++stage) {
    const int32_t half = 1 << (stage - 1);
    Stage(Re.data(), Im.data(), w.CosTable.data(), w.SinTable.data(), N, half, N / (2 * half));
  }
}

double Roundit(double x, int16_t n) {
  return std::trunc(x * std::pow(10.0, n)) * std::pow(10.0, -n);
}

}  // namespace trev
