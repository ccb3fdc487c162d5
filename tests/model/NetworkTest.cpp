/*
 * Checks the 2 x 2 complex chain matrices of single network elements and how a table of elements
 * is multiplied into a running chain. An element function takes its values and, where it depends
 * on frequency, Omega from a SweepContext, and leaves its matrix in ElemRe and ElemIm. AryMult
 * then puts that matrix on the left of ChainRe and ChainIm, and AppendNetwork does both steps for
 * each row of a table. The chain therefore has to be set up before anything is appended. Matrix
 * indices and table rows start at 1.
 */
#include "model/Network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "model/Chain.h"
#include "support/RecordingHost.h"

using namespace trev;
using cd = std::complex<double>;

namespace {

struct Want {
  cd a, b, c, d;
};

cd E(const SweepContext& s, int r, int c) { return {s.ElemRe[r][c], s.ElemIm[r][c]}; }
cd T(const SweepContext& s, int r, int c) { return {s.ChainRe[r][c], s.ChainIm[r][c]}; }

// The bound tol * (1 + |want|) acts as an absolute limit near zero and a relative one for large
// entries: 40 ohm at 1e-15 allows 4.1e-14. A tol of 0 demands exact equality.
void ExpectE(const SweepContext& s, const Want& w, double tol, const char* what) {
  const cd want[4] = {w.a, w.b, w.c, w.d};
  const cd got[4] = {E(s, 1, 1), E(s, 1, 2), E(s, 2, 1), E(s, 2, 2)};
  for (int k = 0; k < 4; ++k)
    EXPECT_LE(std::abs(got[k] - want[k]), tol * (1.0 + std::abs(want[k]))) << what << " entry " << k;
}

void StartChain(SweepContext& s) {
  AryIdent(s.ChainRe);
  AryZero(s.ChainIm);
}

// A chain that is not the identity, so that appending anything shows.
void SomeChain(SweepContext& s) {
  StartChain(s);
  s.ChainRe[1][2] = 3.0;
  s.ChainIm[2][1] = -0.25;
  s.ChainIm[1][1] = 0.5;
}

// Filling starts at index 1, where the list begins. The remaining rows stay zero, and a zero code
// ends the list. n is not checked, so the rows must fit the table.
ElNetTable Rows(std::initializer_list<ElNetRow> rows) {
  ElNetTable t{};
  int n = 1;
  for (const ElNetRow& r : rows) t.ElNet[n++] = r;
  return t;
}

}  // namespace

