// Tone-burst generation, its working copy, the time unit choice and the
// regeneration of a burst when the sampling changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/Excite.h"
#include "model/Fft.h"
#include "model/TimeScale.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

// 5 MHz, 3 cycles, no delay, no phase, 1023 points at 100 MHz.
std::unique_ptr<Model> BurstModel(int16_t shape) {
  // At 100 MHz a 5 MHz carrier has 20 samples per cycle, or 0.05 cycle per sample. Three cycles
  // therefore span 60 samples, and the burst covers indices 0 to 60 inclusive.
  auto m = std::make_unique<Model>();
  m->sampling.TimeSampleRate = 100e6;
  ExciteEditState& t = m->exciteEdit;
  t.TempExciteType = 1;
  t.TempBurstShape = shape;
  t.TempExciteFreq = 5e6f;
  t.TempExciteCycles = 3.0f;
  t.TempExciteDelay = 0.0f;
  t.TempExcitePhase = 0.0f;
  t.TempExcitePoints = 1023;
  t.TempWfm.fill(7.0);  // stale samples must be cleared
  return m;
}

TEST(ToneBurst, SineFollowsTheCarrierThenIsZero) {
  auto m = BurstModel(1);
  CalcExciteWfm(*m);
  const TimeArray& w = m->exciteEdit.TempWfm;
  for (int i = 0; i <= 60; ++i) EXPECT_NEAR(w[i], std::sin(2 * M_PI * 0.05 * i), 1e-12) << i;
  for (int i = 61; i <= 1023; ++i) ASSERT_EQ(w[i], 0.0) << i;
  // The point count is the last index of the record, not its length: 1023 is cleared and 1024
  // keeps the stale value.
  EXPECT_EQ(w[1024], 7.0);  // beyond the record: untouched
}

TEST(ToneBurst, SquareIsTheSignOfTheSine) {
  auto m = BurstModel(2);
  CalcExciteWfm(*m);
  const TimeArray& w = m->exciteEdit.TempWfm;
  EXPECT_EQ(w[0], 0.0);  // exactly at the zero crossing
  for (int i = 1; i <= 60; ++i) {
    const double s = std::sin(2 * M_PI * 0.05 * i);
    // Every tenth sample falls on a zero crossing, where the computed sine is only rounding noise.
    // Its sign cannot be predicted there, but the output must still be +1 or -1.
    if (std::fabs(s) > 1e-9) EXPECT_EQ(w[i], s > 0 ? 1.0 : -1.0) << i;
    else EXPECT_EQ(std::fabs(w[i]), 1.0) << i;  // rounding decides the side
  }
  // Samples 5 and 15 are the quarter and three-quarter points of the first cycle, well away from
  // any crossing.
  EXPECT_EQ(w[5], 1.0);
  EXPECT_EQ(w[15], -1.0);
  EXPECT_EQ(w[61], 0.0);
}

TEST(ToneBurst, SingleStartPhaseAndStart) {
  // Delay 25 ns at 100 MHz = 2.5 samples, stored as a single: the burst starts
  // at sample Int(2.5 + 0.5) = 3 and the phase is taken relative to s = 2.5.
  auto m = BurstModel(1);
  m->exciteEdit.TempExciteDelay = 25e-9f;
  m->exciteEdit.TempExcitePhase = 90.0f;
  CalcExciteWfm(*m);
  const TimeArray& w = m->exciteEdit.TempWfm;
  // Repeats the narrowing to single precision, so that the expected phase starts from the same
  // rounded delay and angle as the burst.
  const float s = static_cast<float>(25e-9f * 100e6);
  const float phi = static_cast<float>(90.0f * 3.14159265358979 / 180.0);
  EXPECT_EQ(w[2], 0.0);
  // The burst still spans 60 samples after its start, so it ends at 63. The first value is sin(0.5
  // * 0.314 + pi/2), about 0.988, rather than 1, because the start index was rounded up from 2.5.
  for (int i = 3; i <= 63; ++i)
    EXPECT_NEAR(w[i], std::sin((i - s) * 2 * M_PI * 0.05 + phi), 1e-6) << i;
  EXPECT_EQ(w[64], 0.0);
}

TEST(ToneBurst, DelayLongerThanTheRecordLeavesAtMostTheLastSample) {
  auto m = BurstModel(1);
  m->exciteEdit.TempExciteDelay = 1e-3f;  // 100000 samples
  m->exciteEdit.TempExcitePhase = 90.0f;
  CalcExciteWfm(*m);
  const TimeArray& w = m->exciteEdit.TempWfm;
  for (int i = 0; i < 1023; ++i) ASSERT_EQ(w[i], 0.0) << i;
  // The phase reference is limited to the end of the record together with the start index.
  // Measured from the uncut delay of 100000 samples, this point would come out near 0.588 instead
  // of 1.
  EXPECT_NEAR(w[1023], 1.0, 1e-6);  // the start sample, phase 90 degrees
  EXPECT_EQ(w[1024], 7.0);
}

