/*
 * Checks the numbers behind a plot's axes: rounding limits to a ladder of steps, confining them,
 * choosing a power-of-1000 scale with its prefix, and writing the limit texts. The free functions
 * are called directly with tables of inputs and expected results. The fixture's tests fill a
 * PlotState, a DisplaySetup and a Model, run GetAmplScale or GetPlotFreqTimeScale, and read the
 * outcome back from the same PlotState, so what one call leaves there is still present at the
 * next. Errors arrive as message boxes, which a RecordingHost alive during the call collects for
 * comparison.
 */
#include "plotting/Scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "support/RecordingHost.h"

namespace trev {
namespace {

struct RoundCase {
  float x;
  bool up;
  float expected;
};

// The steps of a decade are 1, 1.5, 2, 3, 5 and 7.5. A positive value on a step stays there when
// rounded up but drops to the next step when rounded down, so 2.0 gives 1.5, while 1.0, the start
// of its decade, stays. Negative values mirror this: -2.0 up gives -1.5 and -2.0 down stays. Zero
// has no decade and gives 1e-30 in both directions.
TEST(RoundOff, SnapsToTheLadderInTheDirectionAsked) {
  const RoundCase cases[] = {
      {8.3f, true, 10.0f},   {0.2f, false, 0.15f},  {2.0f, false, 1.5f},  {1.0f, false, 1.0f},
      {2.0f, true, 2.0f},    {2.1f, true, 3.0f},    {7.4f, true, 7.5f},   {-2.0f, true, -1.5f},
      {-2.0f, false, -2.0f}, {-2.5f, false, -3.0f}, {-1.0f, true, -1.0f}, {4.4e-6f, true, 5e-6f},
      {2.2e-6f, false, 2e-6f}, {3.03f, true, 5.0f}, {2.97f, false, 2.0f}, {0.0f, true, 1e-30f},
      {0.0f, false, 1e-30f}, {1e12f, true, 1e12f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(RoundOff(c.x, c.up), c.expected) << c.x << (c.up ? " up" : " down");
}

// NaN compares false with every step, so a search along the ladder cannot stop at one. The result
// is then 0, with exactly one box for error 9.
TEST(RoundOff, ANumberThatIsNoNumberIsReportedNotLookedUpBeyondTheLadder) {
  // Nothing passes the host to RoundOff; it has to exist before the call for the box to land in
  // boxes.
  test::RecordingHost host;
  EXPECT_EQ(RoundOff(std::numeric_limits<float>::quiet_NaN(), true), 0.0f);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in RoundOff of PLOTIT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
}

struct AdjustCase {
  float max, min;
  float expMax, expMin, expScale;
};

// The limit of smaller magnitude moves away from the other one to a whole multiple of the larger
// one's decade. For 300 and -2 the decade is 100, so -2 becomes -100; for -2 and -300 it becomes
// 0. The scale is the power of 1000 at or below the larger magnitude: 300 keeps 1, 2000 gets 1000
// and 7.5e-3 gets 1e-3.
TEST(AdjustMag, SnapsTheSmallerDecadeAndScalesByPowersOf1000) {
  const AdjustCase cases[] = {
      {75, 2, 75, 0, 1},          {300, -2, 300, -100, 1},  {7.5e-3f, 3e-4f, 7.5e-3f, 0, 1e-3f},
      {-2, -300, 0, -300, 1},     {-2, 300, -100, 300, 1},  {5e-6f, 2e-6f, 5e-6f, 2e-6f, 1e-6f},
      {2000, 100, 2000, 0, 1000}, {5, 0, 5, 0, 1},          {0, -5, 0, -5, 1},
      {7.5e9f, -3e9f, 7.5e9f, -3e9f, 1e9f},
  };
  for (const auto& c : cases) {
    // AdjustMag changes its arguments in place, so it works on copies and the table's inputs
    // remain for the failure message.
    float mx = c.max, mn = c.min, scale = 0;
    AdjustMag(mx, mn, scale);
    EXPECT_FLOAT_EQ(mx, c.expMax) << c.max << ".." << c.min;
    EXPECT_FLOAT_EQ(mn, c.expMin) << c.max << ".." << c.min;
    EXPECT_FLOAT_EQ(scale, c.expScale) << c.max << ".." << c.min;
  }
}

// Magnitudes are held within 1e-12 to 1e12 with their sign kept, and two zeros stay zero. Equal
// limits are spread by one percent, the maximum times 1.01 and the minimum times 0.99. For -4 that
// puts the maximum at -4.04, below the minimum of -3.96, so a caller cannot rely on their order
// afterwards.
TEST(Limit, ConfinesMagnitudesAndWidensEqualLimits) {
  const AdjustCase cases[] = {  // expScale unused
      {2e12f, -5e12f, 1e12f, -1e12f, 0}, {1e-13f, -1e-14f, 1e-12f, -1e-12f, 0},
      {5, 1e-20f, 5, 1e-12f, 0},         {0, 0, 0, 0, 0},
      {3, 3, 3.03f, 2.97f, 0},           {-4, -4, -4.04f, -3.96f, 0},
  };
  for (const auto& c : cases) {
    float mx = c.max, mn = c.min;
    Limit(mx, mn);
    EXPECT_FLOAT_EQ(mx, c.expMax) << c.max << ".." << c.min;
    EXPECT_FLOAT_EQ(mn, c.expMin) << c.max << ".." << c.min;
  }
}

// Only powers of 1000 from 1e-12 to 1e12 have a prefix; 100, 1e15 and NaN give "?". The
// single-precision 1e-6 widened to double is not equal to the double 1e-6, so the match has to
// allow a small deviation.
TEST(EngrScale, PrefixOfEachPowerOf1000) {
  const std::pair<double, const char*> cases[] = {
      {1e-12, "p"}, {1e-9, "n"}, {1e-6, "u"}, {1e-3, "m"},  {1, ""},    {1e3, "K"},
      {1e6, "M"},   {1e9, "G"},  {1e12, "T"}, {1e-30, "?"}, {100, "?"}, {1e15, "?"},
      {static_cast<float>(1e-6), "u"}, {std::numeric_limits<double>::quiet_NaN(), "?"},
  };
  for (const auto& [f, prefix] : cases) EXPECT_EQ(EngrScale(f), prefix) << f;
}

// Zero is taken as 1e-38, which keeps the result finite: 20 * -38 = -760. The sign of the argument
// is dropped, so -100 gives 2.
TEST(Log10, MagnitudeWithZeroAsTheSmallestDecade) {
  EXPECT_NEAR(20 * Log10(0.0), -760.0, 1e-9);
  EXPECT_NEAR(10 * Log10(0.0), -380.0, 1e-9);
  EXPECT_NEAR(Log10(-100.0), 2.0, 1e-12);
  EXPECT_NEAR(Log10(0.5), -0.30103, 1e-5);
}

// A plot state, settings and model for the amplitude and window routines.
class ScaleFixture : public ::testing::Test {
 protected:
  // The numbers are chosen for easy tracing: 1 ns per sample with the last of 1024 at 1023 ns, a
  // time window of 25 percent, frequency points 0 to 100 from 1 to 3 MHz shown in MHz, and a log
  // range of 60 dB.
  void SetUp() override {
    setup_.LogRng = 60;
    setup_.AmplWindow = 100;
    setup_.TWindow = 25;
    m_->design.Freq.FStart = 1e6;
    m_->design.Freq.FStop = 3e6;
    m_->design.Freq.NFreq = 100;
    m_->design.Freq.FreqFactor = 1e6f;
    m_->design.NTime = 1024;
    m_->sampling.TimeSampleRate = 1e9;
    m_->sampling.TimeMax = 1023e-9;
  }
  // Data(i) = (left, right), the left and right values spread linearly over
  // samples 0..n.
  static std::vector<SamplePair> Ramp(int n, double l0, double l1, double r0, double r1) {
    // Both ends are included, hence n + 1 samples. n must be positive since it is the divisor.
    std::vector<SamplePair> d(n + 1);
    for (int i = 0; i <= n; ++i)
      d[i] = {l0 + (l1 - l0) * i / n, r0 + (r1 - r0) * i / n};
    return d;
  }
  // Scales automatically over the whole of data; StopIdx is inclusive. LogView, SpectrumShown and
  // the setup are left alone, so a test sets them beforehand and they carry over to its next call.
  void Scale(int16_t code, int16_t form, const std::vector<SamplePair>& data) {
    ps_->PlotTypeCode = code;
    ps_->FormIndex = form;
    ps_->window.StartIdx = 0;
    ps_->window.StopIdx = static_cast<int32_t>(data.size()) - 1;
    GetAmplScale(*ps_, setup_, *m_, data, true);
  }
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  DisplaySetup setup_;
};

struct RangeCase {
  double lo, hi;
  float expMax, expMin;
  const char *maxStr, *minStr, *prefix;
};

// The texts are the limits divided by the axis scale, so 5e-6 reads "5.0" with the prefix "u". A
// constant 3 is first spread to 3.03 and 2.97, which round outwards to 5 and 2. A constant 0 or -3
// is still a single step after rounding, and only the top is moved: 1e-30 to 1.2e-30, and -3 to
// -2.4.
TEST_F(ScaleFixture, LinearTracesScaleToTheLadderWithTheirPrefix) {
  const RangeCase cases[] = {
      {0.2, 8.3, 10, 0, "10.0", "0.0", ""},
      {2.2e-6, 4.4e-6, 5e-6f, 2e-6f, "5.0", "2.0", "u"},
      {0, 0, 1.2e-30f, 1e-30f, "1.2", "1.0", "?"},
      {3, 3, 5, 2, "5.0", "2.0", ""},
      {-3, -3, -2.4f, -3, "-2.4", "-3.0", ""},
      {-2.2e3, 4.4e3, 5e3f, -3e3f, "5.0", "-3.0", "K"},
  };
  for (const auto& c : cases) {
    Scale(DispFP, 0, Ramp(50, c.lo, c.hi, c.lo, c.hi));  // velocity factor: as computed
    const AxisState& ax = ps_->axis;
    EXPECT_FLOAT_EQ(ax.LeftMax, c.expMax) << c.lo << ".." << c.hi;
    EXPECT_FLOAT_EQ(ax.LeftMin, c.expMin) << c.lo << ".." << c.hi;
    EXPECT_EQ(ax.LeftMaxStr, c.maxStr) << c.lo << ".." << c.hi;
    EXPECT_EQ(ax.LeftMinStr, c.minStr) << c.lo << ".." << c.hi;
    EXPECT_EQ(ax.LeftPrefix, c.prefix) << c.lo << ".." << c.hi;
    EXPECT_EQ(ax.RightMaxStr, c.maxStr);
  }
}

// In log view the limits lie on multiples of 5 dB: -47 to -3 gives -50 to 0. Where the log range
// applies, the bottom is the top less LogRng whatever the data, here 0 - 60 = -60.
TEST_F(ScaleFixture, LogTraceOnA5dBGridThenTheLogRange) {
  ps_->axis.LogView = true;
  Scale(DispFP, 0, Ramp(50, -47, -3, 0, 0));
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 0);
  EXPECT_FLOAT_EQ(ps_->axis.LeftMin, -50);
  EXPECT_FLOAT_EQ(ps_->axis.LeftScale, 1);
  Scale(TxTFPress, 1, Ramp(50, -47, -3, 0, 0));
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 0);
  EXPECT_FLOAT_EQ(ps_->axis.LeftMin, -60);
  EXPECT_EQ(ps_->axis.LeftMinStr, "-60.0");
  // A value on the grid gets a top one step above it.
  Scale(DispFP, 0, Ramp(50, -47, -5, 0, 0));
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 0);
}

struct FormCase {
  int16_t code, form;
  bool logView;
  int16_t phaseMode;
  float leftMax, leftMin, rightMax, rightMin;
};

// Left values 2.2..4.4 scale linearly to 2..5 and logarithmically to 0..5;
// right values 1.2..3.7 linearly to 1..5, logarithmically to 0..5.
TEST_F(ScaleFixture, FrequencyPlotRulesPerDisplayForm) {
  // Rows with the left axis at 5 to -55 take the log top less 60. TwoWayIL runs upwards instead,
  // from 0 to 60. The right axis is a fixed phase axis unless the form or a PhaseMode of 1 or 2
  // makes it automatic, and it is then scaled linearly to 5..1 even when the left one is in log
  // view.
  const FormCase cases[] = {
      {TxZ, 0, false, 0, 5, 0, 90, -90},        {RxZ, 1, false, 0, 5, 0, 90, -90},
      {AcFront, 2, false, 0, 5, 2, 5, 1},       {AcRear, 3, false, 0, 5, 2, 5, 1},
      {TxZ, 4, true, 0, 5, -55, 90, -90},       {TxZ, 5, true, 0, 5, -55, 90, -90},
      {TxTFPress, 0, false, 0, 5, 0, 180, -180}, {TxTFPress, 0, false, 2, 5, 0, 5, 1},
      {RxTFPress, 1, true, 1, 5, -55, 5, 1},    {TwoWayIL, 1, true, 0, 60, 0, 180, -180},
      {TwoWayTF, 1, true, 0, 5, -55, 180, -180}, {TxEff, 1, true, 2, 5, -55, 5, 1},
      {DispBP, 0, false, 0, 5, 2, 5, 1},
  };
  const auto data = Ramp(100, 2.2, 4.4, 1.2, 3.7);
  for (const auto& c : cases) {
    ps_->axis.LogView = c.logView;
    setup_.PhaseMode = c.phaseMode;
    Scale(c.code, c.form, data);
    const AxisState& ax = ps_->axis;
    const auto where = ::testing::Message() << "code " << c.code << " form " << c.form;
    EXPECT_FLOAT_EQ(ax.LeftMax, c.leftMax) << where;
    EXPECT_FLOAT_EQ(ax.LeftMin, c.leftMin) << where;
    EXPECT_FLOAT_EQ(ax.RightMax, c.rightMax) << where;
    EXPECT_FLOAT_EQ(ax.RightMin, c.rightMin) << where;
  }
}

// An axis fixed to +-90 or +-180 degrees is labelled in degrees whatever the
// automatic range of its values gave: scale 1, no prefix. A zero phase
// alone would give the scale 1e-30 and the prefix "?", a large one "K".
TEST_F(ScaleFixture, FixedPhaseAxesAreInDegreesWithoutAScaleFactor) {
  struct Case {
    int16_t code, form;
    bool logView;
    int16_t phaseMode;
    double right;  // every right value
    const char *maxStr, *minStr, *prefix;
  };
  // In the last two rows a constant 3e-6 is spread by one percent to 3.03e-6 and 2.97e-6, which
  // round to 5e-6 and 2e-6, hence "5.0", "2.0" and "u".
  const Case cases[] = {
      {AcFront, 0, false, 0, 0.0, "90.0", "-90.0", ""},
      {AcRear, 1, false, 0, 0.0, "90.0", "-90.0", ""},
      {TxZ, 4, true, 0, 3e-5, "90.0", "-90.0", ""},
      {RxZ, 5, true, 0, 2500.0, "90.0", "-90.0", ""},
      {TxTFPress, 0, false, 0, 0.0, "180.0", "-180.0", ""},
      {TwoWayIL, 1, true, 0, 4e-7, "180.0", "-180.0", ""},
      // Not fixed: the axis keeps its own scale.
      {AcFront, 2, false, 0, 3e-6, "5.0", "2.0", "u"},
      {TxTFPress, 0, false, 2, 3e-6, "5.0", "2.0", "u"},
  };
  for (const Case& c : cases) {
    const auto where = ::testing::Message() << "code " << c.code << " form " << c.form;
    ps_->axis.LogView = c.logView;
    setup_.PhaseMode = c.phaseMode;
    Scale(c.code, c.form, Ramp(100, 2.2, 4.4, c.right, c.right));
    const AxisState& ax = ps_->axis;
    EXPECT_EQ(ax.RightMaxStr, c.maxStr) << where;
    EXPECT_EQ(ax.RightMinStr, c.minStr) << where;
    EXPECT_EQ(ax.RightPrefix, c.prefix) << where;
  }
}

// Time samples 0..200: the waveform -2.2..4.4 (linear 5..-3, log 5..-5); the
// right values of samples 0..NFreq a spectrum -40..-12 dB (top -10), -500 beyond.
TEST_F(ScaleFixture, WaveformRulesPerView) {
  // Views 0, 3 and 6 are symmetric about zero, so -3..5 widens to -5..5; views 1, 4 and 7 start at
  // zero; views 2, 5 and 8 end 60 dB below the top. Without a spectrum the right axis repeats the
  // left one. With it, the right axis runs from -10 down to -10 - 60 = -70.
  const FormCase cases[] = {  // code column unused, phaseMode column: spectrum shown
      {0, 0, false, 0, 5, -5, 5, -5},    {0, 1, false, 0, 5, 0, 5, 0},
      {0, 2, true, 0, 5, -55, 5, -55},   {0, 3, false, 0, 5, -5, 5, -5},
      {0, 4, false, 0, 5, 0, 5, 0},      {0, 5, true, 0, 5, -55, 5, -55},
      {0, 6, false, 1, 5, -5, -10, -70}, {0, 7, false, 1, 5, 0, -10, -70},
      {0, 8, true, 1, 5, -55, -10, -70},
  };
  // Samples 201 to 255 lie after the window's StopIdx of 200.
  std::vector<SamplePair> data(256, SamplePair{0, -500});
  for (int i = 0; i <= 200; ++i) data[i].re = -2.2 + 6.6 * i / 200;
  for (int i = 0; i <= 100; ++i) data[i].im = -40 + 28.0 * i / 100;
  for (const auto& c : cases) {
    ps_->axis.LogView = c.logView;
    ps_->axis.SpectrumShown = c.phaseMode == 1;
    ps_->PlotTypeCode = TxWfm;
    ps_->FormIndex = c.form;
    ps_->window.StartIdx = 0;
    ps_->window.StopIdx = 200;
    GetAmplScale(*ps_, setup_, *m_, data, true);
    const AxisState& ax = ps_->axis;
    EXPECT_FLOAT_EQ(ax.LeftMax, c.leftMax) << "view " << c.form;
    EXPECT_FLOAT_EQ(ax.LeftMin, c.leftMin) << "view " << c.form;
    EXPECT_FLOAT_EQ(ax.RightMax, c.rightMax) << "view " << c.form;
    EXPECT_FLOAT_EQ(ax.RightMin, c.rightMin) << "view " << c.form;
  }
}

// With 1000 as the last index, a window of 50 percent covers samples 250 to 750, both included. A
// spike of 99 raises the top from 5 to 100 only from inside, so each edge is tried on both sides.
TEST_F(ScaleFixture, AutomaticScalingLooksAtTheCentralAmplWindowOnly) {
  struct Case {
    float amplWindow;
    int spike;
    float leftMax;
  };
  const Case cases[] = {{50, 249, 5}, {50, 751, 5}, {50, 250, 100}, {50, 750, 100},
                        {100, 0, 100}, {100, 1000, 100}};
  for (const auto& c : cases) {
    auto data = Ramp(1000, 2.2, 4.4, 0, 0);
    data[c.spike].re = 99;
    setup_.AmplWindow = c.amplWindow;
    Scale(DispFP, 0, data);
    EXPECT_FLOAT_EQ(ps_->axis.LeftMax, c.leftMax) << c.amplWindow << "% spike at " << c.spike;
  }
}

// Values beyond the single-precision range are confined to 1e12 like any
// other large value; a value that is not a number is passed over.
TEST_F(ScaleFixture, ValuesBeyondTheSingleRangeAreConfinedTo1e12) {
  // 1e300 and -4e38 are finite doubles that no float can hold, so they have to be confined before
  // they are narrowed. The NaN on the right leaves 2 as that side's largest value.
  auto data = Ramp(10, 1, 2, 1, 2);
  data[3] = {1e300, -1e300};
  data[4] = {-4e38, std::nan("")};
  Scale(DispFP, 0, data);
  const AxisState& ax = ps_->axis;
  EXPECT_FLOAT_EQ(ax.LeftMax, 1e12f);
  EXPECT_FLOAT_EQ(ax.LeftMin, -1e12f);
  EXPECT_FLOAT_EQ(ax.RightMax, 1e11f);  // the decade of 1e12 in single precision, 11
  EXPECT_FLOAT_EQ(ax.RightMin, -1e12f);
  // 1e12f is slightly below 1e12, so its decade is 11 and the power of 1000 at or below it is 1e9:
  // "G", not "T".
  EXPECT_EQ(ax.LeftPrefix, "G");

  ps_->axis.LogView = true;
  Scale(DispFP, 0, data);
  // Near 1e12 neighbouring floats are 65536 apart, so the 5 dB step vanishes in the sum and the
  // expected value is 1e12f itself.
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 1e12f + 5);
  EXPECT_FLOAT_EQ(ps_->axis.LeftMin, -1e12f);
}

