#include "plotting/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/Fft.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so nothing carries over between tests. Loops
// inside one test share the model, plot state and boxes, and must reset what a conversion changes.
class ConvertFixture : public ::testing::Test {
 protected:
  // Frequency samples 0..n from fStart to fStop.
  void Grid(double fStart, double fStop, int32_t n) {
    m_->design.Freq.FStart = fStart;
    m_->design.Freq.FStop = fStop;
    // NFreq is the index of the last sample, not the count: Grid(1e6, 2e6, 1) means two samples, 1
    // MHz at index 0 and 2 MHz at index 1.
    m_->design.Freq.NFreq = n;
  }
  // Overwrites the first d.size() samples; later entries and PlotValues keep their contents.
  void Data(const std::vector<SamplePair>& d) {
    for (size_t i = 0; i < d.size(); ++i) ps_->arrays.PlotData[i] = d[i];
  }
  SamplePair& D(int i) { return ps_->arrays.PlotData[i]; }
  SamplePair& V(int i) { return ps_->arrays.PlotValues[i]; }

  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  DisplaySetup setup_;
  test::RecordingHost host_;
};

// One pass of L = 1 cm at A = 1 dB/cm loses 1 dB at the reference frequency;
// pulse-echo loses 2 dB; the exponent scales it with frequency.
TEST_F(ConvertFixture, AttenuationLosesItsDecibelsPerPass) {
  // The expected factors are 10^(-dB / divisor). With divisor 20 and two passes, 2 dB at sample 0
  // gives 10^-0.1 = 0.794, and 4 dB at sample 1 gives 10^-0.2 = 0.631.
  struct Case { int16_t divisor, passes; double atFo, atTwiceFo; };
  const Case cases[] = {
      {20, 1, std::pow(10.0, -1.0 / 20), std::pow(10.0, -2.0 / 20)},
      {10, 1, std::pow(10.0, -1.0 / 10), std::pow(10.0, -2.0 / 10)},
      {20, 2, std::pow(10.0, -2.0 / 20), std::pow(10.0, -4.0 / 20)},
  };
  Grid(1e6, 2e6, 1);
  // The fourth value, the reference frequency, equals FStart, so sample 0 lies on it and sample 1
  // at twice it; the exponent of 1 then doubles the loss.
  m_->design.Atten = {true, 1.0f, 1.0f, 1e6f, 1.0f};
  for (const Case& c : cases) {
    // Refilled on each round because AttenCalc scales PlotData in place; otherwise the losses of
    // successive cases would multiply.
    Data({{1.0, 2.0}, {-3.0, 1.0}});
    AttenCalc(*ps_, *m_, c.divisor, c.passes);
    EXPECT_NEAR(D(0).re, c.atFo, 1e-12);
    EXPECT_NEAR(D(0).im, 2.0 * c.atFo, 1e-12);
    EXPECT_NEAR(D(1).re, -3.0 * c.atTwiceFo, 1e-12);
  }
  m_->design.Atten.AttenEnable = false;
  Data({{1.0, 2.0}});
  AttenCalc(*ps_, *m_, 20, 2);
  EXPECT_EQ(D(0).re, 1.0);
  EXPECT_EQ(D(0).im, 2.0);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ConvertFixture, ZeroReferenceFrequencyStopsAttenuationWithItsBox) {
  Grid(1e6, 2e6, 1);
  m_->design.Atten = {true, 1.0f, 1.0f, 0.0f, 1.0f};
  Data({{1.0, 2.0}, {3.0, 4.0}});
  AttenCalc(*ps_, *m_, 20, 1);
  EXPECT_EQ(D(0).re, 1.0);
  EXPECT_EQ(D(1).im, 4.0);
  // ASSERT rather than EXPECT, because the next line indexes boxes[0] and must not run on an empty
  // list.
  ASSERT_EQ(host_.Titles(), std::vector<std::string>{"ERROR in AttenCalc of PLOTIT"});
  EXPECT_EQ(host_.boxes[0].prompt, "Error: 11. Division by zero");
}

