/*
 * Builds the 2 x 2 chain matrix of each matching-network row at the current s.Omega and multiplies
 * it into the running chain T. The element routines write only the scratch matrix E, and
 * AppendNetwork picks one by the row's code and then calls AryMult, which forms T := E*T. NonIdeal
 * also calls AryMult itself. NetworkEntries in SweepBlock.cpp repeats these formulas term for term
 * and must give identical bits, so a change to the arithmetic or its order here has to be made
 * there too.
 */
#include "model/Network.h"

#include <cmath>

#include "base/VbError.h"
#include "model/Chain.h"

namespace trev {

namespace {

constexpr const char* kModule = "CALCS";

// E still holds the previous element, so it is reset before a routine fills in only the entries
// that differ from the identity.
void StartIdentity(SweepContext& s) {
  AryIdent(s.ElemRe);
  AryZero(s.ElemIm);
}

// Z = ElNum/ElDen (through the quotient scratch) into E(1,2) or E(2,1).
void StoreQuotient(SweepContext& s, bool series) {
  // ElQuot becomes ElNum times the conjugate of ElDen, still to be divided by |ElDen|^2. For
  // 2j/(1+j) that is 2+2j over 2, giving 1+j.
  CmplxUtil(s.ElNum, s.ElDen, s.ElQuot, s.ElNumMag2, s.ElDenMag2);
  // Div raises on a zero divisor, so the plain division by the same value below is reached only
  // when it is nonzero.
  const double re = Div(s.ElQuot.re, s.ElDenMag2);
  const double im = s.ElQuot.im / s.ElDenMag2;
  const int r = series ? 1 : 2;
  const int c = series ? 2 : 1;
  s.ElemRe[r][c] = re;
  s.ElemIm[r][c] = im;
}

// 1/(L*C) - w^2, the detuning term shared by the circuits.
inline double Detune(double l, double c, double w2) { return Div(1.0, l * c) - w2; }

}  // namespace

void Rnet(SweepContext& s, double code, double c1) {
  Trap("Rnet", kModule, [&] {
    StartIdentity(s);
    if (code == 1.0) {
      s.ElemRe[1][2] = c1;
    } else if (code == 2.0) {
      s.ElemRe[2][1] = Div(1.0, c1);
    }
  });
}

void Lnet(SweepContext& s, double code, double c1) {
  Trap("Lnet", kModule, [&] {
    StartIdentity(s);
    if (code == 3.0) {
      s.ElemIm[1][2] = s.Omega * c1;
    } else if (code == 4.0) {
      s.ElemIm[2][1] = Div(-1.0, s.Omega * c1);
    }
  });
}

void Cnet(SweepContext& s, double code, double c1) {
  Trap("Cnet", kModule, [&] {
    StartIdentity(s);
    if (code == 5.0) {
      s.ElemIm[1][2] = Div(-1.0, s.Omega * c1);
    } else if (code == 6.0) {
      s.ElemIm[2][1] = s.Omega * c1;
    }
  });
}

// Writes all eight parts of E, so it needs no identity first.
void LossyLine(SweepContext& s, double a, double phase, double zc) {
  const double e = std::exp(a);
  if (std::isinf(e)) Raise(ErrOverflow);
  // A strongly negative a makes e underflow to 0, which raises here.
  const double ie = Div(1.0, e);
  const double ch = (ie + e) * 0.5;
  const double sh = (e - ie) * 0.5;
  const double ck = std::cos(phase);
  const double sk = std::sin(phase);
  const double coshRe = ch * ck, coshIm = sh * sk;
  const double sinhRe = sh * ck, sinhIm = ch * sk;
  s.ElemRe[1][1] = coshRe;
  s.ElemIm[1][1] = coshIm;
  s.ElemRe[1][2] = zc * sinhRe;
  s.ElemIm[1][2] = zc * sinhIm;
  s.ElemRe[2][1] = Div(sinhRe, zc);
  s.ElemIm[2][1] = sinhIm / zc;
  s.ElemRe[2][2] = coshRe;
  s.ElemIm[2][2] = coshIm;
}

void Coax(SweepContext& s, double z0, double length, double att, double attFreq) {
  Trap("Coax", kModule, [&] {
    const double kl = s.Omega * length / 2.1e8;
    // kl already grows with frequency, so the loss does too. At attFreq itself, 20 dB/km over 100
    // m gives about 0.23 Np, which is 2 dB.
    const double al = Div(att * 0.003848, attFreq) * kl;
    LossyLine(s, al, kl, z0);
  });
}

void Xfmr(SweepContext& s, double n1, double n2) {
  Trap("Xfmr", kModule, [&] {
    StartIdentity(s);
    s.ElemRe[1][1] = Div(n1, n2);
    // Taking D as 1/A keeps the determinant at 1: 2:1 turns give A = 2 and D = 0.5. A zero n1
    // raises here, after A was written.
    s.ElemRe[2][2] = Div(1.0, s.ElemRe[1][1]);
  });
}

void NonIdeal(SweepContext& s, double lse, double rsh, double lsh, double csh) {
  Trap("NonIdeal", kModule, [&] {
    StartIdentity(s);
    s.ElemIm[1][2] = s.Omega * lse;
    // The first series part must be in T before E is reused for the shunt part; the caller's
    // AryMult appends the last one.
    AryMult(s);
    StartIdentity(s);
    s.ElemRe[2][1] = Div(1.0, rsh);
    s.ElemIm[2][1] = s.Omega * csh - Div(1.0, s.Omega * lsh);
    AryMult(s);
    StartIdentity(s);
    s.ElemIm[1][2] = s.Omega * lse;
  });
}

void SeriesA(SweepContext& s, double r, double l, double c) {
  Trap("SeriesA", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    // Numerator and denominator are both multiplied by jw/C, which leaves only real divisions. At
    // resonance the detuning term vanishes and Z = r.
    s.ElNum = {0.0, Div(w, c)};
    s.ElDen = {Detune(l, c, w2), Div(w, r * c)};
    StoreQuotient(s, true);
  });
}

