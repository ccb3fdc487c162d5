/*
 * Turns complex sample arrays into the value pairs a plot shows, and measures bandwidth and pulse
 * width on the way. AttenCalc scales PlotData in place as rectangular pairs, so it belongs before
 * PolarConvert, whose degrees PhaseDelay then reads from the second member. LinLogConvert,
 * ReImConvert and VDispConvert carry PlotData over into PlotValues, while WfmConvert writes to the
 * span its caller passes. The conversions share the axis flags and the measurement buffer in
 * PlotState, and measurements take linear levels, not dB values. Each conversion runs inside Trap
 * under its own name.
 */
#include "plotting/Convert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/NumText.h"
#include "base/VbError.h"
#include "model/Fft.h"
#include "plotting/Measure.h"
#include "plotting/PlotMath.h"
#include "plotting/Scale.h"

namespace trev {

using plotmath::Sgn;

namespace {

constexpr const char* kModule = "PLOTIT";
constexpr double kPi = 3.14159265358979;
// Rounded to ten decimals, so angles from PolarConvert can differ from those of ReImConvert, which
// uses 180 / kPi, in about the twelfth digit.
constexpr double kDegPerRad = 57.2957795131;

// Runs body(i) for i = 0..N over an array of `size` samples; samples beyond
// the array are the subscript error, after the ones inside were done.
template <class Body>
void ForSamples(int32_t N, size_t size, Body&& body) {
  plotmath::ScanChecked(0, N, static_cast<long long>(size), [&](long long a, long long b) {
    for (long long i = a; i <= b; ++i) body(static_cast<size_t>(i));
  });
}

// x ^ y as the classic run time takes it: a negative base with a fractional
// exponent is an invalid call.
double Power(double x, double y) {
  // Power(-2, 2) passes and gives 4; Power(-2, 1.5) raises.
  if (x < 0.0 && y != std::floor(y)) Raise(ErrInvalidCall);
  return std::pow(x, y);
}

}  // namespace

// AttenFreq is divided by FreqFactor to match the unit text; the blank at the end of its format
// separates number and unit.
std::array<std::string, 4> AttenLabelCaptions(const Design& d) {
  const AttenSettings& a = d.Atten;
  const FreqGrid& f = d.Freq;
  return {"Path length " + Format(a.AttenLength, "0.000") + " cm",
          "Atten rate " + Format(a.AttenRate, "0.000") + " dB/cm",
          "Atten freq " + Format(Div(a.AttenFreq, f.FreqFactor), "0.000 ") + f.FreqUnit,
          "Exponent " + Format(a.AttenExp, "0.000")};
}

// The loss grows as (f / AttenFreq) ^ AttenExp. With 2 cm, 3 dB/cm, one pass and exponent 1, loss
// is -6; at twice AttenFreq that is -12 dB, and divisor 20 gives a factor of 10 ^ -0.6, about
// 0.25. A second call on the same data attenuates it again.
void AttenCalc(PlotState& ps, const Model& m, int16_t divisor, int16_t passes) {
  Trap("AttenCalc", kModule, [&] {
    const AttenSettings& a = m.design.Atten;
    if (!a.AttenEnable) return;
    const FreqGrid& g = m.design.Freq;
    // The loss of all passes at the reference frequency, in single precision.
    const float loss = -static_cast<float>(passes) * a.AttenLength * a.AttenRate;
    auto& data = ps.arrays.PlotData;
    ForSamples(g.NFreq, data.size(), [&](size_t i) {
      // NFreq counts intervals: sample 0 lies at FStart and sample NFreq at FStop, NFreq + 1
      // samples in all.
      const double f = Div((g.FStop - g.FStart) * static_cast<double>(i), g.NFreq) + g.FStart;
      const double dB = Power(Div(f, a.AttenFreq), a.AttenExp) * loss;
      const double factor = std::pow(10.0, Div(dB, divisor));
      data[i].re *= factor;
      data[i].im *= factor;
    });
  });
}

// In and Out may be the same array, as in VDispConvert: both members of a sample are read before
// either is written.
void PolarConvert(int32_t N, std::span<const SamplePair> In, std::span<SamplePair> Out) {
  Trap("PolarConvert", kModule, [&] {
    const size_t size = In.size() < Out.size() ? In.size() : Out.size();
    ForSamples(N, size, [&](size_t i) {
      const double x = In[i].re, y = In[i].im;
      double angle;
      if (x == 0.0) {
        angle = Sgn(y) * kPi / 2.0;
      } else {
        angle = std::atan(y / x);
        // atan covers only -90 to 90 degrees, so the left half-plane needs half a turn more: (-1,
        // 1) gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135.
        if (x < 0.0) angle += Sgn(y) * kPi;
      }
      Out[i].re = std::sqrt(x * x + y * y);
      Out[i].im = angle * kDegPerRad;
    });
  });
}

// Expects the phase in degrees in the second member. Mode 1 only unwraps it, mode 2 goes on to
// replace it with the group delay, and other modes leave the data alone. The grid needs an NFreq
// of at least 2, because sample 0 is extrapolated from samples 1 and 2.
void PhaseDelay(PlotState& ps, const DisplaySetup& setup, const Model& m) {
  Trap("PhaseDelay", kModule, [&] {
    if (setup.PhaseMode != 1 && setup.PhaseMode != 2) return;
    const FreqGrid& g = m.design.Freq;
    const int32_t n = g.NFreq;
    auto& data = ps.arrays.PlotData;
    const long long last = static_cast<long long>(data.size()) - 1;
    // Checked ahead of the loops, so a grid larger than the array raises before a sample has
    // changed.
    CheckIndex(n, 0, last);
    auto ph = [&](long long i) -> double& {
      CheckIndex(i, 0, last);
      return data[static_cast<size_t>(i)].im;
    };

    // Unwrap against the linear prediction from the two previous samples;
    // a correction shifts the rest of the record.
    for (int32_t i = 2; i <= n; ++i) {
      // After 170 and 175 the prediction is 180; a sample of -178 is off by -358, so it and all
      // later ones gain 360 and it becomes 182. Later predictions thus build on corrected values.
      const double p = 2.0 * ph(i - 1) - ph(i - 2);
      const double jump = ph(i) - p;
      const double shift = jump > 180.0 ? -360.0 : (jump < -180.0 ? 360.0 : 0.0);
      if (shift != 0.0)
        for (int32_t k = i; k <= n; ++k) ph(k) += shift;
    }
    // Sample 0 only seeds the prediction; its own value is then replaced by the line through
    // samples 1 and 2.
    ph(0) = 2.0 * ph(1) - ph(2);
    if (setup.PhaseMode != 2) return;

    // Group delay -dphi/domega by central differences, in place.
    const double s = Div(-360.0 * (g.FStop - g.FStart), n);
    // Sample i - 1 already holds a delay when sample i is worked out, so its phase is kept here.
    double prev = ph(0);
    for (int32_t i = 1; i <= n - 1; ++i) {
      const double here = ph(i);
      // For a frequency step of 1e6 and a phase falling 36 degrees per sample, this is -36 /
      // -3.6e8 = 1e-7.
      ph(i) = Div((ph(i + 1) - prev) / 2.0, s);
      prev = here;
    }
    // Here the loop has filled sample 1 alone and sample 2 is still a phase, so extrapolating
    // would mix degrees with delays.
    if (n == 2) {
      // One delay is all a three-sample grid gives: both ends take it.
      ph(0) = ph(1);
      ph(2) = ph(1);
    } else {
      ph(0) = 2.0 * ph(1) - ph(2);
      ph(n) = 2.0 * ph(n - 1) - ph(n - 2);
    }
    // Runs last so that negative extrapolated ends are zeroed too.
    for (int32_t i = 0; i <= n; ++i)
      if (ph(i) < 0.0) ph(i) = 0.0;
  });
}

void LinLogConvert(PlotState& ps, const Model& m, int16_t form, int16_t D) {
  Trap("LinLogConvert", kModule, [&] {
    const int32_t n = m.design.Freq.NFreq;
    const auto& data = ps.arrays.PlotData;
    auto& values = ps.arrays.PlotValues;
    auto& buf = ps.meas.CFBWBuffer;
    const bool insertionLoss = ps.PlotTypeCode == TwoWayIL;
    ForSamples(n, data.size(), [&](size_t i) {
      // The reciprocal turns the lowest insertion loss into the highest level for the bandwidth
      // measurement.
      buf[i] = insertionLoss ? Div(1.0, data[i].re) : data[i].re;
    });
    // The span holds samples 0 to n; a negative n gives an empty one.
    CFBWCalc(ps.meas, std::span<const double>(buf.data(), n < 0 ? 0 : static_cast<size_t>(n) + 1), D, m);
    if (form == 0) {
      ForSamples(n, data.size(), [&](size_t i) { values[i] = data[i]; });
    } else if (form == 1) {
      ForSamples(n, data.size(), [&](size_t i) {
        values[i].re = D * Log10(data[i].re);
        values[i].im = data[i].im;
      });
      // Only ever raised here: form 0 leaves the flag as it stands.
      ps.axis.LogView = true;
    }
    ps.meas.CFBWEnabled = true;
    ps.meas.AttenApplied = true;
  });
}

void ReImConvert(PlotState& ps, const Model& m, int16_t form) {
  Trap("ReImConvert", kModule, [&] {
    const int32_t n = m.design.Freq.NFreq;
    const auto& data = ps.arrays.PlotData;
    auto& values = ps.arrays.PlotValues;
    if (form >= 0 && form <= 5) {
      ForSamples(n, data.size(), [&](size_t i) {
        const double R = data[i].re, X = data[i].im;
        const double Rt = R == 0.0 ? 1e-44 : R;
        double theta = std::atan(X / Rt) * 180.0 / kPi;
        if (R < 0.0) theta += Sgn(X) * 180.0;
        const double mag = std::sqrt(R * R + X * X);
        SamplePair& v = values[i];
        switch (form) {
          case 0: case 4: v = {mag, theta}; break;
          // A zero magnitude becomes 1e44, which LimitPdata cuts to 1e38; in form 5 it reads 880
          // dB.
          case 1: case 5: v = {1.0 / (mag == 0.0 ? 1e-44 : mag), -theta}; break;
          case 2: v = {R, X}; break;
          case 3: {
            const double q = R * R + X * X == 0.0 ? 1e-44 : R * R + X * X;
            v = {R / q, -X / q};
            break;
          }
        }
        if (form >= 4) v.re = 20.0 * Log10(v.re);
      });
      if (form >= 4) ps.axis.LogView = true;
    }
    LimitPdata(ps, m);
  });
}

void LimitPdata(PlotState& ps, const Model& m) {
  Trap("LimitPdata", kModule, [&] {
    auto& values = ps.arrays.PlotValues;
    // Limits the size and keeps the sign. A NaN fails both comparisons and passes through
    // unchanged.
    auto clamp = [](double& v) {
      if (std::fabs(v) > 1e38) v = Sgn(v) * 1e38;
      if (std::fabs(v) < 1e-38) v = Sgn(v) * 1e-38;
    };
    ForSamples(m.design.Freq.NFreq, values.size(), [&](size_t i) {
      clamp(values[i].re);
      clamp(values[i].im);
    });
  });
}

// Views 0 to 2 show one trace, 3 to 5 add a second waveform trace, and 6 to 8 put a spectrum in
// the second member. Time samples run from 0 to NTime - 1, but spectrum samples from 0 to NFreq.
void WfmConvert(PlotState& ps, const Model& m, int16_t view, int16_t code,
                std::span<const double> Re, std::span<const double> Im,
                std::span<const double> Spectrum, std::span<SamplePair> Out) {
  Trap("WfmConvert", kModule, [&] {
    const int32_t nTime = m.design.NTime;
    const int32_t nFreq = m.design.Freq.NFreq;
    const size_t tSize = std::min({Re.size(), Im.size(), Out.size()});
    auto env = [&](size_t i) { return std::sqrt(Re[i] * Re[i] + Im[i] * Im[i]); };
    const bool logView = view == 2 || view == 5 || view == 8;
    const bool spectrum = view >= 6 && view <= 8;

    if (view >= 0 && view <= 8) {
      ps.axis.RightAxisUsed = view >= 3;
      ForSamples(nTime - 1, tSize, [&](size_t i) {
        SamplePair& o = Out[i];
        switch (view) {
          case 0: case 6: o = {Re[i], 0.0}; break;
          case 1: case 2: case 7: case 8: o = {env(i), 0.0}; break;
          case 3: o = {Re[i], Im[i]}; break;
          case 4: case 5: o = {env(i), std::fabs(Re[i])}; break;
        }
        // From here on the first member is in dB, which is why the pulse-width step below
        // recomputes the envelope for these views.
        if (logView) o.re = 20.0 * Log10(o.re);
        if (view == 5) o.im = 20.0 * Log10(o.im);
      });
      if (logView) ps.axis.LogView = true;
    }

    auto& buf = ps.meas.CFBWBuffer;
    if (spectrum) {
      const size_t fSize = std::min(Out.size(), buf.size());
      if (IsExcitationCode(code)) {
        const auto& excite = m.time.ExciteRespSpecDb;
        ForSamples(nFreq, std::min({fSize, Spectrum.size(), excite.size()}), [&](size_t i) {
          Out[i].im = Spectrum[i];
          // A bin of zero magnitude is measured as 0: read back from its dB
          // value it would be 1e-19, above every level of a zero response.
          buf[i] = excite[i] == kZeroMagnitudeDb ? 0.0 : std::pow(10.0, excite[i] / 20.0);
        });
      } else if (code == TxWfm || code == RxWfm || code == TwoWayWfm) {
        const auto& data = ps.arrays.PlotData;
        ForSamples(nFreq, std::min(fSize, data.size()), [&](size_t i) {
          buf[i] = std::sqrt(data[i].re * data[i].re + data[i].im * data[i].im);
          Out[i].im = 20.0 * Log10(buf[i]);
        });
      }
      // The spectrum is shorter than the time record when NFreq < NTime - 1; the floor level
      // overwrites the zeros left above, which would read as 0 dB.
      for (long long i = static_cast<long long>(nFreq) + 1; i <= nTime - 1; ++i) {
        CheckIndex(i, 0, static_cast<long long>(Out.size()) - 1);
        Out[static_cast<size_t>(i)].im = -500.0;
      }
      ps.axis.SpectrumShown = true;
      ps.meas.CFBWEnabled = true;
      // Must precede the pulse-width step, which refills the same buffer with time samples.
      CFBWCalc(ps.meas, std::span<const double>(buf.data(), nFreq < 0 ? 0 : static_cast<size_t>(nFreq) + 1),
               20, m);
    }

    // Pulse widths on the absolute waveform, or on the envelope for the log views.
    if (view >= 0 && view <= 8)
      ForSamples(nTime - 1, std::min(tSize, buf.size()),
                 [&](size_t i) { buf[i] = logView ? env(i) : std::fabs(Out[i].re); });
    PulseWidthCalc(ps.meas, std::span<const double>(buf.data(), buf.size()), m, ps.time);
    ps.meas.PulseWidthEnabled = true;
    ps.meas.AttenApplied = true;
  });
}

// The slot number selects the layer: 0 is the piezoelectric one, face layers use their own number,
// and back layers start at slot 12, shown as layer 1.
void VDispConvert(PlotState& ps, const DisplaySetup& setup, const Model& m) {
  Trap("VDispConvert", kModule, [&] {
    const int16_t code = ps.PlotTypeCode;
    const int32_t n = m.design.Freq.NFreq;
    auto& data = ps.arrays.PlotData;
    auto fill = [&](int slot) {
      CheckIndex(slot, 0, kDispSlots - 1);
      const FreqArray& factor = m.design.Disp.DispFactor[static_cast<size_t>(slot)];
      ForSamples(n, data.size(), [&](size_t i) { data[i] = {factor[i], 0.0}; });
      // With a zero second member this leaves the absolute value of the factor.
      PolarConvert(n, data, data);
      ps.axis.RightAxisUsed = false;
    };
    if (code == DispFP) {
      fill(setup.FaceSel);
      ps.PlotTitle = "Velocity dispersion in face layer " + std::to_string(setup.FaceSel);
    } else if (code == DispPiezo) {
      fill(0);
      ps.PlotTitle = "Velocity dispersion in piezoelectric layer";
      ps.FormIndex = 0;  // the one entry of the piezoelectric list
    } else if (code == DispBP) {
      fill(setup.BackSel);
      ps.PlotTitle = "Velocity dispersion in back layer " + std::to_string(setup.BackSel - 11);
    }
    auto& values = ps.arrays.PlotValues;
    ForSamples(n, data.size(), [&](size_t i) { values[i] = {data[i].re, 0.0}; });
  });
}

}  // namespace trev