TEST_F(ConvertFixture, PolarConvertQuadrantsAndAxes) {
  struct Case { SamplePair in; double mag, deg; };
  const Case cases[] = {
      {{1, 1}, std::sqrt(2.0), 45},     {{-1, 1}, std::sqrt(2.0), 135},
      {{-1, -1}, std::sqrt(2.0), -135}, {{1, -1}, std::sqrt(2.0), -45},
      {{0, 2}, 2, 90},                  {{0, -2}, 2, -90},
      {{0, 0}, 0, 0},                   {{-3, 0}, 3, 0},  // the negative real axis gives 0
  };
  const int32_t n = static_cast<int32_t>(std::size(cases)) - 1;
  for (int i = 0; i <= n; ++i) D(i) = cases[i].in;
  // Input and output are the same array, so the conversion has to read both parts of a sample
  // before it overwrites either.
  PolarConvert(n, ps_->arrays.PlotData, ps_->arrays.PlotData);
  for (int i = 0; i <= n; ++i) {
    EXPECT_NEAR(D(i).re, cases[i].mag, 1e-12) << i;
    EXPECT_NEAR(D(i).im, cases[i].deg, 1e-9) << i;
  }
}

TEST_F(ConvertFixture, PolarConvertPastTheArrayIsTheSubscriptError) {
  // Three samples against a last index of 5: indices 0 to 2 are converted before index 3 fails,
  // which the check of out[2] confirms.
  std::vector<SamplePair> in(3, {0, 1}), out(3);
  PolarConvert(5, in, out);
  EXPECT_NEAR(out[2].im, 90.0, 1e-9);
  EXPECT_EQ(host_.Titles(), std::vector<std::string>{"ERROR in PolarConvert of PLOTIT"});
}

TEST_F(ConvertFixture, UnwrapShiftsTheRestAndExtrapolatesSampleZero) {
  Grid(1e6, 4e6, 3);
  Data({{1, 160}, {1, 170}, {1, -175}, {1, -160}});
  setup_.PhaseMode = 0;
  PhaseDelay(*ps_, setup_, *m_);
  EXPECT_EQ(D(2).im, -175.0);
  setup_.PhaseMode = 1;
  PhaseDelay(*ps_, setup_, *m_);
  // The step from 170 to -175 is -345, so 360 is added from there on: -175 becomes 185 and -160
  // becomes 200. Sample 0 is replaced by the line through its neighbours, 2 * 170 - 185 = 155, not
  // its measured 160.
  const double expect[] = {155, 170, 185, 200};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(D(i).im, expect[i]) << i;
}

// A linear phase -360 * f * tau, wrapped into +-180, is a constant delay tau;
// a rising phase is a negative delay, shown as 0.
TEST_F(ConvertFixture, GroupDelayOfALinearPhase) {
  const int32_t n = 50;
  // The phase turns 360 * 2e4 * 3e-6 = 21.6 degrees per step, far below half a turn, so a wrap can
  // be told from a real change.
  const double f0 = 1e6, df = 2e4, tau = 3e-6;
  Grid(f0, f0 + df * n, n);
  auto fill = [&](double t) {
    for (int i = 0; i <= n; ++i) {
      const double p = -360.0 * (f0 + df * i) * t;
      D(i) = {1.0, std::remainder(p, 360.0)};
    }
  };
  setup_.PhaseMode = 2;
  fill(tau);
  PhaseDelay(*ps_, setup_, *m_);
  for (int i = 0; i <= n; ++i) EXPECT_NEAR(D(i).im, tau, 1e-15) << i;
  // The phases must be written again, since the first call left delays in their place.
  fill(-tau);
  PhaseDelay(*ps_, setup_, *m_);
  for (int i = 0; i <= n; ++i) EXPECT_EQ(D(i).im, 0.0) << i;
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ConvertFixture, GroupDelayOnThreeSamplesTakesTheOneDelayAtBothEnds) {
  Grid(1e6, 3e6, 2);
  // Over the whole grid the phase falls 720 degrees in 2 MHz: 720 / (360 * 2e6) = 1e-6 s.
  Data({{1, 0}, {1, -360}, {1, -720}});  // -360 degrees per MHz: 1 us
  setup_.PhaseMode = 2;
  PhaseDelay(*ps_, setup_, *m_);
  for (int i = 0; i <= 2; ++i) EXPECT_NEAR(D(i).im, 1e-6, 1e-18) << i;
}

