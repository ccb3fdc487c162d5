#include "plotting/Scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/NumText.h"
#include "base/VbError.h"
#include "model/TimeScale.h"
#include "plotting/PlotMath.h"

namespace trev {

using plotmath::DivF;
using plotmath::Sgn;
using plotmath::ToIndex;

namespace {

constexpr const char* kModule = "PLOTIT";
constexpr const char* kLimitPattern = "##0.##0";

// A value in single precision. A magnitude beyond the single range is taken
// as the largest single (its plain conversion would be undefined), which the
// limit rule then confines to 1e12 as it would an infinity.
float SingleOf(double x) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(x, -kLargest, kLargest));
}

// The extremes of both traces of Data(a..b), from the starting values given;
// with FiniteOnly an infinity takes no part either (a value that is not a
// number never does: every comparison with it fails).
struct Extremes {
  double lMax, lMin, rMax, rMin;
};
template <bool FiniteOnly>
Extremes ScanExtremes(std::span<const SamplePair> Data, long long a, long long b, Extremes e) {
  double lMax = e.lMax, lMin = e.lMin, rMax = e.rMax, rMin = e.rMin;
  for (long long i = a; i <= b; ++i) {
    double l = Data[i].re;
    double r = Data[i].im;
    if constexpr (FiniteOnly) {
      l = std::isinf(l) ? std::nan("") : l;
      r = std::isinf(r) ? std::nan("") : r;
    }
    lMax = l > lMax ? l : lMax;
    lMin = l < lMin ? l : lMin;
    rMax = r > rMax ? r : rMax;
    rMin = r < rMin ? r : rMin;
  }
  return {lMax, lMin, rMax, rMin};
}

// Steps 1-3 of both range routines: the extremes of Data(First..Last) in
// single precision, confined by Limit. Rounding to single precision keeps the
// order of values, so the extremes of the rounded values are the rounded
// extremes: the scan compares the doubles and rounds only its four results.
// A value that is not finite is not drawn and takes no part; a trace with no
// finite value among samples it has is scaled as a trace of zeros.
void ScanLimits(AxisState& ax, int32_t First, int32_t Last, std::span<const SamplePair> Data) {
  ax.LeftMax = -1e30f;
  ax.LeftMin = 1e30f;
  ax.RightMax = -1e30f;
  ax.RightMin = 1e30f;
  plotmath::ScanChecked(First, Last, static_cast<long long>(Data.size()), [&](long long a, long long b) {
    const Extremes start{ax.LeftMax, ax.LeftMin, ax.RightMax, ax.RightMin};
    Extremes e = ScanExtremes<false>(Data, a, b, start);
    if (std::isinf(e.lMax) || std::isinf(e.lMin) || std::isinf(e.rMax) || std::isinf(e.rMin))
      e = ScanExtremes<true>(Data, a, b, start);  // an infinity (rarely): the finite values alone
    // Starting at -1e30 and 1e30, the extremes cross only when no value was taken.
    if (e.lMax < e.lMin) e.lMax = e.lMin = 0.0;
    if (e.rMax < e.rMin) e.rMax = e.rMin = 0.0;
    ax.LeftMax = SingleOf(e.lMax);
    ax.LeftMin = SingleOf(e.lMin);
    ax.RightMax = SingleOf(e.rMax);
    ax.RightMin = SingleOf(e.rMin);
  });
  Limit(ax.LeftMax, ax.LeftMin);
  Limit(ax.RightMax, ax.RightMin);
}

// A flat pair after rounding is widened so that the axis has a span.
void Widen(float& Max, float Min) {
  if (Max != Min) return;
  if (Max > 0)
    Max = static_cast<float>(1.2 * Max);
  else if (Max < 0)
    Max = static_cast<float>(0.8 * Max);
  else
    Max = 1.0f;
}

// One pair of LogAutoRange: top strictly above, bottom on or below, 5 dB grid.
void LogPair(float& Max, float& Min) {
  Max = (std::floor(Max / 5.0f) + 1.0f) * 5.0f;
  Min = std::floor(Min / 5.0f) * 5.0f;
}

