// The sweep over a block of samples.
//
// Per sample, the stacks cost one libm exp and one sincos per layer and a
// complex 2 x 2 product each; done sample by sample, every product waits on
// its libm calls and every layer reads its dispersion factor from a row far
// from the previous one. Here each stage runs over the whole block instead:
// a layer's dispersion factors are read contiguously, the libm calls run in
// their own scalar loops (off the chain's dependency path), and the products
// run over the block in loops the compiler vectorises. The half-layers,
// appended twice per sample, are computed once, and lines with the same loss
// law share their pow calls.
//
// The numbers are those of the per-sample routines bit for bit: the same libm
// calls with the same arguments, the same operations in the same order (the
// library is built without FMA contraction), only evaluated for many samples
// at once. Every check a routine would make (a zero divisor, exp overflowing)
// is made here on the same values; a sample that fails one is marked and goes
// through SweepSample, so its error boxes, their order and what stays written
// are those of the per-sample sweep.

#include "model/SweepBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/Chain.h"

namespace trev {

namespace {

// Read-only view of a complex 2 x 2 matrix per sample (entries as in BlockMat2).
struct MatView {
  const double* re[4];
  const double* im[4];
};

MatView View(const BlockMat2& e) {
  return {{e.Re[0].data(), e.Re[1].data(), e.Re[2].data(), e.Re[3].data()},
          {e.Im[0].data(), e.Im[1].data(), e.Im[2].data(), e.Im[3].data()}};
}

MatView View(const LineBlock& l) {
  return {{l.ARe.data(), l.BRe.data(), l.CRe.data(), l.ARe.data()},
          {l.AIm.data(), l.BIm.data(), l.CIm.data(), l.AIm.data()}};
}

void SetIdentity(BlockMat2& t, int n) {
  for (int j = 0; j < n; ++j) {
    t.Re[0][j] = 1.0; t.Re[1][j] = 0.0; t.Re[2][j] = 0.0; t.Re[3][j] = 1.0;
    t.Im[0][j] = 0.0; t.Im[1][j] = 0.0; t.Im[2][j] = 0.0; t.Im[3][j] = 0.0;
  }
}

// T := E*T for every sample, with AryMult's arithmetic term for term. The
// products start from the identity like the per-sample chain (E*I is not
// simply E where signed zeros or infinities meet the zero entries). A column
// of T' needs only the same column of T, so the product runs a column at a
// time: the twelve operands of a sample then stay in registers.
__attribute__((target_clones("avx2", "default")))
void Append(BlockMat2& t, const MatView& e, int n) {
  const double* __restrict pr11 = e.re[0];
  const double* __restrict pr12 = e.re[1];
  const double* __restrict pr21 = e.re[2];
  const double* __restrict pr22 = e.re[3];
  const double* __restrict pi11 = e.im[0];
  const double* __restrict pi12 = e.im[1];
  const double* __restrict pi21 = e.im[2];
  const double* __restrict pi22 = e.im[3];
  for (int col = 0; col < 2; ++col) {
    double* __restrict tr1 = t.Re[col].data();      // (1,col)
    double* __restrict tr2 = t.Re[2 + col].data();  // (2,col)
    double* __restrict ti1 = t.Im[col].data();
    double* __restrict ti2 = t.Im[2 + col].data();
#pragma GCC ivdep
    for (int j = 0; j < n; ++j) {
      const double er11 = pr11[j], er12 = pr12[j], er21 = pr21[j], er22 = pr22[j];
      const double ei11 = pi11[j], ei12 = pi12[j], ei21 = pi21[j], ei22 = pi22[j];
      const double a1 = tr1[j], a2 = tr2[j], b1 = ti1[j], b2 = ti2[j];
      tr1[j] = (er11 * a1 + er12 * a2) - (ei11 * b1 + ei12 * b2);
      tr2[j] = (er21 * a1 + er22 * a2) - (ei21 * b1 + ei22 * b2);
      ti1[j] = (er11 * b1 + er12 * b2) + (ei11 * a1 + ei12 * a2);
      ti2[j] = (er21 * b1 + er22 * b2) + (ei21 * a1 + ei22 * a2);
    }
  }
}

// The factor (Freq/LossFreqHz)^LossExp of Tline for the block, or nullptr for
// an exponent of 0 (factor 1). Lines with the same reference frequency and
// exponent share one set of pow calls; the plates of one material usually do.
const double* LossScale(SweepBlockScratch& b, double lossFreqHz, float lossExp, int n) {
  if (lossExp == 1.0f) return b.Ratio.data();
  if (lossExp == 0.0f) return nullptr;
  const uint64_t freqBits = std::bit_cast<uint64_t>(lossFreqHz);
  const uint32_t expBits = std::bit_cast<uint32_t>(lossExp);
  for (int c = 0; c < b.NumScales; ++c)
    if (b.Scales[c].FreqBits == freqBits && b.Scales[c].ExpBits == expBits)
      return b.Scales[c].Scale.data();
  // Not cached: computed into a free cache entry, or into the last one when
  // all are taken (it then serves only this line).
  const int c = b.NumScales < static_cast<int>(b.Scales.size()) ? b.NumScales++ : b.NumScales - 1;
  ScaleBlock& sb = b.Scales[c];
  sb.FreqBits = freqBits;
  sb.ExpBits = expBits;
  const bool fractional = std::trunc(lossExp) != lossExp;
  const double x = static_cast<double>(lossExp);
  for (int j = 0; j < n; ++j) {
    b.Bad[j] |= (b.Ratio[j] < 0.0) & fractional;  // pow's invalid argument
    sb.Scale[j] = std::pow(b.Ratio[j], x);
  }
  return sb.Scale.data();
}

// The element [cosh g, Zc sinh g; sinh g / Zc, cosh g] of g = a + j kd, from
// a = b.Att, kd = b.Kd and b.Zc: Tline's and Coax's common last steps. Marks
// the samples where exp overflows or gives 0 (1/e dividing by zero).
__attribute__((target_clones("avx2", "default")))
void LineFromPhase(SweepBlockScratch& b, int n, LineBlock& out) {
  // The libm calls of a sample together in one loop: independent of each
  // other and of the next sample's, they overlap in the pipeline.
  for (int j = 0; j < n; ++j) {
    const double kd = b.Kd[j];
    b.Exp[j] = std::exp(b.Att[j]);
    b.Cos[j] = std::cos(kd);
    b.Sin[j] = std::sin(kd);
  }
  for (int j = 0; j < n; ++j) b.Bad[j] |= std::isinf(b.Exp[j]) | (b.Exp[j] == 0.0);
  for (int j = 0; j < n; ++j) {
    const double e = b.Exp[j];
    const double ie = 1.0 / e;
    const double ch = (ie + e) * 0.5;
    const double sh = (e - ie) * 0.5;
    const double ck = b.Cos[j], sk = b.Sin[j];
    const double sinhRe = sh * ck, sinhIm = ch * sk;
    const double zc = b.Zc[j];
    out.ARe[j] = ch * ck;
    out.AIm[j] = sh * sk;
    out.BRe[j] = zc * sinhRe;
    out.BIm[j] = zc * sinhIm;
    out.CRe[j] = sinhRe / zc;
    out.CIm[j] = sinhIm / zc;
  }
}

// Tline's element for line k of one side (dispersion slot `slot`), for every
// sample of the block, into `out`. Marks the samples where Tline would raise.
__attribute__((target_clones("avx2", "default")))
void LineEntries(const Model& m, SweepBlockScratch& b, const LayerLineSet& lines, int k,
                 int slot, int first, int n, LineBlock& out) {
  const double z = lines.Z[k], transit = lines.Transit[k], attNp = lines.AttNp[k];
  const double lossFreqHz = lines.LossFreqHz[k];
  const float lossExp = lines.LossExp[k];
  const double* disp = m.design.Disp.DispFactor[slot].data() + first;

  // Phase, the ratio to the reference frequency and the impedance factor.
  for (int j = 0; j < n; ++j) {
    const double r = disp[j];
    b.Kd[j] = b.Omega[j] * transit / r;
    b.Ratio[j] = b.Freq[j] / lossFreqHz;
    b.Zc[j] = r * z;
  }
  for (int j = 0; j < n; ++j) b.Bad[j] |= (disp[j] == 0.0) | (lossFreqHz == 0.0) | (b.Zc[j] == 0.0);

  // The attenuation, then the element.
  const double* scale = LossScale(b, lossFreqHz, lossExp, n);
  if (scale) {
    for (int j = 0; j < n; ++j) b.Att[j] = attNp * scale[j];
  } else {
    for (int j = 0; j < n; ++j) b.Att[j] = attNp * 1.0;
  }
  LineFromPhase(b, n, out);
}

// TPiezo's section of layer L for every sample of the block, into b.Elem.
// Marks the samples where TPiezo would raise. Layer 2 reuses the sines of
// layer 1 when both have the same resonance frequency.
__attribute__((target_clones("avx2", "default")))
void PiezoEntries(const Model& m, SweepBlockScratch& b, int L, bool sinesKnown, int n) {
  const PiezoDerived& pd = m.piezo;
  const PZMatlRec& mat = m.design.Piezo.PZMatl[L];
  const double pzFr = pd.PzFr[L], hRatio = pd.PzHRatio[L];
  const double k = pd.PzLossK[L], c0 = pd.PzC0[L];
  const double ck = c0 * k;
  const double mass = mat.Density * mat.LongVel * m.design.Geometry.PZArea;
  const double polarity = static_cast<double>(m.design.Piezo.PZPolarity[L]);

  if (!sinesKnown) {
    for (int j = 0; j < n; ++j) {
      const double fr = pzFr / b.Freq[j];
      b.SinHalfTheta[j] = std::sin(kPi / (fr + fr));
      b.SinTheta[j] = std::sin(kPi / fr);
    }
  }
  for (int j = 0; j < n; ++j) {
    const double fr = pzFr / b.Freq[j];
    const double q = fr * hRatio;
    const double x1 = mass * (q * q) * b.SinTheta[j];
    const double phiDen = (q + q) * b.SinHalfTheta[j];
    const double phi = polarity / phiDen;
    const double rDen = (1.0 + ck * ck) * b.Omega[j];
    const double r = k / rDen;
    const double xc = -r * k * c0;
    b.Bad[j] |= (b.Freq[j] == 0.0) | (fr == 0.0) | (fr + fr == 0.0) | (phiDen == 0.0) |
                 (rDen == 0.0) | (phi == 0.0);
    b.Elem.Re[0][j] = 1.0 / phi;
    b.Elem.Re[1][j] = phi * r;
    b.Elem.Re[2][j] = 0.0;
    b.Elem.Re[3][j] = phi;
    b.Elem.Im[0][j] = 0.0;
    b.Elem.Im[1][j] = phi * (x1 + xc);
    b.Elem.Im[2][j] = 0.0;
    b.Elem.Im[3][j] = 0.0;
  }
}

// A division as Div makes it, marking the sample instead of raising.
inline double Quot(double num, double den, bool& bad) {
  bad |= den == 0.0;
  return num / den;
}

// One sample's element matrix, starting from the identity (entries as in BlockMat2).
struct Entries {
  double re[4] = {1.0, 0.0, 0.0, 1.0};
  double im[4] = {0.0, 0.0, 0.0, 0.0};
};

// Fills b.Elem with element(j, E, bad) for every sample; E starts as the
// identity, as every element routine but the cable's starts.
template <class F>
void ElementEntries(SweepBlockScratch& b, int n, F element) {
  for (int j = 0; j < n; ++j) {
    Entries e;
    bool bad = false;
    element(j, e, bad);
    for (int k = 0; k < 4; ++k) {
      b.Elem.Re[k][j] = e.re[k];
      b.Elem.Im[k][j] = e.im[k];
    }
    b.Bad[j] |= bad;
  }
}

// The circuits' Z (series, into E(1,2)) or Y (shunt, into E(2,1)) as
// num/den, formed through CmplxUtil's arithmetic as StoreQuotient forms it.
inline void Quotient(const ComplexPair& num, const ComplexPair& den, bool series, Entries& e,
                     bool& bad) {
  const double re = num.re * den.re + num.im * den.im;
  const double im = num.im * den.re - num.re * den.im;
  const double denMag2 = den.re * den.re + den.im * den.im;
  const int k = series ? 1 : 2;
  e.re[k] = Quot(re, denMag2, bad);
  e.im[k] = im / denMag2;
}

// 1/(L*C) - w^2, as Detune forms it.
inline double Detune(double l, double c, double w2, bool& bad) {
  return Quot(1.0, l * c, bad) - w2;
}

// The circuits 10..16 as num/den at w = Omega: each code's loop on its own,
// so that it is inlined and vectorised.
template <class F>
void CircuitLoop(SweepBlockScratch& b, int n, bool series, F numDen) {
  ElementEntries(b, n, [&](int j, Entries& e, bool& bad) {
    const double w = b.Omega[j], w2 = w * w;
    ComplexPair num, den;
    numDen(w, w2, num, den, bad);
    Quotient(num, den, series, e, bad);
  });
}

void CircuitEntries(SweepBlockScratch& b, int n, int code, double r, double l, double c,
                    double cb) {
  using Cx = ComplexPair;
  switch (code) {
    case 10:  // SeriesA
      CircuitLoop(b, n, true, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {0.0, Quot(w, c, bad)};
        den = {Detune(l, c, w2, bad), Quot(w, r * c, bad)};
      });
      break;
    case 11:  // SeriesB
      CircuitLoop(b, n, true, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {Quot(r, l * c, bad), Quot(w, c, bad)};
        den = {Detune(l, c, w2, bad), Quot(w * r, l, bad)};
      });
      break;
    case 12:  // SeriesC
      CircuitLoop(b, n, true, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {Detune(l, c, w2, bad), Quot(w, r * c, bad)};
        den = {Quot(1.0, r * l * c, bad), Quot(w, l, bad)};
      });
      break;
    case 13:  // SeriesE, c = Ca
      CircuitLoop(b, n, true, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {Detune(l, c, w2, bad), Quot(w * r, l, bad)};
        den = {Quot(-w2 * r * cb, l, bad),
               w * cb * (Quot(Quot(1.0, c, bad) + Quot(1.0, cb, bad), l, bad) - w2)};
      });
      break;
    case 14:  // ShuntB
      CircuitLoop(b, n, false, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {Detune(l, c, w2, bad) * c, Quot(w * r * c, l, bad)};
        den = {Quot(r, l, bad), w};
      });
      break;
    case 15:  // ShuntC
      CircuitLoop(b, n, false, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {Quot(1.0, r * l * c, bad), Quot(w, l, bad)};
        den = {Detune(l, c, w2, bad), Quot(w, r * c, bad)};
      });
      break;
    default:  // 16, ShuntD
      CircuitLoop(b, n, false, [&](double w, double w2, Cx& num, Cx& den, bool& bad) {
        num = {0.0, Quot(w, l, bad)};
        den = {Detune(l, c, w2, bad), Quot(w * r, l, bad)};
      });
      break;
  }
}

