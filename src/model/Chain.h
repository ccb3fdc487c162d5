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
// Appends the element on the left of the running chain: T := E*T.
void AryMult(SweepContext& s);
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

}  // namespace trev
