#include "plotting/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/RecordingHost.h"

namespace trev {
namespace {

using Row4 = std::array<std::string, 4>;
using Row2 = std::array<std::string, 2>;

class MeasureFixture : public ::testing::Test {
 protected:
  // Frequency samples 0..200 from 1 to 3 MHz; time samples 10 ns apart,
  // shown in nsec.
  void SetUp() override {
    Grid(1e6, 1e4, 200, 1e6f, "MHz");
    m_->design.NTime = 256;
    m_->sampling.TimeSampleRate = 1e8;
    ts_ = {"nsec", 1e-9};
  }
  // nFreq counts intervals, so the matching curve has nFreq + 1 samples: 200 goes with
  // Triangle(201, ...). FStop is derived from the step so that the band limits and FreqStep agree.
  void Grid(double fStart, double step, int32_t nFreq, float factor, const char* unit) {
    m_->design.Freq.FStart = fStart;
    m_->design.Freq.FStop = fStart + step * nFreq;
    m_->design.Freq.NFreq = nFreq;
    m_->design.Freq.FreqFactor = factor;
    m_->design.Freq.FreqUnit = unit;
    m_->sampling.FreqStep = step;
  }
  // A triangle of height 1 peaking at sample `peak`, falling to 0 over `half` samples.
  static std::vector<double> Triangle(int n, int peak, int half) {
    std::vector<double> d(n);
    // The curve passes level L at half * (1 - L) samples from its peak, which gives the expected
    // widths. half is a divisor and must not be 0.
    for (int i = 0; i < n; ++i) d[i] = std::max(0.0, 1.0 - std::abs(i - peak) / double(half));
    return d;
  }
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<Measurements> meas_ = std::make_unique<Measurements>();
  TimeScale ts_;
};

TEST_F(MeasureFixture, TriangleResponseCentredAtItsPeakWithGrowingBandwidths) {
  CFBWCalc(*meas_, Triangle(201, 100, 50), 20, *m_);
  const auto& t = meas_->CFBWTable;
  EXPECT_EQ(t[2], (Row4{"dB", "MHz", "MHz", "% CF"}));
  // The -6 dB row is cut at exactly 0.5: 25 samples either side of sample 100 give 1.75 to 2.25
  // MHz. The level 10^(-6/20) = 0.5012 would give 0.499.
  EXPECT_EQ(t[3], (Row4{"-6", "2.000", "0.500", "25.00"}));
  EXPECT_EQ(t[4], (Row4{"-20", "2.000", "0.900", "45.00"}));
  EXPECT_EQ(t[5], (Row4{"-40", "2.000", "0.990", "49.50"}));
}

TEST_F(MeasureFixture, PowerQuantityLevelTexts) {
  CFBWCalc(*meas_, Triangle(201, 100, 50), 10, *m_);
  EXPECT_EQ(meas_->CFBWTable[3][0], "-3");
  EXPECT_EQ(meas_->CFBWTable[4][0], "-10");
  EXPECT_EQ(meas_->CFBWTable[5][0], "-20");
}

// The decimals follow fL + fH, not the centre frequency.
TEST_F(MeasureFixture, DecimalsFollowTheSumOfTheBandEdges) {
  struct Case {
    int peak;
    const char *centre, *width;
  };
  // The edges lie half a sample, 0.05 kHz, from the peak. For peak 499 they add up to 99.8 and
  // give three decimals; for peak 501 the sum is 100.2 and gives two.
  const Case cases[] = {{499, "49.900", "0.100"}, {501, "50.10", "0.10"}, {999, "99.90", "0.10"}};
  Grid(0, 100, 1000, 1e3f, "kHz");
  for (const auto& c : cases) {
    CFBWCalc(*meas_, Triangle(1001, c.peak, 1), 20, *m_);
    EXPECT_EQ(meas_->CFBWTable[3][1], c.centre) << c.peak;
    EXPECT_EQ(meas_->CFBWTable[3][2], c.width) << c.peak;
  }
}

TEST_F(MeasureFixture, PassbandReachingTheEndsIsMeasuredFromThoseSamples) {
  // Falls from 1 at sample 0 to 0 at sample 100; the upper edge is interpolated.
  CFBWCalc(*meas_, Triangle(201, 0, 100), 20, *m_);
  EXPECT_EQ(meas_->CFBWTable[3], (Row4{"-6", "1.250", "0.500", "40.00"}));
  // Mirrored case: 0.5 is reached at sample 150, so the band is 2.5 to 3.0 MHz and 0.5 / 2.75
  // gives 18.18 %.
  CFBWCalc(*meas_, Triangle(201, 200, 100), 20, *m_);
  EXPECT_EQ(meas_->CFBWTable[3], (Row4{"-6", "2.750", "0.500", "18.18"}));
}

// No sample above a level: nothing measured there, not minus the searched
// span. A response that is not finite everywhere has nothing measured at all
// (and no peak), whatever its finite samples show.
TEST_F(MeasureFixture, NoSampleAboveTheLevelOrANonFiniteResponseLeavesEmptyCells) {
  struct Case {
    const char* what;
    std::vector<double> data;
    bool peakShown;
  };
  std::vector<double> nan = Triangle(256, 100, 50), inf = nan;
  nan[3] = std::nan("");
  inf[140] = HUGE_VAL;
  const Case cases[] = {
      {"zero everywhere", std::vector<double>(256, 0.0), true},
      {"one sample not a number", nan, false},
      {"one infinite sample", inf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFBWCalc(*meas_, c.data, 20, *m_);
    EXPECT_EQ(meas_->CFBWTable[2], (Row4{"dB", "MHz", "MHz", "% CF"}));
    EXPECT_EQ(meas_->CFBWTable[3], (Row4{"-6", "", "", ""}));
    EXPECT_EQ(meas_->CFBWTable[4], (Row4{"-20", "", "", ""}));
    EXPECT_EQ(meas_->CFBWTable[5], (Row4{"-40", "", "", ""}));
    PulseWidthCalc(*meas_, c.data, *m_, ts_);
    EXPECT_EQ(meas_->PulseWidthTable[1], (Row2{"dB", "nsec"}));
    EXPECT_EQ(meas_->PulseWidthTable[2], (Row2{"-6", ""}));
    EXPECT_EQ(meas_->PulseWidthTable[4], (Row2{"-40", ""}));
    EXPECT_EQ(std::isfinite(meas_->PeakAmpl), c.peakShown);
  }
}

TEST_F(MeasureFixture, PulseWidthsOfATrianglePulse) {
  // A stale value, to show that PulseWidthCalc overwrites the peak.
  meas_->PeakAmpl = 7;
  PulseWidthCalc(*meas_, Triangle(256, 50, 20), *m_, ts_);
  const auto& t = meas_->PulseWidthTable;
  EXPECT_EQ(t[1], (Row2{"dB", "nsec"}));
  EXPECT_EQ(t[2], (Row2{"-6", "200.000"}));
  EXPECT_EQ(t[3], (Row2{"-20", "360.000"}));
  EXPECT_EQ(t[4], (Row2{"-40", "396.000"}));
  EXPECT_EQ(meas_->PeakAmpl, 1.0f);
}

// Crossings are searched in samples 0..NTime/2 only; the peak in the whole record.
TEST_F(MeasureFixture, PulseWidthsSearchTheFirstHalfOfTheRecord) {
  struct Case {
    int peak;
    const char* width;  // at -6 dB
  };
  const Case cases[] = {
      {200, ""},           // begins after sample 128: no crossing found, no width
      {125, "80.000"},     // rises at 120; the tail beyond 128 is cut at 128 without interpolation
  };
  for (const auto& c : cases) {
    auto w = Triangle(256, c.peak, 10);
    PulseWidthCalc(*meas_, w, *m_, ts_);
    EXPECT_EQ(meas_->PulseWidthTable[2][1], c.width) << c.peak;
    EXPECT_EQ(meas_->PeakAmpl, 1.0f);
  }
}

TEST(CrossLevel, SamplesAreComparedWithTheLevelInSinglePrecision) {
  // 0.1000000016 lies above the double 0.1f but rounds to it: not above.
  const std::vector<double> d{0.1000000016, 0, 0};
  float lo = -1, hi = -1;
  CrossLevel(d, 0, 2, 0.1f, lo, hi);
  EXPECT_EQ(lo, 2.0f);
  EXPECT_EQ(hi, 0.0f);
  // Several single-precision steps above 0.1f, so sample 0 now counts as above the level and both
  // crossings fall on it.
  const std::vector<double> e{0.1000001, 0, 0};
  CrossLevel(e, 0, 2, 0.1f, lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
}

TEST(CrossLevel, ARangeBeyondTheDataIsReported) {
  test::RecordingHost host;
  const std::vector<double> d{0, 0, 0};
  float lo = -1, hi = -1;
  CrossLevel(d, 0, 3, 0.5f, lo, hi);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in CrossLevel of PLOTIT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
}

TEST_F(MeasureFixture, NoDisplayUnitIsReportedAndTheRowsWrittenStay) {
  test::RecordingHost host;
  m_->design.Freq.FreqFactor = 0;
  CFBWCalc(*meas_, Triangle(201, 100, 50), 20, *m_);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in CFBWCalc of PLOTIT");
  EXPECT_EQ(meas_->CFBWTable[2][3], "% CF");
  // The level text is written before the zero factor stops the row, so the cells after it stay
  // empty.
  EXPECT_EQ(meas_->CFBWTable[3], (Row4{"-6", "", "", ""}));
}

TEST(TableHeadings, FixedRowsOfBothTables) {
  auto meas = std::make_unique<Measurements>();
  SetTableHeadings(*meas);
  EXPECT_EQ(meas->CFBWTable[0], (Row4{"Level", "Center", "Band", "Band"}));
  EXPECT_EQ(meas->CFBWTable[1], (Row4{"", "Freq", "Width", "Width"}));
  EXPECT_EQ(meas->PulseWidthTable[0], (Row2{"Level", "Width"}));
}

}  // namespace
}  // namespace trev