TEST(NetworkElements, MatricesOfTheElements) {
  const double L = 2e-6, C = 5e-10, R = 40.0;
  // At this frequency wL and 1/(wC) are both about 63.2 ohm and cancel in a series branch, so
  // SeriesA shows only R = 40 ohm and ShuntD only 1/40 siemens.
  const double w0 = 1.0 / std::sqrt(L * C);
  const double w = 2e7;
  const double z0 = 75.0;
  // Length whose phase w * length / 2.1e8 is pi / 2, here about 16.5 m. The cosine terms of the
  // cable matrix then vanish and only j z0 and j / z0 remain.
  const double quarter = (M_PI / 2) * 2.1e8 / w;
  const cd j{0, 1};
  struct Case {
    const char* what;
    double omega;
    std::function<void(SweepContext&)> run;
    Want want;
    double tol;
  } cases[] = {
      {"series 50 ohm", w, [](SweepContext& s) { Rnet(s, 1, 50); }, {1, 50, 0, 1}, 0},
      {"shunt 50 ohm", w, [](SweepContext& s) { Rnet(s, 2, 50); }, {1, 0, 0.02, 1}, 0},
      {"series L", w, [&](SweepContext& s) { Lnet(s, 3, L); }, {1, j * w * L, 0, 1}, 1e-15},
      {"shunt L", w, [&](SweepContext& s) { Lnet(s, 4, L); }, {1, 0, -j / (w * L), 1}, 1e-15},
      {"series C", w, [&](SweepContext& s) { Cnet(s, 5, C); }, {1, -j / (w * C), 0, 1}, 1e-15},
      {"shunt C", w, [&](SweepContext& s) { Cnet(s, 6, C); }, {1, 0, j * w * C, 1}, 1e-15},
      {"SeriesA at resonance", w0, [&](SweepContext& s) { SeriesA(s, R, L, C); }, {1, R, 0, 1}, 1e-9},
      {"ShuntD at resonance", w0, [&](SweepContext& s) { ShuntD(s, R, L, C); }, {1, 0, 1 / R, 1}, 1e-9},
      // (R + jwL) || C at w^2 = 1/(LC) is L/(RC) - j/(wC): real part L/(RC).
      {"SeriesB at resonance", w0, [&](SweepContext& s) { SeriesB(s, R, L, C); },
       {1, L / (R * C) - j / (w0 * C), 0, 1}, 1e-9},
      {"SeriesC", w, [&](SweepContext& s) { SeriesC(s, R, L, C); },
       {1, j * w * L + 1.0 / (1.0 / R + j * w * C), 0, 1}, 1e-12},
      {"SeriesE", w, [&](SweepContext& s) { SeriesE(s, R, L, C, 3 * C); },
       {1, 1.0 / (1.0 / (R + j * w * L + 1.0 / (j * w * C)) + j * w * 3.0 * C), 0, 1}, 1e-12},
      {"ShuntB", w, [&](SweepContext& s) { ShuntB(s, R, L, C); },
       {1, 0, 1.0 / (R + j * w * L) + j * w * C, 1}, 1e-12},
      {"ShuntC", w, [&](SweepContext& s) { ShuntC(s, R, L, C); },
       {1, 0, 1.0 / (j * w * L + 1.0 / (1.0 / R + j * w * C)), 1}, 1e-12},
      {"zero-length cable", w, [](SweepContext& s) { Coax(s, 50, 0, 30, 10); }, {1, 0, 0, 1}, 0},
      {"lossless quarter-wave cable", w, [&](SweepContext& s) { Coax(s, z0, quarter, 0, 10); },
       {0, j * z0, j / z0, 0}, 1e-15},
      {"transformer 1:2", w, [](SweepContext& s) { Xfmr(s, 1, 2); }, {0.5, 0, 0, 2}, 0},
      {"transformer -1:2", w, [](SweepContext& s) { Xfmr(s, -1, 2); }, {-0.5, 0, 0, -2}, 0},
  };
  for (const Case& k : cases) {
    test::RecordingHost host;
    SweepContext s;
    s.Omega = k.omega;
    for (auto& row : s.ElemIm) row.fill(5.0);  // stale imaginary parts must go
    k.run(s);
    ExpectE(s, k.want, k.tol, k.what);
    EXPECT_TRUE(host.boxes.empty()) << k.what;
  }
}

// In each case one element value makes a divisor zero, while Omega is nonzero and so not the
// cause. One box naming the function must appear, and the element matrix must end as the identity,
// which changes nothing when multiplied into a chain.
TEST(NetworkElements, ZeroDivisorIsReportedAndLeavesTheIdentity) {
  struct Case {
    std::function<void(SweepContext&)> run;
    const char* title;
  } cases[] = {
      {[](SweepContext& s) { Rnet(s, 2, 0); }, "ERROR in Rnet of CALCS"},
      {[](SweepContext& s) { Lnet(s, 4, 0); }, "ERROR in Lnet of CALCS"},
      {[](SweepContext& s) { Cnet(s, 5, 0); }, "ERROR in Cnet of CALCS"},
      {[](SweepContext& s) { SeriesA(s, 1, 1e-6, 0); }, "ERROR in SeriesA of CALCS"},
      {[](SweepContext& s) { SeriesB(s, 1, 0, 1e-9); }, "ERROR in SeriesB of CALCS"},
      {[](SweepContext& s) { SeriesC(s, 0, 1e-6, 1e-9); }, "ERROR in SeriesC of CALCS"},
      {[](SweepContext& s) { SeriesE(s, 1, 1e-6, 1e-9, 0); }, "ERROR in SeriesE of CALCS"},
      {[](SweepContext& s) { ShuntB(s, 1, 0, 1e-9); }, "ERROR in ShuntB of CALCS"},
      {[](SweepContext& s) { ShuntC(s, 1, 1e-6, 0); }, "ERROR in ShuntC of CALCS"},
      {[](SweepContext& s) { ShuntD(s, 1, 1e-6, 0); }, "ERROR in ShuntD of CALCS"},
      {[](SweepContext& s) { NonIdeal(s, 1e-6, 0, 1e-6, 1e-9); }, "ERROR in NonIdeal of CALCS"},
  };
  for (const Case& k : cases) {
    test::RecordingHost host;
    SweepContext s;
    s.Omega = 1e7;
    StartChain(s);
    k.run(s);
    ASSERT_EQ(host.Titles(), std::vector<std::string>{k.title});
    ExpectE(s, {1, 0, 0, 1}, 0, k.title);
  }
}

