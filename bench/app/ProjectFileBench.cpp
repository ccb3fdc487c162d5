// Reading and writing a project file of the largest design: 16001 frequency
// samples, both complex loads, all 22 dispersion slots, a 65536-sample
// excitation and the results. The counter x_getline relates each to reading
// the same file's lines with std::getline and nothing else.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "app/ProjectFile.h"
#include "base/MsgBox.h"
#include "model/Calcs.h"

using namespace trev;

namespace {

class YesHost : public MessageHost {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return vbYes; }
};

std::unique_ptr<Model> MaximalModel() {
  auto m = std::make_unique<Model>();
  Design& d = m->design;
  d.Title = "Largest design";
  d.Freq = {1e5, 2e7, kMaxFreqIndex, 5e6, "5 MHz", 1e6f, "MHz"};
  d.NTime = kTimeSamples;
  d.Piezo.NumPZLayers = 2;
  // Layers are numbered from 1, as are the plates below; element 0 is left as the model made it.
  for (int L = 1; L <= 2; ++L) {
    d.Piezo.PZMatl[L] = {"PZT-5H", 4560, 1750, 7500, 1470, 0.505, 0.02, 0.0152, "Vendor", "Datasheet"};
    d.Piezo.PZThick[L] = 2.2e-4;
    d.Piezo.PZPolarity[L] = 1;
  }
  d.Geometry = {1e-4, "10 mm", 1, 11.28, 0};
  for (PlateSet* side : {&d.Face, &d.Back}) {
    side->Num = kMaxPlates;
    for (int i = 1; i <= kMaxPlates; ++i) {
      side->Matl[i] = {"Epoxy", 2600, 1100, 1200, 3.0f, 1.0f, 1.5f, "V", "F", "C", "S"};
      side->Thick[i] = 1e-4 * i;
      side->Area[i] = 1.0;
    }
  }
  AcousticLoads& ld = d.Loads;
  ld.ZFront = 1.5e6;
  ld.ZBack = 400;
  ld.FrontComplexOn = ld.BackComplexOn = true;
  ld.FrontLoadFile = ld.BackLoadFile = "load.lac";
  for (int i = 0; i <= kMaxFreqIndex; ++i) {
    ld.ZFrontFileRe[i] = 1.0 + std::sin(i * 0.001);
    ld.ZFrontFileIm[i] = std::cos(i * 0.001);
    ld.ZBackFileRe[i] = 1.0 + std::sin(i * 0.002);
    ld.ZBackFileIm[i] = std::cos(i * 0.002);
  }
  for (int k = 0; k < kDispSlots; ++k) {
    d.Disp.DispFileName[k] = "disp.csv";
    d.Disp.DispFileComment[k] = "measured";
    // The factor is 1 at j = 0 and falls with both indexes: slot 21 at j = 16000 gets 1 - 0.016 *
    // 22 / 3, about 0.883.
    for (int j = 0; j <= kMaxFreqIndex; ++j) d.Disp.DispFactor[k][j] = 1.0 - 1e-6 * j * (k + 1) / 3.0;
  }
  d.Excite.ExciteType = 2;
  // NExcite is the last index in use, not a count, hence the - 1.
  d.Excite.NExcite = kTimeSamples - 1;
  for (int i = 0; i < kTimeSamples; ++i) d.Excite.ExciteWfm[i] = std::sin(i * 0.01) * std::exp(-i * 1e-4);
  ModelResults& r = m->results;
  // The phase comes from the array length modulo 7, not from which result it is, so arrays of
  // equal length receive equal values.
  for (FreqArray* a : {&r.ZinElecRe, &r.ZinElecIm, &r.ZinAcRe, &r.ZinAcIm, &r.EffTx, &r.EffRx, &r.TxTFRe,
                       &r.TxTFIm, &r.RxTFRe, &r.RxTFIm, &r.TwoWayRe, &r.TwoWayIm})
    for (int i = 0; i <= kMaxFreqIndex; ++i) (*a)[i] = 1234.5678 * std::sin(i * 0.0007 + a->size() % 7);
  // These run last because they take the whole model and so must find the layers and loads already
  // filled.
  PiezoLayers(*m);
  CmplxLoad(*m);
  return m;
}

const std::string kPath = "/tmp/trev_bench_largest.dat";

// The best of five runs counts, so a first read from a cold cache or a scheduling delay does not
// inflate the baseline. Opening the file is part of the time.
double SecondsToGetlines() {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream f(kPath, std::ios::binary);
    std::string line;
    size_t n = 0;
    while (std::getline(f, line)) n += line.size();
    benchmark::DoNotOptimize(n);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Three passes totalling 0.6 s against a 0.05 s baseline give 0.6 / 3 / 0.05 = 4. The baseline is
// taken once the loop has ended, so the library's own timing leaves it out.
template <class F>
void Timed(benchmark::State& state, F&& body) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["x_getline"] = total / static_cast<double>(state.iterations()) / SecondsToGetlines();
}

void BM_WriteLargestProjectFile(benchmark::State& state) {
  auto m = MaximalModel();
  YesHost yes;
  // The host is a local object, so the previous pointer must be restored before this function
  // returns.
  MessageHost* previous = SetMessageHost(&yes);
  Timed(state, [&] { benchmark::DoNotOptimize(WriteProjectFile(*m, kPath)); });
  SetMessageHost(previous);
  // Opening at the end makes tellg give the file size.
  std::ifstream f(kPath, std::ios::binary | std::ios::ate);
  state.counters["bytes"] = static_cast<double>(f.tellg());
}

void BM_ReadLargestProjectFile(benchmark::State& state) {
  auto m = MaximalModel();
  YesHost yes;
  MessageHost* previous = SetMessageHost(&yes);
  // Written here too, so that this benchmark also works when a filter selects it alone.
  WriteProjectFile(*m, kPath);
  ProjectFileHost host;
  DisplaySetup setup;
  TimeScale ts;
  Timed(state, [&] { benchmark::DoNotOptimize(ReadProjectFile(*m, kPath, host, setup, ts)); });
  SetMessageHost(previous);
}

}  // namespace

BENCHMARK(BM_WriteLargestProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestProjectFile)->Unit(benchmark::kMillisecond);