// AppendNetwork over the block: each row's element for every sample, then
// appended. The formulas are those of the element routines, term for term.
__attribute__((target_clones("avx2", "default")))
void NetworkEntries(const Model& m, SweepBlockScratch& b, int n) {
  const ElNetTable& net = m.design.Net;
  for (int row = 1; row <= kMaxNetRows; ++row) {
    const ElNetRow& el = net.ElNet[row];
    const double code = el[0];
    if (code == 0.0) break;
    const double c1 = el[1], c2 = el[2], c3 = el[3], c4 = el[4];
    if (code >= 1.0 && code <= 2.0) {
      ElementEntries(b, n, [&](int, Entries& e, bool& bad) {
        if (code == 1.0) e.re[1] = c1;
        else if (code == 2.0) e.re[2] = Quot(1.0, c1, bad);
      });
    } else if (code >= 3.0 && code <= 4.0) {
      ElementEntries(b, n, [&](int j, Entries& e, bool& bad) {
        if (code == 3.0) e.im[1] = b.Omega[j] * c1;
        else if (code == 4.0) e.im[2] = Quot(-1.0, b.Omega[j] * c1, bad);
      });
    } else if (code >= 5.0 && code <= 6.0) {
      ElementEntries(b, n, [&](int j, Entries& e, bool& bad) {
        if (code == 5.0) e.im[1] = Quot(-1.0, b.Omega[j] * c1, bad);
        else if (code == 6.0) e.im[2] = b.Omega[j] * c1;
      });
    } else if (code == 7.0) {
      // The cable: a line of impedance c1 and phase w*length/2.1e8.
      for (int j = 0; j < n; ++j) {
        bool bad = c1 == 0.0;
        const double kl = b.Omega[j] * c2 / 2.1e8;
        b.Att[j] = Quot(c3 * 0.003848, c4, bad) * kl;
        b.Bad[j] |= bad;
        b.Kd[j] = kl;
        b.Zc[j] = c1;
      }
      LineFromPhase(b, n, b.Line);
      Append(b.Chain, View(b.Line), n);
      continue;
    } else if (code == 8.0 || code == 17.0) {
      ElementEntries(b, n, [&](int, Entries& e, bool& bad) {
        e.re[0] = Quot(c1, c2, bad);
        e.re[3] = Quot(1.0, e.re[0], bad);
      });
    } else if (code == 9.0) {
      // The T-section appends its first two parts itself.
      const auto seriesL = [&](int j, Entries& e, bool&) { e.im[1] = b.Omega[j] * c1; };
      ElementEntries(b, n, seriesL);
      Append(b.Chain, View(b.Elem), n);
      ElementEntries(b, n, [&](int j, Entries& e, bool& bad) {
        const double w = b.Omega[j];
        e.re[2] = Quot(1.0, c2, bad);
        e.im[2] = w * c4 - Quot(1.0, w * c3, bad);
      });
      Append(b.Chain, View(b.Elem), n);
      ElementEntries(b, n, seriesL);
    } else if (code >= 10.0 && code <= 16.0 && code == std::trunc(code)) {  // 10, 11, ..., 16
      CircuitEntries(b, n, static_cast<int>(code), c1, c2, c3, c4);
    } else {
      continue;  // not an element type: nothing appended, as in AppendNetwork
    }
    Append(b.Chain, View(b.Elem), n);
  }
}