// Values that are not finite are not drawn and take no part in the scaling;
// a trace that has no finite value is scaled as a trace of zeros (not to
// -1e12 at both ends).
TEST_F(ScaleFixture, ValuesThatAreNotFiniteTakeNoPart) {
  const double inf = HUGE_VAL, nan = std::nan("");
  auto some = Ramp(10, 1, 2, 1, 2);
  // Unlike 1e300 above, infinities are left out instead of confined; the largest remaining value
  // is 2, which is on a step and stays when rounded up.
  some[3] = {inf, -inf};
  some[6] = {nan, nan};
  Scale(DispFP, 0, some);
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 2.0f);
  EXPECT_FLOAT_EQ(ps_->axis.RightMax, 2.0f);

  Scale(DispFP, 0, Ramp(10, 0, 0, 0, 0));
  // A copy, not a reference, because the next Scale call overwrites ps_->axis.
  const AxisState zeros = ps_->axis;
  Scale(DispFP, 0, std::vector<SamplePair>(11, SamplePair{nan, -inf}));
  const AxisState& ax = ps_->axis;
  EXPECT_EQ(ax.LeftMax, zeros.LeftMax);
  EXPECT_EQ(ax.LeftMin, zeros.LeftMin);
  EXPECT_EQ(ax.RightMin, zeros.RightMin);
  EXPECT_EQ(ax.LeftMaxStr, "1.2");
  EXPECT_NE(ax.LeftMax, ax.LeftMin);
}

