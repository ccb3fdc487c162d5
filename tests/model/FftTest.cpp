// The aliasing check, the radix-2 transform, the impulse response and the
// excitation response.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

#include "base/VbError.h"
#include "model/Fft.h"
#include "model/TimeScale.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

std::unique_ptr<Model> Grid(double fStart, double fStop, int32_t nFreq, int32_t nTime) {
  auto m = std::make_unique<Model>();
  FreqGrid& g = m->design.Freq;
  g.FStart = fStart;
  g.FStop = fStop;
  g.NFreq = nFreq;
  g.FreqFactor = 1e6f;
  g.FreqUnit = "MHz";
  m->design.NTime = nTime;
  TimeScale ts{"usec", 1e-6};
  SampleRate(*m, 50.0f, ts);
  return m;
}

// A smooth band-pass response over samples 0..n.
std::unique_ptr<FreqPairArray> Spectrum(int32_t n) {
  auto p = std::make_unique<FreqPairArray>();
  for (int32_t k = 0; k <= n; ++k) {
    // The Gaussian is centred on n / 2 and falls to exp(-4), about 0.018, at both ends, so the end
    // bins are small but their logarithms stay finite. n must not be 0, as n / 4.0 is a divisor.
    const double x = (k - n / 2.0) / (n / 4.0);
    const double mag = std::exp(-x * x);
    (*p)[k] = {mag * std::cos(0.05 * k), -mag * std::sin(0.05 * k)};
  }
  return p;
}

TEST(AliasingCheck, WarnsOnlyAboveTheBoundary) {
  struct Case { double fStart, fStop; int32_t nFreq, nTime; bool warns; };
  // The sample rate is held against 2 FStop. The last two rows straddle the limit: 1 MHz / 512 x
  // 1024 is exactly 2 MHz and passes, while 513 steps give about 1.996 MHz.
  const Case cases[] = {
      {1e6, 2e6, 256, 1024, false},      // 2 FStop = sample rate exactly
      {1e6 + 1, 2e6, 256, 1024, true},   // rate just below 2 FStop
      {0.0, 1e6, 512, 1024, false},
      {0.0, 1e6, 513, 1024, true},
  };
  for (const Case& c : cases) {
    test::RecordingHost host;
    auto m = Grid(c.fStart, c.fStop, c.nFreq, c.nTime);
    // Starts as true so that the cases without a warning show ValidIFT clearing the flag itself.
    bool cancelled = true;
    ValidIFT(*m, cancelled);
    EXPECT_EQ(host.boxes.size(), c.warns ? 1u : 0u) << c.fStart << " " << c.nFreq;
    EXPECT_EQ(cancelled, c.warns);  // the default button is Cancel
  }
}

// The 4.571 in the prompt comes from solving (FStop - FStart) x NTime / NFreq >= 2 FStop: FStop /
// FStart must reach NTime / (NTime - 2 NFreq) = 1024 / 224 = 4.5714, cut to three decimals.
TEST(AliasingCheck, WarningText) {
  test::RecordingHost host;
  host.Answer(vbOK);
  auto m = Grid(1e6, 3e6, 400, 1024);  // 5.12 MHz sample rate
  bool cancelled = true;
  ValidIFT(*m, cancelled);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "WARNING:  ALIASING ERROR");
  EXPECT_EQ(host.boxes[0].style, 273);
  EXPECT_EQ(host.boxes[0].prompt,
            "Frequency limits are currently 1 to 3MHz.\n\r"
            "No. of points in frequency and time domains: 400; 1024.\n\r"
            "The resultant waveform sample rate is 5.12MHz.\n\r"
            "The time waveform will be undersampled, which will result in aliasing.\n\r"
            "To avoid undersampling, you must enter an upper frequency limit which is\n\r"
            "at least 4.571 x (lower frequency limit).  Using a factor of 2 x (lower\n\r"
            "limit) will result in a more satisfactory waveform plot in most cases.\n\r\n\r"
            "Choose OK to continue, Cancel to exit.");
}

