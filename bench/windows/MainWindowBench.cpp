// The main window on Qt's offscreen platform: start-up to the idle window
// (without the splash pause) and opening the largest sample design with its
// graph drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "../support/OffscreenProgram.h"
#include "base/MsgBox.h"
#include "plotting/PlotState.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"

namespace trev {
namespace {

// Answers Yes (the revert question of a file opened again) and OK.
class YesHost final : public MessageHost {
 public:
  int MsgBox(const std::string&, int style, const std::string&) override {
    ++boxes;
    const int buttons = style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : vbOK;
  }
  int boxes = 0;
};

QApplication& App() { return bench::OffscreenApp(); }

using bench::ProgramFolder;

std::unique_ptr<frmPzMain> StartIdle() { return bench::StartIdle(ProgramFolder()); }

void BM_StartUpToIdleWindow(benchmark::State& state) {
  App();
  YesHost host;
  MessageHost* previous = SetMessageHost(&host);
  for (auto _ : state) {
    auto w = StartIdle();
    benchmark::DoNotOptimize(w.get());
    state.PauseTiming();
    w.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  SetMessageHost(previous);
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_StartUpToIdleWindow)->Unit(benchmark::kMillisecond);

// File > Open of the 16000-sample design shown as plot type range(0).
void BM_OpenLargestDesign(benchmark::State& state) {
  App();
  YesHost host;
  MessageHost* previous = SetMessageHost(&host);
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
  SetMessageHost(previous);
}
BENCHMARK(BM_OpenLargestDesign)
    ->Arg(TxZ)
    ->Arg(TxTFPress)
    ->Arg(TxWfm)
    ->Arg(TxExcite)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