// The right axis fixed to -limit..limit degrees. Its scale is 1, so that the
// limits are labelled in degrees whatever scale the automatic range of the
// values gave (1e-30 for a phase that is zero everywhere).
void FixedPhaseAxis(AxisState& ax, float limit) {
  ax.RightMin = -limit;
  ax.RightMax = limit;
  ax.RightScale = 1.0f;
}

void ImpedanceFormRules(AxisState& ax, int form, double LogRng) {
  if (form == 0 || form == 1) {
    ax.LeftMin = 0.0f;
  } else if (form == 4 || form == 5) {
    ax.LeftMin = static_cast<float>(ax.LeftMax - LogRng);
  } else {
    return;  // "R + jX", "G + jB": as computed
  }
  FixedPhaseAxis(ax, 90.0f);
}

void LinLogFormRules(AxisState& ax, int code, int form, double LogRng, int16_t PhaseMode) {
  if (form == 0) {
    ax.LeftMin = 0.0f;
  } else if (form == 1) {
    if (code == TwoWayIL)  // insertion loss: the axis grows upwards from the smallest loss
      ax.LeftMax = static_cast<float>(ax.LeftMin + LogRng);
    else
      ax.LeftMin = static_cast<float>(ax.LeftMax - LogRng);
  }
  if (PhaseMode == 0) FixedPhaseAxis(ax, 180.0f);
}

void WaveformViewRules(AxisState& ax, int view, double LogRng) {
  switch (view) {
    case 0: case 3: case 6:  // symmetric about zero
      if (-ax.LeftMin < ax.LeftMax) ax.LeftMin = -ax.LeftMax;
      if (-ax.LeftMax > ax.LeftMin) ax.LeftMax = -ax.LeftMin;
      break;
    case 1: case 4: case 7:  // envelopes from zero
      ax.LeftMin = 0.0f;
      break;
    case 2: case 5: case 8:  // log envelopes over the log range
      ax.LeftMin = static_cast<float>(ax.LeftMax - LogRng);
      break;
    default:
      break;
  }
  WaveformRightLimits(ax, view, LogRng);
}

}  // namespace

void WaveformRightLimits(AxisState& ax, int view, double LogRng) {
  switch (view) {
    case 0: case 3:
      ax.RightMax = ax.LeftMax;
      ax.RightMin = ax.LeftMin;
      break;
    case 1: case 4:
      ax.RightMax = ax.LeftMax;
      ax.RightMin = 0.0f;
      break;
    case 2: case 5:
      ax.RightMax = ax.LeftMax;
      ax.RightMin = static_cast<float>(ax.LeftMax - LogRng);
      break;
    case 6: case 7: case 8:  // the spectrum over the log range below its top
      ax.RightMin = static_cast<float>(ax.RightMax - LogRng);
      break;
    default:
      break;
  }
}

void LimitTexts(AxisState& ax) {
  ax.LeftMaxStr = Format(DivF(ax.LeftMax, ax.LeftScale), kLimitPattern);
  ax.LeftMinStr = Format(DivF(ax.LeftMin, ax.LeftScale), kLimitPattern);
  ax.RightMaxStr = Format(DivF(ax.RightMax, ax.RightScale), kLimitPattern);
  ax.RightMinStr = Format(DivF(ax.RightMin, ax.RightScale), kLimitPattern);
}

double Log10(double x) {
  double a = std::fabs(x);
  if (a == 0.0) a = 1e-38;
  return std::log(a) / std::log(10.0);
}

