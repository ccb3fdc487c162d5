/*
 * Reduces a response curve to formatted text cells giving its width, and for spectra its centre,
 * at fixed fractions of the peak. The two table builders scan for the peak with ArrayMaxMin, pass
 * each fraction of it to CrossLevel, and scale the fractional sample positions it returns to
 * display units. The peak must therefore be known before any row is filled. Results go into the
 * caller's Measurements; an error ends the routine with the cells written so far kept.
 */
#include "plotting/Measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/NumText.h"
#include "base/VbError.h"
#include "plotting/PlotMath.h"
#include "plotting/Scale.h"

namespace trev {

using plotmath::DivF;
using plotmath::ToIndex;

namespace {

constexpr const char* kModule = "PLOTIT";

// Whether Data(0..Last) are all finite numbers (as far as Data reaches). A
// measurement of a response that is not is shown as nothing.
bool Finite(std::span<const double> Data, int32_t Last) {
  // The minimum keeps first() inside the span: Last = 4 on three samples tests those three, and a
  // negative Last tests none.
  return AllFinite(Data.first(std::min<size_t>(Data.size(), Last < 0 ? 0 : static_cast<size_t>(Last) + 1)));
}

// The level in dB of a fraction of the peak, "0" (-6, -20, -40 for D = 20).
std::string LevelText(double D, float L) { return Format(D * Log10(L), "0"); }

}  // namespace

void ArrayMaxMin(std::span<const double> Data, int32_t First, int32_t Last, double& Max,
                 double& Min) {
  Trap("ArrayMaxMin", kModule, [&] {
    Max = -1e100;
    Min = 1e100;
    plotmath::ScanChecked(First, Last, static_cast<long long>(Data.size()), [&](long long a, long long b) {
      double mx = Max, mn = Min;
      for (long long i = a; i <= b; ++i) {
        // A NaN fails both comparisons and is skipped, so the callers test for finite data
        // separately.
        mx = Data[i] > mx ? Data[i] : mx;
        mn = Data[i] < mn ? Data[i] : mn;
      }
      // Stored before ScanChecked's closing range check, so a range running past the end still
      // yields the extremes of the samples that exist.
      Max = mx;
      Min = mn;
    });
  });
}

bool CrossLevel(std::span<const double> Data, int32_t First, int32_t Last, float Level,
                float& XLow, float& XHigh) {
  bool found = false;
  Trap("CrossLevel", kModule, [&] {
    const long long hi = static_cast<long long>(Data.size()) - 1;
    const auto above = [&](long long i) {
      CheckIndex(i, 0, hi);
      return static_cast<float>(Data[i]) > Level;
    };
    XLow = static_cast<float>(Last);
    long long k = Last;
    for (long long i = First; i <= Last; ++i)
      if (above(i)) {
        k = i;
        XLow = static_cast<float>(k);
        found = true;
        break;
      }
    // Linear interpolation, done only strictly inside the range: Level 0.5 between 0.2 at sample 9
    // and 0.6 at sample 10 gives 9 + 0.3 / 0.4 = 9.75. The two samples lie on different sides of
    // Level, so the divisor is not zero.
    if (First < k && k < Last)  // between the sample below and the crossing sample
      XLow = static_cast<float>((k - 1) + Div(Level - Data[k - 1], Data[k] - Data[k - 1]));
    XHigh = static_cast<float>(First);
    k = First;
    // Searching down from Last finds the outermost crossing, so dips below Level between the two
    // ends do not shorten the width.
    for (long long i = Last; i >= First; --i)
      if (above(i)) {
        k = i;
        XHigh = static_cast<float>(k);
        break;
      }
    if (First < k && k < Last)
      XHigh = static_cast<float>(k + Div(Data[k] - Level, Data[k] - Data[k + 1]));
  });
  return found;
}

void CFBWCalc(Measurements& meas, std::span<const double> Data, int16_t D, const Model& m) {
  Trap("CFBWCalc", kModule, [&] {
    const FreqGrid& fg = m.design.Freq;
    double Max = 0.0, Min = 0.0;
    ArrayMaxMin(Data, 0, fg.NFreq, Max, Min);  // the whole band, whatever is displayed
    const bool finite = Finite(Data, fg.NFreq);
    meas.CFBWTable[2] = {"dB", fg.FreqUnit, fg.FreqUnit, "% CF"};
    for (size_t j = 0; j < kMeasureLevels.size(); ++j) {
      const float L = kMeasureLevels[j];
      auto& row = meas.CFBWTable[3 + j];
      row[0] = LevelText(D, L);
      float XLow = 0.0f, XHigh = 0.0f;
      if (!finite || !CrossLevel(Data, 0, fg.NFreq, static_cast<float>(L * Max), XLow, XHigh)) {
        row[1] = row[2] = row[3] = "";
        continue;
      }
      const double step = m.sampling.FreqStep;
      // FStart is added before the division because both terms are in the unscaled unit: position
      // 100, step 1e4, FStart 1e6 and factor 1e6 give 2.
      const auto fL = static_cast<float>(Div(XLow * step + fg.FStart, fg.FreqFactor));
      const auto fH = static_cast<float>(Div(XHigh * step + fg.FStart, fg.FreqFactor));
      const float sum = fL + fH;
      // The decimals follow the sum of the two frequencies, not the centre.
      const char* F = sum < 100.0f ? "0.000" : "0.00";
      row[1] = Format(sum / 2.0f, F);
      row[2] = Format(fH - fL, F);
      // The factor is 200 because the centre is sum / 2: edges 4 and 6 give 200 * 2 / 10 = 40.00.
      // A zero sum raises an error that ends the table.
      row[3] = Format(DivF(200.0f * (fH - fL), sum), "0.00");
    }
  });
}

void PulseWidthCalc(Measurements& meas, std::span<const double> W, const Model& m,
                    const TimeScale& ts) {
  Trap("PulseWidthCalc", kModule, [&] {
    const int32_t NTime = m.design.NTime;
    double Max = 0.0, Min = 0.0;
    ArrayMaxMin(W, 0, NTime - 1, Max, Min);
    const double peak = std::fabs(Min) > Max ? std::fabs(Min) : Max;
    meas.PulseWidthTable[1] = {"dB", ts.TimeUnit};
    // Only the first half of the record is searched for crossings.
    const int32_t n = ToIndex(std::nearbyint(NTime / 2.0));
    // With TimeFactor 1e-6 and a rate of 1e8 this is 100, so crossings at samples 10 and 30 give a
    // width of 0.200.
    const double perUnit = ts.TimeFactor * m.sampling.TimeSampleRate;  // samples per display unit
    const bool finite = Finite(W, NTime - 1);
    for (size_t j = 0; j < kMeasureLevels.size(); ++j) {
      const float L = kMeasureLevels[j];
      auto& row = meas.PulseWidthTable[2 + j];
      row[0] = LevelText(20, L);
      float XLow = 0.0f, XHigh = 0.0f;
      if (!finite || !CrossLevel(W, 0, n, static_cast<float>(L * peak), XLow, XHigh)) {
        row[1] = "";
        continue;
      }
      const double t1 = Div(XLow, perUnit);
      const double t2 = Div(XHigh, perUnit);
      row[1] = Format(t2 - t1, "0.000");
    }
    // Stored last, so an error while filling the widths leaves the previous peak in place.
    meas.PeakAmpl = finite ? static_cast<float>(peak) : std::numeric_limits<float>::quiet_NaN();
  });
}

}  // namespace trev