void SeriesB(SweepContext& s, double r, double l, double c) {
  Trap("SeriesB", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    s.ElNum = {Div(r, l * c), Div(w, c)};
    s.ElDen = {Detune(l, c, w2), Div(w * r, l)};
    StoreQuotient(s, true);
  });
}

void SeriesC(SweepContext& s, double r, double l, double c) {
  Trap("SeriesC", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    s.ElNum = {Detune(l, c, w2), Div(w, r * c)};
    s.ElDen = {Div(1.0, r * l * c), Div(w, l)};
    StoreQuotient(s, true);
  });
}

void SeriesE(SweepContext& s, double r, double l, double ca, double cb) {
  Trap("SeriesE", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    s.ElNum = {Detune(l, ca, w2), Div(w * r, l)};
    // This is jw/L plus jw*cb times the numerator, with the 1/cb term folded into the bracket.
    s.ElDen = {Div(-w2 * r * cb, l), w * cb * (Div(Div(1.0, ca) + Div(1.0, cb), l) - w2)};
    StoreQuotient(s, true);
  });
}

void ShuntB(SweepContext& s, double r, double l, double c) {
  Trap("ShuntB", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    // The inverse of SeriesB's quotient, with both halves multiplied by c.
    s.ElNum = {Detune(l, c, w2) * c, Div(w * r * c, l)};
    s.ElDen = {Div(r, l), w};
    StoreQuotient(s, false);
  });
}

void ShuntC(SweepContext& s, double r, double l, double c) {
  Trap("ShuntC", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    s.ElNum = {Div(1.0, r * l * c), Div(w, l)};
    s.ElDen = {Detune(l, c, w2), Div(w, r * c)};
    StoreQuotient(s, false);
  });
}

void ShuntD(SweepContext& s, double r, double l, double c) {
  Trap("ShuntD", kModule, [&] {
    StartIdentity(s);
    const double w = s.Omega, w2 = w * w;
    // Both halves of 1/(R + jwL + 1/(jwC)) are multiplied by jw/L, so Y = 1/r at resonance.
    s.ElNum = {0.0, Div(w, l)};
    s.ElDen = {Detune(l, c, w2), Div(w * r, l)};
    StoreQuotient(s, false);
  });
}

// Each row is multiplied on the left of T, so row order matters and later rows lie nearer the
// electrical port.
void AppendNetwork(SweepContext& s, const ElNetTable& net) {
  for (int n = 1; n <= kMaxNetRows; ++n) {
    const ElNetRow& row = net.ElNet[n];
    const double code = row[0];
    if (code == 0.0) break;
    const double c1 = row[1], c2 = row[2], c3 = row[3], c4 = row[4];
    // A code such as 1.5 passes this test and appends an identity, while 2.5 matches no branch and
    // is skipped.
    if (code >= 1.0 && code <= 2.0) {
      Rnet(s, code, c1);
    } else if (code >= 3.0 && code <= 4.0) {
      Lnet(s, code, c1);
    } else if (code >= 5.0 && code <= 6.0) {
      Cnet(s, code, c1);
    } else if (code == 7.0) {
      Coax(s, c1, c2, c3, c4);
    } else if (code == 8.0 || code == 17.0) {
      Xfmr(s, c1, c2);
    } else if (code == 9.0) {
      NonIdeal(s, c1, c2, c3, c4);
    } else if (code == 10.0) {
      SeriesA(s, c1, c2, c3);
    } else if (code == 11.0) {
      SeriesB(s, c1, c2, c3);
    } else if (code == 12.0) {
      SeriesC(s, c1, c2, c3);
    } else if (code == 13.0) {
      SeriesE(s, c1, c2, c3, c4);
    } else if (code == 14.0) {
      ShuntB(s, c1, c2, c3);
    } else if (code == 15.0) {
      ShuntC(s, c1, c2, c3);
    } else if (code == 16.0) {
      ShuntD(s, c1, c2, c3);
    } else {
      continue;  // not an element type: skipped rather than re-appending a stale E
    }
    AryMult(s);
  }
}

}  // namespace trev
