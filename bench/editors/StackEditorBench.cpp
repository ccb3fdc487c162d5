// OK in the stack editors on the largest design (16000 frequency samples,
// 10 face and 10 back plates, 20 network rows), from the click to the
// redrawn graph, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <memory>
#include <string>

#include "../support/OffscreenProgram.h"
#include "base/MsgBox.h"
#include "editors/AcoustLoad.h"
#include "editors/FaceEntry.h"
#include "editors/InputCommands.h"
#include "editors/SizeEntry.h"
#include "plotting/PlotSelect.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/ProgramFont.h"

namespace trev {
namespace {

using bench::CountingHost;

QApplication& App() { return bench::OffscreenAppWithFont(); }

using bench::ProgramFolder;

// The 16000-sample sample design grown to ten plates a side and a full
// network, shown as the two-way transfer function.
std::unique_ptr<frmPzMain> LargestDesign() {
  auto w = bench::StartIdle(ProgramFolder());
  InstallEditors(*w);
  w->NewCommonDialog = [](QWidget*) { return std::make_shared<ScriptedCommonDialog>(); };
  static_cast<ScriptedCommonDialog&>(w->CMDialog1())
      .AnswerPath(ProgramFolder() + "/DATA/broadband 16000 points 3.5MHz.dat");
  w->FileOpen();
  Design& g = w->model().design;
  for (PlateSet* side : {&g.Face, &g.Back}) {
    side->Num = kMaxPlates;
    for (int i = 1; i <= kMaxPlates; ++i) {
      side->Matl[i] = AcMatlRec{"epoxy", 2500.0 + 10 * i, 1100.0, 1200.0 + 50 * i, 3.0f, 1.0f, 1.1f,
                                "", "", "", ""};
      side->Thick[i] = 0.1e-3 * i;
      side->Area[i] = 1.0;
    }
  }
  for (int n = 1; n <= kMaxNetRows; ++n) {
    g.Net.ElNet[n] = {n % 2 == 1 ? 1.0 : 2.0, n % 2 == 1 ? 0.5 : 1e6, 0, 0, 0, 0};
  }
  w->mnuViewItem_Click(TwoWayTF);
  QApplication::processEvents();
  return w;
}

// Times one editor command from the OK click to its end (commit,
// recalculation and the redrawn graph), the window's repaint included: the
// picture holds the last trace only once it is shown.
template <class Dialog>
void TimeOk(benchmark::State& state, void (InputCommands::*command)(),
            void (*ok)(Dialog&)) {
  App();
  CountingHost host;
  auto w = LargestDesign();
  auto* commands = dynamic_cast<InputCommands*>(w->Editors());
  std::chrono::steady_clock::time_point clicked;
  w->ShowModal = [&](QDialog& d) {
    if (auto* e = dynamic_cast<Dialog*>(&d)) {
      clicked = std::chrono::steady_clock::now();
      ok(*e);
    }
    return d.result();
  };
  for (auto _ : state) {
    (commands->*command)();
    QApplication::processEvents();
    const auto done = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(done - clicked).count());
  }
  const Design& g = w->model().design;
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
  if (g.Freq.NFreq != 16000 || g.Face.Num != kMaxPlates || g.Back.Num != kMaxPlates)
    state.SkipWithError("not the largest design");
  w.reset();
}

void BM_FacePlatesOk(benchmark::State& state) {
  TimeOk<frmFaceEntry>(state, &InputCommands::mnuInputFP_Click,
                       [](frmFaceEntry& e) { e.cmdFaceOK->click(); });
}
BENCHMARK(BM_FacePlatesOk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BackPlatesOk(benchmark::State& state) {
  TimeOk<frmFaceEntry>(state, &InputCommands::mnuInputBP_Click,
                       [](frmFaceEntry& e) { e.cmdFaceOK->click(); });
}
BENCHMARK(BM_BackPlatesOk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SizeOk(benchmark::State& state) {
  TimeOk<frmSizeEntry>(state, &InputCommands::mnuInputSz_Click,
                       [](frmSizeEntry& e) { e.cmdSizeOK->click(); });
}
BENCHMARK(BM_SizeOk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AcousticLoadsOk(benchmark::State& state) {
  TimeOk<frmAcoustLoad>(state, &InputCommands::mnuInputLoad_Click,
                        [](frmAcoustLoad& e) { e.cmdAcoustTermOK->click(); });
}
BENCHMARK(BM_AcousticLoadsOk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