// ZinElec's num = A*ZL + B and den = C*ZL + D of sample j of t.
inline void ZinElecTerms(const BlockMat2& t, int j, double zlRe, double zlIm, ComplexPair& num,
                         ComplexPair& den) {
  const double a11 = t.Re[0][j], a12 = t.Re[1][j], a21 = t.Re[2][j], a22 = t.Re[3][j];
  const double i11 = t.Im[0][j], i12 = t.Im[1][j], i21 = t.Im[2][j], i22 = t.Im[3][j];
  num.re = a11 * zlRe - i11 * zlIm + a12;
  num.im = a11 * zlIm + i11 * zlRe + i12;
  den.re = a21 * zlRe - i21 * zlIm + a22;
  den.im = a21 * zlIm + i21 * zlRe + i22;
}

// The rear admittance den/num of the back stack in b.Chain, loaded by the back load.
__attribute__((target_clones("avx2", "default")))
void RearAdmittance(const Model& m, SweepBlockScratch& b, int32_t first, int n) {
  const double areaBack = m.sweep.AreaBack;
  const AcousticLoads& loads = m.design.Loads;
  for (int j = 0; j < n; ++j) {
    const double zlRe = areaBack * loads.ZLoadBackRe[first + j];
    const double zlIm = areaBack * loads.ZLoadBackIm[first + j];
    ComplexPair num, den;
    ZinElecTerms(b.Chain, j, zlRe, zlIm, num, den);
    const double numRe = num.re, numIm = num.im, denRe = den.re, denIm = den.im;
    const double outRe = numRe * denRe + numIm * denIm;
    const double outIm = numIm * denRe - numRe * denIm;
    const double numMag2 = numRe * numRe + numIm * numIm;
    b.YRearRe[j] = outRe / numMag2;
    b.YRearIm[j] = -outIm / numMag2;
    b.Bad[j] |= numMag2 == 0.0;
  }
}

