// The sample designs shipped in the program folder open cleanly, and their
// stored results are what the model computes for them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "model/Calcs.h"
#include "plotting/Measure.h"
#include "plotting/PlotSelect.h"
#include "support/RecordingHost.h"

using namespace trev;

namespace {

std::vector<std::string> ShippedDesigns() {
  std::vector<std::string> paths;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(TREV_SOURCE_DIR) + "/program/DATA")) {
    if (e.path().extension() == ".dat") paths.push_back(e.path().string());
  }
  return paths;
}

// A shipped design read with the shipped first-run settings.
struct ShippedDesign {
  explicit ShippedDesign(const std::string& path) {
    PlotStartState start;
    ReadPzSetup(std::string(TREV_SOURCE_DIR) + "/program/PZSETUP", setup, start);
    ProjectFileHost window;
    TimeScale ts;
    read = ReadProjectFile(*m, path, window, setup, ts);
  }
  DisplaySetup setup;
  std::unique_ptr<Model> m = std::make_unique<Model>();
  bool read = false;
};

void ExpectClose(const FreqArray& stored, const FreqArray& computed, int32_t n, const char* what,
                 const std::string& file) {
  for (int32_t i = 0; i <= n; ++i) {
    const double tol = 1e-9 * std::max(1.0, std::fabs(computed[i]));
    ASSERT_NEAR(stored[i], computed[i], tol) << what << "(" << i << ") of " << file;
  }
}

}  // namespace

TEST(ShippedDesigns, OpenAndReproduceTheirStoredResults) {
  const auto paths = ShippedDesigns();
  ASSERT_GE(paths.size(), 4u);
  int layers2 = 0, withNetwork = 0, withMatching2 = 0;
  for (const auto& path : paths) {
    test::RecordingHost host;
    auto m = std::make_unique<Model>();
    ProjectFileHost window;
    DisplaySetup setup;
    setup.PlotTypeCode = 11;
    setup.TWindow = 25;
    TimeScale ts;
    ASSERT_TRUE(ReadProjectFile(*m, path, window, setup, ts)) << path;
    EXPECT_TRUE(host.boxes.empty()) << path << ": " << host.boxes[0].title;
    EXPECT_FALSE(m->file.DesignChanged);
    // A shipped design must not warn about aliasing when its responses are shown.
    EXPECT_LE(2 * m->design.Freq.FStop, m->sampling.TimeSampleRate) << path;

    const auto stored = std::make_unique<ModelResults>(m->results);
    PrelimCalc(*m);
    MainCalc(*m);
    EXPECT_TRUE(host.boxes.empty()) << path;
    const ModelResults& r = m->results;
    const int32_t n = m->design.Freq.NFreq;
    ExpectClose(stored->ZinElecRe, r.ZinElecRe, n, "ZinElecRe", path);
    ExpectClose(stored->ZinElecIm, r.ZinElecIm, n, "ZinElecIm", path);
    ExpectClose(stored->ZinAcRe, r.ZinAcRe, n, "ZinAcRe", path);
    ExpectClose(stored->ZinAcIm, r.ZinAcIm, n, "ZinAcIm", path);
    ExpectClose(stored->EffTx, r.EffTx, n, "EffTx", path);
    ExpectClose(stored->EffRx, r.EffRx, n, "EffRx", path);
    ExpectClose(stored->TxTFRe, r.TxTFRe, n, "TxTFRe", path);
    ExpectClose(stored->TxTFIm, r.TxTFIm, n, "TxTFIm", path);
    ExpectClose(stored->RxTFRe, r.RxTFRe, n, "RxTFRe", path);
    ExpectClose(stored->RxTFIm, r.RxTFIm, n, "RxTFIm", path);
    ExpectClose(stored->TwoWayRe, r.TwoWayRe, n, "TwoWayRe", path);
    ExpectClose(stored->TwoWayIm, r.TwoWayIm, n, "TwoWayIm", path);

    layers2 += m->design.Piezo.NumPZLayers == 2;
    withNetwork += m->design.Net.ElNet[1][0] != 0;
    withMatching2 += m->design.Face.Num >= 2;
  }
  EXPECT_GE(layers2, 1);
  EXPECT_GE(withNetwork, 1);
  EXPECT_GE(withMatching2, 1);
}