TEST(ToneBurst, OtherSourcesAreLeftAlone) {
  auto m = BurstModel(1);
  m->exciteEdit.TempExciteType = 2;
  CalcExciteWfm(*m);
  // For any source type other than a tone burst the record is not even cleared, so samples that
  // came from elsewhere survive.
  EXPECT_EQ(m->exciteEdit.TempWfm[0], 7.0);
}

TEST(ToneBurst, PointCountBeyondTheRecordIsReportedNotWritten) {
  test::RecordingHost host;
  auto m = BurstModel(1);
  m->exciteEdit.TempExcitePoints = 100000;
  m->exciteEdit.TempExciteDelay = 1.0f;  // start clamped to the last point
  CalcExciteWfm(*m);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in CalcExciteWfm of frmExcite");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
  // Clearing runs upwards from index 0 and stops with the error at the first index past the array,
  // so the last valid element is already zero when the box appears.
  EXPECT_EQ(m->exciteEdit.TempWfm[65535], 0.0);  // the whole record cleared
}

TEST(ToneBurst, NegativeDelayIsAnIndexError) {
  test::RecordingHost host;
  auto m = BurstModel(1);
  // About -10 samples at 100 MHz. A start beyond the end is limited to the last point, but a
  // negative start is not raised to 0 and ends as a subscript error.
  m->exciteEdit.TempExciteDelay = -1e-7f;
  CalcExciteWfm(*m);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in CalcExciteWfm of frmExcite");
}

TEST(TimeScaleChoice, DecadesPickTheUnit) {
  struct Case { double T; const char* unit; double factor; };
  // The unit follows the decade of the absolute value, so -2 ms gives msec. An exact power such as
  // 1e-6 belongs to the larger unit, while 9.99e-10, just below a nanosecond, drops to psec.
  const Case cases[] = {
      {500e-9, "nsec", 1e-9}, {1e-6, "usec", 1e-6}, {-2e-3, "msec", 1e-3},
      {1e-12, "psec", 1e-12}, {9.99e-10, "psec", 1e-12}, {3.0, "sec", 1.0},
      {1e-10, "psec", 1e-12}, {0.0, "psec", 1e-12},  // log10 of 0 taken as -38
  };
  for (const Case& c : cases) {
    TimeScale ts{"x", 7.0};
    GetTimeScale(c.T, ts);
    EXPECT_EQ(ts.TimeUnit, c.unit) << c.T;
    EXPECT_EQ(ts.TimeFactor, c.factor) << c.T;
  }
  // Values outside the covered decades, and NaN, match no unit, and the caller's previous unit and
  // factor stay in place.
  for (double T : {1e-101, 1e101, std::nan("")}) {
    TimeScale ts{"x", 7.0};
    GetTimeScale(T, ts);
    EXPECT_EQ(ts.TimeUnit, "x") << T;
    EXPECT_EQ(ts.TimeFactor, 7.0) << T;
  }
}

// A committed tone burst on a 0..50 MHz grid of 500 samples, 1024 in time:
// fs = 102.4 MHz.
std::unique_ptr<Model> CommittedBurst() {
  auto m = std::make_unique<Model>();
  m->design.Freq.FStart = 0.0;
  m->design.Freq.FStop = 50e6;
  m->design.Freq.NFreq = 500;
  m->design.Freq.FreqFactor = 1e6f;
  m->design.Freq.FreqUnit = "MHz";
  m->design.NTime = 1024;
  Excitation& x = m->design.Excite;
  x.ExciteType = 1;
  x.BurstShape = 1;
  x.ExciteFreq = 5e6f;
  x.ExciteCycles = 2.0f;
  x.ExcitePoints = 200;
  x.NExcite = 200;
  // Marker value: a sample that still reads 3.0 shows that the waveform was not regenerated.
  x.ExciteWfm.fill(3.0);
  return m;
}

TEST(WorkingCopy, CopiesTheBurstAndChoosesATimeUnitOnce) {
  auto m = CommittedBurst();
  m->sampling.TimeSampleRate = 102.4e6;
  m->design.Excite.ExcitePhase = 45.0f;
  TimeScale ts;
  CopyExciteToTemp(*m, 50.0f, ts);  // window: 512 samples = 5 us
  const ExciteEditState& t = m->exciteEdit;
  EXPECT_EQ(t.TempExciteType, 1);
  EXPECT_EQ(t.LastSource, 1);
  EXPECT_EQ(t.TempExciteFreq, 5e6f);
  EXPECT_EQ(t.TempExcitePhase, 45.0f);
  EXPECT_EQ(t.TempExcitePoints, 200);
  EXPECT_EQ(ts.TimeUnit, "usec");

  // A unit that is already set is kept, although the same 5 us window would select usec.
  TimeScale chosen{"msec", 1e-3};
  CopyExciteToTemp(*m, 50.0f, chosen);
  EXPECT_EQ(chosen.TimeUnit, "msec");
}