// StoreResults for every sample of the block, into b.Results; a sample where
// it would divide by zero or give a result that is not finite (MainCalc's own
// errors) is marked and goes through SweepSample, which then ends the sweep
// there.
__attribute__((target_clones("avx2", "default")))
void ResultEntries(const Model& m, SweepBlockScratch& b, int32_t first, int n) {
  const AcousticLoads& loads = m.design.Loads;
  const double txTerm = m.design.Term.TxTerm;
  const double rxTerm = m.design.Term.RxTerm;
  const double area = m.sweep.AreaFront;
  const double rxArea = rxTerm * area;
  auto& out = b.Results;
  for (int j = 0; j < n; ++j) {
    const double zlRe = loads.ZLoadFrontRe[first + j], zlIm = loads.ZLoadFrontIm[first + j];
    // ZinElec of the area-scaled front load.
    ComplexPair num, den;
    ZinElecTerms(b.Chain, j, area * zlRe, area * zlIm, num, den);
    const double numRe = num.re, numIm = num.im, denRe = den.re, denIm = den.im;
    const double zinRe = numRe * denRe + numIm * denIm;
    const double zinIm = numIm * denRe - numRe * denIm;
    const double denMag2 = denRe * denRe + denIm * denIm;
    out[0][j] = zinRe / denMag2;
    out[1][j] = zinIm / denMag2;
    // The guarded quotients are formed unguarded and then selected, so that
    // the loop has no branches (a masked division by zero just gives inf).
    const double effTx = area * zlRe / zinRe;
    out[2][j] = zinRe == 0.0 ? 0.0 : effTx;
    // The transfer functions through CmplxUtil's arithmetic.
    const double xRe = numRe + txTerm * denRe, xIm = numIm + txTerm * denIm;
    const double txMag2 = xRe * xRe + xIm * xIm;
    out[3][j] = (zlRe * xRe + zlIm * xIm) / txMag2;
    out[4][j] = (zlIm * xRe - zlRe * xIm) / txMag2;
    const double yRe = numRe + rxTerm * denRe, yIm = numIm + rxTerm * denIm;
    const double rxMag2 = yRe * yRe + yIm * yIm;
    out[5][j] = (rxArea * yRe + 0.0 * yIm) / rxMag2 * 1e6;
    out[6][j] = (0.0 * yRe - rxArea * yIm) / rxMag2 * 1e6;
    const double xyRe = xRe * yRe - xIm * yIm, xyIm = xRe * yIm + xIm * yRe;
    const double twRe = rxArea * zlRe, twIm = rxArea * zlIm;
    const double twMag2 = xyRe * xyRe + xyIm * xyIm;
    out[7][j] = (twRe * xyRe + twIm * xyIm) / twMag2;
    out[8][j] = (twIm * xyRe - twRe * xyIm) / twMag2;
    // ZinAcoust with the receiver on the electrical port.
    const double a11 = b.Chain.Re[0][j], a12 = b.Chain.Re[1][j];
    const double a21 = b.Chain.Re[2][j], a22 = b.Chain.Re[3][j];
    const double i11 = b.Chain.Im[0][j], i12 = b.Chain.Im[1][j];
    const double i21 = b.Chain.Im[2][j], i22 = b.Chain.Im[3][j];
    const double nRe = a22 * rxTerm + a12, nIm = i22 * rxTerm + i12;
    const double dRe = a21 * rxTerm + a11, dIm = i21 * rxTerm + i11;
    const double acRe = nRe * dRe + nIm * dIm;
    const double acIm = nIm * dRe - nRe * dIm;
    const double acDen = area * (dRe * dRe + dIm * dIm);
    out[9][j] = acRe / acDen;
    out[10][j] = acIm / acDen;
    const double effRx = rxTerm / acRe;
    out[11][j] = acRe == 0.0 ? 0.0 : effRx;
    b.Bad[j] |= (denMag2 == 0.0) | (txMag2 == 0.0) | (rxMag2 == 0.0) | (twMag2 == 0.0) |
                (acDen == 0.0);
  }
  // A result that is not finite ends the sweep (StoreResults raises the
  // overflow there). A separate pass keeps the loop above as it vectorised.
  for (int j = 0; j < n; ++j) {
    bool finite = true;
    for (int k = 0; k < 12; ++k) finite &= std::isfinite(out[k][j]);
    b.Bad[j] |= !finite;
  }
}

