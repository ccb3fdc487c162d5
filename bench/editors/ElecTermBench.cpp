// OK in the electrical terminations dialog on the largest design the arrays
// hold (16000 frequency steps, a full matching network of 20 elements): the
// terminations committed, the sweep, and the current plot drawn again on the
// main window's picture and shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "../../tests/support/LargestDesign.h"
#include "../support/OffscreenProgram.h"
#include "base/MsgBox.h"
#include "editors/ElecTermEntry.h"
#include "editors/InputCommands.h"
#include "plotting/PlotState.h"

namespace trev {
namespace {

using bench::CountingHost;

// range(0): the plot type shown.
void BM_ElecTermOkLargestDesign(benchmark::State& state) {
  bench::OffscreenApp();
  CountingHost host;
  auto w = bench::StartIdle(bench::ProgramFolder());
  InstallEditors(*w);
  w->show();
  auto& dialog = static_cast<ScriptedCommonDialog&>(w->CMDialog1());
  dialog.AnswerPath(bench::ProgramFolder() + "/DATA/broadband 16000 points 3.5MHz.dat");
  w->FileOpen();
  test::FillFullNetwork(w->model().design.Net);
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
