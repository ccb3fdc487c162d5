#include "model/Calcs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "base/VbError.h"
#include "model/Chain.h"
#include "model/Network.h"
#include "model/SweepBlock.h"
#include "model/SweepThreads.h"

namespace trev {

namespace {

constexpr const char* kModule = "CALCS";
constexpr double kEps0 = 8.85e-12;      // F/m
constexpr double kDbCmToNp = 11.51293;  // dB/cm times m to Np: 100/(20 log10 e)

// Square root that raises the classic invalid-argument error for a negative value.
inline double Sqr(double x) {
  if (x < 0.0) Raise(ErrInvalidCall);
  return std::sqrt(x);
}

// Line constants of plates 1..plates.Num of one side.
void PlateLines(const PlateSet& plates, double pzArea, LayerLineSet& lines) {
  for (int k = 1; k <= plates.Num; ++k) {
    CheckIndex(k, 1, kMaxPlates);
    const AcMatlRec& mat = plates.Matl[k];
    // Attenuation at the reference frequency LossFreq; Tline scales it to the sample's frequency.
    // A loss of 10 dB/cm over 0.001 m gives 10 * 0.001 * 11.51293 = 0.115 Np.
    lines.AttNp[k] = static_cast<double>(mat.Loss) * plates.Thick[k] * kDbCmToNp;
    lines.LossFreqHz[k] = static_cast<double>(mat.LossFreq) * 1e6;
    lines.LossExp[k] = mat.LossExp;
    // Plate areas are relative to the element area, so the product is the impedance of the real
    // cross-section: 1000 kg/m3 * 1500 m/s * 1e-4 m2 * 1 = 150.
    lines.Z[k] = mat.Density * mat.LongVel * pzArea * plates.Area[k];
    lines.Transit[k] = Div(plates.Thick[k], mat.LongVel);
  }
}

// Index 0 of one side: the half of piezoelectric layer p on that side.
void HalfLayerLine(const Design& d, int p, LayerLineSet& lines) {
  const PZMatlRec& mat = d.Piezo.PZMatl[p];
  const double t = d.Piezo.PZThick[p];
  // Half the thickness times pi * TanDm / LongVel, the attenuation per metre at 1 Hz. With the 1
  // Hz reference and exponent 1 set below, Tline multiplies it by the frequency in Hz, so the loss
  // grows linearly.
  lines.AttNp[0] = Div(t * 1.570796326794895 * mat.TanDm, mat.LongVel);
  lines.LossFreqHz[0] = 1.0;
  lines.LossExp[0] = 1.0f;
  lines.Z[0] = mat.Density * mat.LongVel * d.Geometry.PZArea;
  lines.Transit[0] = Div(t * 0.5, mat.LongVel);
}

// The identity is the neutral start of a matrix product; without it the sections of the previous
// stack would stay in the chain.
inline void StartChain(SweepContext& s) {
  AryIdent(s.ChainRe);
  AryZero(s.ChainIm);
}

inline void LineOf(Model& m, int16_t slot, const LayerLineSet& lines, int k) {
  Tline(m, slot, lines.Z[k], lines.Transit[k], lines.AttNp[k], lines.LossFreqHz[k],
        lines.LossExp[k]);
}

// The two layers' sections combined by the sum of their hybrid (series) or
// admittance (parallel) matrices; the layer-1 section is in T, layer 2's in E.
template <class ToSum, class FromSum>
void ConnectLayers(SweepContext& s, ToSum toSum, FromSum fromSum) {
  // Hybrid matrices add for two-ports in series at port 1 and parallel at port 2, admittance
  // matrices for ones in parallel at both. The sum goes through E, so layer 2's section is gone
  // afterwards; the combined section ends in X, where SweepSample picks it up.
  toSum(s.ChainRe, s.ChainIm, s.XdcrRe, s.XdcrIm);
  toSum(s.ElemRe, s.ElemIm, s.Xdcr2Re, s.Xdcr2Im);
  AryAdd(s.XdcrRe, s.Xdcr2Re, s.ElemRe, 1.0);
  AryAdd(s.XdcrIm, s.Xdcr2Im, s.ElemIm, 1.0);
  fromSum(s.ElemRe, s.ElemIm, s.XdcrRe, s.XdcrIm);
}

// Samples first..last of every result array := 0.
void ClearResults(ModelResults& r, int32_t first, int32_t last) {
  for (FreqArray* a : BlockResultArrays(r)) std::fill(a->begin() + first, a->begin() + last + 1, 0.0);
}

// Raises the subscript error before any per-sample array is touched when the
// last sample index lies beyond the arrays.
inline void CheckLastSample(int32_t nFreq) {
  if (nFreq > kMaxFreqIndex) Raise(ErrSubscript);
}

}  // namespace

void StoreResults(Model& m, int32_t i) {
  SweepContext& s = m.sweep;
  const AcousticLoads& loads = m.design.Loads;
  const double txTerm = m.design.Term.TxTerm;
  const double rxTerm = m.design.Term.RxTerm;
  const double area = s.AreaFront;
  const ComplexPair zl{loads.ZLoadFrontRe[i], loads.ZLoadFrontIm[i]};

  // The results of the sample, in the order of BlockResultArrays; stored
  // only when every one is a finite number.
  std::array<double, 12> v;
  ComplexPair out, num, den, q;
  double numMag2, denMag2, ma, mb;
  ZinElec(s, area * zl.re, area * zl.im, out, numMag2, denMag2, num, den);
  v[0] = Div(out.re, denMag2);
  v[1] = out.im / denMag2;
  v[2] = out.re == 0.0 ? 0.0 : area * zl.re / out.re;

  const ComplexPair x{num.re + txTerm * den.re, num.im + txTerm * den.im};
  CmplxUtil(zl, x, q, ma, mb);
  v[3] = Div(q.re, mb);
  v[4] = q.im / mb;

  const ComplexPair y{num.re + rxTerm * den.re, num.im + rxTerm * den.im};
  const double rxArea = rxTerm * area;
  CmplxUtil(ComplexPair{rxArea, 0.0}, y, q, ma, mb);
  v[5] = Div(q.re, mb);
  v[6] = q.im / mb;

  const ComplexPair xy{x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
  CmplxUtil(ComplexPair{rxArea * zl.re, rxArea * zl.im}, xy, q, ma, mb);
  v[7] = Div(q.re, mb);
  v[8] = q.im / mb;

  ZinAcoust(s, rxTerm, out, numMag2, denMag2);
  const double acDen = area * denMag2;
  v[9] = Div(out.re, acDen);
  v[10] = out.im / acDen;
  v[11] = out.re == 0.0 ? 0.0 : rxTerm / out.re;

  v[5] = v[5] * 1e6;
  v[6] = v[6] * 1e6;

  // A result beyond the range of a double (or not a number) is the overflow
  // the arithmetic would raise: the sweep ends there.
  if (!AllFinite(v)) Raise(ErrOverflow);
  const std::array<FreqArray*, 12> to = BlockResultArrays(m.results);
  for (size_t k = 0; k < to.size(); ++k) (*to[k])[i] = v[k];
}

std::string CalcDateTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m-%d-%Y %H:%M:%S", &local);
  return text;
}

void PiezoConstants(Model& m) {
  Trap("PiezoConstants", kModule, [&] {
    const PiezoLayerSet& pz = m.design.Piezo;
    const double area = m.design.Geometry.PZArea;
    PiezoDerived& out = m.piezo;
    // Stops at the layers in use: the record InitPZLayer2 writes has zero thickness and zero
    // TanDe, and both are divisors here.
    for (int L = 1; L <= pz.NumPZLayers; ++L) {
      CheckIndex(L, 1, kMaxPZLayers);
      const PZMatlRec& mat = pz.PZMatl[L];
      const double t = pz.PZThick[L];
      const double eps = mat.DielConst * kEps0;
      // Half-wave resonance: 4000 m/s and 0.001 m give 4000 / 0.002 = 2 MHz.
      out.PzFr[L] = Div(mat.LongVel, t + t);
      out.PzC0[L] = Div(area * mat.DielConst * kEps0, t);
      const double h = mat.Coupling * mat.LongVel * Sqr(Div(mat.Density, eps));
      // Equals Coupling squared, since h is built from Coupling just above: 0.5 gives 0.25.
      const double kt2 = Div(h * h * eps, mat.Density * mat.LongVel * mat.LongVel);
      out.PzLossK[L] = Div(1.0 - kt2, out.PzC0[L] * mat.TanDe);
      out.PzHRatio[L] = Div(h, out.PzFr[L] * kTwoPi * mat.Density * mat.LongVel * area);
    }
  });
}

void InitPZLayer2(Model& m) {
  PiezoLayerSet& pz = m.design.Piezo;
  PZMatlRec& mat = pz.PZMatl[2];
  mat.Name = "None";
  mat.LongVel = 2000.0;
  mat.ShearVel = 1000.0;
  mat.Density = 1000.0;
  mat.DielConst = 1.0;
  mat.Coupling = 0.0;
  mat.TanDe = 0.0;
  mat.TanDm = 0.0;
  mat.Vendor = "None";
  mat.DataSource = "None";
  pz.PZThick[2] = 0.0;
  pz.PZPolarity[2] = 1;
}

// Index 0 of both stacks is a half-layer. A single layer 1 mm thick puts 0.5 mm on each side; with
// two layers the back takes half of layer 1 and the face half of layer 2. The relative area 1 at
// index 0 is what Sweep reads for a side without plates. In the single-layer case the layer 2
// record is overwritten and the connection cleared.
void PiezoLayers(Model& m) {
  Design& d = m.design;
  d.Back.Thick[0] = d.Piezo.PZThick[1] / 2.0;
  d.Back.Area[0] = 1.0;
  if (d.Piezo.NumPZLayers != 1) {
    d.Face.Thick[0] = d.Piezo.PZThick[2] / 2.0;
    d.Face.Area[0] = 1.0;
  } else {
    InitPZLayer2(m);
    d.Face.Thick[0] = d.Back.Thick[0];
    d.Face.Area[0] = d.Back.Area[0];
    d.Piezo.PZConnect = 0;
    d.Piezo.PZConnectText = "None";
  }
}

namespace {

// The effective load of one side over samples 0..n: the constant real load,
// or the constant load times the relative values of the side's load file.
void SideLoad(int32_t n, double z, bool complexOn, const FreqArray& fileRe,
              const FreqArray& fileIm, FreqArray& re, FreqArray& im, std::string& file,
              std::string& comment) {
  // The bounds are inclusive: n = 200 fills 201 samples. A constant load also resets the file name
  // and comment, while a file load leaves them alone.
  if (!complexOn) {
    for (int32_t i = 0; i <= n; ++i) {
      re[i] = z;
      im[i] = 0.0;
    }
    file = "blank";
    comment = "none";
  } else {
    for (int32_t i = 0; i <= n; ++i) {
      re[i] = z * fileRe[i];
      im[i] = z * fileIm[i];
    }
  }
}

}  // namespace

void CmplxLoad(Design& d) {
  Trap("CmplxLoad", kModule, [&] {
    AcousticLoads& l = d.Loads;
    const int32_t n = d.Freq.NFreq;
    CheckLastSample(n);
    SideLoad(n, l.ZFront, l.FrontComplexOn, l.ZFrontFileRe, l.ZFrontFileIm, l.ZLoadFrontRe,
             l.ZLoadFrontIm, l.FrontLoadFile, l.FrontLoadComment);
    SideLoad(n, l.ZBack, l.BackComplexOn, l.ZBackFileRe, l.ZBackFileIm, l.ZLoadBackRe,
             l.ZLoadBackIm, l.BackLoadFile, l.BackLoadComment);
    // A real side has no file any more ("blank"): its factors are no file's.
    if (!l.FrontComplexOn) KeepLoadFactors(l, false, 0);
    if (!l.BackComplexOn) KeepLoadFactors(l, true, 0);
  });
}

void KeepLoadFactors(AcousticLoads& l, bool back, int32_t count) {
  const int32_t n = std::clamp(count, int32_t{0}, kFreqSamples);
  FreqArray& re = back ? l.ZBackFileRe : l.ZFrontFileRe;
  FreqArray& im = back ? l.ZBackFileIm : l.ZFrontFileIm;
  std::fill(re.begin() + n, re.end(), 1.0);
  std::fill(im.begin() + n, im.end(), 0.0);
  (back ? l.BackFileSamples : l.FrontFileSamples) = n;
}

void CmplxLoad(Model& m) { CmplxLoad(m.design); }

void PrelimCalc(Model& m) {
  Trap("PrelimCalc", kModule, [&] {
    const Design& d = m.design;
    PlateLines(d.Face, d.Geometry.PZArea, m.FaceLines);
    PlateLines(d.Back, d.Geometry.PZArea, m.BackLines);
    // The face half-layer belongs to layer 2 when there are two layers, otherwise to layer 1,
    // whose other half is on the back side.
    HalfLayerLine(d, d.Piezo.NumPZLayers == 1 ? 1 : 2, m.FaceLines);
    HalfLayerLine(d, 1, m.BackLines);
  });
}

void Tline(Model& m, int16_t idx, double Z, double Transit, double AttNp, double LossFreqHz,
           float LossExp) {
  Trap("Tline", kModule, [&] {
    SweepContext& s = m.sweep;
    CheckIndex(idx, 0, kDispSlots - 1);
    CheckIndex(s.FreqIndex, 0, kMaxFreqIndex);
    const double r = m.design.Disp.DispFactor[idx][s.FreqIndex];
    // The dispersion factor acts as a relative velocity: 1.02 shortens the phase by that factor
    // and raises the impedance passed to LossyLine by 2 percent.
    const double kd = Div(s.Omega * Transit, r);
    // pow(x, 1) and pow(x, 0) are exact; skipping them keeps the result bit for bit.
    const double ratio = Div(s.Freq, LossFreqHz);
    double scale;
    if (LossExp == 1.0f) {
      scale = ratio;
    } else if (LossExp == 0.0f) {
      scale = 1.0;
    } else {
      // A negative ratio has no real power for a fractional exponent; the error is raised here
      // instead of letting a NaN into the chain.
      if (ratio < 0.0 && std::trunc(LossExp) != LossExp) Raise(ErrInvalidCall);
      scale = std::pow(ratio, static_cast<double>(LossExp));
    }
    LossyLine(s, AttNp * scale, kd, r * Z);
    AryMult(s);
  });
}

void TPiezo(Model& m, int16_t L, Mat2& Mre, Mat2& Mim) {
  Trap("TPiezo", kModule, [&] {
    CheckIndex(L, 1, kMaxPZLayers);
    const SweepContext& s = m.sweep;
    const PiezoDerived& pd = m.piezo;
    const PZMatlRec& mat = m.design.Piezo.PZMatl[L];
    const double fr = Div(pd.PzFr[L], s.Freq);
    const double halfTheta = Div(kPi, fr + fr);
    // The phase across the whole layer: at its resonance fr is 1, so theta is pi and halfTheta is
    // pi / 2.
    const double theta = Div(kPi, fr);
    const double q = fr * pd.PzHRatio[L];
    const double x1 = mat.Density * mat.LongVel * m.design.Geometry.PZArea * (q * q) *
                      std::sin(theta);
    // The polarity enters as a factor, so a layer of polarity -1 turns the sign of phi and with it
    // that of the whole matrix.
    const double phi =
        Div(static_cast<double>(m.design.Piezo.PZPolarity[L]), (q + q) * std::sin(halfTheta));
    const double k = pd.PzLossK[L];
    const double ck = pd.PzC0[L] * k;
    // r and xc are the series form of the capacitance PzC0 in parallel with a resistance k /
    // Omega. For ck = 10, r is k / (101 * Omega) and xc is -10 * r.
    const double r = Div(k, (1.0 + ck * ck) * s.Omega);
    const double xc = -r * k * pd.PzC0[L];
    const double invPhi = Div(1.0, phi);
    // A series impedance followed by an ideal transformer; the determinant is 1, as a reciprocal
    // two-port requires.
    Mre[1][1] = invPhi;
    Mre[1][2] = phi * r;
    Mre[2][1] = 0.0;
    Mre[2][2] = phi;
    AryZero(Mim);
    Mim[1][2] = phi * (x1 + xc);
  });
}

// Puts the back stack into the chain as a shunt admittance, so YRearRe and YRearIm must already
// hold this sample's values.
void RearPort(SweepContext& s) {
  AryIdent(s.ElemRe);
  AryZero(s.ElemIm);
  s.ElemRe[2][1] = s.YRearRe;
  s.ElemIm[2][1] = s.YRearIm;
  AryMult(s);
}

void AcoustoElec(Model& m) {
  SweepContext& s = m.sweep;
  TPiezo(m, 1, s.ElemRe, s.ElemIm);
  AryMult(s);
  const PiezoLayerSet& pz = m.design.Piezo;
  if (pz.NumPZLayers != 1) {
    TPiezo(m, 2, s.ElemRe, s.ElemIm);
    if (pz.PZConnect == 1) {
      ConnectLayers(s, ABCDtoH, HtoABCD);
      return;
    }
    if (pz.PZConnect == 2) {
      ConnectLayers(s, ABCDtoY, YtoABCD);
      return;
    }
    // No valid connection: fall through and use the layer-1 section alone, so
    // X never carries a value left from an earlier sample or design.
  }
  AryCopy(s.ChainRe, s.XdcrRe);
  AryCopy(s.ChainIm, s.XdcrIm);
}

// With the chain as A, B, C, D, num is A * ZL + B and den is C * ZL + D. The result in out is
// still undivided: over denMag2 it gives the impedance, and its conjugate over numMag2 the
// admittance.
void ZinElec(SweepContext& s, double ZLre, double ZLim, ComplexPair& out, double& numMag2,
             double& denMag2, ComplexPair& num, ComplexPair& den) {
  const Mat2& re = s.ChainRe;
  const Mat2& im = s.ChainIm;
  num.re = re[1][1] * ZLre - im[1][1] * ZLim + re[1][2];
  num.im = re[1][1] * ZLim + im[1][1] * ZLre + im[1][2];
  den.re = re[2][1] * ZLre - im[2][1] * ZLim + re[2][2];
  den.im = re[2][1] * ZLim + im[2][1] * ZLre + im[2][2];
  CmplxUtil(num, den, out, numMag2, denMag2);
}

void ZinAcoust(SweepContext& s, double Z, ComplexPair& out, double& numMag2, double& denMag2) {
  const Mat2& re = s.ChainRe;
  const Mat2& im = s.ChainIm;
  // The chain seen from the other end: A and D change places compared with ZinElec, and Z
  // terminates the electrical port.
  const ComplexPair numA{re[2][2] * Z + re[1][2], im[2][2] * Z + im[1][2]};
  const ComplexPair denA{re[2][1] * Z + re[1][1], im[2][1] * Z + im[1][1]};
  CmplxUtil(numA, denA, out, numMag2, denMag2);
}

void SweepSample(Model& m, int32_t i, double dF) {
  const Design& d = m.design;
  SweepContext& s = m.sweep;
  const int numFace = d.Face.Num;
  const int numBack = d.Back.Num;
  s.FreqIndex = i;
  // Computed from the index rather than by adding dF repeatedly, so rounding does not build up: 1
  // MHz + 50 * 10 kHz = 1.5 MHz.
  s.Freq = i * dF + d.Freq.FStart;
  s.Omega = s.Freq * kTwoPi;

  // Back stack, seen from the centre of the rear layer, as an admittance.
  StartChain(s);
  // Runs from the outermost plate in to the half-layer at k = 0. Back sections use dispersion
  // slots from 11 up, front sections those from 0, which keeps the two sides apart.
  for (int k = numBack; k >= 0; --k) LineOf(m, static_cast<int16_t>(11 + k), m.BackLines, k);
  ComplexPair out, num, den;
  double numMag2, denMag2;
  ZinElec(s, s.AreaBack * d.Loads.ZLoadBackRe[i], s.AreaBack * d.Loads.ZLoadBackIm[i], out,
          numMag2, denMag2, num, den);
  s.YRearRe = Div(out.re, numMag2);
  s.YRearIm = -out.im / numMag2;

  // Inner half-layers between the two layers' centres.
  StartChain(s);
  if (d.Piezo.NumPZLayers == 2) {
    LineOf(m, 0, m.FaceLines, 0);
    LineOf(m, 11, m.BackLines, 0);
  }
  RearPort(s);
  AcoustoElec(m);

  // Front stack, then the transducer two-port in front of it.
  StartChain(s);
  for (int k = numFace; k >= 0; --k) LineOf(m, static_cast<int16_t>(k), m.FaceLines, k);
  // AcoustoElec left the transducer section in X because restarting the chain for the front stack
  // would have erased it; it is now moved to E for the multiplication.
  AryCopy(s.XdcrRe, s.ElemRe);
  AryCopy(s.XdcrIm, s.ElemIm);
  AryMult(s);

  AppendNetwork(s, d.Net);
  StoreResults(m, i);
}

namespace {

// The sweep over samples 0..NFreq. Block-wise, every sample but the last goes
// through SweepBlock; the last always goes through SweepSample, so that the
// scratch the sweep leaves behind is exactly that of a per-sample sweep. On
// several threads, the blocks before the last are computed on all of them as
// long as no sample needs the per-sample path; from there on, and for the
// last block, the sweep goes on here. A run-time error of a sample is
// reported once for the whole sweep.
void Sweep(Model& m, bool blockWise, int threads) {
  const FirstBoxOnly once;
  Trap("MainCalc", kModule, [&] {
    const Design& d = m.design;
    SweepContext& s = m.sweep;
    m.results.CalcDateTime = CalcDateTimeNow();
    const int numFace = d.Face.Num;
    const int numBack = d.Back.Num;
    CheckIndex(numFace, 0, kMaxPlates);
    CheckIndex(numBack, 0, kMaxPlates);
    const double pzArea = d.Geometry.PZArea;
    s.AreaFront = pzArea * d.Face.Area[numFace];
    s.AreaBack = pzArea * d.Back.Area[numBack];
    const int32_t nFreq = d.Freq.NFreq;
    const double dF = Div(d.Freq.FStop - d.Freq.FStart, nFreq);
    CheckIndex(nFreq, 1, kMaxFreqIndex);

    try {
      int32_t i = 0;
      if (blockWise) {
        const int32_t blocks = (nFreq + kSweepBlock - 1) / kSweepBlock;
        const int32_t resume = threads > 1 && blocks > 2
                                   ? SweepBlocksOnThreads(m, blocks - 1, dF, threads)
                                   : 0;
        for (i = resume * kSweepBlock; i < nFreq; i += kSweepBlock)
          SweepBlock(m, i, std::min<int32_t>(kSweepBlock, nFreq - i), dF);
        i = nFreq;
      }
      for (; i <= nFreq; ++i) SweepSample(m, i, dF);
    } catch (const VbError& e) {
      // A result that is not finite keeps none of the sweep's results from
      // that sample on: they hold 0, not what an earlier design left there.
      if (e.Number() == ErrOverflow) ClearResults(m.results, s.FreqIndex, nFreq);
      throw;
    }
  });
}

}  // namespace

void MainCalc(Model& m) { Sweep(m, true, SweepThreads()); }

void MainCalcOnThreads(Model& m, int threads) { Sweep(m, true, threads); }

void MainCalcBySample(Model& m) { Sweep(m, false, 1); }

// PrelimCalc comes first because the sweep reads its line constants, and the plot comes last so
// that it shows the new results. Hooks that are not set are skipped.
void Recalc(Model& m, RecalcHooks& hooks) {
  if (hooks.Hourglass) hooks.Hourglass(true);
  PrelimCalc(m);
  MainCalc(m);
  if (hooks.Hourglass) hooks.Hourglass(false);
  m.file.DesignChanged = true;
  if (hooks.ClearCursor) hooks.ClearCursor();
  if (hooks.PlotSelect) hooks.PlotSelect(hooks.PlotTypeCode);
}

}  // namespace trev
