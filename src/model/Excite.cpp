#include "model/Excite.h"

#include <cmath>

#include "base/VbError.h"

namespace trev {

namespace {
constexpr const char* kModule = "frmExcite";
constexpr int32_t kLastTimeIndex = kTimeSamples - 1;
}  // namespace

void CopyExciteToTemp(Model& m, float TWindow, TimeScale& ts) {
  Trap("CopyExciteToTemp", kModule, [&] {
    const Excitation& x = m.design.Excite;
    ExciteEditState& t = m.exciteEdit;
    t.TempExciteType = x.ExciteType;
    t.LastSource = x.ExciteType;
    t.TempBurstShape = x.BurstShape;
    t.TempExciteFreq = x.ExciteFreq;
    t.TempExciteCycles = x.ExciteCycles;
    t.TempExciteDelay = x.ExciteDelay;
    t.TempExcitePhase = x.ExcitePhase;
    if (ts.TimeFactor == 0.0) {
      const double window = std::floor(static_cast<double>(TWindow) * m.design.NTime / 100.0);
      GetTimeScale(Div(window, m.sampling.TimeSampleRate), ts);
    }
    if (t.TempExciteType == 1) t.TempExcitePoints = x.ExcitePoints;
  });
}

void CalcExciteWfm(Model& m) {
  Trap("CalcExciteWfm", kModule, [&] {
    ExciteEditState& t = m.exciteEdit;
    if (t.TempExciteType != 1) return;
    const double fs = m.sampling.TimeSampleRate;
    const float f = t.TempExciteFreq;
    const int32_t P = t.TempExcitePoints;

    // Phase, start and length are singles: each double expression is rounded
    // to float when stored.
    const float phi = static_cast<float>(t.TempExcitePhase * 3.14159265358979 / 180.0);
    float s = static_cast<float>(t.TempExciteDelay * fs);
    if (s > P) s = static_cast<float>(P);
    float L = static_cast<float>(Div(t.TempExciteCycles * fs, f));
    if (L > P) L = static_cast<float>(P);
    const double i0 = std::floor(static_cast<double>(s) + 0.5);
    const double i1 = std::floor(static_cast<double>(s + L) + 0.5);

    // Clear the record; a count beyond it is an index error once the whole
    // record is cleared.
    for (int32_t i = 0; i <= P && i <= kLastTimeIndex; ++i) t.TempWfm[i] = 0.0;
    CheckIndex(P, -1, kLastTimeIndex);

    const double last = std::fmin(i1, static_cast<double>(P));
    if (i0 > last) return;
    CheckIndex(static_cast<long long>(i0), 0, kLastTimeIndex);  // a negative delay
    if (fs == 0.0) Raise(ErrDivisionByZero);
    for (int32_t i = static_cast<int32_t>(i0); i <= static_cast<int32_t>(last); ++i) {
      double v = std::sin((i - static_cast<double>(s)) * 6.28318530717958 * f / fs + phi);
      if (t.TempBurstShape == 2) v = (v > 0.0) ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
      t.TempWfm[i] = v;
    }
  });
}

}  // namespace trev