// With the last argument false the data, 7 to 8 here, has no influence. The caller must have set
// LeftScale, as the texts and the prefix come from it: 2.5e-3 / 1e-3 gives "2.5" and "m".
TEST_F(ScaleFixture, ManualLimitsOnlyGetTheirTexts) {
  ps_->axis.LeftMax = 2.5e-3f;
  ps_->axis.LeftMin = -1e-3f;
  ps_->axis.LeftScale = 1e-3f;
  ps_->PlotTypeCode = TxZ;
  GetAmplScale(*ps_, setup_, *m_, Ramp(10, 7, 8, 7, 8), false);
  EXPECT_FLOAT_EQ(ps_->axis.LeftMax, 2.5e-3f);
  EXPECT_EQ(ps_->axis.LeftMaxStr, "2.5");
  EXPECT_EQ(ps_->axis.LeftMinStr, "-1.0");
  EXPECT_EQ(ps_->axis.LeftPrefix, "m");
}

TEST_F(ScaleFixture, AWindowBeyondTheDataIsReportedAndNothingIsReadOutside) {
  test::RecordingHost host;
  const auto data = Ramp(100, 1, 2, 1, 2);
  ps_->PlotTypeCode = TxWfm;
  ps_->FormIndex = 0;
  ps_->window.StartIdx = 0;
  // The data ends at index 100, so a stop index of 101 is the smallest that is out of range.
  ps_->window.StopIdx = 101;
  GetAmplScale(*ps_, setup_, *m_, std::span(data).first(101), true);
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_EQ(host.boxes[0].title, "ERROR in AutoRange of PLOTIT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
}

// The sample indexes derived from this percentage fit no integer type, so the conversion has to be
// caught as error 6 before any sample is indexed.
TEST_F(ScaleFixture, AnAmplitudeWindowOutOfAllRangeIsAnOverflow) {
  test::RecordingHost host;
  setup_.AmplWindow = -1e30f;  // a hand-edited setup file
  Scale(TxZ, 0, Ramp(100, 1, 2, 1, 2));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in GetAmplScale of PLOTIT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 6. Overflow");
}

// 25 percent of the 1024 samples ends at sample 256, which is 256 ns at 1 ns a sample. The unit
// follows the window's upper end, not the record's length, so TimeMax reads "1023.0" in nsec and
// "1.023" once the window reaches 1 us.
TEST_F(ScaleFixture, AutomaticTimeWindowAndItsUnit) {
  ps_->PlotTypeCode = TxExcite;
  ps_->window.TimeAuto = true;
  GetPlotFreqTimeScale(*ps_, setup_, *m_);
  EXPECT_EQ(ps_->window.StartIdx, 0);
  EXPECT_EQ(ps_->window.StopIdx, 256);
  EXPECT_DOUBLE_EQ(ps_->window.TimeUpper, 256e-9);
  EXPECT_EQ(ps_->time.TimeUnit, "nsec");
  EXPECT_EQ(ps_->window.TimeLowerStr, "0.0");
  EXPECT_EQ(ps_->window.TimeUpperStr, "256.0");
  EXPECT_EQ(ps_->window.TimeMaxStr, "1023.0");
  EXPECT_EQ(ps_->window.FreqLowerStr, "");  // no spectrum shown

  // A manual window of 1 us is shown in usec; with a spectrum the band too.
  ps_->window.TimeAuto = false;
  ps_->window.TimeUpper = 1e-6;
  ps_->window.FreqAuto = true;
  ps_->axis.SpectrumShown = true;
  GetPlotFreqTimeScale(*ps_, setup_, *m_);
  // 1 us would be sample 1000, but the index is still that of the automatic call: a manual limit
  // changes the unit and the texts, not StopIdx.
  EXPECT_EQ(ps_->window.StopIdx, 256);
  EXPECT_EQ(ps_->time.TimeUnit, "usec");
  EXPECT_EQ(ps_->window.TimeUpperStr, "1.0");
  EXPECT_EQ(ps_->window.TimeMaxStr, "1.023");
  EXPECT_EQ(ps_->window.FreqLowerStr, "1.0");
  EXPECT_EQ(ps_->window.FreqUpperStr, "3.0");
}

TEST_F(ScaleFixture, FrequencyWindowAndItsTexts) {
  ps_->PlotTypeCode = TxZ;
  ps_->window.FreqAuto = true;
  GetPlotFreqTimeScale(*ps_, setup_, *m_);
  EXPECT_EQ(ps_->window.StartIdx, 0);
  EXPECT_EQ(ps_->window.StopIdx, 100);
  EXPECT_FLOAT_EQ(ps_->window.FreqUpper, 3e6f);
  // Half a display unit: the upper limit is written without its leading zero.
  ps_->window.FreqAuto = false;
  // Both limits get the same value, so the two texts differ by their format alone. StopIdx keeps
  // its 100 from the automatic call.
  ps_->window.FreqLower = 0.5e6f;
  ps_->window.FreqUpper = 0.5e6f;
  GetPlotFreqTimeScale(*ps_, setup_, *m_);
  EXPECT_EQ(ps_->window.StopIdx, 100);
  EXPECT_EQ(ps_->window.FreqLowerStr, "0.5");
  EXPECT_EQ(ps_->window.FreqUpperStr, ".5");
}

// The frequency limits are divided by FreqFactor for their texts, so a factor of 0 has to end in
// one box for error 11.
TEST_F(ScaleFixture, NoDisplayUnitIsReported) {
  test::RecordingHost host;
  m_->design.Freq.FreqFactor = 0;
  ps_->PlotTypeCode = TxZ;
  GetPlotFreqTimeScale(*ps_, setup_, *m_);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in GetPlotFreqTimeScale of PLOTIT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 11. Division by zero");
}

}  // namespace
}  // namespace trev
