#include "plotting/PlotSelect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/VbError.h"
#include "model/Calcs.h"
#include "model/Fft.h"
#include "model/SweepDesigns.h"
#include "plotting/RecordingSurface.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

using cd = std::complex<double>;

// Records the window steps of the list handler, in order.
struct RecordingHooks : PlotWindowHooks {
  std::vector<std::string> calls;
  RecordingSurface picture{SurfaceKind::MainPicture, 9135, 6375};
  DrawingSurface* MainPicture() override { return &picture; }
  void Cursor1_Click() override { calls.push_back("cursor"); }
  void DisplayCFBW() override { calls.push_back("draw"); }
  void RefreshResultGrids() override { calls.push_back("grids"); }
  void writePzSetup() override { calls.push_back("setup"); }
  int Draws() const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind("draw", 0) == 0;
    return n;
  }
};

const std::vector<std::string> kImpedance{"Z, Theta", "Y, Theta", "R + jX",
                                          "G + jB", "Log Z, Theta", "Log Y, Theta"};
const std::vector<std::string> kLinLog{"Linear", "Log"};
const std::vector<std::string> kViews{"Waveform", "Envelope", "Log Envelope",
                                      "Re & Im Waveform", "Envelope & |Waveform|",
                                      "Log Envelope & |Wfm|", "Waveform & Spectrum",
                                      "Envelope & Spectrum", "Log Envel & Spectrum"};

class PlotSelectFixture : public ::testing::Test {
 protected:
  // The loaded plate with three face plates and two back plates, swept;
  // 512 time samples keep the time plots free of aliasing.
  void SetUp() override {
    Design& d = m_->design;
    d.Face.Num = 3;
    d.Back.Num = 2;
    for (int k = 2; k <= 3; ++k) {
      d.Face.Matl[k] = d.Face.Matl[1];
      d.Face.Thick[k] = d.Face.Thick[1];
      d.Face.Area[k] = 1.0;
    }
    d.Back.Matl[2] = d.Back.Matl[1];
    d.Back.Thick[2] = d.Back.Thick[1];
    d.Back.Area[2] = 1.0;
    for (int s = 0; s < kDispSlots; ++s) d.Disp.DispFactor[s].fill(1.0 + 0.01 * s);
    d.Freq.FreqFactor = 1e6f;
    d.Freq.FreqUnit = "MHz";
    d.NTime = 512;
    CmplxLoad(*m_);
    PrelimCalc(*m_);
    MainCalc(*m_);
    SampleRate(*m_, 0.0f, ps_->time);
    list_.Click = [this] { PlotType_Click(ctx_); };
    ps_->LastListIndex = -1;
  }
  void Select(int16_t code) {
    ps_->PlotTypeCode = code;
    PlotSelect(ps_->PlotTypeCode, ctx_);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> e;
    for (int16_t i = 0; i < list_.Count(); ++i) e.push_back(list_.List(i));
    return e;
  }
  const SamplePair& Data(int i) const { return ps_->arrays.PlotData[i]; }

  test::RecordingHost host_;
  std::unique_ptr<Model> m_ = test::LoadedPlate(40);
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  DisplaySetup setup_;
  MemoryFormList list_;
  RecordingHooks hooks_;
  PlotContext ctx_{*ps_, setup_, *m_, list_, hooks_};
};

