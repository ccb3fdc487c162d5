#include "model/Calcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <regex>

#include "model/Chain.h"
#include "model/SweepBlock.h"
#include "support/RecordingHost.h"
#include "SweepDesigns.h"

using namespace trev;
using cd = std::complex<double>;

namespace {

cd ZinEl(const Model& m, int i) { return {m.results.ZinElecRe[i], m.results.ZinElecIm[i]}; }
cd TxTF(const Model& m, int i) { return {m.results.TxTFRe[i], m.results.TxTFIm[i]}; }
cd RxTF(const Model& m, int i) { return {m.results.RxTFRe[i], m.results.RxTFIm[i]}; }
cd TwoWay(const Model& m, int i) { return {m.results.TwoWayRe[i], m.results.TwoWayIm[i]}; }

// PrelimCalc has to come first because it computes the line constants that MainCalc's lines use.
// Piezo constants and load arrays are not refreshed here: a test that changes them calls
// PiezoConstants or CmplxLoad itself beforehand.
void Sweep(Model& m) {
  PrelimCalc(m);
  MainCalc(m);
}

// Scans the arrays to their full length, not just up to NFreq, so entries the sweep never wrote
// must be finite too. A NaN fails the check as well as an infinity.
bool AllFinite(const Model& m) {
  const ModelResults& r = m.results;
  const FreqArray* arrays[] = {&r.ZinElecRe, &r.ZinElecIm, &r.ZinAcRe, &r.ZinAcIm, &r.EffTx,
                               &r.EffRx,     &r.TxTFRe,    &r.TxTFIm,  &r.RxTFRe,  &r.RxTFIm,
                               &r.TwoWayRe,  &r.TwoWayIm};
  for (const FreqArray* a : arrays)
    for (double v : *a)
      if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

TEST(PiezoLayers, OneLayerGetsThePlaceholderSecondLayer) {
  auto m = test::FreePlate();
  PiezoLayerSet& pz = m->design.Piezo;
  // Stale second-layer values, which PiezoLayers has to overwrite when the design has one layer.
  pz.PZConnect = 2;
  pz.PZThick[2] = 1e-3;
  pz.PZMatl[2].Coupling = 0.5;
  PiezoLayers(*m);
  // Index 0 of the face and back stacks carries the piezo's own share, with the same thickness on
  // both sides. That symmetry is why the line constants from PrelimCalc are compared for exact
  // equality below.
  EXPECT_EQ(m->design.Face.Thick[0], 0.25e-3);
  EXPECT_EQ(m->design.Back.Thick[0], 0.25e-3);
  EXPECT_EQ(m->design.Face.Area[0], 1.0);
  EXPECT_EQ(pz.PZConnect, 0);
  EXPECT_EQ(pz.PZConnectText, "None");
  EXPECT_EQ(pz.PZMatl[2].Name, "None");
  EXPECT_EQ(pz.PZMatl[2].LongVel, 2000.0);
  EXPECT_EQ(pz.PZMatl[2].Coupling, 0.0);
  EXPECT_EQ(pz.PZThick[2], 0.0);
  EXPECT_EQ(pz.PZPolarity[2], 1);
  PrelimCalc(*m);
  EXPECT_EQ(m->FaceLines.Z[0], m->BackLines.Z[0]);
  EXPECT_EQ(m->FaceLines.Transit[0], m->BackLines.Transit[0]);
}

TEST(Tline, QuarterWaveAndDispersion) {
  auto m = test::FreePlate();
  SweepContext& s = m->sweep;
  // Tline is called outside a sweep here, so the frequency state it reads has to be set by hand.
  // FreqIndex 3 together with line number 5 picks DispFactor[5][3], the entry each case changes.
  s.Freq = 1e6;
  s.Omega = s.Freq * 6.28318530717958;
  s.FreqIndex = 3;
  const double z = 2e3, transit = 0.25e-6;  // quarter wave at 1 MHz
  // Expected chain entries A, B and C. With factor 1 the phase is 2 pi * 1e6 * 0.25e-6 = pi/2, so
  // A = 0, B = j2000 and C = j/2000. With factor 2 the phase is pi/4 and the impedance 4000, so B
  // is about j2828.
  struct Case {
    double r;
    cd a, b, c;
  } cases[] = {
      {1.0, 0.0, cd(0, z), cd(0, 1 / z)},
      // The velocity factor 2 halves the phase and doubles the impedance.
      {2.0, std::cos(M_PI / 4), cd(0, 2 * z * std::sin(M_PI / 4)), cd(0, std::sin(M_PI / 4) / (2 * z))},
  };
  for (const Case& k : cases) {
    m->design.Disp.DispFactor[5][3] = k.r;
    // Starting from the identity makes the chain afterwards equal to the matrix of this one line,
    // with nothing left from the previous case.
    AryIdent(s.ChainRe);
    AryZero(s.ChainIm);
    Tline(*m, 5, z, transit, 0.0, 1e6, 1.0f);
    const cd got[4] = {{s.ChainRe[1][1], s.ChainIm[1][1]}, {s.ChainRe[1][2], s.ChainIm[1][2]},
                       {s.ChainRe[2][1], s.ChainIm[2][1]}, {s.ChainRe[2][2], s.ChainIm[2][2]}};
    // A uniform line is symmetric, so D equals A.
    const cd want[4] = {k.a, k.b, k.c, k.a};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::abs(got[i] - want[i]), 0.0, 1e-12 * (1 + std::abs(want[i])));
  }
  // Attenuation 0.1 Np with exponent 0 does not depend on frequency: |cosh| at kd = pi/2 is sinh(0.1).
  m->design.Disp.DispFactor[5][3] = 1.0;
  AryIdent(s.ChainRe);
  AryZero(s.ChainIm);
  // cosh(a + jb) = cosh(a)cos(b) + j sinh(a)sin(b). At b = pi/2 the first term vanishes and the
  // magnitude is sinh(0.1), about 0.1002.
  Tline(*m, 5, z, transit, 0.1, 5e6, 0.0f);
  EXPECT_NEAR(std::hypot(s.ChainRe[1][1], s.ChainIm[1][1]), std::sinh(0.1), 1e-12);
}

// The free plate's input impedance is the thickness-mode closed form
// (1 - kt^2 tan(b)/b)/(j w C0), b = w t/(2 v), with C0 in parallel with the
// dielectric loss conductance w/PzLossK.
TEST(MainCalc, FreePlateMatchesTheClosedForm) {
  test::RecordingHost host;
  auto m = test::FreePlate(580);
  Sweep(*m);
  ASSERT_TRUE(host.boxes.empty());
  const PZMatlRec& mat = m->design.Piezo.PZMatl[1];
  const double t = m->design.Piezo.PZThick[1];
  const double c0 = m->design.Geometry.PZArea * mat.DielConst * 8.85e-12 / t;
  const double kt2 = mat.Coupling * mat.Coupling;
  const double lossK = m->piezo.PzLossK[1];
  // NFreq counts intervals, so the grid has NFreq + 1 samples and the loop includes both ends: 581
  // samples for 580 intervals.
  const double dF = (m->design.Freq.FStop - m->design.Freq.FStart) / m->design.Freq.NFreq;
  int compared = 0;
  for (int i = 0; i <= m->design.Freq.NFreq; ++i) {
    const double w = 2 * M_PI * (m->design.Freq.FStart + i * dF);
    const double b = w * t / (2 * mat.LongVel);
    const double motional = kt2 * std::tan(b) / b;
    // Leaves out samples where a relative comparison is ill-conditioned: near the poles of tan(b),
    // within about 0.02 rad of an odd multiple of pi/2, and near the zero of 1 - motional, where
    // the impedance almost cancels.
    if (std::abs(std::tan(b)) > 50 || std::abs(1 - motional) < 0.05) continue;
    const cd j{0, 1};
    // The loss conductance sits across C0 only. The motional part, -motional/(j w C0), is written
    // as +j motional/(w C0) and stays lossless.
    const cd want = 1.0 / (w / lossK + j * w * c0) + j * motional / (w * c0);
    EXPECT_NEAR(std::abs(ZinEl(*m, i) - want) / std::abs(want), 0.0, 1e-4) << "sample " << i;
    ++compared;
  }
  // Keeps the skip above from hollowing out the test: more than 400 of the 581 samples must really
  // have been compared.
  EXPECT_GT(compared, 400);
}

TEST(MainCalc, TerminationsAndTransferFunctions) {
  test::RecordingHost host;
  auto m = test::LoadedPlate();
  m->design.Net.ElNet[1] = {3, 2e-6};
  m->design.Net.ElNet[2] = {6, 3e-10};
  Sweep(*m);
  ASSERT_TRUE(host.boxes.empty());
  ASSERT_TRUE(AllFinite(*m));
  auto loaded = test::LoadedPlate();
  // Both models need the same electrical network, so that the terminations are the only difference
  // between the two runs.
  loaded->design.Net = m->design.Net;
  loaded->design.Term.TxTerm = 0.0;
  loaded->design.Term.RxTerm = 0.0;
  Sweep(*loaded);
  const ModelResults& r0 = loaded->results;
  for (int i = 0; i <= m->design.Freq.NFreq; ++i) {
    // The stored two-way response is the product of the transmit and receive functions scaled by
    // 1e-6, and the factor here undoes that scale.
    const cd twoWay = TwoWay(*m, i) * 1e6;
    EXPECT_LE(std::abs(twoWay - TxTF(*m, i) * RxTF(*m, i)), 1e-12 * std::abs(twoWay)) << i;
    // Voltage drive: TxTF = ZLoadFront/num, num = ZinEl * den.
    EXPECT_EQ(r0.RxTFRe[i], 0.0);
    EXPECT_EQ(r0.TwoWayRe[i], 0.0);
    EXPECT_EQ(r0.EffRx[i], 0.0);
    // The input impedance is that of the transducer and its network alone, so changing the
    // terminations must not alter it by even one bit.
    EXPECT_EQ(r0.ZinElecRe[i], m->results.ZinElecRe[i]);
  }
  // With the source resistance, TxTF is the voltage-drive TxTF divided by (1 + TxTerm/ZinEl).
  for (int i = 0; i <= m->design.Freq.NFreq; i += 17) {
    const cd v0{r0.TxTFRe[i], r0.TxTFIm[i]};
    // Voltage divider between the source resistance and the input impedance: Zin/(Zin + R) = 1/(1
    // + R/Zin). If ZinEl equalled TxTerm, TxTF would be half its voltage-drive value.
    const cd want = v0 / (1.0 + m->design.Term.TxTerm / ZinEl(*m, i));
    EXPECT_LE(std::abs(TxTF(*m, i) - want), 1e-10 * std::abs(want)) << i;
  }
}

TEST(MainCalc, TwoLayersWithoutAValidConnectionUseTheRearLayerAlone) {
  auto make = [](int16_t connect) {
    auto m = test::LoadedPlate(40);
    PiezoLayerSet& pz = m->design.Piezo;
    pz.NumPZLayers = 2;
    pz.PZMatl[2] = pz.PZMatl[1];
    pz.PZThick[2] = pz.PZThick[1];
    pz.PZPolarity[2] = -1;
    pz.PZConnect = connect;
    // The second layer was filled in after LoadedPlate built the model, so the layer set-up and
    // the constants derived from it have to be redone, in this order.
    PiezoLayers(*m);
    PiezoConstants(*m);
    return m;
  };
  test::RecordingHost host;
  auto series = make(1);
  Sweep(*series);
  auto odd = make(3);
  Sweep(*odd);
  // The same design run after a series sweep, with X left from it, gives the same.
  series->design.Piezo.PZConnect = 3;
  // Only the connection code changed since the series run, and PiezoConstants is not run again.
  // The exact match with the fresh model therefore also requires those constants to be the same
  // for codes 1 and 3.
  Sweep(*series);
  EXPECT_TRUE(host.boxes.empty());
  ASSERT_TRUE(AllFinite(*odd));
  EXPECT_EQ(series->results.ZinElecRe, odd->results.ZinElecRe);
  EXPECT_EQ(series->results.TxTFIm, odd->results.TxTFIm);
}

// Each case spoils one input of a working design, runs the whole calculation and checks which
// routines report, in what order, and that no NaN or infinity reaches the results.
TEST(MainCalc, DegenerateDesignsReportAndStayDefined) {
  struct Case {
    const char* what;
    std::function<void(Model&)> spoil;
    std::vector<std::string> titles;  // distinct titles, in order of first appearance
    // True where the sweep is refused before its first sample, so that the -1 markers survive at
    // both ends of the arrays.
    bool resultsUntouched;
  } cases[] = {
      // The piezo constants keep their earlier values; the sweep runs on them.
      {"zero piezo thickness", [](Model& m) { m.design.Piezo.PZThick[1] = 0; },
       {"ERROR in PiezoConstants of CALCS"}, false},
      // Zero line impedances (then a zero radiating area in the acoustic
      // impedance, not reported: the sweep reports its first error only).
      {"zero area", [](Model& m) { m.design.Geometry.PZArea = 0; },
       {"ERROR in PiezoConstants of CALCS", "ERROR in Tline of CALCS"}, false},
      {"zero piezo velocity", [](Model& m) { m.design.Piezo.PZMatl[1].LongVel = 0; },
       {"ERROR in PiezoConstants of CALCS", "ERROR in PrelimCalc of CALCS", "ERROR in Tline of CALCS"},
       false},
      // Line constants not computed stay zero: their lines report.
      {"zero plate velocity", [](Model& m) { m.design.Face.Matl[1].LongVel = 0; },
       {"ERROR in PrelimCalc of CALCS", "ERROR in Tline of CALCS"}, false},
      {"zero plate loss frequency", [](Model& m) { m.design.Back.Matl[1].LossFreq = 0; },
       {"ERROR in Tline of CALCS"}, false},
      {"zero dispersion factor", [](Model& m) { m.design.Disp.DispFactor[1].fill(0.0); },
       {"ERROR in Tline of CALCS"}, false},
      {"NFreq 16001", [](Model& m) { m.design.Freq.NFreq = 16001; },
       {"ERROR in CmplxLoad of CALCS", "ERROR in MainCalc of CALCS"}, true},
      {"NFreq 0", [](Model& m) { m.design.Freq.NFreq = 0; }, {"ERROR in MainCalc of CALCS"}, true},
      {"NFreq -3", [](Model& m) { m.design.Freq.NFreq = -3; }, {"ERROR in MainCalc of CALCS"}, true},
      {"eleven face plates", [](Model& m) { m.design.Face.Num = 11; },
       {"ERROR in PrelimCalc of CALCS", "ERROR in MainCalc of CALCS"}, true},
      {"zero back load", [](Model& m) { m.design.Loads.ZBack = 0; m.design.Back.Num = 0; }, {}, false},
  };
  for (const Case& k : cases) {
    test::RecordingHost host;
    auto m = test::LoadedPlate(8);
    // Marker value that shows later whether the sweep wrote to these two arrays.
    for (auto& a : {&m->results.ZinElecRe, &m->results.TxTFRe}) a->fill(-1.0);
    k.spoil(*m);
    PiezoLayers(*m);
    PiezoConstants(*m);
    CmplxLoad(*m);
    RecalcHooks hooks;
    Recalc(*m, hooks);
    std::vector<std::string> distinct;
    // Every sample of the sweep fails alike, but the sweep shows one box.
    EXPECT_EQ(host.boxes.size(), k.titles.size()) << k.what;
    // The distinct titles must equal the expected list and the box count must equal its length, so
    // together the two checks also rule out a title shown twice.
    for (const auto& b : host.boxes)
      if (std::find(distinct.begin(), distinct.end(), b.title) == distinct.end()) distinct.push_back(b.title);
    EXPECT_EQ(distinct, k.titles) << k.what;
    // The design counts as changed even when the recalculation failed.
    EXPECT_TRUE(m->file.DesignChanged) << k.what;
    EXPECT_TRUE(AllFinite(*m)) << k.what;
    if (k.resultsUntouched) {
      EXPECT_EQ(m->results.ZinElecRe[0], -1.0) << k.what;
      EXPECT_EQ(m->results.TxTFRe[kMaxFreqIndex], -1.0) << k.what;
    }
  }
}

TEST(MainCalc, ZeroRearImpedanceEndsTheSweepAtThatSample) {
  // With no back load and a back plate a whole wavelength thick, the impedance
  // into the back stack is zero at the first sample of f = 0.
  test::RecordingHost host;
  auto m = test::LoadedPlate(4);
  m->design.Loads.ZBack = 0.0;
  m->design.Freq.FStart = 0.0;
  // A new ZBack reaches the sweep only through the load arrays that CmplxLoad fills, so without
  // this call the old back load would still be used.
  CmplxLoad(*m);
  m->results.ZinElecRe.fill(-1.0);
  Sweep(*m);
  EXPECT_EQ(host.Titles(), std::vector<std::string>{"ERROR in MainCalc of CALCS"});
  // The failing sample stores nothing and the sweep stops there, since sample 1 keeps its marker
  // as well. A Tline error is different: the sweep carries on after it.
  EXPECT_EQ(m->results.ZinElecRe[0], -1.0);
  EXPECT_EQ(m->results.ZinElecRe[1], -1.0);
}

// Results beyond the range of a double: the sweep shows the overflow once and
// ends at the first such sample; the samples before it hold their results,
// that sample and the rest 0, not what an earlier sweep left there.
TEST(MainCalc, NonFiniteResultEndsTheSweepWithOneOverflowBox) {
  struct Case {
    const char* what;
    std::function<void(Model&)> make;
    double faultFrom, faultTo;  // Hz, where the first such sample lies
  } cases[] = {
      {"transmitter of 1e300 ohm", [](Model& m) { m.design.Term.TxTerm = 1e300; }, 0, 5e5},
      // x y of the two-way quotient exceeds a double above about 8.7 MHz.
      {"series inductor of 1e140 H",
       [](Model& m) { m.design.Net.ElNet[1] = {3, 1e140, 0, 0, 0, 0}; }, 8e6, 9.5e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RecordingHost host;
    auto m = test::LoadedPlate(2000);
    c.make(*m);
    for (FreqArray* a : BlockResultArrays(m->results)) a->fill(-1.0);
    Sweep(*m);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "ERROR in MainCalc of CALCS");
    EXPECT_EQ(host.boxes[0].prompt, "Error: 6. Overflow");
    EXPECT_TRUE(AllFinite(*m));
    const FreqGrid& g = m->design.Freq;
    const auto cleared = [&](int i) {
      for (const FreqArray* a : BlockResultArrays(m->results))
        if ((*a)[i] != 0.0) return false;
      return true;
    };
    int k = 0;  // the first sample not computed
    while (k <= g.NFreq && !cleared(k)) ++k;
    const double f = g.FStart + k * (g.FStop - g.FStart) / g.NFreq;
    EXPECT_GE(f, c.faultFrom);
    EXPECT_LE(f, c.faultTo);
    for (int i = 0; i <= g.NFreq; ++i) ASSERT_EQ(cleared(i), i >= k) << i;
    for (int i = 0; i < k; ++i) ASSERT_NE(m->results.ZinElecRe[i], -1.0) << i;
  }
}

TEST(Loads, RealAndFileSides) {
  auto m = test::FreePlate(10);
  AcousticLoads& l = m->design.Loads;
  l.ZFront = 2.0;
  l.ZBack = 3.0;
  l.FrontComplexOn = false;
  l.BackComplexOn = true;
  l.FrontLoadFile = l.BackLoadFile = "water.txt";
  l.FrontLoadComment = l.BackLoadComment = "c";
  l.ZBackFileRe.fill(0.5);
  l.ZBackFileIm.fill(-2.0);
  CmplxLoad(*m);
  EXPECT_EQ(l.FrontLoadFile, "blank");
  EXPECT_EQ(l.FrontLoadComment, "none");
  EXPECT_EQ(l.BackLoadFile, "water.txt");
  EXPECT_EQ(l.ZLoadFrontRe[10], 2.0);
  EXPECT_EQ(l.ZLoadBackRe[10], 1.5);
  EXPECT_EQ(l.ZLoadBackIm[10], -6.0);
  EXPECT_EQ(l.ZLoadBackRe[11], 0.0);  // beyond the grid untouched
}

TEST(Recalc, RunsTheWindowStepsInOrder) {
  test::RecordingHost host;
  auto m = test::LoadedPlate(4);
  std::string log;
  RecalcHooks hooks;
  hooks.Hourglass = [&](bool busy) { log += busy ? "H" : "h"; };
  hooks.ClearCursor = [&] { log += "C"; };
  hooks.PlotSelect = [&](int code) { log += "P" + std::to_string(code); };
  hooks.PlotTypeCode = 21;
  Recalc(*m, hooks);
  // Busy on, busy off, cursor cleared, then the plot with its type code: the hourglass is already
  // gone when the cursor and plot steps run.
  EXPECT_EQ(log, "HhCP21");
  EXPECT_TRUE(m->file.DesignChanged);
  EXPECT_TRUE(std::regex_match(m->results.CalcDateTime,
                               std::regex(R"((0[1-9]|1[0-2])-[0-3]\d-\d{4} [0-2]\d:[0-5]\d:[0-5]\d)")))
      << m->results.CalcDateTime;
  // Index 4 is the last sample of this grid, so a nonzero value shows that the sweep ran to its
  // end.
  EXPECT_NE(m->results.ZinElecRe[4], 0.0);
}
