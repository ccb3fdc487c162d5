/*
 * Complex 2 x 2 arithmetic on matrices held as separate real and imaginary arrays, and the
 * conversions between chain, hybrid and admittance parameters. Each conversion runs inside Trap,
 * inverts its pivot, builds the four entries in locals and writes them with Store as the last
 * step. Because nothing is written before then, a conversion may use the same arrays for input and
 * output.
 */
#include "model/Chain.h"

#include "base/VbError.h"

namespace trev {

namespace {

constexpr const char* kModule = "CALCS";

// Complex product (ar + j ai)(br + j bi).
inline void CMul(double ar, double ai, double br, double bi, double& re, double& im) {
  re = ar * br - ai * bi;
  im = ar * bi + ai * br;
}

// The reciprocal conj(x)/|x|^2; a zero x raises the division error.
inline void Reciprocal(double xr, double xi, double& kr, double& ki) {
  // For x = 3 + 4j, m is 25 and the result is 0.12 - 0.16j. Div comes first, so a zero x raises
  // its error before the plain division by m below is reached.
  const double m = xr * xr + xi * xi;
  kr = Div(xr, m);
  ki = -xi / m;
}

// Writes the four entries of a complex 2 x 2 result held in locals.
inline void Store(Mat2& re, Mat2& im, const double (&r)[4], const double (&i)[4]) {
  re[1][1] = r[0]; re[1][2] = r[1]; re[2][1] = r[2]; re[2][2] = r[3];
  im[1][1] = i[0]; im[1][2] = i[1]; im[2][1] = i[2]; im[2][2] = i[3];
}

}  // namespace

void AryZero(Mat2& a) {
  a[1][1] = 0.0; a[1][2] = 0.0;
  a[2][1] = 0.0; a[2][2] = 0.0;
}

void AryIdent(Mat2& a) {
  a[1][1] = 1.0; a[1][2] = 0.0;
  a[2][1] = 0.0; a[2][2] = 1.0;
}

void AryCopy(const Mat2& src, Mat2& dst) {
  dst[1][1] = src[1][1]; dst[1][2] = src[1][2];
  dst[2][1] = src[2][1]; dst[2][2] = src[2][2];
}

void AryAdd(const Mat2& a, const Mat2& b, Mat2& c, double s) {
  c[1][1] = a[1][1] + s * b[1][1];
  c[1][2] = a[1][2] + s * b[1][2];
  c[2][1] = a[2][1] + s * b[2][1];
  c[2][2] = a[2][2] + s * b[2][2];
}

// The first entry of C is stored before a[1][1] and b[1][1] are read again, so an aliased C would
// spoil the later entries.
void AryMpy(const Mat2& a, const Mat2& b, Mat2& c) {
  c[1][1] = a[1][1] * b[1][1] + a[1][2] * b[2][1];
  c[1][2] = a[1][1] * b[1][2] + a[1][2] * b[2][2];
  c[2][1] = a[2][1] * b[1][1] + a[2][2] * b[2][1];
  c[2][2] = a[2][1] * b[1][2] + a[2][2] * b[2][2];
}

void ComplexDet(const Mat2& re, const Mat2& im, double& detRe, double& detIm) {
  detRe = re[1][1] * re[2][2] - im[1][1] * im[2][2] - re[1][2] * re[2][1] + im[1][2] * im[2][1];
  detIm = re[1][1] * im[2][2] + im[1][1] * re[2][2] - re[1][2] * im[2][1] - im[1][2] * re[2][1];
}

void CmplxUtil(const ComplexPair& a, const ComplexPair& b, ComplexPair& out, double& ma,
               double& mb) {
  const double re = a.re * b.re + a.im * b.im;
  const double im = a.im * b.re - a.re * b.im;
  ma = a.re * a.re + a.im * a.im;
  mb = b.re * b.re + b.im * b.im;
  // Written after both magnitudes are formed, so out may be the same pair as a or b.
  out.re = re;
  out.im = im;
}

// With k = 1/D the entries are B*k, det*k, -k and C*k. The minus sign arises because the hybrid
// form counts the port 2 current inward, the chain form outward. An identity chain gives [0 1; -1
// 0].
void ABCDtoH(const Mat2& tre, const Mat2& tim, Mat2& hre, Mat2& him) {
  Trap("ABCDtoH", kModule, [&] {
    double kr, ki, dr, di;
    Reciprocal(tre[2][2], tim[2][2], kr, ki);
    ComplexDet(tre, tim, dr, di);
    double r[4], i[4];
    CMul(tre[1][2], tim[1][2], kr, ki, r[0], i[0]);
    CMul(dr, di, kr, ki, r[1], i[1]);
    r[2] = -kr; i[2] = -ki;
    CMul(tre[2][1], tim[2][1], kr, ki, r[3], i[3]);
    Store(hre, him, r, i);
  });
}

// Inverse of ABCDtoH: k = -1/h21 is D itself, and det, h11 and h22 times k give A, B and C.
void HtoABCD(const Mat2& hre, const Mat2& him, Mat2& tre, Mat2& tim) {
  Trap("HtoABCD", kModule, [&] {
    double kr, ki, dr, di;
    Reciprocal(hre[2][1], him[2][1], kr, ki);
    kr = -kr; ki = -ki;
    ComplexDet(hre, him, dr, di);
    double r[4], i[4];
    CMul(dr, di, kr, ki, r[0], i[0]);
    CMul(hre[1][1], him[1][1], kr, ki, r[1], i[1]);
    CMul(hre[2][2], him[2][2], kr, ki, r[2], i[2]);
    r[3] = kr; i[3] = ki;
    Store(tre, tim, r, i);
  });
}

// With k = 1/B the entries are D*k, -k, -k and A*k. Using -k for y12 as well as y21 relies on AD -
// BC = 1, as in a reciprocal two-port.
void ABCDtoY(const Mat2& tre, const Mat2& tim, Mat2& yre, Mat2& yim) {
  Trap("ABCDtoY", kModule, [&] {
    double kr, ki;
    Reciprocal(tre[1][2], tim[1][2], kr, ki);
    double r[4], i[4];
    CMul(tre[2][2], tim[2][2], kr, ki, r[0], i[0]);
    r[1] = -kr; i[1] = -ki;
    r[2] = -kr; i[2] = -ki;
    CMul(tre[1][1], tim[1][1], kr, ki, r[3], i[3]);
    Store(yre, yim, r, i);
  });
}

// With u = 1/y21 the entries are -y22*u, -u, -det*u and -y11*u. A 50 ohm series resistor has y11 =
// y22 = 0.02 and y12 = y21 = -0.02, so u = -50 and det = 0, which gives A = 1, B = 50, C = 0, D =
// 1.
void YtoABCD(const Mat2& yre, const Mat2& yim, Mat2& tre, Mat2& tim) {
  Trap("YtoABCD", kModule, [&] {
    double ur, ui, dr, di;
    Reciprocal(yre[2][1], yim[2][1], ur, ui);
    ComplexDet(yre, yim, dr, di);
    double r[4], i[4];
    CMul(yre[2][2], yim[2][2], ur, ui, r[0], i[0]);
    r[0] = -r[0]; i[0] = -i[0];
    r[1] = -ur; i[1] = -ui;
    CMul(dr, di, ur, ui, r[2], i[2]);
    r[2] = -r[2]; i[2] = -i[2];
    CMul(yre[1][1], yim[1][1], ur, ui, r[3], i[3]);
    r[3] = -r[3]; i[3] = -i[3];
    Store(tre, tim, r, i);
  });
}

}  // namespace trev