// Every plot type: its title, its list, the remembered form selected (each
// slot holding its own index) and one pass of the handler, which draws it.
TEST_F(PlotSelectFixture, EveryPlotTypeGetsItsTitleListAndRememberedForm) {
  for (int s = 0; s < 20; ++s) setup_.PlotFormSel[s] = static_cast<int16_t>(s % 2);
  setup_.FaceSel = 2;
  setup_.BackSel = 13;
  struct Case { int16_t code; const char* title; std::vector<std::string> list; int16_t index; };
  const Case cases[] = {
      {11, "Electrical Input Impedance", kImpedance, 0},
      {12, "Voltage Reflection Coefficient - V(refl)/V(inc)", kLinLog, 1},
      {13, "Transmit Efficiency - Po(acoustic)/Pi(electric)", kLinLog, 0},
      {14, "Transmit Transfer Function - P(Pascals)/V(Tx)", kLinLog, 1},
      {15, "Transmit Power Transfer Function - Pout(acoust)/Pavail(elec)", kLinLog, 0},
      {16, "Transmit Impulse Response - P(Pascals)/V(Tx)", kViews, 1},
      {17, "Transmit Excitation Response - P(Pascals)/V(Tx)", kViews, 0},
      {21, "Acoustical Input Impedance", kImpedance, 1},
      {22, "Pressure Reflection Coefficient - P(refl)/P(inc)", kLinLog, 0},
      {23, "Receive Efficiency - Po(electric)/Pi(acoustic)", kLinLog, 1},
      {24, "Receive Transfer Function - V(Rx)/P(Pascals)", kLinLog, 0},
      {25, "Receive Power Transfer Function - Pout(elec)/Pavail(acoust)", kLinLog, 1},
      {26, "Receive Impulse Response - V(Rx)/P(Pascals)", kViews, 0},
      {27, "Receive Excitation Response - V(Rx)/P(Pascals)", kViews, 1},
      {31, "Two-way Transfer Function - V(Rx)/V(Tx)", kLinLog, 0},
      {32, "Two-way Insertion Loss - V(Rx)/V(Tx)", kLinLog, 1},
      {33, "Pulse-Echo (Two-way) Impulse Response - V(Rx)/V(Tx)", kViews, 0},
      {34, "Pulse-Echo (Two-way) Excitation Response - V(Rx)/V(Tx)", kViews, 1},
      {41, "Front Port Acoustic Load Impedance", kImpedance, 0},
      {42, "Rear Port Acoustic Load Impedance", kImpedance, 1},
      {51, "Velocity dispersion in face layer 2",
       {"Face Layer  1", "Face Layer  2", "Face Layer  3"}, 1},
      {52, "Velocity dispersion in piezoelectric layer", {"Piezo Layer"}, 0},
      {53, "Velocity dispersion in back layer 2", {"Back Layer  1", "Back Layer  2"}, 1},
  };
  for (const Case& c : cases) {
    hooks_.calls.clear();
    Select(c.code);
    EXPECT_EQ(ps_->PlotTitle, c.title) << c.code;
    EXPECT_EQ(Entries(), c.list) << c.code;
    EXPECT_EQ(list_.ListIndex(), c.index) << c.code;
    EXPECT_EQ(ps_->FormIndex, c.index) << c.code;
    EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"setup", "draw", "grids"}))
        << c.code;
    // Waveform views 0-2 draw one trace; the others two.
    const bool twoTraces = IsTimeCode(c.code) ? c.index >= 3
                                              : c.code != 13 && c.code != 15 && c.code != 23 &&
                                                    c.code != 25 && c.code < 51;
    EXPECT_EQ(ps_->axis.RightAxisUsed, twoTraces) << c.code;
  }
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title;
  EXPECT_EQ(setup_.FaceSel, 2);
  EXPECT_EQ(setup_.BackSel, 13);
}

// The derived quantities against a direct complex evaluation of the results.
TEST_F(PlotSelectFixture, DerivedQuantitiesOfTheResults) {
  const ModelResults& r = m_->results;
  const AcousticLoads& L = m_->design.Loads;
  const Design& d = m_->design;
  auto zin = [&](int i) { return cd(r.ZinElecRe[i], r.ZinElecIm[i]); };
  auto zac = [&](int i) { return cd(r.ZinAcRe[i], r.ZinAcIm[i]); };
  auto zl = [&](int i) { return cd(L.ZLoadFrontRe[i], L.ZLoadFrontIm[i]); };
  auto rx = [&](int i) { return cd(r.RxTFRe[i], r.RxTFIm[i]); };
  auto tx = [&](int i) { return cd(r.TxTFRe[i], r.TxTFIm[i]); };
  const double area = d.Geometry.PZArea * d.Face.Area[3];
  struct Case { int16_t code; std::function<double(int)> left; };
  const Case cases[] = {
      {12, [&](int i) { return std::abs((zin(i) - 50.0) / (zin(i) + 50.0)); }},
      {22, [&](int i) { return std::abs((zac(i) - zl(i)) / (zac(i) + zl(i))); }},
      {13, [&](int i) { return std::abs(r.EffTx[i]); }},
      {24, [&](int i) { return 2.0 * std::abs(rx(i)); }},
      {25, [&](int i) { return std::norm(rx(i)) * 4e-12 / (1000.0 * area) * zl(i).real(); }},
      {15, [&](int i) { return std::norm(tx(i)) * 4 * 50.0 * area * zl(i).real() / std::norm(zl(i)); }},
      {32, [&](int i) { return 0.25 / std::abs(cd(r.TwoWayRe[i], r.TwoWayIm[i])); }},
      {42, [&](int i) { return L.ZLoadBackRe[i]; }},
  };
  for (const Case& c : cases) {
    Select(c.code);
    for (int i : {0, 17, 40}) EXPECT_NEAR(Data(i).re, c.left(i), 1e-9 * std::abs(c.left(i))) << c.code << " " << i;
  }
  Select(12);
  EXPECT_NEAR(Data(17).im, std::arg((zin(17) - 50.0) / (zin(17) + 50.0)) * 180 / M_PI, 1e-9);
}