// With NFreq = 512 the divisor NTime - 2 NFreq of the suggested ratio is 1024 - 1024 = 0. The 4
// MHz rate is below 2 x 3 MHz, so a warning is due, but the error box takes its place and the flag
// ends up false.
TEST(AliasingCheck, TimeSizeOfTwiceTheBandIsReportedAndGoesOn) {
  test::RecordingHost host;
  auto m = Grid(1e6, 3e6, 512, 1024);
  bool cancelled = true;
  ValidIFT(*m, cancelled);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in ValidIFT of FFT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 11. Division by zero");
}

TEST(AliasingCheck, CancelLeavesTheImpulseResponse) {
  test::RecordingHost host;
  auto m = Grid(1e6, 3e6, 400, 1024);
  m->time.ImpRe.fill(4.0);
  m->time.ImpIm.fill(5.0);
  Waveform(*m, *Spectrum(400));  // default answer: Cancel
  EXPECT_TRUE(m->time.IFTCancelled);
  EXPECT_EQ(m->time.ImpRe[0], 4.0);
  EXPECT_EQ(m->time.ImpIm[1023], 5.0);

  host.Answer(vbOK);
  Waveform(*m, *Spectrum(400));
  EXPECT_FALSE(m->time.IFTCancelled);
  EXPECT_NE(m->time.ImpRe[0], 4.0);
}

TEST(Rounding, TruncatesTowardsZero) {
  EXPECT_DOUBLE_EQ(Roundit(4.5719, 3), 4.571);
  EXPECT_DOUBLE_EQ(Roundit(-4.5719, 3), -4.571);
  EXPECT_DOUBLE_EQ(Roundit(2.0, 3), 2.0);
}

// re and im refer into the heap model, so m has to stay declared before them, as members
// initialise in that order, and must not be replaced during a test.
struct Fft : ::testing::Test {
  std::unique_ptr<Model> m = std::make_unique<Model>();
  TimeArray& re = m->time.ImpRe;
  TimeArray& im = m->time.ImpIm;
};

TEST_F(Fft, MatchesTheDirectSumBothWays) {
  // Sizes through every path: small, blocked, and stages beyond the block.
  for (int N : {2, 16, 256, 16384}) {
    // The direct sum costs N steps per bin, so at 16384 only every 409th bin is checked: 41 bins,
    // from 0 to 16360.
    const int binStep = N > 256 ? 409 : 1;
    std::mt19937 rng(N);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<std::complex<double>> x(N);
    for (auto& v : x) v = {u(rng), u(rng)};
    for (int inverse = 0; inverse <= 1; ++inverse) {
      for (int i = 0; i < N; ++i) re[i] = x[i].real(), im[i] = x[i].imag();
      if (inverse) FFTInvCalc(m->fft, re, im, N);
      else FFTCalc(m->fft, re, im, N);
      const double sign = inverse ? 1.0 : -1.0, scale = inverse ? 1.0 / N : 1.0;
      for (int k = 0; k < N; k += binStep) {
        std::complex<double> sum;
        // i * k is reduced modulo N before it becomes an angle: whole turns drop out exactly,
        // which keeps the reference sum accurate.
        for (int i = 0; i < N; ++i)
          sum += x[i] * std::polar(1.0, sign * 2 * M_PI * ((int64_t{i} * k) % N) / N);
        ASSERT_NEAR(re[k], sum.real() * scale, 1e-10) << N << " " << inverse << " " << k;
        ASSERT_NEAR(im[k], sum.imag() * scale, 1e-10) << N << " " << inverse << " " << k;
      }
    }
  }
}

