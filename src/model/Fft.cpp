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

// Whether samples 0..n-1 of a are all finite numbers.
template <class A>
bool FiniteSamples(const A& a, int32_t n) {
  return AllFinite(std::span<const double>(a.data(), static_cast<size_t>(n)));
}

// 10 log10 of a power; a zero gives kZeroMagnitudeDb.
double PowerDb(double p) {
  p = std::fabs(p);
  if (p == 0.0) return kZeroMagnitudeDb;
  return 10.0 * std::log10(p);
}

// The twiddle tables: CosTable(i) = cos(i 2pi/N), SinTable(i) = sign sin(i 2pi/N).
// sin and cos are the classic kernels on |r| <= pi/4 after reduction by q
// multiples of pi/2 in two parts (accurate to about one unit in the last
// place). The quadrant q (0..4) grows with i, so the table is filled in runs
// of fixed q, each a straight loop the compiler can vectorize.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPio2Hi = 1.57079632673412561417e+00;  // first 33 bits of pi/2
constexpr double kPio2Lo = 6.07710050650619224932e-11;  // pi/2 - kPio2Hi

inline double Angle(int32_t i, int32_t N) { return i * kTwoPi / N; }
inline int Quadrant(double a) { return static_cast<int>(a * kTwoOverPi + 0.5); }

