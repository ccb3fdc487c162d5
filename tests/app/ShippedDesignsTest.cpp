// The sample designs shipped in the program folder open cleanly, and their
// stored results are what the model computes for them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "model/Calcs.h"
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
