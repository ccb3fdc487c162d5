#include "base/NumText.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace trev {

namespace {

// A non-negative number as decimal digits: value = 0.d1 d2 d3 ... x 10^point.
// No leading zeros in `digits`; an empty digit string is zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// The magnitude of x with `significant` correctly rounded significant digits
// (locale-independent), trailing zeros removed. Rounding at 15 digits first
// is what makes 2.675 a decimal 2.675 rather than its binary neighbour.
Decimal ToDecimal(double x, int significant) {
  Decimal d;
  x = std::fabs(x);
  if (x == 0.0) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                 significant - 1);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                  exponent);
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the digits down to the 10^-decimals place, rounding half away from
// zero on the decimal digits; a carry out of the leading digit moves the point.
void RoundTo(Decimal& d, int decimals) {
  const long keep = static_cast<long>(d.point) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i - 1];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// Digit k (0-based from the first significant one) of d, '0' beyond its end.
char DigitAt(const Decimal& d, long k) {
  return k >= 0 && k < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(k)]
                                                          : '0';
}

// Integer part of d, at least minDigits digits (padded with leading zeros).
std::string IntegerPart(const Decimal& d, int minDigits) {
  std::string s;
  for (long k = 0; k < d.point; ++k) s += DigitAt(d, k);
  if (static_cast<int>(s.size()) < minDigits)
    s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
  return s;
}

// Fraction digits of d after the point, exactly `places` of them.
std::string FractionPart(const Decimal& d, int places) {
  std::string s;
  for (int k = 0; k < places; ++k) s += DigitAt(d, static_cast<long>(d.point) + k);
  return s;
}

std::string ExponentText(int exponent, bool alwaysSign, int minDigits) {
  std::string s = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(s.size()) < minDigits)
    s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
  if (exponent < 0 || alwaysSign) s.insert(s.begin(), exponent < 0 ? '-' : '+');
  return s;
}

// The classic runtime's texts for values that are not finite numbers.
const char* NonFiniteText(double x) {
  if (std::isnan(x)) return "1.#QNAN";
  return x < 0 ? "-1.#INF" : "1.#INF";
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// The number part of a pattern: [intPlaceholders][.[fracPlaceholders]][E±expPlaceholders].
struct NumberPattern {
  size_t begin = 0, end = 0;  // the part of the pattern it occupies
  int intZeros = 0;           // "0" places before the point
  int fracPlaces = 0;         // all places after the point
  int fracZeros = 0;          // "0" places after the point
  bool hasPoint = false;
  bool hasExponent = false;
  char exponentLetter = 'E';         // as the pattern writes it
  bool exponentSignAlways = false;  // "E+" rather than "E-"
  int expZeros = 0;
};

NumberPattern ParsePattern(const std::string& pattern) {
  NumberPattern p;
  const size_t n = pattern.size();
  size_t i = 0;
  while (i < n && !IsPlaceholder(pattern[i]) && pattern[i] != '.') ++i;
  p.begin = i;
  for (; i < n && IsPlaceholder(pattern[i]); ++i) p.intZeros += pattern[i] == '0';
  if (i < n && pattern[i] == '.') {
    p.hasPoint = true;
    for (++i; i < n && IsPlaceholder(pattern[i]); ++i) {
      ++p.fracPlaces;
      p.fracZeros += pattern[i] == '0';
    }
  }
  if (p.begin < i && i + 2 < n && (pattern[i] == 'E' || pattern[i] == 'e') &&
      (pattern[i + 1] == '+' || pattern[i + 1] == '-') && IsPlaceholder(pattern[i + 2])) {
    p.hasExponent = true;
    p.exponentLetter = pattern[i];
    p.exponentSignAlways = pattern[i + 1] == '+';
    for (i += 2; i < n && IsPlaceholder(pattern[i]); ++i) p.expZeros += pattern[i] == '0';
  }
  p.end = i;
  return p;
}

// The fraction as written: `places` digits, trailing zeros dropped down to `zeros`.
std::string TrimmedFraction(const Decimal& d, int places, int zeros) {
  std::string f = FractionPart(d, places);
  while (static_cast<int>(f.size()) > zeros && f.back() == '0') f.pop_back();
  return f;
}

}  // namespace

std::string Format(double x, const std::string& pattern) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  const NumberPattern p = ParsePattern(pattern);
  Decimal d = ToDecimal(x, 15);
  std::string number;
  if (p.hasExponent) {
    // One integer digit in the mantissa; rounding may carry into a new power.
    int exponent = 0;
    if (!d.digits.empty()) {
      exponent = d.point - 1;
      d.point = 1;
      RoundTo(d, p.fracPlaces);
      exponent += d.point - 1;
      d.point = 1;
    }
    number = std::string(1, DigitAt(d, 0));
    if (p.hasPoint) number.append(1, '.').append(TrimmedFraction(d, p.fracPlaces, p.fracZeros));
    number.append(1, p.exponentLetter)
        .append(ExponentText(exponent, p.exponentSignAlways, p.expZeros));
  } else {
    RoundTo(d, p.fracPlaces);
    number = IntegerPart(d, p.intZeros);
    if (p.hasPoint) number.append(1, '.').append(TrimmedFraction(d, p.fracPlaces, p.fracZeros));
  }
  // A value that rounds to zero is written without a sign.
  std::string text = (x < 0 && !d.digits.empty()) ? "-" : "";
  return text.append(pattern, 0, p.begin).append(number).append(pattern, p.end);
}

namespace {

std::string DefaultTextOf(double x, int significant, int fixedBelowPower) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  const Decimal d = ToDecimal(x, significant);
  if (d.digits.empty()) return "0";
  std::string text = x < 0 ? "-" : "";
  const int exponent = d.point - 1;
  if (exponent >= -4 && exponent < fixedBelowPower) {
    text.append(IntegerPart(d, 1));
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0) text.append(1, '.').append(FractionPart(d, decimals));
    return text;
  }
  text.append(1, d.digits[0]);
  if (d.digits.size() > 1) text.append(1, '.').append(d.digits, 1);
  return text.append(1, 'E').append(ExponentText(exponent, true, 2));
}

std::string WithBlank(std::string text) {
  if (!text.starts_with('-')) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

std::string DefaultText(double x) { return DefaultTextOf(x, 15, 15); }
std::string DefaultText(float x) { return DefaultTextOf(static_cast<double>(x), 7, 7); }

std::string StrText(double x) { return WithBlank(DefaultText(x)); }
std::string StrText(float x) { return WithBlank(DefaultText(x)); }
std::string StrText(int32_t x) { return WithBlank(std::to_string(x)); }

bool ParseNumber(std::string_view text, double& out) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Check the whole form first: digits, or digits.digits, or .digits, then an
  // optional exponent with its own optional sign and at least one digit.
  size_t i = 0;
  const size_t n = text.size();
  size_t intDigits = 0, fracDigits = 0;
  while (i < n && isDigit(text[i])) ++i, ++intDigits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++fracDigits;
    if (fracDigits == 0) return false;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  double value = 0.0;
  // The form is checked, so a failure here is a value beyond the range of a
  // double (too large, or too small to be anything but a lost denormal).
  const auto res = std::from_chars(text.data(), text.data() + n, value);
  if (res.ec != std::errc() || res.ptr != text.data() + n) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace trev