template <int Q>
__attribute__((always_inline)) inline void FillQuadrant(double* __restrict ct,
                                                        double* __restrict st, int32_t from,
                                                        int32_t to, int32_t N, double sign) {
  for (int32_t i = from; i < to; ++i) {
    const double r = (Angle(i, N) - Q * kPio2Hi) - Q * kPio2Lo;
    const double z = r * r;
    const double sr =
        r + r * z *
                (-1.66666666666666324348e-01 +
                 z * (8.33333333332248946124e-03 +
                      z * (-1.98412698298579493134e-04 +
                           z * (2.75573137070700676789e-06 +
                                z * (-2.50507602534068634195e-08 +
                                     z * 1.58969099521155010221e-10)))));
    const double p = z * (4.16666666666666019037e-02 +
                          z * (-1.38888888888741095749e-03 +
                               z * (2.48015872894767294178e-05 +
                                    z * (-2.75573143513906633035e-07 +
                                         z * (2.08757232129817482790e-09 +
                                              z * -1.13596475577881948265e-11)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    const double cr = w + (((1.0 - w) - hz) + z * p);
    if constexpr (Q % 4 == 0) {
      ct[i] = cr;
      st[i] = sign * sr;
    } else if constexpr (Q == 1) {
      ct[i] = -sr;
      st[i] = sign * cr;
    } else if constexpr (Q == 2) {
      ct[i] = -cr;
      st[i] = sign * -sr;
    } else {
      ct[i] = sr;
      st[i] = sign * -cr;
    }
  }
}

// First i in [0, N) whose angle lies in quadrant q or beyond (N if none).
int32_t QuadrantStart(int q, int32_t N) {
  int32_t lo = 0, hi = N;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (Quadrant(Angle(mid, N)) >= q) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

__attribute__((target_clones("avx2", "default"))) void FillTables(double* __restrict ct,
                                                                 double* __restrict st,
                                                                 int32_t N, double sign) {
  const int32_t q1 = QuadrantStart(1, N), q2 = QuadrantStart(2, N);
  const int32_t q3 = QuadrantStart(3, N), q4 = QuadrantStart(4, N);
  FillQuadrant<0>(ct, st, 0, q1, N, sign);
  FillQuadrant<1>(ct, st, q1, q2, N, sign);
  FillQuadrant<2>(ct, st, q2, q3, N, sign);
  FillQuadrant<3>(ct, st, q3, q4, N, sign);
  FillQuadrant<4>(ct, st, q4, N, N, sign);  // the last eighth, reduced by 2 pi
}

// Bit-reversal permutation of a power of two N >= 64, one array at a time.
// The index is split into a (3 bits), m and b (3 bits); (a, m, b) goes to
// (rev b, rev m, rev a). Each m and its reverse are swapped together as two
// 8 x 8 tiles whose rows are cache lines, instead of one sample at a time
// across the whole record. The rows of a tile lie a power of two apart and so
// share a cache set: one array at a time keeps them within the set's ways.
void BitReverseTiles(double* __restrict x, int bits) {
  const int mbits = bits - 6;
  constexpr int32_t rev3[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int32_t m = 0; m < (int32_t{1} << mbits); ++m) {
    int32_t rm = 0;
    for (int k = 0; k < mbits; ++k) rm |= ((m >> k) & 1) << (mbits - 1 - k);
    if (rm < m) continue;
    for (int32_t a = 0; a < 8; ++a) {
      for (int32_t b = 0; b < 8; ++b) {
        const int32_t i = (a << (bits - 3)) | (m << 3) | b;
        const int32_t j = (rev3[b] << (bits - 3)) | (rm << 3) | rev3[a];
        if (m != rm || i < j) std::swap(x[i], x[j]);  // a tile onto itself: each pair once
      }
    }
  }
}

// In-place bit-reversal permutation of samples 0..N-1.
void BitReverse(double* __restrict re, double* __restrict im, int32_t N) {
  int32_t bits = 0;
  while ((int32_t{1} << bits) < N) ++bits;
  if ((int32_t{1} << bits) == N && bits >= 6) {
    BitReverseTiles(re, bits);
    BitReverseTiles(im, bits);
    return;
  }
  // The classic counter form. For an N that is not a power of two the
  // counter k can reach 0 while j is still 0 (which would never end) and the
  // swaps are no permutation; the loop stops at k = 0 and swaps only inside
  // the record.
  int32_t j = 0;
  for (int32_t i = 0; i < N - 1; ++i) {
    if (i < j && j < N) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    int32_t k = N / 2;
    while (k >= 1 && k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

// The butterfly: u = x1 w with w = c + j s, then x1 = x0 - u, x0 = x0 + u.
__attribute__((always_inline)) inline void Butterfly(double& r0, double& i0, double& r1,
                                                     double& i1, double c, double s) {
  const double ur = r1 * c - i1 * s;
  const double ui = r1 * s + i1 * c;
  r1 = r0 - ur;
  i1 = i0 - ui;
  r0 += ur;
  i0 += ui;
}

// The butterfly of table index 0, where u = x1 as it is.
__attribute__((always_inline)) inline void ButterflyOne(double& r0, double& i0, double& r1,
                                                        double& i1) {
  const double ur = r1, ui = i1;
  r1 = r0 - ur;
  i1 = i0 - ui;
  r0 += ur;
  i0 += ui;
}

// One stage of butterflies over blocks of span = 2 * half samples. Block by
// block (rather than twiddle by twiddle over the whole record) so that each
// block is worked while in cache; every butterfly is the same operation
// either way. Butterflies whose partner index p would reach N (only for an N
// that is not a power of two) are skipped.
__attribute__((target_clones("avx2", "default"))) void Stage(
    double* __restrict re, double* __restrict im, const double* __restrict ct,
           const double* __restrict st, int32_t N, int32_t half, int32_t step) {
  const int32_t span = 2 * half;
  for (int32_t b = 0; b + half < N; b += span) {
    double* __restrict r0 = re + b;
    double* __restrict i0 = im + b;
    double* __restrict r1 = re + b + half;
    double* __restrict i1 = im + b + half;
    const int32_t count = std::min(half, N - half - b);
    ButterflyOne(r0[0], i0[0], r1[0], i1[0]);
    if (step == 1) {
      for (int32_t j = 1; j < count; ++j) Butterfly(r0[j], i0[j], r1[j], i1[j], ct[j], st[j]);
    } else {
      for (int32_t j = 1; j < count; ++j)
        Butterfly(r0[j], i0[j], r1[j], i1[j], ct[j * step], st[j * step]);
    }
  }
}

// Two consecutive stages (half h, then 2h) of a power-of-two N in one pass:
// each group of four samples j, j + h, j + 2h, j + 3h of a block of 4h goes
// through both stages' butterflies, with their own twiddles (table steps
// step and step / 2), so the record is read and written once for two stages.
__attribute__((target_clones("avx2", "default"))) void StagePair(
    double* __restrict re, double* __restrict im, const double* __restrict ct,
    const double* __restrict st, int32_t N, int32_t h, int32_t step) {
  const int32_t step2 = step / 2;
  for (int32_t b = 0; b < N; b += 4 * h) {
    double* __restrict r0 = re + b;
    double* __restrict r1 = re + b + h;
    double* __restrict r2 = re + b + 2 * h;
    double* __restrict r3 = re + b + 3 * h;
    double* __restrict i0 = im + b;
    double* __restrict i1 = im + b + h;
    double* __restrict i2 = im + b + 2 * h;
    double* __restrict i3 = im + b + 3 * h;
    for (int32_t j = 0; j < h; ++j) {
      double a0 = r0[j], a1 = r1[j], a2 = r2[j], a3 = r3[j];
      double b0 = i0[j], b1 = i1[j], b2 = i2[j], b3 = i3[j];
      // First stage: (j, j + h) and (j + 2h, j + 3h), table index j * step.
      // Second stage: (j, j + 2h) at index j * step / 2 and (j + h, j + 3h)
      // at index (j + h) * step / 2.
      if (j == 0) {
        ButterflyOne(a0, b0, a1, b1);
        ButterflyOne(a2, b2, a3, b3);
        ButterflyOne(a0, b0, a2, b2);
      } else {
        Butterfly(a0, b0, a1, b1, ct[j * step], st[j * step]);
        Butterfly(a2, b2, a3, b3, ct[j * step], st[j * step]);
        Butterfly(a0, b0, a2, b2, ct[j * step2], st[j * step2]);
      }
      Butterfly(a1, b1, a3, b3, ct[(j + h) * step2], st[(j + h) * step2]);
      r0[j] = a0, r1[j] = a1, r2[j] = a2, r3[j] = a3;
      i0[j] = b0, i1[j] = b1, i2[j] = b2, i3[j] = b3;
    }
  }
}

// Stages 1 to 3 of a power-of-two N >= 8 on each group of eight samples,
// held in registers: the butterflies and twiddles of those stages exactly.
void FirstThreeStages(double* __restrict re, double* __restrict im, const double* ct,
                      const double* st, int32_t N) {
  const double c2 = ct[N / 4], s2 = st[N / 4];              // stage 2, j = 1
  const double c31 = ct[N / 8], s31 = st[N / 8];            // stage 3, j = 1
  const double c33 = ct[3 * (N / 8)], s33 = st[3 * (N / 8)];  // stage 3, j = 3
  for (int32_t g = 0; g < N; g += 8) {
    double r[8], x[8];
    for (int k = 0; k < 8; ++k) r[k] = re[g + k], x[k] = im[g + k];
    for (int k = 0; k < 8; k += 2) ButterflyOne(r[k], x[k], r[k + 1], x[k + 1]);
    for (int k = 0; k < 8; k += 4) {
      ButterflyOne(r[k], x[k], r[k + 2], x[k + 2]);
      Butterfly(r[k + 1], x[k + 1], r[k + 3], x[k + 3], c2, s2);
    }
    ButterflyOne(r[0], x[0], r[4], x[4]);
    Butterfly(r[1], x[1], r[5], x[5], c31, s31);
    Butterfly(r[2], x[2], r[6], x[6], c2, s2);  // table index 2 N/8 = N/4
    Butterfly(r[3], x[3], r[7], x[7], c33, s33);
    for (int k = 0; k < 8; ++k) re[g + k] = r[k], im[g + k] = x[k];
  }
}

}  // namespace

void SampleRate(Model& m, float TWindow, TimeScale& ts) {
  Trap("SampleRate", kModule, [&] {
    const FreqGrid& g = m.design.Freq;
    Sampling& s = m.sampling;
    const double span = g.FStop - g.FStart;
    s.FreqStep = Div(span, g.NFreq);
    s.TimeSampleRate = TimeSampleRateOf(g, m.design.NTime);
    s.TimeMin = 0.0;
    s.TimeMax = Div(m.design.NTime - 1.0, s.TimeSampleRate);
    s.FreqStartStr = Format(Div(g.FStart, g.FreqFactor), "##0.##0");
    s.FreqStopStr = Format(Div(g.FStop, g.FreqFactor), "##0.##0");

    // The tone burst made afresh, as the excitation dialog's OK would commit
    // it without an edit: its samples 0..ExcitePoints at the new rate, to
    // unit peak. A point count beyond the record leaves the samples as they
    // were.
    const Excitation& x = m.design.Excite;
    if (x.ExciteType != 1) return;
    CheckIndex(x.ExcitePoints, 0, kLastTimeIndex);
    CopyExciteToTemp(m, TWindow, ts);
    CalcExciteWfm(m);
    ScaleExciteWfm(m.exciteEdit);
    CopyTempToExcite(m);
  });
}

double TimeSampleRateOf(const FreqGrid& g, int32_t NTime) {
  return Div((g.FStop - g.FStart) * NTime, g.NFreq);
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
    // A transform beyond the range of a double is the overflow; no sample of
    // it is kept.
    if (!FiniteSamples(t.ImpRe, N) || !FiniteSamples(t.ImpIm, N)) {
      std::fill_n(t.ImpRe.begin(), N, 0.0);
      std::fill_n(t.ImpIm.begin(), N, 0.0);
      Raise(ErrOverflow);
    }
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

    // Every bin of the band gets its dB value below; a bin beyond the record
    // (only on an aliased grid) keeps what a zero magnitude gives.
    const double floorDb = PowerDb(0.0);
    std::fill_n(t.ImpSpecDb.begin(), NFreq + 1, floorDb);
    std::fill_n(t.ExciteSpecDb.begin(), NFreq + 1, floorDb);
    std::fill_n(t.ExciteRespSpecDb.begin(), NFreq + 1, floorDb);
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

    // Products or powers beyond the range of a double are the overflow; none
    // of the excitation response is kept (a zero response, its spectra at
    // kZeroMagnitudeDb).
    const int32_t bins = NFreq + 1;
    if (!FiniteSamples(t.ExciteRespRe, n) || !FiniteSamples(t.ExciteRespIm, n) ||
        !FiniteSamples(t.ExciteQuad, n) || !FiniteSamples(t.ImpSpecDb, bins) ||
        !FiniteSamples(t.ExciteSpecDb, bins) || !FiniteSamples(t.ExciteRespSpecDb, bins)) {
      for (TimeArray* a : {&t.ExciteRespRe, &t.ExciteRespIm, &t.ExciteQuad}) std::fill_n(a->begin(), n, 0.0);
      for (FreqArray* a : {&t.ImpSpecDb, &t.ExciteSpecDb, &t.ExciteRespSpecDb})
        std::fill_n(a->begin(), bins, floorDb);
      Raise(ErrOverflow);
    }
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

  BitReverse(Re.data(), Im.data(), N);

  int32_t stages = 0;
  for (int32_t n = N; n > 1; n /= 2) ++stages;

  FillTables(w.CosTable.data(), w.SinTable.data(), N, sign);

  const bool powerOfTwo = (N & (N - 1)) == 0;
  if (!powerOfTwo) {
    // No meaningful transform; the stage loops only keep within the record.
    for (int32_t stage = 1; stage <= stages; ++stage) {
      const int32_t half = 1 << (stage - 1);
      Stage(Re.data(), Im.data(), w.CosTable.data(), w.SinTable.data(), N, half,
            N / (2 * half));
    }
    return;
  }

  // Every butterfly below is the one of the stage-by-stage loop; only the
  // order of independent butterflies differs, so the results are the same.
  // The first three stages run together on groups of eight samples. The
  // stages whose butterflies stay within a block of kBlock samples run block
  // by block, so each block goes through all of them while in cache; their
  // twiddles are first gathered into short contiguous runs (half h at offset h).
  const double* ct = w.CosTable.data();
  const double* st = w.SinTable.data();
  int32_t stage = 1;
  if (N >= 8) {
    FirstThreeStages(Re.data(), Im.data(), ct, st, N);
    stage = 4;
  }
  constexpr int32_t kBlock = 2048;
  const int32_t block = std::min(N, kBlock);
  int32_t lastInBlock = stage - 1;
  while (lastInBlock < stages && (int32_t{2} << lastInBlock) <= block) ++lastInBlock;
  double runCos[kBlock], runSin[kBlock];
  for (int32_t s = stage; s <= lastInBlock; ++s) {
    const int32_t half = 1 << (s - 1), step = N / (2 * half);
    for (int32_t j = 0; j < half; ++j) {
      runCos[half + j] = ct[j * step];
      runSin[half + j] = st[j * step];
    }
  }
  for (int32_t b = 0; b < N; b += block) {
    for (int32_t s = stage; s <= lastInBlock; ++s) {
      const int32_t half = 1 << (s - 1);
      Stage(Re.data() + b, Im.data() + b, runCos + half, runSin + half, block, half, 1);
    }
  }
  int32_t s = lastInBlock + 1;
  for (; s + 1 <= stages; s += 2) {
    const int32_t half = 1 << (s - 1);
    StagePair(Re.data(), Im.data(), ct, st, N, half, N / (2 * half));
  }
  if (s == stages) {
    const int32_t half = 1 << (s - 1);
    Stage(Re.data(), Im.data(), ct, st, N, half, N / (2 * half));
  }
}

double Roundit(double x, int16_t n) {
  return std::trunc(x * std::pow(10.0, n)) * std::pow(10.0, -n);
}

double AliasFreeRatio(double FStart, double FStop, int32_t NFreq) {
  return Div(2.0 * NFreq * FStop, FStop - FStart);
}

double AliasFreeSize(double r) { return std::pow(2.0, std::floor(std::log(r) / std::log(2.0)) + 1.0); }

}  // namespace trev
