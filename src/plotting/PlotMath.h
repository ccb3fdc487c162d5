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

// A scan of samples First..Last of an array of `size` samples: calls
// body(First .. last in range) and then reports the subscript error when the
// range runs past either end, as a checked access of each sample would (a
// range starting below 0 fails before any sample is taken).
template <class Body>
void ScanChecked(long long First, long long Last, long long size, Body&& body) {
  if (First > Last) return;
  CheckIndex(First, 0, size - 1);
  body(First, Last < size ? Last : size - 1);
  CheckIndex(Last, 0, size - 1);
}

}  // namespace trev::plotmath
