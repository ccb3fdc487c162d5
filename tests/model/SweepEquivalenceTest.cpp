// The block-wise sweep (MainCalc, on the machine's threads, on one thread and
// on a few) against the sweep computed one sample at a time
// (MainCalcBySample): every result bit, every error box in order and on the
// calling thread, what stays written after an error, and the scratch left
// behind.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/Calcs.h"
#include "model/SweepThreads.h"
#include "support/RecordingHost.h"
#include "SweepDesigns.h"

using namespace trev;

namespace {

void SetPlates(PlateSet& side, int n, double vel, float lossExp, double lossFreq) {
  side.Num = static_cast<int16_t>(n);
  for (int k = 1; k <= n; ++k) {
    side.Matl[k] = test::Plate(vel + 100.0 * k, 2000.0 + 50.0 * k, 2.0f);
    side.Matl[k].LossExp = lossExp;
    side.Matl[k].LossFreq = static_cast<float>(lossFreq);
    side.Thick[k] = 0.2e-3 + 0.01e-3 * k;
    side.Area[k] = 1.0 - 0.02 * k;
  }
}

// Two layers, ten lossy plates a side, dispersion varying with frequency.
void Stacks(Model& m, int connect) {
  Design& d = m.design;
  d.Piezo.NumPZLayers = 2;
  d.Piezo.PZConnect = static_cast<int16_t>(connect);
  d.Piezo.PZMatl[2] = d.Piezo.PZMatl[1];
  d.Piezo.PZThick[2] = 0.4e-3;
  d.Piezo.PZPolarity[2] = -1;
  d.Piezo.PZMatl[1].TanDm = d.Piezo.PZMatl[2].TanDm = 0.01;
  SetPlates(d.Face, 10, 2500.0, 1.3f, 1.0);
  SetPlates(d.Back, 10, 2000.0, 1.0f, 2.0);
  for (int slot = 0; slot < kDispSlots; ++slot)
    for (int i = 0; i <= kMaxFreqIndex; ++i)
      d.Disp.DispFactor[slot][i] = 1.0 + 0.001 * slot + 1e-6 * i;
  d.Loads.ZFront = 1.5e6;
  d.Loads.ZBack = 5e6;
}

// Every element code, and rows that append nothing (1.5 reaches Rnet, which
// leaves the identity; 10.5 and 42 are no element).
void EveryElement(Model& m) {
  const ElNetRow rows[20] = {
      {1, 5},     {2, 500},   {3, 1e-7},  {4, 5e-6},          {5, 1e-8},
      {6, 1e-11}, {7, 50, 1, 30, 10},     {8, 1, 2},          {9, 1e-7, 1e3, 1e-5, 1e-11},
      {10, 100, 1e-6, 1e-9},  {11, 10, 1e-6, 1e-9},           {12, 10, 1e-6, 1e-9},
      {13, 10, 1e-6, 1e-9, 2e-9},         {14, 10, 1e-6, 1e-9},
      {15, 1e3, 1e-6, 1e-9},  {16, 10, 1e-6, 1e-9},           {17, 1, 3},
      {1.5, 7},   {10.5, 1, 1, 1}, {42, 1}};
  for (int n = 0; n < 20; ++n) m.design.Net.ElNet[n + 1] = rows[n];
}

// Codes inside a range that are not whole numbers, and a blank row ending the list.
void OddCodes(Model& m) {
  const ElNetRow rows[] = {{3.5, 1e-6}, {5.5, 1e-9}, {2, 300}, {16.5, 1, 1, 1}, {0}, {1, 50}};
  for (int n = 0; n < 6; ++n) m.design.Net.ElNet[n + 1] = rows[n];
}

void ComplexLoads(Model& m) {
  AcousticLoads& l = m.design.Loads;
  l.FrontComplexOn = l.BackComplexOn = true;
  for (int i = 0; i <= kMaxFreqIndex; ++i) {
    l.ZFrontFileRe[i] = 1.0 + 1e-4 * i;
    l.ZFrontFileIm[i] = -0.3 + 2e-5 * i;
    l.ZBackFileRe[i] = 0.8;
    l.ZBackFileIm[i] = 0.1 * (i % 7);
  }
}

struct Design_ {
  const char* what;
  int32_t nFreq;
  std::function<void(Model&)> make;
};

std::unique_ptr<Model> Build(const Design_& k) {
  auto m = test::LoadedPlate(k.nFreq);
  k.make(*m);
  PiezoLayers(*m);
  PiezoConstants(*m);
  CmplxLoad(*m);
  PrelimCalc(*m);
  // A pattern in the results shows what a sweep leaves unwritten.
  ModelResults& r = m->results;
  for (FreqArray* a : {&r.ZinElecRe, &r.ZinElecIm, &r.ZinAcRe, &r.ZinAcIm, &r.EffTx, &r.EffRx,
                       &r.TxTFRe, &r.TxTFIm, &r.RxTFRe, &r.RxTFIm, &r.TwoWayRe, &r.TwoWayIm})
    for (int i = 0; i <= kMaxFreqIndex; ++i) (*a)[i] = -1.0 - i;
  return m;
}

bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// The ways of sweeping block-wise.
struct Sweep_ {
  const char* what;
  std::function<void(Model&)> run;
};
const Sweep_ kSweeps[] = {
    {"MainCalc", [](Model& m) { MainCalc(m); }},
    {"one thread", [](Model& m) { MainCalcOnThreads(m, 1); }},
    {"three threads", [](Model& m) { MainCalcOnThreads(m, 3); }},
    {"most threads", [](Model& m) { MainCalcOnThreads(m, kMaxSweepThreads); }},
};

// Records the thread each box is shown on too.
class ThreadRecordingHost : public test::RecordingHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    threads.push_back(std::this_thread::get_id());
    return RecordingHost::MsgBox(prompt, style, title);
  }
  std::vector<std::thread::id> threads;
};