TEST_F(Fft, TablesHoldTheSpecifiedTwiddles) {
  for (int16_t inverse : {0, 1}) {
    const int N = 65536;
    FFTSolve(m->fft, re, im, N, inverse);
    for (int i = 0; i < N; ++i) {
      // This shortened constant has to match the one behind the tables. 2 * M_PI is larger by
      // about 6.5e-15, so near the end of the turn the expected sines would miss the 2.3e-16
      // tolerance.
      const double a = i * 6.28318530717958 / N;
      ASSERT_NEAR(m->fft.CosTable[i], std::cos(a), 2.3e-16) << i;
      ASSERT_NEAR(m->fft.SinTable[i], (inverse ? 1 : -1) * std::sin(a), 2.3e-16) << i;
    }
  }
}

TEST_F(Fft, ForwardThenInverseReturnsTheInput) {
  constexpr int N = 65536;
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> u(-1, 1);
  auto orig = std::make_unique<TimeArray>();
  for (int i = 0; i < N; ++i) (*orig)[i] = re[i] = u(rng), im[i] = u(rng);
  const double im7 = im[7];
  FFTCalc(m->fft, re, im, N);
  FFTInvCalc(m->fft, re, im, N);
  for (int i = 0; i < N; ++i) ASSERT_NEAR(re[i], (*orig)[i], 1e-13) << i;
  EXPECT_NEAR(im[7], im7, 1e-13);
}

TEST_F(Fft, UnitImpulseGivesOnes) {
  constexpr int N = 1024;
  // The other samples rely on a new Model holding zeros. An impulse at index 0 meets only the
  // twiddle 1, so the result is exact and is compared without a tolerance.
  re[0] = 1.0;
  FFTCalc(m->fft, re, im, N);
  for (int k = 0; k < N; ++k) {
    ASSERT_EQ(re[k], 1.0) << k;
    ASSERT_EQ(im[k], 0.0) << k;
  }
}

TEST_F(Fft, AnySizeStaysInsideTheRecord) {
  // Sizes that are zero, negative or no power of two must return without an error. Their transform
  // values are not checked, only that the sample just past the record keeps its 9.0.
  for (int32_t N : {0, -5, 1, 3, 6, 1000, 65535, 65536}) {
    re.fill(9.0);
    im.fill(9.0);
    for (int32_t i = 0; i < N; ++i) re[i] = i;
    FFTCalc(m->fft, re, im, N);
    FFTInvCalc(m->fft, re, im, N);
    if (N >= 0 && N < 65536) {
      EXPECT_EQ(re[N], 9.0) << N;
      EXPECT_EQ(im[N], 9.0) << N;
    }
    if (N <= 0) {
      EXPECT_EQ(re[0], 9.0) << N;
    }
  }
  try {
    FFTCalc(m->fft, re, im, 65537);
    ADD_FAILURE() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), ErrSubscript);
  }
}

TEST(ImpulseResponse, StartAtOneTenThousandthHertzIsNoShift) {
  // A start of 1e-5 Hz counts as zero: the response is the plain inverse
  // transform, and the spectra start at bin 0.
  test::RecordingHost host;
  auto m = Grid(1e-5, 50e6, 500, 2048);
  auto p = Spectrum(500);
  Waveform(*m, *p);
  auto re = std::make_unique<TimeArray>();
  auto im = std::make_unique<TimeArray>();
  // The impulse response is built from the doubled one-sided spectrum, so the reference doubles it
  // too. Bins 501 to 2047 keep the zeros from make_unique. The same input through the same inverse
  // transform allows an exact comparison.
  for (int k = 0; k <= 500; ++k) (*re)[k] = 2 * (*p)[k].re, (*im)[k] = 2 * (*p)[k].im;
  FFTInvCalc(m->fft, *re, *im, 2048);
  for (int i = 0; i < 2048; ++i) {
    ASSERT_EQ(m->time.ImpRe[i], (*re)[i]) << i;
    ASSERT_EQ(m->time.ImpIm[i], (*im)[i]) << i;
  }
  m->design.Excite.ExciteWfm[0] = 1.0;
  Convolve(*m);
  EXPECT_NEAR(m->time.ImpSpecDb[0], 10 * std::log10(4 * std::norm(std::complex((*p)[0].re, (*p)[0].im))), 1e-9);
  EXPECT_TRUE(host.boxes.empty());
}