TEST(WorkingCopy, ImpulseKeepsTheWorkingPointCount) {
  auto m = CommittedBurst();
  m->design.Excite.ExciteType = 0;
  // An impulse has no point count to copy, so the working value must stay at -1 and not become the
  // committed 200.
  m->exciteEdit.TempExcitePoints = -1;
  TimeScale ts{"usec", 1e-6};
  CopyExciteToTemp(*m, 50.0f, ts);
  EXPECT_EQ(m->exciteEdit.TempExcitePoints, -1);
}

// The burst is the one its settings describe at the new rate whatever plot is
// shown: the samples the excitation dialog would commit, scaled to unit peak.
TEST(SampleRateRegeneration, DerivedGridAndBurstWhateverThePlot) {
  auto m = CommittedBurst();
  TimeScale ts{"usec", 1e-6};
  SampleRate(*m, 50.0f, ts);
  const Sampling& s = m->sampling;
  EXPECT_DOUBLE_EQ(s.FreqStep, 1e5);
  EXPECT_DOUBLE_EQ(s.TimeSampleRate, 102.4e6);
  EXPECT_DOUBLE_EQ(s.TimeMax, 1023 / 102.4e6);
  EXPECT_EQ(s.FreqStartStr, "0.0");
  EXPECT_EQ(s.FreqStopStr, "50.0");
  const TimeArray& w = m->design.Excite.ExciteWfm;
  double peak = 0.0;  // of the two cycles, 41 samples
  for (int i = 0; i <= 41; ++i) peak = std::max(peak, std::fabs(std::sin(i * 2 * M_PI * 5e6 / 102.4e6)));
  EXPECT_NEAR(w[5], std::sin(5 * 2 * M_PI * 5e6 / 102.4e6) / peak, 1e-12);
  EXPECT_EQ(*std::max_element(w.begin(), w.begin() + 201), 1.0);
  EXPECT_EQ(w[200], 0.0);  // beyond the two cycles
  EXPECT_EQ(w[201], 0.0);  // beyond NExcite: cleared
  EXPECT_EQ(w[65535], 0.0);

  // What the dialog commits for the same settings at the same rate.
  auto dialog = CommittedBurst();
  dialog->sampling = m->sampling;
  CopyExciteToTemp(*dialog, 50.0f, ts);
  CalcExciteWfm(*dialog);
  ScaleExciteWfm(dialog->exciteEdit);
  CopyTempToExcite(*dialog);
  EXPECT_EQ(dialog->design.Excite.ExciteWfm, w);
}

TEST(SampleRateRegeneration, OnlyForATone) {
  for (int16_t type : {0, 2}) {
    auto m = CommittedBurst();
    m->design.Excite.ExciteType = type;
    TimeScale ts{"usec", 1e-6};
    SampleRate(*m, 50.0f, ts);
    EXPECT_EQ(m->design.Excite.ExciteWfm[5], 3.0) << type;
  }
}

TEST(SampleRateRegeneration, BadCountsAreReported) {
  for (int32_t n : {65536, -2}) {
    test::RecordingHost host;
    auto m = CommittedBurst();
    m->design.Excite.ExcitePoints = n;
    TimeScale ts{"usec", 1e-6};
    SampleRate(*m, 50.0f, ts);
    ASSERT_EQ(host.boxes.size(), 1u) << n;
    EXPECT_EQ(host.boxes[0].title, "ERROR in SampleRate of FFT");
    EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
    EXPECT_EQ(m->design.Excite.ExciteWfm[0], 3.0);
    EXPECT_EQ(m->design.Excite.NExcite, 200);
  }
  // A record length that is not the burst's is the burst's again.
  {
    test::RecordingHost host;
    auto m = CommittedBurst();
    m->design.Excite.NExcite = 65536;
    TimeScale ts{"usec", 1e-6};
    SampleRate(*m, 50.0f, ts);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(m->design.Excite.NExcite, 200);
    EXPECT_EQ(m->design.Excite.ExciteWfm[0], 0.0);
  }
  test::RecordingHost host;
  auto m = CommittedBurst();
  m->design.Freq.NFreq = 0;
  TimeScale ts{"usec", 1e-6};
  SampleRate(*m, 50.0f, ts);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].prompt, "Error: 11. Division by zero");
}

}  // namespace
}  // namespace trev
