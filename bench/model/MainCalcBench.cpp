// The frequency sweep on the largest design the arrays hold and on a typical one.

#include <benchmark/benchmark.h>

#include <memory>

#include "model/Calcs.h"
#include "model/Model.h"

using namespace trev;

namespace {

// Times MainCalc alone on two synthetic designs. MakeDesign fills layers, plates, loads and
// terminations, adds a network for the large case, and runs the preparatory calculations; Sweep
// then repeats MainCalc on that one model, so setup stays outside the timing.
void SetPlates(PlateSet& side, int n, double vel, float lossExp) {
  side.Num = static_cast<int16_t>(n);
  for (int k = 1; k <= n; ++k) {
    // Velocity and density step with k so that neighbouring plates differ: from a base of 2500,
    // plate 1 gets 2600 and 2050, plate 10 gets 3500 and 2500.
    side.Matl[k] = AcMatlRec{"", vel + 100.0 * k, 0.0, 2000.0 + 50.0 * k, 2.0f, 1.0f, lossExp, "", "", "", ""};
    side.Thick[k] = 0.2e-3 + 0.01e-3 * k;
    side.Area[k] = 1.0;
  }
}

std::unique_ptr<Model> MakeDesign(bool largest) {
  auto m = std::make_unique<Model>();
  Design& d = m->design;
  PiezoLayerSet& pz = d.Piezo;
  pz.NumPZLayers = largest ? 2 : 1;
  pz.PZConnect = 1;
  // Both layers are filled in either case; NumPZLayers says how many are in use.
  for (int L = 1; L <= 2; ++L) {
    pz.PZMatl[L] = PZMatlRec{"PZT", 4350.0, 1700.0, 7750.0, 635.0, 0.49, 0.02, 0.01, "", ""};
    pz.PZThick[L] = 0.5e-3;
    pz.PZPolarity[L] = L == 1 ? 1 : -1;
  }
  d.Geometry.PZArea = 1e-4;
  d.Freq.FStart = 1e5;
  d.Freq.FStop = 1e7;
  d.Freq.NFreq = largest ? 16000 : 1000;
  for (int slot = 0; slot < kDispSlots; ++slot)
    d.Disp.DispFactor[slot].fill(largest ? 1.0 + 0.001 * slot : 1.0);
  if (largest) {
    SetPlates(d.Face, 10, 2500.0, 1.3f);
    SetPlates(d.Back, 10, 2000.0, 1.0f);
    // The leading number runs from 1 to 17, then 1, 3 and 6 come again to make twenty rows.
    const ElNetRow rows[20] = {
        {1, 5},          {2, 500},          {3, 1e-7},          {4, 5e-6},
        {5, 1e-8},       {6, 1e-11},        {7, 50, 1, 30, 10}, {8, 1, 2},
        {9, 1e-7, 1e3, 1e-5, 1e-11},        {10, 100, 1e-6, 1e-9},
        {11, 10, 1e-6, 1e-9},               {12, 10, 1e-6, 1e-9},
        {13, 10, 1e-6, 1e-9, 2e-9},         {14, 10, 1e-6, 1e-9},
        {15, 1e3, 1e-6, 1e-9},              {16, 10, 1e-6, 1e-9},
        {17, 1, 3},      {1, 2},            {3, 2e-7},          {6, 2e-11}};
    // Network rows count from 1, so rows[0] goes to ElNet[1].
    for (int n = 0; n < 20; ++n) d.Net.ElNet[n + 1] = rows[n];
  } else {
    SetPlates(d.Face, 2, 2500.0, 1.0f);
    SetPlates(d.Back, 1, 2000.0, 1.0f);
  }
  d.Loads.ZFront = 1.5e6;
  d.Loads.ZBack = 5e6;
  d.Term.TxTerm = 50.0;
  d.Term.RxTerm = 1000.0;
  // The preparation works on the filled design, so a field changed after these calls would not be
  // reflected in what they derived.
  PiezoLayers(*m);
  PiezoConstants(*m);
  CmplxLoad(*m);
  PrelimCalc(*m);
  return m;
}

void Sweep(benchmark::State& state, bool largest) {
  auto m = MakeDesign(largest);
  for (auto _ : state) {
    MainCalc(*m);
    // Reading one result keeps the compiler from discarding the sweep.
    benchmark::DoNotOptimize(m->results.ZinElecRe[7]);
  }
}

void BM_MainCalcLargest(benchmark::State& state) { Sweep(state, true); }
void BM_MainCalcTypical(benchmark::State& state) { Sweep(state, false); }

}  // namespace

// The two figures are printed in different units, milliseconds here and microseconds below.
BENCHMARK(BM_MainCalcLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainCalcTypical)->Unit(benchmark::kMicrosecond);
