// Automatic axis ranges and the measurements over full-size records.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plotting/Measure.h"
#include "plotting/Scale.h"

namespace trev {
namespace {

// Full-size records: a resonance-like burst over the time samples, its
// absolute value as the measured buffer.
class Records : public benchmark::Fixture {
 public:
  // The library calls this ahead of the timed loop, so filling the records costs the measurements
  // nothing.
  void SetUp(const benchmark::State&) override {
    m->design.Freq = {1e6, 3e6, kMaxFreqIndex, 2e6, "2", 1e6f, "MHz"};
    // Has to agree with the grid above: (3e6 - 1e6) / 16000 = 125 Hz.
    m->sampling.FreqStep = 2e6 / kMaxFreqIndex;
    m->design.NTime = kTimeSamples;
    m->sampling.TimeSampleRate = 1e9;
    for (int i = 0; i < kTimeSamples; ++i) {
      // The envelope is 1 at sample 8000 and 1/e at samples 6000 and 10000.
      const double x = (i - 8000.0) / 2000.0, env = std::exp(-x * x);
      // The 1e-3 sets a floor of -60 dB. Without it the logarithm would give minus infinity late
      // in the record, where the envelope underflows to zero.
      ps->arrays.PlotValues[i] = {env * std::cos(0.3 * i), 20 * std::log10(1e-3 + env)};
      ps->meas.CFBWBuffer[i] = std::fabs(ps->arrays.PlotValues[i].re);
    }
  }
  std::unique_ptr<PlotState> ps = std::make_unique<PlotState>();
  std::unique_ptr<Model> m = std::make_unique<Model>();
};

BENCHMARK_F(Records, AutoRangeWholeBand)(benchmark::State& state) {
  for (auto _ : state) AutoRange(ps->axis, 0, kMaxFreqIndex, ps->arrays.PlotValues);
  benchmark::DoNotOptimize(ps->axis.LeftMax);
}

BENCHMARK_F(Records, LogAutoRangeWholeRecord)(benchmark::State& state) {
  // The limits are inclusive indexes, hence kTimeSamples - 1.
  for (auto _ : state) LogAutoRange(ps->axis, 0, kTimeSamples - 1, ps->arrays.PlotValues);
  benchmark::DoNotOptimize(ps->axis.LeftMax);
}

BENCHMARK_F(Records, CFBWCalcWholeBand)(benchmark::State& state) {
  for (auto _ : state) CFBWCalc(ps->meas, ps->meas.CFBWBuffer, 20, *m);
  benchmark::DoNotOptimize(ps->meas.CFBWTable[5][2].data());
}

BENCHMARK_F(Records, PulseWidthCalcWholeRecord)(benchmark::State& state) {
  // At the sample rate of 1e9 one sample lasts exactly one of these units.
  const TimeScale ts{"nsec", 1e-9};
  for (auto _ : state) PulseWidthCalc(ps->meas, ps->meas.CFBWBuffer, *m, ts);
  benchmark::DoNotOptimize(ps->meas.PeakAmpl);
}

}  // namespace
}  // namespace trev