// The load-medium loss of each family, 6 dB per pass at every frequency: on
// amplitudes (divisor 20) or on powers (divisor 10, twice the decibels of the
// magnitude), one way or pulse-echo (insertion loss: its inverse); the
// time plots keep the attenuated transfer function in PlotData.
TEST_F(PlotSelectFixture, AttenuationOfEachFamily) {
  AttenSettings& a = m_->design.Atten;
  a.AttenLength = 1.0f;
  a.AttenRate = 6.0f;
  a.AttenFreq = 1e6f;
  a.AttenExp = 0.0f;
  setup_.FaceSel = 1;
  struct Case { int16_t code; double dB; };
  const Case cases[] = {{13, -12}, {14, -6}, {15, -12}, {16, -6}, {23, -12}, {27, -6},
                        {31, -12}, {32, 12}, {34, -12}, {12, 0},   {51, 0}};
  for (const Case& c : cases) {
    auto magnitude = [&] {
      const SamplePair& p = Data(20);
      return IsTimeCode(c.code) ? std::hypot(p.re, p.im) : p.re;
    };
    a.AttenEnable = false;
    Select(c.code);
    const double off = magnitude();
    a.AttenEnable = true;
    Select(c.code);
    EXPECT_NEAR(20 * std::log10(magnitude() / off), c.dB, 1e-6) << c.code;
  }
}

// Insertion loss of a zero two-way response shows 2.5e99; the transmit power
// uses the floor 1e-50 for a vanishing load.
TEST_F(PlotSelectFixture, FloorsOfInsertionLossAndTransmitPower) {
  m_->results.TwoWayRe[5] = m_->results.TwoWayIm[5] = 0.0;
  Select(32);
  EXPECT_DOUBLE_EQ(Data(5).re, 2.5e99);
  m_->design.Loads.ZLoadFrontRe[5] = 1e-30;
  m_->design.Loads.ZLoadFrontIm[5] = 0.0;
  m_->results.TxTFRe[5] = 1.0;
  m_->results.TxTFIm[5] = 0.0;
  Select(15);
  EXPECT_NEAR(Data(5).re, 4 * 50.0 * 1e-4 * 1e-30 / 1e-50, 1e10);
}

// Manual amplitude scales survive a reselection of the same plot type and
// form; another plot type, or a first choice after the setup file was read,
// scales automatically.
TEST_F(PlotSelectFixture, AutomaticAmplitudeOnlyOnAChangeOfPlotTypeOrForm) {
  ps_->LastPlotType = 14;
  Select(14);
  EXPECT_TRUE(ps_->window.AmplAuto) << "first choice after start-up";
  ps_->window.AmplAuto = false;
  Select(14);
  EXPECT_FALSE(ps_->window.AmplAuto);
  Select(31);  // same remembered index 0, new plot type
  EXPECT_TRUE(ps_->window.AmplAuto);
  ps_->window.AmplAuto = false;
  list_.SetListIndex(1);  // the user picks "Log"
  EXPECT_TRUE(ps_->window.AmplAuto);
  EXPECT_EQ(setup_.PlotFormSel[14], 1);
}

// 21, 41 and 42 each remember their own impedance form.
TEST_F(PlotSelectFixture, EachImpedancePlotRemembersItsOwnForm) {
  Select(41);
  list_.SetListIndex(2);  // "R + jX"
  Select(21);
  EXPECT_EQ(list_.ListIndex(), 0);
  list_.SetListIndex(4);
  Select(42);
  EXPECT_EQ(list_.ListIndex(), 0);
  Select(41);
  EXPECT_EQ(list_.ListIndex(), 2);
  Select(21);
  EXPECT_EQ(list_.ListIndex(), 4);
  EXPECT_EQ(setup_.PlotFormSel[18], 2);
  EXPECT_EQ(setup_.PlotFormSel[7], 4);
}

