// OK in the electrical terminations dialog on the largest design the arrays
// hold (16000 frequency steps, a full matching network of 20 elements): the
// terminations committed, the sweep, and the current plot drawn again on the
// main window's picture and shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "../support/BenchProgram.h"
#include "editors/ElecTermEntry.h"
#include "editors/InputCommands.h"
#include "plotting/PlotState.h"

namespace trev {
namespace {

// A network of every element type, nearest the transducer first.
void FillNetwork(ElNetTable& net) {
  const ElNetRow rows[kMaxNetRows] = {
      {3, 1.2e-6},           {6, 150e-12},           {7, 50, 1.5, 25, 10},
      {1, 3},                {2, 2e4},               {4, 8e-6},
      {5, 2e-9},             {8, 1, 1.5},            {9, 2e-7, 5e3, 2e-4, 20e-12},
      {10, 2e3, 2e-5, 2e-10}, {11, 4, 2e-6, 2e-10},  {12, 4, 2e-6, 2e-9},
      {13, 4, 2e-6, 2e-9, 2e-10}, {14, 4, 2e-5, 2e-10}, {15, 2e3, 2e-5, 2e-10},
      {16, 40, 2e-5, 2e-10}, {17, 1, 2},             {7, 75, 0.8, 20, 10},
      {3, 0.3e-6},           {6, 40e-12}};
  for (int i = 0; i < kMaxNetRows; ++i) net.ElNet[i + 1] = rows[i];
}

// range(0): the plot type shown.
void BM_ElecTermOkLargestDesign(benchmark::State& state) {
  bench::App("bench_editors");
  bench::YesHost host;
  auto w = bench::StartIdle();
  InstallEditors(*w);
  w->show();
  auto& dialog = static_cast<ScriptedCommonDialog&>(w->CMDialog1());
  dialog.AnswerPath(bench::ProgramFolder() + "/DATA/broadband 16000 points 3.5MHz.dat");
  w->FileOpen();
  FillNetwork(w->model().design.Net);
  w->plot().PlotTypeCode = static_cast<int16_t>(state.range(0));
  w->RecalcDesign();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<frmElecTermEntry>(*w);
    state.ResumeTiming();
    d->cmdElecOK_Click();
    QApplication::processEvents();  // the picture shown
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  if (w->model().design.Freq.NFreq != 16000 || w->model().design.Net.ElNet[20][0] == 0)
    state.SkipWithError("not the largest design");
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
  w.reset();
}
BENCHMARK(BM_ElecTermOkLargestDesign)
    ->Arg(TxZ)
    ->Arg(TwoWayTF)
    ->Arg(TxWfm)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
