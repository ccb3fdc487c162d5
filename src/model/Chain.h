#pragma once
// Complex two-port algebra on chain (ABCD) matrices.
//
// A complex 2 x 2 matrix is a pair of Mat2 (real and imaginary parts), indices
// 1..2. [V1; I1] = [A B; C D] [V2; I2]; port 1 is the side nearer the
// electrical terminals. Nothing here allocates.

#include "model/Design.h"
#include "model/Model.h"

namespace trev {

// A(r,c) = 0.
void AryZero(Mat2& a);
// A = identity.
void AryIdent(Mat2& a);
// Dst = Src.
void AryCopy(const Mat2& src, Mat2& dst);
// C = A + s*B; C may be the same array as A.
void AryAdd(const Mat2& a, const Mat2& b, Mat2& c, double s);
// C = A*B; C must be neither A nor B.
void AryMpy(const Mat2& a, const Mat2& b, Mat2& c);
// Appends the element on the left of the running chain: T := E*T. Inline, so
// that an element just written is taken from registers rather than reloaded.
inline void AryMult(SweepContext& s);
// det = A*D - B*C (complex).
void ComplexDet(const Mat2& re, const Mat2& im, double& detRe, double& detIm);
// out = a*conj(b), ma = |a|^2, mb = |b|^2. Never divides: a/b = out/mb.
void CmplxUtil(const ComplexPair& a, const ComplexPair& b, ComplexPair& out, double& ma,
               double& mb);

// Conversions between chain, hybrid and admittance parameters. Each forms the
// reciprocal of its pivot before writing anything, so a zero pivot (D, h21, B,
// y21) is reported ("ERROR in <name> of CALCS") and leaves the outputs unchanged.
void ABCDtoH(const Mat2& tre, const Mat2& tim, Mat2& hre, Mat2& him);
void HtoABCD(const Mat2& hre, const Mat2& him, Mat2& tre, Mat2& tim);
void ABCDtoY(const Mat2& tre, const Mat2& tim, Mat2& yre, Mat2& yim);
void YtoABCD(const Mat2& yre, const Mat2& yim, Mat2& tre, Mat2& tim);

inline void AryMult(SweepContext& s) {
  // The steps T' = E*T taken through the copy and the scratch product, with
  // every operand read into locals first so that the stores into the chain
  // cannot be taken to alias the element; the arithmetic is the same, term
  // for term: Re = Er*Tr - Ei*Ti, Im = Er*Ti + Ei*Tr.
  const double er11 = s.ElemRe[1][1], er12 = s.ElemRe[1][2], er21 = s.ElemRe[2][1], er22 = s.ElemRe[2][2];
  const double ei11 = s.ElemIm[1][1], ei12 = s.ElemIm[1][2], ei21 = s.ElemIm[2][1], ei22 = s.ElemIm[2][2];
  const double tr11 = s.ChainRe[1][1], tr12 = s.ChainRe[1][2], tr21 = s.ChainRe[2][1], tr22 = s.ChainRe[2][2];
  const double ti11 = s.ChainIm[1][1], ti12 = s.ChainIm[1][2], ti21 = s.ChainIm[2][1], ti22 = s.ChainIm[2][2];
  AryCopy(s.ChainRe, s.ChainCopyRe);
  AryCopy(s.ChainIm, s.ChainCopyIm);
  s.ChainRe[1][1] = (er11 * tr11 + er12 * tr21) - (ei11 * ti11 + ei12 * ti21);
  s.ChainRe[1][2] = (er11 * tr12 + er12 * tr22) - (ei11 * ti12 + ei12 * ti22);
  s.ChainRe[2][1] = (er21 * tr11 + er22 * tr21) - (ei21 * ti11 + ei22 * ti21);
  s.ChainRe[2][2] = (er21 * tr12 + er22 * tr22) - (ei21 * ti12 + ei22 * ti22);
  const double p11 = ei11 * tr11 + ei12 * tr21, p12 = ei11 * tr12 + ei12 * tr22;
  const double p21 = ei21 * tr11 + ei22 * tr21, p22 = ei21 * tr12 + ei22 * tr22;
  s.ChainIm[1][1] = (er11 * ti11 + er12 * ti21) + p11;
  s.ChainIm[1][2] = (er11 * ti12 + er12 * ti22) + p12;
  s.ChainIm[2][1] = (er21 * ti11 + er22 * ti21) + p21;
  s.ChainIm[2][2] = (er21 * ti12 + er22 * ti22) + p22;
  s.ElemTmp[1][1] = p11; s.ElemTmp[1][2] = p12;
  s.ElemTmp[2][1] = p21; s.ElemTmp[2][2] = p22;
}

}  // namespace trev