TEST(NetworkElements, CableWithZeroAttenuationFrequencyKeepsThePreviousE) {
  test::RecordingHost host;
  SweepContext s;
  s.Omega = 1e7;
  // Gives the element matrix a known content. Unlike the elements above, a failing cable does not
  // reset it to the identity, so the 50 ohm resistor must still be there afterwards.
  Rnet(s, 1, 50);
  Coax(s, 50, 1, 30, 0);
  EXPECT_EQ(host.Titles(), std::vector<std::string>{"ERROR in Coax of CALCS"});
  ExpectE(s, {1, 50, 0, 1}, 0, "cable");
}

// Each code is run twice from the same chain: through a one-row table, and by calling the element
// function and then AryMult. Both paths do the same arithmetic, so the chains must match exactly.
// Codes 8 and 17 both lead to Xfmr; code 9 has its own test below.
TEST(NetworkList, CodesDispatchToTheirElements) {
  const double w = 3e7;
  struct Case {
    ElNetRow row;
    std::function<void(SweepContext&)> direct;
  } cases[] = {
      {{1, 50}, [](SweepContext& s) { Rnet(s, 1, 50); }},
      {{2, 50}, [](SweepContext& s) { Rnet(s, 2, 50); }},
      {{3, 1e-6}, [](SweepContext& s) { Lnet(s, 3, 1e-6); }},
      {{4, 1e-6}, [](SweepContext& s) { Lnet(s, 4, 1e-6); }},
      {{5, 1e-9}, [](SweepContext& s) { Cnet(s, 5, 1e-9); }},
      {{6, 1e-9}, [](SweepContext& s) { Cnet(s, 6, 1e-9); }},
      {{7, 50, 2, 30, 10}, [](SweepContext& s) { Coax(s, 50, 2, 30, 10); }},
      {{8, 1, 2}, [](SweepContext& s) { Xfmr(s, 1, 2); }},
      {{10, 10, 1e-6, 1e-9}, [](SweepContext& s) { SeriesA(s, 10, 1e-6, 1e-9); }},
      {{11, 10, 1e-6, 1e-9}, [](SweepContext& s) { SeriesB(s, 10, 1e-6, 1e-9); }},
      {{12, 10, 1e-6, 1e-9}, [](SweepContext& s) { SeriesC(s, 10, 1e-6, 1e-9); }},
      {{13, 10, 1e-6, 1e-9, 2e-9}, [](SweepContext& s) { SeriesE(s, 10, 1e-6, 1e-9, 2e-9); }},
      {{14, 10, 1e-6, 1e-9}, [](SweepContext& s) { ShuntB(s, 10, 1e-6, 1e-9); }},
      {{15, 10, 1e-6, 1e-9}, [](SweepContext& s) { ShuntC(s, 10, 1e-6, 1e-9); }},
      {{16, 10, 1e-6, 1e-9}, [](SweepContext& s) { ShuntD(s, 10, 1e-6, 1e-9); }},
      {{17, 1, 3}, [](SweepContext& s) { Xfmr(s, 1, 3); }},
  };
  for (const Case& k : cases) {
    SweepContext viaList, direct;
    viaList.Omega = direct.Omega = w;
    SomeChain(viaList);
    SomeChain(direct);
    AppendNetwork(viaList, Rows({k.row}));
    k.direct(direct);
    AryMult(direct);
    EXPECT_EQ(viaList.ChainRe, direct.ChainRe) << "code " << k.row[0];
    EXPECT_EQ(viaList.ChainIm, direct.ChainIm) << "code " << k.row[0];
  }
}