// 1..3 MHz in 200 steps, 1024 time samples: 10.24 MHz, the band starts at bin 100.
struct BandResponse : ::testing::Test {
  // Convolve works from the impulse response that Waveform stores in the model, so Waveform has to
  // run first. The 10.24 MHz rate is above 2 x 3 MHz, so no warning stops it.
  void SetUp() override {
    m = Grid(1e6, 3e6, 200, 1024);
    p = Spectrum(200);
    Waveform(*m, *p);
  }
  test::RecordingHost host;
  std::unique_ptr<Model> m;
  std::unique_ptr<FreqPairArray> p;
};

TEST_F(BandResponse, ImpulseExcitationReproducesTheImpulseResponse) {
  m->design.Excite.ExciteWfm[0] = 1.0;
  Convolve(*m);
  const TimeResponses& t = m->time;
  for (int i = 0; i < 1024; ++i) {
    ASSERT_NEAR(t.ExciteRespRe[i], t.ImpRe[i], 1e-12) << i;
    ASSERT_NEAR(t.ExciteRespIm[i], t.ImpIm[i], 1e-12) << i;
  }
  // The spectra start at the band's first bin, 100.
  for (int k = 0; k <= 200; ++k) {
    const double expected = 10 * std::log10(4 * std::norm(std::complex((*p)[k].re, (*p)[k].im)));
    ASSERT_NEAR(t.ImpSpecDb[k], expected, 1e-6) << k;
    ASSERT_NEAR(t.ExciteRespSpecDb[k], expected, 1e-6) << k;
    ASSERT_NEAR(t.ExciteSpecDb[k], 0.0, 1e-9) << k;
  }
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(BandResponse, ExcitationQuadratureIsItsHilbertTransform) {
  // Exactly 8 cycles fit the record, so the tone falls on bin 8 and its quadrature is a plain
  // sine. Bin 8 lies below the band's first bin, 100, so the quadrature must come from the whole
  // excitation and not from the band alone.
  for (int i = 0; i < 1024; ++i) m->design.Excite.ExciteWfm[i] = std::cos(2 * M_PI * 8 * i / 1024);
  Convolve(*m);
  for (int i = 0; i < 1024; ++i)
    ASSERT_NEAR(m->time.ExciteQuad[i], std::sin(2 * M_PI * 8 * i / 1024), 1e-12) << i;
}

// An aliased grid accepted with OK: the bins of the band beyond the record
// are left out, and their entries in the three dB spectra hold what a zero
// magnitude gives there, -380 dB (a 0 would draw a false 0 dB plateau).
TEST(ExcitationResponse, BandBeyondTheRecordIsLeftOutAtTheFloorOfTheSpectra) {
  struct Case {
    double fStart, fStop;
    int firstLeftOut;  // spectrum index of the first bin beyond the record
  };
  // 1..2 MHz in 200 steps over 256 time samples: the band covers bins
  // 200..400, so index 55 is bin 255, the last of the record. 3..4 MHz: the
  // band starts at bin 600, wholly beyond the record.
  for (const Case& c : {Case{1e6, 2e6, 56}, Case{3e6, 4e6, 0}}) {
    SCOPED_TRACE(c.fStart);
    test::RecordingHost host;
    host.Answer(vbOK);
    auto m = Grid(c.fStart, c.fStop, 200, 256);
    m->time.ExciteRespRe.fill(9.0);
    m->design.Excite.ExciteWfm[0] = 1.0;
    Waveform(*m, *Spectrum(200));
    Convolve(*m);
    ASSERT_EQ(host.boxes.size(), 1u);  // the warning only
    const TimeResponses& t = m->time;
    // The last bin inside the record must hold real data. The second case has no such bin, and its
    // index would be -1.
    if (c.firstLeftOut > 0) {
      EXPECT_GT(t.ImpSpecDb[c.firstLeftOut - 1], -380.0);
    }
    for (int k = c.firstLeftOut; k <= 200; ++k) {
      ASSERT_EQ(t.ImpSpecDb[k], -380.0) << k;
      ASSERT_EQ(t.ExciteSpecDb[k], -380.0) << k;
      ASSERT_EQ(t.ExciteRespSpecDb[k], -380.0) << k;
    }
    EXPECT_EQ(t.ExciteRespRe[256], 9.0);  // nothing written beyond the record
  }
}

TEST(ExcitationResponse, NonPowerOfTwoRecordStaysInBounds) {
  test::RecordingHost host;
  auto m = Grid(0.0, 1e6, 400, 1000);
  m->time.ImpRe.fill(9.0);
  m->design.Excite.ExciteWfm[3] = 1.0;
  Waveform(*m, *Spectrum(400));
  Convolve(*m);
  EXPECT_EQ(m->time.ImpRe[1000], 9.0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(ExcitationResponse, RecordLongerThanTheArraysIsReported) {
  test::RecordingHost host;
  // 131072 is twice the longest record the transform accepts. Each call reports its own error in
  // its own box, so Convolve still runs after Waveform has failed.
  auto m = Grid(0.0, 1e6, 400, 131072);
  Waveform(*m, *Spectrum(400));
  Convolve(*m);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in Waveform of FFT");
  EXPECT_EQ(host.boxes[1].title, "ERROR in Convolve of FFT");
  EXPECT_EQ(host.boxes[1].prompt, "Error: 9. Subscript out of range");
}

// Responses beyond the range of a double are the overflow: its box, and
// nothing of them kept. A spectrum of 1e308 overflows as it is doubled into
// the bins; a finite impulse response of 1e306 a sample overflows the
// excitation response's transform (and its dB spectra).
TEST(TimeResponses, NonFiniteResultsAreTheOverflowAndAreNotKept) {
  {
    test::RecordingHost host;
    auto m = Grid(1e6, 3e6, 200, 1024);
    auto huge = Spectrum(200);
    for (int k = 0; k <= 200; ++k) (*huge)[k] = {1e308, -1e308};
    Waveform(*m, *huge);
    ASSERT_EQ(host.Titles(), std::vector<std::string>{"ERROR in Waveform of FFT"});
    EXPECT_EQ(host.boxes[0].prompt, "Error: 6. Overflow");
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(m->time.ImpRe[i] == 0.0 && m->time.ImpIm[i] == 0.0) << i;
  }
  test::RecordingHost host;
  auto m = Grid(1e6, 3e6, 200, 1024);
  const TimeResponses& t = m->time;
  m->time.ImpRe.fill(1e306);
  m->design.Excite.ExciteWfm[0] = 1.0;
  Convolve(*m);
  ASSERT_EQ(host.Titles(), std::vector<std::string>{"ERROR in Convolve of FFT"});
  EXPECT_EQ(host.boxes[0].prompt, "Error: 6. Overflow");
  for (int i = 0; i < 1024; ++i)
    ASSERT_TRUE(t.ExciteRespRe[i] == 0.0 && t.ExciteRespIm[i] == 0.0 && t.ExciteQuad[i] == 0.0) << i;
  for (int k = 0; k <= 200; ++k)
    ASSERT_TRUE(t.ImpSpecDb[k] == -380.0 && t.ExciteSpecDb[k] == -380.0 && t.ExciteRespSpecDb[k] == -380.0)
        << k;
}

TEST(ExcitationResponse, BandBelowZeroIsReported) {
  // Stop below start: the band's first bin would be negative.
  test::RecordingHost host;
  // The spacing is (1 - 3) MHz / 200 = -10 kHz, which puts the first bin at 3 MHz / -10 kHz =
  // -300.
  auto m = Grid(3e6, 1e6, 200, 1024);
  m->time.ExciteRespRe.fill(9.0);
  Convolve(*m);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in Convolve of FFT");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
  EXPECT_EQ(m->time.ExciteRespRe[0], 9.0);
}

}  // namespace
}  // namespace trev
