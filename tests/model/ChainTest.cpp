/*
 * Checks the two-by-two complex matrix arithmetic that the sweep uses to chain its elements:
 * multiplication, scaled addition, complex division support and the conversions between chain,
 * hybrid and admittance forms. A matrix is held as two real arrays, one for real and one for
 * imaginary parts, with rows and columns counted from 1. The helpers wrap such a pair as one
 * complex matrix, so expected values can be worked out with std::complex and compared entry by
 * entry.
 */
#include "model/Chain.h"

#include <gtest/gtest.h>

#include <complex>

#include "support/RecordingHost.h"

using namespace trev;
using cd = std::complex<double>;

namespace {

struct CMat {
  Mat2 re{}, im{};
};

CMat Make(cd a, cd b, cd c, cd d) {
  CMat m;
  m.re[1][1] = a.real(); m.im[1][1] = a.imag();
  m.re[1][2] = b.real(); m.im[1][2] = b.imag();
  m.re[2][1] = c.real(); m.im[2][1] = c.imag();
  m.re[2][2] = d.real(); m.im[2][2] = d.imag();
  return m;
}

cd At(const CMat& m, int r, int c) { return {m.re[r][c], m.im[r][c]}; }

// The tolerance is absolute for small entries and relative for large ones, which matters because B
// and C of a line can differ by many orders of magnitude. A tolerance of 0 demands exact equality.
void ExpectNear(const CMat& got, const CMat& want, double tol) {
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c)
      EXPECT_LE(std::abs(At(got, r, c) - At(want, r, c)), tol * (1.0 + std::abs(At(want, r, c))))
          << "entry " << r << c;
}

// A lossy line section, determinant 1.
CMat Line(double z, cd gamma) {
  return Make(std::cosh(gamma), z * std::sinh(gamma), std::sinh(gamma) / z, std::cosh(gamma));
}

// AryMult takes its operand from the context, so both parts of the element must be stored before
// the call.
void Append(SweepContext& s, const CMat& e) {
  s.ElemRe = e.re;
  s.ElemIm = e.im;
  AryMult(s);
}

}  // namespace

TEST(AryMult, AppendsOnTheLeft) {
  const CMat e1 = Make({1, 2}, {3, -1}, {0.5, 0}, {2, 1});
  const CMat e2 = Make({0, 1}, {4, 0}, {-1, 1}, {1, -2});
  SweepContext s;
  AryIdent(s.ChainRe);
  AryZero(s.ChainIm);
  Append(s, e1);
  ExpectNear({s.ChainRe, s.ChainIm}, e1, 1e-15);
  Append(s, e2);
  CMat want;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) {
      // The later element goes on the left: want = e2 * e1. Entry 1,1 is j(1+2j) + 4 * 0.5 = j,
      // while the reverse order would give -4+5j, so a swapped product cannot pass.
      const cd v = At(e2, r, 1) * At(e1, 1, c) + At(e2, r, 2) * At(e1, 2, c);
      want.re[r][c] = v.real();
      want.im[r][c] = v.imag();
    }
  ExpectNear({s.ChainRe, s.ChainIm}, want, 1e-15);
  Append(s, Make(1, 0, 0, 1));
  ExpectNear({s.ChainRe, s.ChainIm}, want, 0.0);
}

TEST(AryAdd, MayWriteIntoItsFirstOperand) {
  Mat2 a{}, b{};
  AryIdent(a);
  AryIdent(b);
  b[1][2] = 4.0;
  // Computes a + (-0.5) * b in place: 1 - 0.5 = 0.5 on the diagonal and 0 - 0.5 * 4 = -2 at 1,2.
  AryAdd(a, b, a, -0.5);
  EXPECT_EQ(a[1][1], 0.5);
  EXPECT_EQ(a[1][2], -2.0);
  EXPECT_EQ(a[2][2], 0.5);
}

TEST(CmplxUtil, ZeroDivisorGivesZerosWithoutError) {
  test::RecordingHost host;
  ComplexPair out{9, 9};
  double ma = -1, mb = -1;
  // The output is the first number times the conjugate of the second, and the last two arguments
  // receive the squared magnitudes, here 3*3 + 4*4 = 25 and 0. No division takes place, so a zero
  // divisor raises no error.
  CmplxUtil({3, 4}, {0, 0}, out, ma, mb);
  EXPECT_EQ(out.re, 0.0);
  EXPECT_EQ(out.im, 0.0);
  EXPECT_EQ(ma, 25.0);
  EXPECT_EQ(mb, 0.0);
  CmplxUtil({1, 2}, {3, -1}, out, ma, mb);  // (1+2j)(3+1j) = 1+7j
  EXPECT_EQ(out.re, 1.0);
  EXPECT_EQ(out.im, 7.0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(Conversions, RoundTripsGiveTheChainBack) {
  const CMat lines[] = {Line(37.5, {0.02, 1.1}), Line(2e5, {0.3, -2.5}), Line(1e-3, {0, 0.7})};
  for (const CMat& t : lines) {
    CMat h, back;
    ABCDtoH(t.re, t.im, h.re, h.im);
    HtoABCD(h.re, h.im, back.re, back.im);
    ExpectNear(back, t, 1e-12);
    CMat y, back2;
    ABCDtoY(t.re, t.im, y.re, y.im);
    YtoABCD(y.re, y.im, back2.re, back2.im);
    ExpectNear(back2, t, 1e-12);
  }
  // Hybrid form of an arbitrary chain (determinant not 1) also comes back.
  const CMat t = Make({1, 2}, {3, -1}, {0.5, 0}, {2, 1});
  CMat h, back;
  ABCDtoH(t.re, t.im, h.re, h.im);
  HtoABCD(h.re, h.im, back.re, back.im);
  ExpectNear(back, t, 1e-14);
}

TEST(Conversions, ZeroPivotIsReportedAndLeavesTheOutputUnchanged) {
  using Conv = void (*)(const Mat2&, const Mat2&, Mat2&, Mat2&);
  struct Case {
    Conv conv;
    int r, c;  // the pivot
    const char* title;
  } cases[] = {
      {ABCDtoH, 2, 2, "ERROR in ABCDtoH of CALCS"},
      {HtoABCD, 2, 1, "ERROR in HtoABCD of CALCS"},
      {ABCDtoY, 1, 2, "ERROR in ABCDtoY of CALCS"},
      {YtoABCD, 2, 1, "ERROR in YtoABCD of CALCS"},
  };
  for (const Case& k : cases) {
    test::RecordingHost host;
    CMat in = Make({1, 2}, {3, -1}, {0.5, 0.25}, {2, 1});
    // Both parts are cleared, because a complex pivot is zero only when its real and imaginary
    // parts both are. The other entries stay nonzero, so no other division can cause the box.
    in.re[k.r][k.c] = 0.0;
    in.im[k.r][k.c] = 0.0;
    CMat out;
    // Different fill values for the two parts, so that even a partial write to either array shows
    // up.
    for (auto& row : out.re) row.fill(7.0);
    for (auto& row : out.im) row.fill(-7.0);
    const CMat before = out;
    k.conv(in.re, in.im, out.re, out.im);
    ASSERT_EQ(host.boxes.size(), 1u) << k.title;
    EXPECT_EQ(host.boxes[0].title, k.title);
    EXPECT_EQ(host.boxes[0].prompt, "Error: 11. Division by zero");
    EXPECT_EQ(out.re, before.re) << k.title;
    EXPECT_EQ(out.im, before.im) << k.title;
  }
}