void Load(const BlockMat2& a, int j, Mat2& re, Mat2& im) {
  re[1][1] = a.Re[0][j]; re[1][2] = a.Re[1][j]; re[2][1] = a.Re[2][j]; re[2][2] = a.Re[3][j];
  im[1][1] = a.Im[0][j]; im[1][2] = a.Im[1][j]; im[2][1] = a.Im[2][j]; im[2][2] = a.Im[3][j];
}

void Save(const Mat2& re, const Mat2& im, BlockMat2& a, int j) {
  a.Re[0][j] = re[1][1]; a.Re[1][j] = re[1][2]; a.Re[2][j] = re[2][1]; a.Re[3][j] = re[2][2];
  a.Im[0][j] = im[1][1]; a.Im[1][j] = im[1][2]; a.Im[2][j] = im[2][1]; a.Im[3][j] = im[2][2];
}

// The conversions divide by |pivot|^2 formed this way.
inline bool ZeroPivot(const Mat2& re, const Mat2& im, int r, int c) {
  return re[r][c] * re[r][c] + im[r][c] * im[r][c] == 0.0;
}

// AcoustoElec's layer connection for sample j: T (layer 1) and E (layer 2)
// summed as hybrid (series) or admittance (parallel) matrices, through the
// conversion routines themselves. Their pivots are checked first; a zero one
// marks the sample instead.
void ConnectSample(SweepBlockScratch& b, bool series, int j) {
  // Only entries 1..2 are used; row and column 0 stay unset.
  Mat2 tre, tim, ere, eim, xre, xim, x2re, x2im;
  Load(b.Chain, j, tre, tim);
  Load(b.Elem, j, ere, eim);
  const int pr = series ? 2 : 1;  // D for the hybrid form, B for the admittance form
  if (ZeroPivot(tre, tim, pr, 2) || ZeroPivot(ere, eim, pr, 2)) {
    b.Bad[j] = 1;
    return;
  }
  if (series) {
    ABCDtoH(tre, tim, xre, xim);
    ABCDtoH(ere, eim, x2re, x2im);
  } else {
    ABCDtoY(tre, tim, xre, xim);
    ABCDtoY(ere, eim, x2re, x2im);
  }
  AryAdd(xre, x2re, ere, 1.0);
  AryAdd(xim, x2im, eim, 1.0);
  if (ZeroPivot(ere, eim, 2, 1)) {  // h21 or y21 of the sum
    b.Bad[j] = 1;
    return;
  }
  if (series) {
    HtoABCD(ere, eim, xre, xim);
  } else {
    YtoABCD(ere, eim, xre, xim);
  }
  Save(xre, xim, b.Xdcr, j);
  Save(x2re, x2im, b.Xdcr2, j);
}

