/*
 * Moves the excitation between the committed design and a working copy, and fills, scales and
 * stores the working waveform held in TempWfm. CopyExciteToTemp loads the settings; the record
 * then comes from CalcExciteWfm for a tone burst or from UseFileRecord for a file, and
 * ScaleExciteWfm can normalize it in place. CopyTempToExcite writes the result back through
 * StoreExciteRecord. Point counts here are last indices, so -1 means an empty record. The burst
 * depends on the current sample rate, which must be set before it is calculated.
 */
#include "model/Excite.h"

#include <algorithm>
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
    // The burst's point count and the file's record, kept apart from the
    // record of the source shown: a committed file excitation is the file
    // held; any other leaves no file read yet.
    t.TempBurstPoints = x.ExcitePoints;
    if (x.ExciteType == 2) {
      t.TempExciteFile = x.ExciteFile;
      t.TempExciteComment = x.ExciteComment;
      t.TempFilePoints = x.NExcite;
      t.TempFileWfm = x.ExciteWfm;
    } else {
      t.TempFilePoints = -1;
    }
    if (ts.TimeFactor == 0.0) {
      // TWindow percent of the record in whole samples: 50 percent of 1024 gives 512, which the
      // sample rate then turns into seconds.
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
    // Both ends round half up and are inclusive. A start of 2.5 and a length of 8 give samples 3
    // to 11, while the sine below still counts from the unrounded 2.5.
    const double i0 = std::floor(static_cast<double>(s) + 0.5);
    const double i1 = std::floor(static_cast<double>(s + L) + 0.5);

    // Clear the record; a count beyond it is an index error once the whole
    // record is cleared.
    for (int32_t i = 0; i <= P && i <= kLastTimeIndex; ++i) t.TempWfm[i] = 0.0;
    CheckIndex(P, -1, kLastTimeIndex);

    const double last = std::fmin(i1, static_cast<double>(P));
    if (i0 > last) return;
    CheckIndex(static_cast<long long>(i0), 0, kLastTimeIndex);  // a negative delay
    // The floating-point division in the loop would give NaN instead of raising an error.
    if (fs == 0.0) Raise(ErrDivisionByZero);
    for (int32_t i = static_cast<int32_t>(i0); i <= static_cast<int32_t>(last); ++i) {
      double v = std::sin((i - static_cast<double>(s)) * 6.28318530717958 * f / fs + phi);
      if (t.TempBurstShape == 2) v = (v > 0.0) ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
      t.TempWfm[i] = v;
    }
  });
}

void UseFileRecord(ExciteEditState& t) {
  t.TempWfm = t.TempFileWfm;
  t.TempExcitePoints = std::clamp(t.TempFilePoints, int32_t{-1}, kLastTimeIndex);
}

void ScaleExciteWfm(ExciteEditState& t) {
  if (t.TempExcitePoints == 0) t.TempExcitePoints = 1;
  const int32_t last = std::min(t.TempExcitePoints, kLastTimeIndex);
  // The limits start beyond expected sample values so that the first sample replaces both. A
  // record from -4 to 2 has peak 4 and scales to -1 to 0.5.
  double hi = -1e99, lo = 1e99;
  for (int32_t i = 0; i <= last; ++i) {
    hi = std::max(hi, t.TempWfm[i]);
    lo = std::min(lo, t.TempWfm[i]);
  }
  double peak = std::max(std::fabs(hi), std::fabs(lo));
  // An empty record still holds the starting limits, and an all-zero one would divide zero by
  // zero.
  if (last < 0 || peak == 0.0) peak = 1.0;
  for (int32_t i = 0; i <= last; ++i) t.TempWfm[i] /= peak;
}

// Has no Trap of its own, so a subscript error reaches the caller.
void CopyTempToExcite(Model& m) {
  const ExciteEditState& t = m.exciteEdit;
  Excitation& x = m.design.Excite;
  CheckIndex(t.TempExcitePoints, -1, kLastTimeIndex);
  x.ExciteType = t.TempExciteType;
  if (t.TempExciteType == 1) {
    x.BurstShape = t.TempBurstShape;
    x.ExciteFreq = t.TempExciteFreq;
    x.ExciteCycles = t.TempExciteCycles;
    x.ExciteDelay = t.TempExciteDelay;
    x.ExcitePhase = t.TempExcitePhase;
    x.ExcitePoints = t.TempBurstPoints;
  } else if (t.TempExciteType == 2) {
    x.ExciteFile = t.TempExciteFile;
    x.ExciteComment = t.TempExciteComment;
  }
  // Must be set before the call below, which takes the copy length from x.
  x.NExcite = t.TempExcitePoints;
  StoreExciteRecord(t, x);
}

void StoreExciteRecord(const ExciteEditState& t, Excitation& x) {
  CheckIndex(x.NExcite, -1, kLastTimeIndex);
  // NExcite is a last index: 3 copies four samples, and -1 copies none and leaves the whole record
  // zero.
  const auto n = static_cast<std::ptrdiff_t>(x.NExcite + 1);
  std::copy_n(t.TempWfm.begin(), n, x.ExciteWfm.begin());
  std::fill(x.ExciteWfm.begin() + n, x.ExciteWfm.end(), 0.0);
}

}  // namespace trev
