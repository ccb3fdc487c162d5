#pragma once
// Small arithmetic helpers of the plotting routines, checked the way the
// classic run time checks them.

#include <cstdint>

#include "base/VbError.h"

namespace trev::plotmath {

// The sign of a value as -1, 0 or 1.
inline double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// A quotient of two singles, in single precision; a zero divisor is the
// division-by-zero error.
inline float DivF(float num, float den) {
  if (den == 0.0f) Raise(ErrDivisionByZero);
  return num / den;
}

// A whole number as a 32-bit index; beyond its range (or not a number) the
// overflow error.
inline int32_t ToIndex(double x) {
  if (!(x >= -2147483648.0 && x <= 2147483647.0)) Raise(ErrOverflow);
  return static_cast<int32_t>(x);
}

}  // namespace trev::plotmath