// The handler runs once per change of the index, never for the current one;
// an index that is no entry is error 380.
TEST_F(PlotSelectFixture, HandlerRunsOncePerChangeOfTheIndex) {
  Select(16);
  ASSERT_EQ(hooks_.Draws(), 1);
  list_.SetListIndex(0);
  EXPECT_EQ(hooks_.Draws(), 1);
  list_.SetListIndex(8);
  EXPECT_EQ(hooks_.Draws(), 2);
  EXPECT_EQ(setup_.PlotFormSel[5], 8);
  for (int16_t bad : {int16_t{9}, int16_t{-2}}) {
    try {
      list_.SetListIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), ErrInvalidProperty);
    }
  }
  EXPECT_EQ(list_.ListIndex(), 8);
  EXPECT_EQ(hooks_.Draws(), 2);
}

// Plate selections beyond the plates are bounded; a choice in the list
// stores the slot of the plate.
TEST_F(PlotSelectFixture, PlateSelectionIsBoundedAndStoredAsItsSlot) {
  struct Case { int16_t code; int16_t sel; int16_t bounded; int16_t index; const char* title; };
  const Case cases[] = {
      {51, 7, 3, 2, "Velocity dispersion in face layer 3"},
      {51, 0, 1, 0, "Velocity dispersion in face layer 1"},
      {53, 30, 13, 1, "Velocity dispersion in back layer 2"},
      {53, 0, 12, 0, "Velocity dispersion in back layer 1"},
  };
  for (const Case& c : cases) {
    int16_t& sel = c.code == 51 ? setup_.FaceSel : setup_.BackSel;
    sel = c.sel;
    Select(c.code);
    EXPECT_EQ(sel, c.bounded) << c.code << " " << c.sel;
    EXPECT_EQ(list_.ListIndex(), c.index) << c.code << " " << c.sel;
    EXPECT_EQ(ps_->PlotTitle, c.title);
  }
  list_.SetListIndex(1);
  EXPECT_EQ(setup_.BackSel, 13);
  Select(51);
  list_.SetListIndex(2);
  EXPECT_EQ(setup_.FaceSel, 3);
  EXPECT_TRUE(host_.boxes.empty());
}

// A cancelled aliasing warning leaves the list refilled but unselected and
// the previous graph and title.
TEST_F(PlotSelectFixture, CancelledAliasingCheckLeavesTheListUnselected) {
  Select(11);
  hooks_.calls.clear();
  m_->design.NTime = 64;
  SampleRate(*m_, 0.0f, ps_->time);
  host_.Answer(vbCancel);
  Select(33);
  ASSERT_EQ(host_.Titles(), std::vector<std::string>{"WARNING:  ALIASING ERROR"});
  EXPECT_EQ(Entries(), kViews);
  EXPECT_EQ(list_.ListIndex(), -1);
  EXPECT_EQ(ps_->PlotTitle, "Electrical Input Impedance");
  EXPECT_TRUE(hooks_.calls.empty());
  host_.Clear();
  host_.Answer(vbOK);
  Select(33);
  EXPECT_EQ(ps_->PlotTitle, "Pulse-Echo (Two-way) Impulse Response - V(Rx)/V(Tx)");
  EXPECT_EQ(hooks_.Draws(), 1);
}

// Errors end PlotSelect with its box: the list stays refilled and
// unselected and nothing is drawn.
TEST_F(PlotSelectFixture, ErrorsEndPlotSelectWithoutASelection) {
  struct Case { int16_t code; std::function<void()> make; std::string text; };
  const Case cases[] = {
      {14, [&] { setup_.PlotFormSel[3] = 2; }, "Error: 380. Invalid property value"},
      {51, [&] { m_->design.Face.Num = 0; }, "Error: 380. Invalid property value"},
      {25, [&] { m_->design.Term.RxTerm = 0.0; }, "Error: 11. Division by zero"},
      {12, [&] { m_->results.ZinElecRe[3] = -50.0; m_->results.ZinElecIm[3] = 0.0; },
       "Error: 11. Division by zero"},
      {51, [&] { setup_.FaceSel = -1; }, "Error: 9. Subscript out of range"},
  };
  for (const Case& c : cases) {
    m_->design.Term.RxTerm = 1000.0;
    SetUp();
    setup_ = {};
    hooks_.calls.clear();
    host_.Clear();
    c.make();
    Select(c.code);
    ASSERT_EQ(host_.boxes.size(), 1u) << c.code;
    EXPECT_EQ(host_.boxes[0].title, "ERROR in PlotSelect of PLOTIT") << c.code;
    EXPECT_EQ(host_.boxes[0].prompt, c.text) << c.code;
    EXPECT_EQ(list_.ListIndex(), -1) << c.code;
    EXPECT_TRUE(hooks_.calls.empty()) << c.code;
  }
}

