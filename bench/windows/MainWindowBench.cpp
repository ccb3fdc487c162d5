// The main window on Qt's offscreen platform: start-up to the idle window
// (without the splash pause) and opening the largest sample design with its
// graph drawn.
#include <benchmark/benchmark.h>

#include "../support/BenchProgram.h"
#include "plotting/PlotState.h"

namespace trev {
namespace {

using bench::ProgramFolder;
using bench::StartIdle;
using bench::YesHost;

QApplication& App() { return bench::App("bench_windows"); }

void BM_StartUpToIdleWindow(benchmark::State& state) {
  App();
  YesHost host;
  for (auto _ : state) {
    auto w = StartIdle();
    benchmark::DoNotOptimize(w.get());
    state.PauseTiming();
    w.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_StartUpToIdleWindow)->Unit(benchmark::kMillisecond);

// File > Open of the 16000-sample design shown as plot type range(0).
void BM_OpenLargestDesign(benchmark::State& state) {
  App();
  YesHost host;
  auto w = StartIdle();
  auto& dialog = static_cast<ScriptedCommonDialog&>(w->CMDialog1());
  const std::string path = ProgramFolder() + "/DATA/broadband 16000 points 3.5MHz.dat";
  w->plot().PlotTypeCode = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    dialog.AnswerPath(path);
    w->FileOpen();
    QApplication::processEvents();
  }
  if (w->model().design.Freq.NFreq != 16000 || !w->DesignOpen)
    state.SkipWithError("the design did not open");
  w.reset();
}
BENCHMARK(BM_OpenLargestDesign)
    ->Arg(TxZ)
    ->Arg(TxTFPress)
    ->Arg(TxWfm)
    ->Arg(TxExcite)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
