// Plot selection through the drawn graph on an offscreen 1200 x 800 picture:
// a logarithmic two-way transfer function over the largest frequency grid,
// and a pulse-echo excitation response over the largest time record (three
// transforms and three panels).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "model/Calcs.h"
#include "model/Fft.h"
#include "plotting/Graph.h"
#include "plotting/QtSurface.h"
#include "support/OffscreenGui.h"

using namespace trev;

namespace {

// Hands the plotting code the caller's surface as the main picture. It holds only a reference, so
// the surface must outlive it, as picture does in DrawPlot.
struct Hooks : PlotWindowHooks {
  explicit Hooks(DrawingSurface& s) : picture(s) {}
  DrawingSurface& picture;
  DrawingSurface* MainPicture() override { return &picture; }
};

// A 3.5 MHz plate with one matching layer, backed, into water.
std::unique_ptr<Model> MakeDesign(int32_t nFreq, int32_t nTime) {
  auto m = std::make_unique<Model>();
  Design& d = m->design;
  d.Piezo.NumPZLayers = 1;
  d.Piezo.PZConnect = 1;
  d.Piezo.PZMatl[1] = PZMatlRec{"PZT", 4350.0, 1700.0, 7750.0, 635.0, 0.49, 0.02, 0.01, "", ""};
  // Half a wavelength at the 3.5 MHz centre: 4350 / (2 * 0.62e-3) is about 3.51 MHz. Layers count
  // from 1.
  d.Piezo.PZThick[1] = 0.62e-3;
  d.Piezo.PZPolarity[1] = 1;
  d.Geometry.PZArea = 1e-4;
  d.Freq = {1e4, 2e7, nFreq, 3.5e6, "3.5 MHz", 1e6f, "MHz"};
  d.NTime = nTime;
  d.Face.Num = 1;
  d.Face.Matl[1] = AcMatlRec{"", 2800.0, 0.0, 2500.0, 2.0f, 1.0f, 1.0f, "", "", "", ""};
  // A quarter wavelength at the same frequency: 2800 / (4 * 0.2e-3) = 3.5 MHz.
  d.Face.Thick[1] = 0.2e-3;
  d.Face.Area[1] = 1.0;
  for (int slot = 0; slot < kDispSlots; ++slot) d.Disp.DispFactor[slot].fill(1.0);
  d.Loads.ZFront = 1.5e6;
  d.Loads.ZBack = 5e6;
  d.Term.TxTerm = 50.0;
  d.Term.RxTerm = 1000.0;
  d.Excite.ExciteType = 2;
  d.Excite.NExcite = 63;
  // The slow sine is the envelope: 63 * 0.05 = 3.15, about pi, so the burst of four cycles starts
  // at zero and ends near it.
  for (int i = 0; i <= 63; ++i) d.Excite.ExciteWfm[i] = std::sin(i * 0.4) * std::sin(i * 0.05);
  // The calculations run once here, outside the timing, so DrawPlot's loop measures the plot
  // selection on a finished design.
  PiezoLayers(*m);
  PiezoConstants(*m);
  CmplxLoad(*m);
  PrelimCalc(*m);
  MainCalc(*m);
  return m;
}

void DrawPlot(benchmark::State& state, int16_t code, int16_t form, int32_t nFreq, int32_t nTime) {
  bench::OffscreenGuiApp();
  auto m = MakeDesign(nFreq, nTime);
  auto ps = std::make_unique<PlotState>();
  DisplaySetup setup;
  setup.LogRng = 60;
  setup.TWindow = 50;
  setup.AmplWindow = 100;
  setup.PlotFormSel.fill(form);
  SampleRate(*m, setup.TWindow, ps->time);
  ps->window.AmplAuto = ps->window.FreqAuto = ps->window.TimeAuto = true;
  // Sizes are in units of 1/15 pixel, so this is 18000 by 12000.
  QtPictureSurface picture(SurfaceKind::MainPicture, 1200 * 15, 800 * 15);
  Hooks hooks(picture);
  MemoryFormList list;
  PlotContext ctx{*ps, setup, *m, list, hooks};
  // Attached only now because the handler needs ctx, which is itself built on list. It captures
  // ctx by reference, so both must stay in place while plots are selected.
  list.Click = [&] { PlotType_Click(ctx); };
  for (auto _ : state) {
    // Set again on each pass, so every iteration selects the same plot whatever the last one left
    // here.
    ps->PlotTypeCode = code;
    PlotSelect(ps->PlotTypeCode, ctx);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}

void BM_TwoWayLogAtLargestGrid(benchmark::State& state) { DrawPlot(state, 31, 1, 16000, 512); }
void BM_PulseEchoExcitationLogEnvelSpectrumAtLargestRecord(benchmark::State& state) {
  DrawPlot(state, 34, 8, 16000, 65536);
}

}  // namespace

BENCHMARK(BM_TwoWayLogAtLargestGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PulseEchoExcitationLogEnvelSpectrumAtLargestRecord)->Unit(benchmark::kMillisecond);