// A transformer n1:n2 has n1 / n2 and n2 / n1 on the diagonal, so 1:3 gives 1/3 and 3. Omega is
// not set because the matrix does not depend on it.
TEST(NetworkList, MultipleLayersCodeIsTheLayerTransformer) {
  SweepContext s;
  StartChain(s);
  AppendNetwork(s, Rows({{17, 1, 3}}));
  EXPECT_DOUBLE_EQ(T(s, 1, 1).real(), 1.0 / 3.0);
  EXPECT_EQ(T(s, 2, 2), cd(3.0));
  EXPECT_EQ(T(s, 1, 2), cd(0.0));
}

TEST(NetworkList, NonIdealTransformerIsTheWholeTSection) {
  const double w = 2e7, lse = 1e-6, rsh = 200, lsh = 5e-6, csh = 1e-10;
  SweepContext s;
  s.Omega = w;
  StartChain(s);
  AppendNetwork(s, Rows({{9, lse, rsh, lsh, csh}}));
  const cd j{0, 1};
  const cd zs = j * w * lse;
  // The resistor, inductor and capacitor of the shunt arm are in parallel, so their admittances
  // add: 0.005 + j (0.002 - 0.01) = 0.005 - 0.008j. With zs = 20j, zs * y is 0.16 + 0.1j and the
  // first entry becomes 1.16 + 0.1j.
  const cd y = 1.0 / rsh + j * (w * csh - 1.0 / (w * lsh));
  // [1 zs; 0 1][1 0; y 1][1 zs; 0 1]
  const cd want[4] = {1.0 + zs * y, zs * (2.0 + zs * y), y, 1.0 + zs * y};
  const cd got[4] = {T(s, 1, 1), T(s, 1, 2), T(s, 2, 1), T(s, 2, 2)};
  for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(got[k] - want[k]), 1e-12 * std::abs(want[k]) + 1e-15);
}

TEST(NetworkList, RowsThatAppendNothing) {
  struct Case {
    const char* what;
    ElNetTable net;
  } cases[] = {
      {"blank first row ends the list", Rows({{0}, {1, 50}, {2, 50}})},
      {"code 1.5 reaches the resistor and leaves E the identity", Rows({{1.5, 50}})},
      {"code 3.5", Rows({{3.5, 1e-6}})},
      {"code 5.5", Rows({{5.5, 1e-9}})},
      {"code 7.5 is no element", Rows({{7.5, 50, 1, 1, 1}})},
      {"code 18 is no element", Rows({{18, 1, 2}})},
      {"negative code is no element", Rows({{-1, 50}})},
  };
  for (const Case& k : cases) {
    SweepContext s;
    s.Omega = 1e7;
    SomeChain(s);
    // Multiplying by the identity is exact, so this comparison holds both for rows that append
    // nothing and for code 1.5, which appends an identity.
    const Mat2 re = s.ChainRe, im = s.ChainIm;
    // A stale element matrix that must never be appended again.
    Xfmr(s, 1, 4);
    AppendNetwork(s, k.net);
    EXPECT_EQ(s.ChainRe, re) << k.what;
    EXPECT_EQ(s.ChainIm, im) << k.what;
  }
}

// An unknown code drops only its own row, whereas a zero code ends the list, so the transformer
// after code 7.5 must still be appended.
TEST(NetworkList, UnknownRowIsSkippedAndTheRestAppended) {
  SweepContext a, b;
  a.Omega = b.Omega = 1e7;
  StartChain(a);
  StartChain(b);
  AppendNetwork(a, Rows({{1, 50}, {7.5, 50}, {8, 1, 2}}));
  AppendNetwork(b, Rows({{1, 50}, {8, 1, 2}}));
  EXPECT_EQ(a.ChainRe, b.ChainRe);
  EXPECT_EQ(a.ChainIm, b.ChainIm);
  // This entry also pins the order of multiplication: with the later element on the left it is 0.5
  // x 50 = 25, while the reverse order would give 50 x 2 = 100.
  EXPECT_EQ(T(a, 1, 2), cd(25.0));  // [0.5 0; 0 2][1 50; 0 1]
}