void GetPlotFreqTimeScale(PlotState& ps, const DisplaySetup& setup, const Model& m) {
  Trap("GetPlotFreqTimeScale", kModule, [&] {
    PlotWindow& w = ps.window;
    const FreqGrid& fg = m.design.Freq;
    const auto freqTexts = [&] {
      w.FreqLowerStr = Format(DivF(w.FreqLower, fg.FreqFactor), kLimitPattern);
      w.FreqUpperStr = Format(DivF(w.FreqUpper, fg.FreqFactor), "###.##0");
    };
    const auto autoBand = [&] {
      w.FreqLower = static_cast<float>(fg.FStart);
      w.FreqUpper = static_cast<float>(fg.FStop);
    };
    if (IsTimeCode(ps.PlotTypeCode)) {
      if (w.TimeAuto) {
        w.TimeLower = 0.0;
        w.StartIdx = 0;
        w.StopIdx = ToIndex(std::floor(setup.TWindow * static_cast<double>(m.design.NTime) / 100.0));
        w.TimeUpper = Div(w.StopIdx, m.sampling.TimeSampleRate);
      }
      GetTimeScale(w.TimeUpper, ps.time);
      w.TimeLowerStr = Format(Div(w.TimeLower, ps.time.TimeFactor), kLimitPattern);
      w.TimeUpperStr = Format(Div(w.TimeUpper, ps.time.TimeFactor), kLimitPattern);
      w.TimeMaxStr = Format(Div(m.sampling.TimeMax, ps.time.TimeFactor), kLimitPattern);
      if (ps.axis.SpectrumShown) {
        if (w.FreqAuto) autoBand();  // the sample indices stay those of the time window
        freqTexts();
      }
    } else {
      if (w.FreqAuto) {
        autoBand();
        w.StartIdx = 0;
        w.StopIdx = fg.NFreq;
      }
      freqTexts();
    }
  });
}

void GetAmplScale(PlotState& ps, const DisplaySetup& setup, const Model& m,
                  std::span<const SamplePair> Data, bool Auto) {
  Trap("GetAmplScale", kModule, [&] {
    AxisState& ax = ps.axis;
    const PlotWindow& w = ps.window;
    const int code = ps.PlotTypeCode;
    const int form = ps.FormIndex;
    if (Auto && IsTimeCode(code)) {
      float spectrumTop = 0.0f;
      if (ax.SpectrumShown) {
        LogAutoRange(ax, 0, m.design.Freq.NFreq, Data);
        spectrumTop = ax.RightMax;
      }
      if (ax.LogView)
        LogAutoRange(ax, w.StartIdx, w.StopIdx, Data);
      else
        AutoRange(ax, w.StartIdx, w.StopIdx, Data);
      if (ax.SpectrumShown) ax.RightMax = spectrumTop;
      WaveformViewRules(ax, form, setup.LogRng);
    } else if (Auto && (IsImpedanceCode(code) || IsLinLogCode(code) || IsDispersionCode(code))) {
      // Only the central AmplWindow percent of the window is searched.
      const double half = static_cast<double>(1.0f - setup.AmplWindow / 100.0f) * 0.5;
      const long long n = static_cast<long long>(w.StopIdx) - w.StartIdx;
      const long long cut = ToIndex(std::floor(half * static_cast<double>(n)));
      long long i1 = w.StartIdx + cut;
      long long i2 = w.StopIdx - cut;
      if (i2 <= i1) i2 = i1 + 1;
      i1 = std::max<long long>(i1, w.StartIdx);
      i2 = std::min<long long>(i2, w.StopIdx);
      const auto first = static_cast<int32_t>(i1), last = static_cast<int32_t>(i2);
      AutoRange(ax, first, last, Data);
      if (ax.LogView) {  // the right trace (phase or delay) stays linear
        const float rMin = ax.RightMin, rMax = ax.RightMax, rScale = ax.RightScale;
        LogAutoRange(ax, first, last, Data);
        ax.RightMin = rMin;
        ax.RightMax = rMax;
        ax.RightScale = rScale;
      }
      if (IsImpedanceCode(code))
        ImpedanceFormRules(ax, form, setup.LogRng);
      else if (IsLinLogCode(code))
        LinLogFormRules(ax, code, form, setup.LogRng, setup.PhaseMode);
    }
    LimitTexts(ax);
    ax.LeftPrefix = EngrScale(ax.LeftScale);
    ax.RightPrefix = EngrScale(ax.RightScale);
  });
}