// Two layers in series (1) or parallel (2): X is formed by a conversion that
// can fail, and a sample whose conversion fails keeps the X of the one before.
bool LayersConnected(const Design& d) {
  return d.Piezo.NumPZLayers != 1 && (d.Piezo.PZConnect == 1 || d.Piezo.PZConnect == 2);
}

void CopyMat(const BlockMat2& from, BlockMat2& to, int n) {
  for (int e = 0; e < 4; ++e)
    for (int j = 0; j < n; ++j) {
      to.Re[e][j] = from.Re[e][j];
      to.Im[e][j] = from.Im[e][j];
    }
}

}  // namespace

bool ComputeBlock(const Model& m, SweepBlockScratch& b, int32_t first, int32_t count,
                  double dF) {
  const Design& d = m.design;
  const int n = count;
  const int numFace = d.Face.Num;
  const int numBack = d.Back.Num;
  const bool twoLayers = d.Piezo.NumPZLayers == 2;
  const bool secondLayer = d.Piezo.NumPZLayers != 1;
  const int connect = d.Piezo.PZConnect;
  const bool connects = LayersConnected(d);

  b.NumScales = 0;
  for (int j = 0; j < n; ++j) {
    b.Freq[j] = (first + j) * dF + d.Freq.FStart;
    b.Omega[j] = b.Freq[j] * kTwoPi;
    b.Bad[j] = 0;
  }

  // Back stack and the rear admittance.
  SetIdentity(b.Chain, n);
  for (int k = numBack; k >= 0; --k) {
    LineBlock& line = k == 0 ? b.Back0 : b.Line;
    LineEntries(m, b, m.BackLines, k, 11 + k, first, n, line);
    Append(b.Chain, View(line), n);
  }
  RearAdmittance(m, b, first, n);

  // Inner half-layers, the rear port and the piezoelectric sections.
  SetIdentity(b.Chain, n);
  if (twoLayers) {
    LineEntries(m, b, m.FaceLines, 0, 0, first, n, b.Face0);
    Append(b.Chain, View(b.Face0), n);
    Append(b.Chain, View(b.Back0), n);
  }
  for (int j = 0; j < n; ++j) {
    b.Elem.Re[0][j] = 1.0; b.Elem.Re[1][j] = 0.0;
    b.Elem.Re[2][j] = b.YRearRe[j]; b.Elem.Re[3][j] = 1.0;
    b.Elem.Im[0][j] = 0.0; b.Elem.Im[1][j] = 0.0;
    b.Elem.Im[2][j] = b.YRearIm[j]; b.Elem.Im[3][j] = 0.0;
  }
  Append(b.Chain, View(b.Elem), n);
  PiezoEntries(m, b, 1, false, n);
  Append(b.Chain, View(b.Elem), n);
  if (secondLayer) {
    const bool sameSines = std::bit_cast<uint64_t>(m.piezo.PzFr[1]) ==
                           std::bit_cast<uint64_t>(m.piezo.PzFr[2]);
    PiezoEntries(m, b, 2, sameSines, n);
  }
  if (connects) {
    for (int j = 0; j < n; ++j)
      if (!b.Bad[j]) ConnectSample(b, connect == 1, j);
  } else {
    CopyMat(b.Chain, b.Xdcr, n);
  }

  // Front stack, then X in front of it.
  SetIdentity(b.Chain, n);
  for (int k = numFace; k >= 0; --k) {
    LineBlock* line = &b.Line;
    if (k == 0) {
      line = &b.Face0;
      if (!twoLayers) LineEntries(m, b, m.FaceLines, 0, 0, first, n, b.Face0);
    } else {
      LineEntries(m, b, m.FaceLines, k, k, first, n, b.Line);
    }
    Append(b.Chain, View(*line), n);
  }
  Append(b.Chain, View(b.Xdcr), n);
  NetworkEntries(m, b, n);
  ResultEntries(m, b, first, n);
  return std::none_of(b.Bad.begin(), b.Bad.begin() + n, [](int64_t bad) { return bad != 0; });
}