TEST_F(ConvertFixture, GroupDelayOnTooFewSamplesIsTrappedInsideTheArray) {
  Grid(1e6, 1e6, 0);
  setup_.PhaseMode = 2;
  PhaseDelay(*ps_, setup_, *m_);
  EXPECT_EQ(host_.Titles(), std::vector<std::string>{"ERROR in PhaseDelay of PLOTIT"});
}

// Zero magnitude gives 10 * log10(1e-38) = -380 dB; the insertion loss
// measures 1 / value.
TEST_F(ConvertFixture, LinLogFormsAndTheirFloor) {
  Grid(1e6, 3e6, 2);
  ps_->PlotTypeCode = TxEff;
  Data({{0.0, 0.0}, {0.5, 7.0}, {1.0, -3.0}});
  LinLogConvert(*ps_, *m_, 1, 10);
  EXPECT_NEAR(V(0).re, -380.0, 1e-9);
  EXPECT_NEAR(V(1).re, 10.0 * std::log10(0.5), 1e-12);
  EXPECT_EQ(V(1).im, 7.0);
  EXPECT_TRUE(ps_->axis.LogView);
  EXPECT_TRUE(ps_->meas.CFBWEnabled);
  EXPECT_TRUE(ps_->meas.AttenApplied);
  // The bandwidth buffer keeps the linear value even in the dB view: 1.0 here, where the plotted
  // value is 0 dB.
  EXPECT_EQ(ps_->meas.CFBWBuffer[2], 1.0);

  ps_->axis.LogView = false;
  ps_->PlotTypeCode = TwoWayIL;
  // Sample 0 is now nonzero, so its reciprocal in the buffer is a plain 1 / 0.25 = 4, while
  // PlotValues keep the values unreversed.
  Data({{0.25, 0.0}, {0.5, 7.0}, {1.0, -3.0}});
  LinLogConvert(*ps_, *m_, 0, 20);
  EXPECT_EQ(V(1).re, 0.5);
  EXPECT_EQ(V(2).im, -3.0);
  EXPECT_FALSE(ps_->axis.LogView);
  EXPECT_EQ(ps_->meas.CFBWBuffer[0], 4.0);
  EXPECT_EQ(ps_->meas.CFBWBuffer[2], 1.0);
}

