// Transform speed: a forward and an inverse transform of 65536 points (tables
// rebuilt on each call) against FFTW on the same data, and the impulse plus
// excitation response of a full-size record.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "model/Fft.h"
#include "model/TimeScale.h"

#if defined(TREV_HAVE_FFTW)
#include <fftw3.h>
#endif

namespace trev {
namespace {

// A power of two, 2^16, so the factor 1.0 / kN used below is exact in a double and rescaling adds
// no rounding.
constexpr int32_t kN = 65536;

// The fixed seed gives the same sequence on each call, so FFTW and FFTCalc start from identical
// data. Only the first kN elements of both arrays are written.
void FillRandom(TimeArray& re, TimeArray& im) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int32_t i = 0; i < kN; ++i) re[i] = u(rng), im[i] = u(rng);
}

#if defined(TREV_HAVE_FFTW)
// Seconds per FFTW forward + backward pair on the same data (plans made
// outside the timing with FFTW_ESTIMATE).
double FftwRoundTripSeconds(const TimeArray& re, const TimeArray& im) {
  // Both plans are in place and bound to this buffer, so it must outlive them, and memory from
  // fftw_alloc_complex has to go back through fftw_free.
  fftw_complex* a = fftw_alloc_complex(kN);
  for (int32_t i = 0; i < kN; ++i) a[i][0] = re[i], a[i][1] = im[i];
  fftw_plan fwd = fftw_plan_dft_1d(kN, a, a, FFTW_FORWARD, FFTW_ESTIMATE);
  fftw_plan bwd = fftw_plan_dft_1d(kN, a, a, FFTW_BACKWARD, FFTW_ESTIMATE);
  for (int32_t i = 0; i < kN; ++i) a[i][0] = re[i], a[i][1] = im[i];
  // The best of many pairs; the unscaled result is scaled back untimed.
  double best = 1e9;
  for (int rep = 0; rep < 100; ++rep) {
    const auto t0 = std::chrono::steady_clock::now();
    fftw_execute(fwd);
    fftw_execute(bwd);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, s);
    // FFTW does not normalise, so a pair multiplies the data by 65536. Without this step the
    // values would overflow a double after about 64 of the 100 pairs (2^16 to the 64th is 2^1024).
    for (int32_t i = 0; i < kN; ++i) a[i][0] *= 1.0 / kN, a[i][1] *= 1.0 / kN;
  }
  benchmark::DoNotOptimize(a[1][0]);
  fftw_destroy_plan(fwd);
  fftw_destroy_plan(bwd);
  fftw_free(a);
  return best;
}

void BM_Fftw_RoundTrip65536(benchmark::State& state) {
  auto re = std::make_unique<TimeArray>(), im = std::make_unique<TimeArray>();
  FillRandom(*re, *im);
  fftw_complex* a = fftw_alloc_complex(kN);
  fftw_plan fwd = fftw_plan_dft_1d(kN, a, a, FFTW_FORWARD, FFTW_ESTIMATE);
  fftw_plan bwd = fftw_plan_dft_1d(kN, a, a, FFTW_BACKWARD, FFTW_ESTIMATE);
  // Filled after planning, because FFTW planners other than FFTW_ESTIMATE overwrite the array they
  // plan on.
  for (int32_t i = 0; i < kN; ++i) a[i][0] = (*re)[i], a[i][1] = (*im)[i];
  for (auto _ : state) {
    fftw_execute(fwd);
    fftw_execute(bwd);
    state.PauseTiming();
    for (int32_t i = 0; i < kN; ++i) a[i][0] *= 1.0 / kN, a[i][1] *= 1.0 / kN;
    state.ResumeTiming();
    benchmark::DoNotOptimize(a[0][0]);
  }
  fftw_destroy_plan(fwd);
  fftw_destroy_plan(bwd);
  fftw_free(a);
}
BENCHMARK(BM_Fftw_RoundTrip65536)->Unit(benchmark::kMicrosecond);
#endif

void BM_FFTCalc_FFTInvCalc65536(benchmark::State& state) {
  auto m = std::make_unique<Model>();
  TimeArray& re = m->time.ImpRe;
  TimeArray& im = m->time.ImpIm;
  FillRandom(re, im);
#if defined(TREV_HAVE_FFTW)
  // Runs before the loop, while re and im still hold the random input; it works on its own copy
  // and leaves them unchanged.
  const double fftw = FftwRoundTripSeconds(re, im);
#endif
  // Starts far above a real time, so the first pair replaces it.
  double best = 1e9;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    FFTCalc(m->fft, re, im, kN);
    FFTInvCalc(m->fft, re, im, kN);
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(re[1]);
  }
#if defined(TREV_HAVE_FFTW)
  // Best pair against best pair, so that scheduling noise cancels.
  state.counters["best_us"] = best * 1e6;
  state.counters["fftw_best_us"] = fftw * 1e6;
  // Above 1 means slower than FFTW: 900 us against 600 us gives 1.5.
  state.counters["ratio_to_fftw"] = best / fftw;
#else
  (void)best;
#endif
}
BENCHMARK(BM_FFTCalc_FFTInvCalc65536)->Unit(benchmark::kMicrosecond);

void BM_Waveform_Convolve65536(benchmark::State& state) {
  auto m = std::make_unique<Model>();
  FreqGrid& g = m->design.Freq;
  g.FStart = 0.0;
  g.FStop = 50e6;
  g.NFreq = 16000;
  g.FreqFactor = 1e6f;
  g.FreqUnit = "MHz";
  m->design.NTime = kN;
  TimeScale ts{"usec", 1e-6};
  SampleRate(*m, 50.0f, ts);
  auto plot = std::make_unique<FreqPairArray>();
  for (int32_t k = 0; k <= 16000; ++k) {
    // A bell centred on k = 8000 that falls to 1/e at 5000 and 11000 and to about 0.0008 at both
    // ends. The phase turns by -0.01 rad a step, as a pure delay does; with steps of 50 MHz /
    // 16000 = 3125 Hz that is about 0.5 us.
    const double x = (k - 8000) / 3000.0;
    (*plot)[k] = {std::exp(-x * x) * std::cos(0.01 * k), -std::exp(-x * x) * std::sin(0.01 * k)};
  }
  for (int32_t i = 0; i < 60; ++i) m->design.Excite.ExciteWfm[i] = std::sin(0.3 * i);
  // The index of the last sample, not the count: the loop above fills 0 to 59, nearly three cycles
  // of the sine.
  m->design.Excite.NExcite = 59;
  for (auto _ : state) {
    Waveform(*m, *plot);
    Convolve(*m);
    benchmark::DoNotOptimize(m->time.ExciteRespRe[100]);
  }
}
BENCHMARK(BM_Waveform_Convolve65536)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