std::array<FreqArray*, 12> BlockResultArrays(ModelResults& r) {
  return {&r.ZinElecRe, &r.ZinElecIm, &r.EffTx,    &r.TxTFRe,  &r.TxTFIm,  &r.RxTFRe,
          &r.RxTFIm,    &r.TwoWayRe,  &r.TwoWayIm, &r.ZinAcRe, &r.ZinAcIm, &r.EffRx};
}

void SweepBlock(Model& m, int32_t first, int32_t count, double dF) {
  SweepContext& s = m.sweep;
  SweepBlockScratch& b = m.sweepBlock;
  const int n = count;
  const bool connects = LayersConnected(m.design);
  ComputeBlock(m, b, first, count, dF);

  // The results in sample order, a run of unmarked samples at a time; a
  // marked sample is computed on its own. X carries over to the next sample
  // where a layer conversion fails, so the sweep context is given the X of
  // the sample before each marked one.
  const std::array<FreqArray*, 12> results = BlockResultArrays(m.results);
  for (int j = 0; j < n;) {
    if (b.Bad[j]) {
      SweepSample(m, first + j, dF);
      ++j;
      continue;
    }
    int end = j + 1;
    while (end < n && !b.Bad[end]) ++end;
    for (int k = 0; k < 12; ++k)
      std::copy(b.Results[k].begin() + j, b.Results[k].begin() + end,
                results[k]->begin() + first + j);
    if (connects) {
      Load(b.Xdcr, end - 1, s.XdcrRe, s.XdcrIm);
      Load(b.Xdcr2, end - 1, s.Xdcr2Re, s.Xdcr2Im);
    }
    j = end;
  }
}

}  // namespace trev