TEST_F(ConvertFixture, ImpedanceFormsOfZeroAndOfPureReactance) {
  struct Case { int16_t form; SamplePair zero, reactive; };  // (0, 0) and (0, 2)
  // Forms 1, 3 and 5 are the reciprocals of 0, 2 and 4: 1 / (0 + 2i) = -0.5i, hence 0.5 at -90
  // degrees. A zero input has no reciprocal, so form 1 shows 1e38. In form 4 it gives 20 *
  // log10(1e-38) = -760, but form 5 expects 880, not the mirrored 760.
  const Case cases[] = {
      {0, {0, 0}, {2, 90}},
      {1, {1e38, 0}, {0.5, -90}},
      {2, {0, 0}, {0, 2}},
      {3, {0, 0}, {0, -0.5}},
      {4, {-760, 0}, {20 * std::log10(2.0), 90}},
      {5, {880, 0}, {-20 * std::log10(2.0), -90}},
      {6, {9, 9}, {9, 9}},  // no such form: the values stay
  };
  Grid(1e6, 2e6, 1);
  for (const Case& c : cases) {
    Data({{0, 0}, {0, 2}});
    // The marker 9 shows whether a form wrote anything; form 6 must leave it standing.
    V(0) = V(1) = {9, 9};
    ps_->axis.LogView = false;
    ReImConvert(*ps_, *m_, c.form);
    // The relative term serves the 1e38 case, where an absolute tolerance would be meaningless;
    // the constant serves expected zeros.
    EXPECT_NEAR(V(0).re, c.zero.re, 1e-9 * std::fabs(c.zero.re) + 1e-12) << c.form;
    EXPECT_NEAR(V(0).im, c.zero.im, 1e-9) << c.form;
    EXPECT_NEAR(V(1).re, c.reactive.re, 1e-9) << c.form;
    EXPECT_NEAR(V(1).im, c.reactive.im, 1e-9) << c.form;
    EXPECT_EQ(ps_->axis.LogView, c.form == 4 || c.form == 5) << c.form;
  }
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ConvertFixture, ImpedancePhaseStaysWithinHalfATurn) {
  Grid(1e6, 2e6, 1);
  // The second sample must read -135, not the equivalent 225.
  Data({{-1, 1}, {-1, -1}});
  ReImConvert(*ps_, *m_, 0);
  EXPECT_NEAR(V(0).im, 135, 1e-9);
  EXPECT_NEAR(V(1).im, -135, 1e-9);
}

TEST_F(ConvertFixture, LimitPdataClampsBothEndsAndKeepsSignAndZero) {
  struct Case { double in, out; };
  // Nonzero magnitudes are held to 1e-38..1e38: -1e-45 grows to -1e-38, the limits themselves pass
  // unchanged, and 0 is not raised to the lower limit.
  const Case cases[] = {{2e38, 1e38},   {-5e40, -1e38}, {3e-39, 1e-38}, {-1e-45, -1e-38},
                        {0.0, 0.0},     {1.5, 1.5},     {-1e38, -1e38}, {1e-38, 1e-38}};
  const int32_t n = static_cast<int32_t>(std::size(cases)) - 1;
  Grid(1e6, 2e6, n);
  for (int i = 0; i <= n; ++i) V(i) = {cases[i].in, -cases[i].in};
  V(n + 1) = {5e40, 5e40};  // beyond NFreq: untouched
  LimitPdata(*ps_, *m_);
  for (int i = 0; i <= n; ++i) {
    EXPECT_EQ(V(i).re, cases[i].out) << i;
    EXPECT_EQ(V(i).im, -cases[i].out) << i;
  }
  EXPECT_EQ(V(n + 1).re, 5e40);
}

class WaveformFixture : public ConvertFixture {
 protected:
  // 256 time samples 10 ns apart shown in nsec; frequency samples 0..2,
  // 1 to 3 MHz. The signal is (3, 4) at sample 0, (-4, 3) at 1, 0 beyond.
  void SetUp() override {
    Grid(1e6, 3e6, 2);
    m_->design.Freq.FreqFactor = 1e6f;
    m_->design.Freq.FreqUnit = "MHz";
    // Must agree with the grid: (3e6 - 1e6) / 2 = 1e6.
    m_->sampling.FreqStep = 1e6;
    m_->design.NTime = 256;
    m_->sampling.TimeSampleRate = 1e8;
    ps_->time = {"nsec", 1e-9};
    // Both samples have magnitude 5 but real parts 3 and -4, so a view that confuses waveform and
    // envelope gives a different number.
    re_[0] = 3; im_[0] = 4;
    re_[1] = -4; im_[1] = 3;
  }
  void Convert(int16_t view, int16_t code) {
    // Clears the axis flags, so that a flag set by the previous view cannot satisfy the checks of
    // the next.
    ps_->axis = {};
    WfmConvert(*ps_, *m_, view, code, re_, im_, spec_, ps_->arrays.PlotValues);
  }
  std::vector<double> re_ = std::vector<double>(kTimeSamples);
  std::vector<double> im_ = std::vector<double>(kTimeSamples);
  std::vector<double> spec_ = std::vector<double>(kFreqSamples);
};