// The first-run automatic time window shows each sample's pulse well: the
// two-way response (to its excitation, or to an impulse where the design has
// none), down to 1 % of its peak envelope, lies wholly in the window, and on
// a record of up to 4096 samples it fills at least a quarter of it (a window
// of a quarter of the record left it in the first few per cent).
TEST(ShippedDesigns, FirstRunTimeWindowHoldsAndShowsEachPulse) {
  for (const auto& path : ShippedDesigns()) {
    SCOPED_TRACE(path);
    test::RecordingHost host;
    ShippedDesign d(path);
    ASSERT_TRUE(d.read);
    auto ps = std::make_unique<PlotState>();
    ps->window.TimeAuto = true;
    MemoryFormList list;
    PlotWindowHooks hooks;
    PlotContext ctx{*ps, d.setup, *d.m, list, hooks};
    list.Click = [&] { PlotType_Click(ctx); };
    const bool impulse = d.m->design.Excite.ExciteType == 0;
    int16_t code = impulse ? TwoWayWfm : TwoWayExcite;
    ps->PlotTypeCode = code;
    PlotSelect(code, ctx);
    ASSERT_TRUE(host.boxes.empty()) << host.boxes[0].title << ": " << host.boxes[0].prompt;

    // The response as an analytic signal; the pulse's end is searched in the
    // first half of the record (the second holds the transform's wrapped tail).
    const TimeResponses& t = d.m->time;
    const TimeArray& re = impulse ? t.ImpRe : t.ExciteRespRe;
    const TimeArray& im = impulse ? t.ImpIm : t.ExciteRespIm;
    const int32_t half = d.m->design.NTime / 2;
    double peak = 0;
    for (int32_t i = 0; i < half; ++i) peak = std::max(peak, std::hypot(re[i], im[i]));
    int32_t end = 0;
    for (int32_t i = 0; i < half; ++i)
      if (std::hypot(re[i], im[i]) > 0.01 * peak) end = i;
    const int32_t stop = ps->window.StopIdx;
    EXPECT_GT(peak, 0.0);
    EXPECT_LE(end, stop);
    if (d.m->design.NTime <= 4096) {
      EXPECT_GE(4 * end, stop) << "pulse ends at " << end;
    }
  }
}

// A sweep that stops below three times the design frequency holds the
// fundamental band alone, and the transmit efficiency's -3 dB centre
// frequency lies within 10 % of the design frequency. (The single-element
// sample swept to 10 MHz caught the rise of its third-harmonic band at
// 10.5 MHz, and its centre read 6.2 MHz for a 3.5 MHz design.)
TEST(ShippedDesigns, SweepsBelowTheThirdHarmonicCentreOnTheDesignFrequency) {
  int below = 0;
  for (const auto& path : ShippedDesigns()) {
    SCOPED_TRACE(path);
    test::RecordingHost host;
    ShippedDesign d(path);
    ASSERT_TRUE(d.read);
    const Design& g = d.m->design;
    if (g.Freq.FStop >= 3 * g.Freq.DesignFreq) continue;
    ++below;
    Measurements meas;
    CFBWCalc(meas, std::span<const double>(d.m->results.EffTx.data(), g.Freq.NFreq + 1), 10, *d.m);
    ASSERT_EQ(meas.CFBWTable[3][0], "-3");
    const double centre = std::stod(meas.CFBWTable[3][1]) * g.Freq.FreqFactor;
    EXPECT_NEAR(centre, g.Freq.DesignFreq, 0.1 * g.Freq.DesignFreq);
    EXPECT_TRUE(host.boxes.empty());
  }
  EXPECT_GE(below, 4);
}