// Returns the number of boxes the sweep showed.
size_t ExpectSameSweep(const Design_& k, const Sweep_& sweep) {
  SCOPED_TRACE(std::string(k.what) + ", " + sweep.what);
  auto block = Build(k);
  auto bySample = Build(k);
  std::vector<test::ShownBox> blockBoxes, sampleBoxes;
  {
    ThreadRecordingHost host;
    sweep.run(*block);
    blockBoxes = host.boxes;
    for (const std::thread::id& id : host.threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
  {
    test::RecordingHost host;
    MainCalcBySample(*bySample);
    sampleBoxes = host.boxes;
  }
  EXPECT_EQ(blockBoxes.size(), sampleBoxes.size());
  if (blockBoxes.size() != sampleBoxes.size()) return 0;
  for (size_t b = 0; b < blockBoxes.size(); ++b) {
    EXPECT_EQ(blockBoxes[b].title, sampleBoxes[b].title) << "box " << b;
    EXPECT_EQ(blockBoxes[b].prompt, sampleBoxes[b].prompt) << "box " << b;
  }

  const ModelResults& a = block->results;
  const ModelResults& r = bySample->results;
  const std::pair<const FreqArray*, const FreqArray*> arrays[] = {
      {&a.ZinElecRe, &r.ZinElecRe}, {&a.ZinElecIm, &r.ZinElecIm}, {&a.ZinAcRe, &r.ZinAcRe},
      {&a.ZinAcIm, &r.ZinAcIm},     {&a.EffTx, &r.EffTx},         {&a.EffRx, &r.EffRx},
      {&a.TxTFRe, &r.TxTFRe},       {&a.TxTFIm, &r.TxTFIm},       {&a.RxTFRe, &r.RxTFRe},
      {&a.RxTFIm, &r.RxTFIm},       {&a.TwoWayRe, &r.TwoWayRe},   {&a.TwoWayIm, &r.TwoWayIm}};
  for (size_t n = 0; n < std::size(arrays); ++n) {
    const FreqArray& x = *arrays[n].first;
    const FreqArray& y = *arrays[n].second;
    for (int i = 0; i <= kMaxFreqIndex; ++i)
      if (!SameBits(&x[i], &y[i], sizeof(double))) {
        ADD_FAILURE() << "result array " << n << " differs at sample " << i << ": " << x[i]
                      << " vs " << y[i];
        break;
      }
  }

  const SweepContext& s = block->sweep;
  const SweepContext& t = bySample->sweep;
  const std::pair<const Mat2*, const Mat2*> mats[] = {
      {&s.ChainRe, &t.ChainRe},         {&s.ChainIm, &t.ChainIm},
      {&s.ElemRe, &t.ElemRe},           {&s.ElemIm, &t.ElemIm},
      {&s.ChainCopyRe, &t.ChainCopyRe}, {&s.ChainCopyIm, &t.ChainCopyIm},
      {&s.ElemTmp, &t.ElemTmp},         {&s.XdcrRe, &t.XdcrRe},
      {&s.XdcrIm, &t.XdcrIm},           {&s.Xdcr2Re, &t.Xdcr2Re},
      {&s.Xdcr2Im, &t.Xdcr2Im}};
  for (size_t n = 0; n < std::size(mats); ++n)
    EXPECT_TRUE(SameBits(mats[n].first, mats[n].second, sizeof(Mat2))) << "scratch matrix " << n;
  const double scalars[][2] = {{s.Freq, t.Freq},         {s.Omega, t.Omega},
                               {s.YRearRe, t.YRearRe},   {s.YRearIm, t.YRearIm},
                               {s.ElNum.re, t.ElNum.re}, {s.ElDen.im, t.ElDen.im},
                               {s.ElQuot.re, t.ElQuot.re}, {s.ElDenMag2, t.ElDenMag2}};
  for (size_t n = 0; n < std::size(scalars); ++n)
    EXPECT_TRUE(SameBits(&scalars[n][0], &scalars[n][1], sizeof(double))) << "scratch value " << n;
  EXPECT_EQ(s.FreqIndex, t.FreqIndex);
  return blockBoxes.size();
}

}  // namespace

TEST(SweepEquivalence, ResultsAreBitForBitThoseOfThePerSampleSweep) {
  const Design_ designs[] = {
      {"largest: series layers, 10 + 10 plates, every element", kMaxFreqIndex,
       [](Model& m) { Stacks(m, 1); EveryElement(m); }},
      {"typical: one layer, plates, no network", 1000, [](Model&) {}},
      {"parallel layers, complex loads", 1000,
       [](Model& m) { Stacks(m, 2); ComplexLoads(m); }},
      {"series layers, complex loads, every element", 333,
       [](Model& m) { Stacks(m, 1); ComplexLoads(m); EveryElement(m); }},
      {"two layers without a valid connection", 200, [](Model& m) { Stacks(m, 0); }},
      {"codes 3.5, 5.5, 16.5, a blank row", 200, [](Model& m) { Stacks(m, 2); OddCodes(m); }},
      {"one layer, lossless, free: no plates", 129,
       [](Model& m) { m.design.Face.Num = m.design.Back.Num = 0; m.design.Loads.ZFront = 0; }},
      // Each face plate its own reference frequency and exponent: more
      // attenuation scales than the block keeps, and exponent 0.
      {"ten loss laws", 300,
       [](Model& m) {
         Stacks(m, 1);
         for (int k = 1; k <= 10; ++k) {
           m.design.Face.Matl[k].LossFreq = 0.5f * static_cast<float>(k);
           m.design.Face.Matl[k].LossExp = k == 4 ? 0.0f : 1.0f + 0.1f * static_cast<float>(k);
         }
       }},
      {"NFreq 2", 2, [](Model& m) { Stacks(m, 1); EveryElement(m); }},
      {"NFreq 1", 1, [](Model& m) { Stacks(m, 2); }},
      {"NFreq one past a block", 129, [](Model& m) { Stacks(m, 1); }},
  };
  for (const Sweep_& sweep : kSweeps)
    for (const Design_& k : designs) EXPECT_EQ(ExpectSameSweep(k, sweep), 0u) << k.what;
}

TEST(SweepEquivalence, ErrorsInTheMiddleOfTheGridGiveTheSameBoxesAndWrites) {
  const Design_ designs[] = {
      // Tline reports at two samples; the stale chain carries the sweep on.
      {"zero dispersion factor at samples 150 and 151", 300,
       [](Model& m) {
         Stacks(m, 1);
         m.design.Disp.DispFactor[3][150] = 0.0;
         m.design.Disp.DispFactor[0][151] = 0.0;  // the half-layer used twice
       }},
      {"zero loss frequency of a plate", 40,
       [](Model& m) { Stacks(m, 2); m.design.Back.Matl[4].LossFreq = 0.0f; }},
      // A negative frequency and a fractional exponent: pow's invalid argument.
      {"grid through zero frequency", 60,
       [](Model& m) {
         Stacks(m, 1);
         EveryElement(m);
         m.design.Freq.FStart = -3e5;
         m.design.Freq.FStop = 3e5;
       }},
      // The network reports at every sample of the fast path.
      {"zero shunt resistor", 150,
       [](Model& m) { EveryElement(m); m.design.Net.ElNet[2][1] = 0.0; }},
      // Zero rear impedance at f = 0 ends the sweep at its first sample.
      {"zero rear impedance", 200,
       [](Model& m) { m.design.Loads.ZBack = 0.0; m.design.Freq.FStart = 0.0; }},
      // Zero layer-2 polarity: TPiezo reports, X carries over between samples.
      {"zero polarity of layer 2", 140,
       [](Model& m) { Stacks(m, 1); m.design.Piezo.PZPolarity[2] = 0; }},
      // |D|^2 of layer 1's section underflows at about half the samples: the
      // hybrid conversion reports there, and a sample later the sweep ends.
      {"hybrid pivot vanishing at some samples", 300,
       [](Model& m) {
         Stacks(m, 1);
         m.design.Face.Num = m.design.Back.Num = 1;
         m.design.Piezo.PZMatl[1].Coupling = 1e163;
       }},
      {"huge loss overflows exp", 140,
       [](Model& m) { Stacks(m, 2); m.design.Face.Matl[2].Loss = 1e6f; }},
      // Results beyond a double from about 8.7 MHz on: the overflow ends the
      // sweep, and every sample from there holds 0, also the blocks the
      // threads had stored after it.
      {"results overflowing part way", 300,
       [](Model& m) { m.design.Net.ElNet[1] = {3, 1e140, 0, 0, 0, 0}; }},
      {"largest, results overflowing part way", kMaxFreqIndex,
       [](Model& m) { m.design.Net.ElNet[1] = {3, 1e140, 0, 0, 0, 0}; }},
      // On the largest grid the threads compute and store many blocks before
      // and after the one that needs the per-sample path.
      {"largest, zero dispersion factors late in the grid", kMaxFreqIndex,
       [](Model& m) {
         Stacks(m, 1);
         EveryElement(m);
         m.design.Disp.DispFactor[5][9000] = 0.0;
         m.design.Disp.DispFactor[2][15990] = 0.0;
       }},
      // The sweep ends at its first sample: every block the threads stored
      // must hold its old values again.
      {"largest, ends at the first sample", kMaxFreqIndex,
       [](Model& m) {
         EveryElement(m);
         m.design.Loads.ZBack = 0.0;
         m.design.Freq.FStart = 0.0;
       }},
      // Layer 2's coupling so large that the sweep cannot go on below about
      // 1.6 MHz: on this falling grid the first such sample (13504) begins a
      // block and ends the sweep, well before the blocks the threads stored.
      {"largest, ending at the start of a late block", kMaxFreqIndex,
       [](Model& m) {
         Design& d = m.design;
         d.Piezo.NumPZLayers = 2;
         d.Piezo.PZConnect = 1;
         d.Piezo.PZMatl[2] = d.Piezo.PZMatl[1];
         d.Piezo.PZThick[2] = 0.4e-3;
         d.Piezo.PZPolarity[2] = -1;
         d.Piezo.PZMatl[1].TanDm = d.Piezo.PZMatl[2].TanDm = 0.01;
         d.Piezo.PZMatl[2].Coupling = 1e155;
         d.Freq.FStart = 1.0075e7;
         d.Freq.FStop = 1e5;
       }},
  };
  for (const Sweep_& sweep : kSweeps)
    for (const Design_& k : designs) EXPECT_GT(ExpectSameSweep(k, sweep), 0u) << k.what;
}