// Sample 1 of every view; the spectrum views show 20 log10 |PlotData| (here
// 20 log10 10 = 20 dB) as their right trace. Pulse widths are measured on
// |Re| (4) for the linear views, on the envelope (5) for the log views.
TEST_F(WaveformFixture, EveryViewFillsItsTracesFlagsAndPulseWidthData) {
  const double dB5 = 20 * std::log10(5.0), dB4 = 20 * std::log10(4.0);
  struct Case { int16_t view; double left, right; bool rightUsed, log, spectrum; double measured; };
  // The left trace cycles through real part, envelope and envelope in dB. Views 0 to 2 have no
  // right trace, 3 to 5 add the imaginary part, |Re| or |Re| in dB, and 6 to 8 the spectrum. The
  // measured value is 4 where the left trace is the waveform and 5 where it is an envelope.
  const Case cases[] = {
      {0, -4, 0, false, false, false, 4}, {1, 5, 0, false, false, false, 5},
      {2, dB5, 0, false, true, false, 5}, {3, -4, 3, true, false, false, 4},
      {4, 5, 4, true, false, false, 5},   {5, dB5, dB4, true, true, false, 5},
      {6, -4, 20, true, false, true, 4},  {7, 5, 20, true, false, true, 5},
      {8, dB5, 20, true, true, true, 5},
  };
  D(1) = {6, 8};
  for (const Case& c : cases) {
    Convert(c.view, TxWfm);
    EXPECT_NEAR(V(1).re, c.left, 1e-12) << c.view;
    EXPECT_NEAR(V(1).im, c.right, 1e-12) << c.view;
    EXPECT_EQ(ps_->axis.RightAxisUsed, c.rightUsed) << c.view;
    EXPECT_EQ(ps_->axis.LogView, c.log) << c.view;
    EXPECT_EQ(ps_->axis.SpectrumShown, c.spectrum) << c.view;
    // Beyond the signal: -500 beyond NFreq in the spectrum views, the
    // floor of 20 log10 0 in view 5.
    EXPECT_NEAR(V(3).im, c.spectrum ? -500.0 : (c.view == 5 ? -760.0 : 0.0), 1e-9) << c.view;
    EXPECT_NEAR(ps_->meas.CFBWBuffer[1], c.measured, 1e-12) << c.view;
    EXPECT_TRUE(ps_->meas.PulseWidthEnabled);
    EXPECT_TRUE(ps_->meas.AttenApplied);
  }
  EXPECT_TRUE(host_.boxes.empty());
}

// The excitation-response graphs measure the excitation-response spectrum
// (peaked at 2 MHz) whichever spectrum a panel shows (here peaked at 1 MHz).
TEST_F(WaveformFixture, ExcitationPanelsShowTheirSpectrumAndMeasureTheResponse) {
  spec_ = {0.0, -40.0, -40.0};
  // The assignment shrank the vector to three entries; this restores its length with zeros. Sample
  // 3 must still show -500, not that zero.
  spec_.resize(kFreqSamples);
  m_->time.ExciteRespSpecDb[0] = -100;
  m_->time.ExciteRespSpecDb[1] = 0;
  m_->time.ExciteRespSpecDb[2] = -100;
  Convert(7, TxExcite);
  EXPECT_EQ(V(0).im, 0.0);
  EXPECT_EQ(V(1).im, -40.0);
  EXPECT_EQ(V(3).im, -500.0);
  EXPECT_TRUE(ps_->meas.CFBWEnabled);
  // The response peaks at index 1, 1 MHz + 1 * 1 MHz = 2 MHz; measuring the displayed spectrum
  // would find its peak at 1 MHz.
  EXPECT_EQ(ps_->meas.CFBWTable[3][1], "2.000");
  EXPECT_TRUE(host_.boxes.empty());
}