void AutoRange(AxisState& ax, int32_t First, int32_t Last, std::span<const SamplePair> Data) {
  Trap("AutoRange", kModule, [&] {
    ScanLimits(ax, First, Last, Data);
    ax.LeftMax = RoundOff(ax.LeftMax, true);
    ax.LeftMin = RoundOff(ax.LeftMin, false);
    ax.RightMax = RoundOff(ax.RightMax, true);
    ax.RightMin = RoundOff(ax.RightMin, false);
    AdjustMag(ax.LeftMax, ax.LeftMin, ax.LeftScale);
    AdjustMag(ax.RightMax, ax.RightMin, ax.RightScale);
    Widen(ax.LeftMax, ax.LeftMin);
    Widen(ax.RightMax, ax.RightMin);
  });
}

void LogAutoRange(AxisState& ax, int32_t First, int32_t Last, std::span<const SamplePair> Data) {
  Trap("LogAutoRange", kModule, [&] {
    ScanLimits(ax, First, Last, Data);
    LogPair(ax.LeftMax, ax.LeftMin);
    LogPair(ax.RightMax, ax.RightMin);
    ax.LeftScale = 1.0f;
    ax.RightScale = 1.0f;
    if (ax.LeftMin == ax.LeftMax) ax.LeftMin -= 5.0f;
    if (ax.RightMin == ax.RightMax) ax.RightMin -= 5.0f;
  });
}

void Limit(float& Max, float& Min) {
  Trap("Limit", kModule, [&] {
    for (float* v : {&Max, &Min}) {
      if (std::fabs(*v) > 1e12f) *v = static_cast<float>(Sgn(*v) * 1e12);
      if (std::fabs(*v) < 1e-12f) *v = static_cast<float>(Sgn(*v) * 1e-12);
    }
    if (Max == Min) {
      Max = static_cast<float>(1.01 * Max);
      Min = static_cast<float>(0.99 * Min);
    }
  });
}

float RoundOff(float X, bool RoundUp) {
  float result = 0.0f;
  Trap("RoundOff", kModule, [&] {
    static constexpr std::array<float, 7> ladder{1.0f, 1.5f, 2.0f, 3.0f, 5.0f, 7.5f, 10.0f};
    if (X == 0.0f) X = 1e-30f;
    const double a = std::fabs(static_cast<double>(X));
    const double e = std::floor(std::log(a) / std::log(10.0));
    const double decade = std::pow(10.0, e);
    const float mant = static_cast<float>(a / decade);
    int i = 0;
    while (i < 7 && !(mant <= ladder[i])) ++i;
    if ((X > 0 && !RoundUp) || (X < 0 && RoundUp)) i = std::max(i - 1, 0);
    CheckIndex(i, 0, 6);  // no ladder value above a mantissa that is not a number
    result = static_cast<float>(Sgn(X) * ladder[i] * decade);
  });
  return result;
}

void AdjustMag(float& Max, float& Min, float& Scale) {
  Trap("AdjustMag", kModule, [&] {
    const double ea = std::floor(Log10(Max));
    const double eb = std::floor(Log10(Min));
    const bool signsDiffer = Sgn(Max) != Sgn(Min);
    if (ea > eb)
      Min = signsDiffer ? static_cast<float>(Sgn(Min) * std::pow(10.0, ea)) : 0.0f;
    else if (ea < eb)
      Max = signsDiffer ? static_cast<float>(Sgn(Max) * std::pow(10.0, eb)) : 0.0f;
    const double top = std::max(std::fabs(Max), std::fabs(Min));
    Scale = static_cast<float>(std::pow(10.0, 3.0 * std::floor(Log10(top) / 3.0)));
  });
}

std::string EngrScale(double F) {
  const char* prefix = "";
  Trap("EngrScale", kModule, [&] {
    const double e = std::floor(Log10(F) + 0.5);
    switch (e >= -12.0 && e <= 12.0 ? static_cast<int>(e) : 1) {  // 1: no prefix of its own
      case -12: prefix = "p"; break;
      case -9: prefix = "n"; break;
      case -6: prefix = "u"; break;
      case -3: prefix = "m"; break;
      case 0: prefix = ""; break;
      case 3: prefix = "K"; break;
      case 6: prefix = "M"; break;
      case 9: prefix = "G"; break;
      case 12: prefix = "T"; break;
      default: prefix = "?"; break;
    }
  });
  return prefix;
}

}  // namespace trev
