#pragma once
// Numbers as text, the way the program has always written them.
//
// Format(x, pattern): "0" a digit always written, "#" a digit written only when
// significant, "." the decimal point (written even with no decimal after it),
// "E+00"/"E-00" an exponent with at least as many digits as zeros, any other
// character copied. Rounding is half away from zero; a negative number gets a
// leading minus sign.
//
// DefaultText: the form a number takes without a pattern: up to 15 significant
// digits for a double (7 for a float), no trailing zeros, no grouping, a point
// as separator; fixed notation for 1e-4 <= |x| < 1e15 (1e7 for a float), else
// mantissa and exponent ("1E-05", "1.5E+16").
//
// StrText: the default form with a blank before a non-negative number.
//
// ParseNumber: reads a number as the program's own files hold it: optional
// sign, digits with an optional point and decimals (or a fraction without its
// leading zero, ".25"), an optional exponent "E"/"e" with optional sign;
// blanks around it are allowed, nothing else. False for any other text and
// for a value beyond the range of a double; `out` is then left unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace trev {

std::string Format(double x, const std::string& pattern);

std::string DefaultText(double x);
std::string DefaultText(float x);
// The same, appended to out without a text of its own (for long files).
void AppendDefaultText(std::string& out, double x);
void AppendDefaultText(std::string& out, float x);
inline std::string DefaultText(int32_t x) { return std::to_string(x); }
inline std::string DefaultText(int16_t x) { return std::to_string(x); }

std::string StrText(double x);
std::string StrText(float x);
std::string StrText(int32_t x);

bool ParseNumber(std::string_view text, double& out);

}  // namespace trev