// Bins of zero magnitude (the spectra of a zero response, or bins beyond the
// record) are measured as 0, not as the magnitude their dB value stands in
// for: a response that is zero everywhere leaves every measured cell empty in
// each spectrum view of the three excitation graphs, and a weak response
// beside zero bins is measured on its own samples alone.
TEST_F(WaveformFixture, ZeroSpectrumBinsAreMeasuredAsZero) {
  re_.assign(kTimeSamples, 0.0);
  im_.assign(kTimeSamples, 0.0);
  m_->time.ExciteRespSpecDb.fill(kZeroMagnitudeDb);
  for (int16_t code : {TxExcite, RxExcite, TwoWayExcite})
    for (int16_t view : {6, 7, 8}) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", view " << view);
      Convert(view, code);
      ASSERT_TRUE(ps_->meas.CFBWEnabled);
      for (size_t r = 3; r <= 5; ++r) {
        EXPECT_EQ(ps_->meas.CFBWTable[r], (std::array<std::string, 4>{
                                              r == 3 ? "-6" : r == 4 ? "-20" : "-40", "", "", ""}));
        EXPECT_EQ(ps_->meas.PulseWidthTable[r - 1][1], "");
      }
    }

  // 1e-21 at 2 MHz between two zero bins: -6 dB from 1.5 to 2.5 MHz.
  m_->time.ExciteRespSpecDb[1] = -420;
  Convert(6, TxExcite);
  EXPECT_EQ(ps_->meas.CFBWTable[3], (std::array<std::string, 4>{"-6", "2.000", "1.000", "50.00"}));
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ConvertFixture, VelocityDispersionOfTheSelectedLayer) {
  struct Case { int16_t code; int slot; const char* title; };
  // A face layer's number is its slot, while slot 13 is titled back layer 2, so the back numbering
  // is offset by 11.
  const Case cases[] = {
      {DispFP, 2, "Velocity dispersion in face layer 2"},
      {DispPiezo, 0, "Velocity dispersion in piezoelectric layer"},
      {DispBP, 13, "Velocity dispersion in back layer 2"},
  };
  Grid(1e6, 2e6, 1);
  setup_.FaceSel = 2;
  setup_.BackSel = 13;
  for (const Case& c : cases) {
    // Emptied for each case, so the expected values can come from the selected slot alone.
    m_->design.Disp.DispFactor = {};
    m_->design.Disp.DispFactor[c.slot][0] = 0.9;
    // Negative on purpose: the plot must show the magnitude, 0.8.
    m_->design.Disp.DispFactor[c.slot][1] = -0.8;
    ps_->PlotTypeCode = c.code;
    ps_->axis.RightAxisUsed = true;
    VDispConvert(*ps_, setup_, *m_);
    EXPECT_EQ(ps_->PlotTitle, c.title);
    EXPECT_FALSE(ps_->axis.RightAxisUsed);
    EXPECT_DOUBLE_EQ(V(0).re, 0.9);
    EXPECT_DOUBLE_EQ(V(1).re, 0.8);
    EXPECT_EQ(V(1).im, 0.0);
  }
  EXPECT_EQ(ps_->FormIndex, 0);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ConvertFixture, VelocityDispersionOfASlotBeyondTheTableIsTrapped) {
  Grid(1e6, 2e6, 1);
  // Slot 40 lies outside the dispersion table, so the lookup must end in the error box instead of
  // reading past it.
  setup_.FaceSel = 40;
  ps_->PlotTypeCode = DispFP;
  VDispConvert(*ps_, setup_, *m_);
  EXPECT_EQ(host_.Titles(), std::vector<std::string>{"ERROR in VDispConvert of PLOTIT"});
}

}  // namespace
}  // namespace trev