// A design with hostile values (as a project file may hold them: no
// frequency unit factor, attenuation referred to 0 Hz) fails in several
// routines of one plot change; the change shows its first box only. A
// question after it still reaches the user and is obeyed.
TEST_F(PlotSelectFixture, OnePlotChangeShowsAtMostOneErrorBox) {
  m_->design.Freq.FreqFactor = 0.0f;
  m_->design.Atten = {true, 1.0f, 1.0f, 0.0f, 1.0f};
  size_t changesWithABox = 0;
  for (const PlotTypeInfo& t : kPlotTypes) {
    host_.Clear();
    Select(t.code);
    EXPECT_LE(host_.boxes.size(), 1u) << t.code << ": " << host_.boxes.back().title;
    changesWithABox += host_.boxes.size();
  }
  EXPECT_EQ(changesWithABox, kPlotTypes.size());
  host_.Clear();
  Select(14);
  list_.SetListIndex(0);  // a change of display form
  EXPECT_EQ(host_.boxes.size(), 1u);

  m_->design.Freq.FreqFactor = 1e6f;  // the warning's text needs it
  m_->design.NTime = 64;
  SampleRate(*m_, 0.0f, ps_->time);
  host_.Clear();
  host_.Answer(vbOK);
  host_.Answer(vbCancel);
  Select(33);
  EXPECT_EQ(host_.Titles(),
            (std::vector<std::string>{"ERROR in AttenCalc of PLOTIT", "WARNING:  ALIASING ERROR"}));
  EXPECT_EQ(list_.ListIndex(), -1);  // cancelled
}

// A code that is none of the 23 leaves the list as it was.
TEST_F(PlotSelectFixture, UnknownCodeLeavesTheList) {
  Select(12);
  Select(18);
  EXPECT_EQ(Entries(), kLinLog);
  EXPECT_EQ(hooks_.Draws(), 1);
  PlotTypeLoad(7, list_, *m_);
  EXPECT_EQ(list_.Count(), 0);
}

}  // namespace
}  // namespace trev

namespace trev {
namespace {

// What the conversion tells the panels: reflection coefficients carry no
// centre frequency and no attenuation; the waveform views measure pulse
// widths, the views with a dB record also the centre frequency; an
// excitation-response graph keeps the impulse panel's peak apart.
TEST_F(PlotSelectFixture, ConversionFlagsAndPeaksPerPlotType) {
  struct Case { int16_t code; int16_t slot; int16_t form; bool cfbw, pulse, atten, spectrum; };
  setup_.LogRng = 60;
  setup_.TWindow = 25;
  setup_.AmplWindow = 100;
  const Case cases[] = {
      {12, 1, 1, false, false, false, false},
      {22, 8, 0, false, false, false, false},
      {14, 3, 1, true, false, true, false},
      {11, 0, 0, false, false, false, false},
      {16, 5, 0, false, true, true, false},
      {16, 5, 6, true, true, true, true},
      {52, -1, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    if (c.slot >= 0) setup_.PlotFormSel[static_cast<size_t>(c.slot)] = c.form;
    Select(c.code);
    const Measurements& meas = ps_->meas;
    EXPECT_EQ(meas.CFBWEnabled, c.cfbw) << c.code << " " << c.form;
    EXPECT_EQ(meas.PulseWidthEnabled, c.pulse) << c.code << " " << c.form;
    EXPECT_EQ(meas.AttenApplied, c.atten) << c.code << " " << c.form;
    EXPECT_EQ(ps_->axis.SpectrumShown, c.spectrum) << c.code << " " << c.form;
  }
  setup_.PlotFormSel[5] = 0;
  Select(16);
  const float impulsePeak = ps_->meas.PeakAmpl;
  setup_.PlotFormSel[6] = 0;
  Select(17);
  EXPECT_EQ(ps_->meas.ImpulsePeak, impulsePeak);
  EXPECT_NE(ps_->meas.PeakAmpl, impulsePeak);
  EXPECT_TRUE(ps_->meas.PulseWidthEnabled);
  EXPECT_TRUE(host_.boxes.empty()) << host_.boxes[0].title << host_.boxes[0].prompt;
}

}  // namespace
}  // namespace trev
