#include "base/NumText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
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

// Exact products of doubles (Dekker): a*b = p + e with p = fl(a*b).
struct TwoDouble {
  double hi, lo;
};

inline void Split(double a, double& hi, double& lo) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  hi = c - (c - a);
  lo = a - hi;
}

inline TwoDouble TwoProduct(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// Powers of ten 10^k, k = kMinPow..kMaxPow, as unevaluated sums hi + lo good
// to about 100 bits.
constexpr int kMinPow = -31, kMaxPow = 45;

struct PowersOfTen {
  TwoDouble p[kMaxPow - kMinPow + 1];
  PowersOfTen() {
    TwoDouble v{1.0, 0.0};
    for (int k = 0; k <= kMaxPow; ++k) {
      p[k - kMinPow] = v;
      const TwoDouble t = TwoProduct(v.hi, 10.0);  // v * 10, renormalised
      const double lo = t.lo + v.lo * 10.0;
      v.hi = t.hi + lo;
      v.lo = lo - (v.hi - t.hi);
    }
    v = {1.0, 0.0};
    for (int k = -1; k >= kMinPow; --k) {
      const double q1 = v.hi / 10.0;  // v / 10: quotient and exact remainder
      const TwoDouble t = TwoProduct(q1, 10.0);
      const double r = ((v.hi - t.hi) - t.lo) + v.lo;
      const double q2 = r / 10.0;
      v.hi = q1 + q2;
      v.lo = q2 - (v.hi - q1);
      p[k - kMinPow] = v;
    }
  }
};

const PowersOfTen kPowersOfTen;

// The 15 significant digits of |x| (1e-30 <= |x| < 1e30) without the slow
// exact conversion: |x|*10^k is formed to about 100 bits, which decides the
// rounding of the 15th digit unless the scaled value lies within 1e-9 of a
// half; then 0 is returned and the caller converts exactly.
// Writes the 15 decimal digits of 10^14 <= n < 10^15, two at a time.
void FifteenDigitsOf(uint64_t n, char* digits) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // The low eight digits and the high seven, each in 32-bit arithmetic.
  uint32_t lo = static_cast<uint32_t>(n % 100000000);
  uint32_t hi = static_cast<uint32_t>(n / 100000000);
  for (int i = 13; i >= 7; i -= 2) {
    const uint32_t pair = lo % 100;
    lo /= 100;
    digits[i] = kPairs[2 * pair];
    digits[i + 1] = kPairs[2 * pair + 1];
  }
  for (int i = 5; i >= 1; i -= 2) {
    const uint32_t pair = hi % 100;
    hi /= 100;
    digits[i] = kPairs[2 * pair];
    digits[i + 1] = kPairs[2 * pair + 1];
  }
  digits[0] = static_cast<char>('0' + hi);
}

int FifteenDigitsFast(double ax, char* digits, int& point) {
  // The binary exponent of a normal double: ax = m * 2^e2 with 0.5 <= m < 1.
  const int e2 = static_cast<int>((std::bit_cast<uint64_t>(ax) >> 52) & 0x7ff) - 1022;
  int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));  // E or E-1
  if (e10 + 1 <= kMaxPow && e10 + 1 >= kMinPow && ax >= kPowersOfTen.p[e10 + 1 - kMinPow].hi) ++e10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 14 - e10;
    if (k < kMinPow || k > kMaxPow) return 0;
    const TwoDouble& pw = kPowersOfTen.p[k - kMinPow];
    const TwoDouble y = TwoProduct(ax, pw.hi);
    if (y.hi >= 1000000000000001.0) {  // 16 digits or more: the exponent was too low
      ++e10;
      continue;
    }
    if (y.hi < 99999999999999.0) {  // 14 digits or fewer: the exponent was too high
      --e10;
      continue;
    }
    const double whole = static_cast<double>(static_cast<uint64_t>(y.hi));  // floor: y.hi > 0
    const double frac = (y.hi - whole) + (y.lo + ax * pw.lo);
    if (std::fabs(frac - 0.5) < 1e-9 || frac < 0.0 || frac >= 1.0) return 0;
    const uint64_t n = static_cast<uint64_t>(whole) + (frac >= 0.5 ? 1 : 0);
    if (n < 100000000000000ULL) {  // fewer than 15 digits: the exponent was too high
      --e10;
      continue;
    }
    if (n > 1000000000000000ULL) {  // 16 digits: the exponent was too low
      ++e10;
      continue;
    }
    if (n == 1000000000000000ULL) {  // rounded up to the next power of ten
      digits[0] = '1';
      point = e10 + 2;
      return 1;
    }
    FifteenDigitsOf(n, digits);
    point = e10 + 1;
    return 15;
  }
  return 0;
}

// The significant digits of a finite, non-zero |x| correctly rounded to
// `significant` digits, trailing zeros removed, into digits (no terminator);
// returns their count and sets point so that |x| = 0.d1 d2 ... x 10^point.
// A file holds hundreds of thousands of numbers and the exact conversion is
// slow, so 15-digit conversions take the fast route where it is decisive.
int SignificantDigits(double x, int significant, bool fast, char* digits, int& point) {
  const double ax = std::fabs(x);
  int n = 0;
  if (fast && significant == 15 && ax >= 1e-30 && ax < 1e30) n = FifteenDigitsFast(ax, digits, point);
  if (n == 0) {
    char buf[48];
    const char* end =
        std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, significant - 1).ptr;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
      if (*p != '.') digits[n++] = *p;
    int exponent = 0;
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
    point = exponent + 1;
  }
  while (n > 0 && digits[n - 1] == '0') --n;
  return n;
}

// The magnitude of x with `significant` correctly rounded significant digits
// (locale-independent), trailing zeros removed. Rounding at 15 digits first
// is what makes 2.675 a decimal 2.675 rather than its binary neighbour.
Decimal ToDecimal(double x, int significant) {
  Decimal d;
  if (x == 0.0) return d;
  char digits[40];
  const int n = SignificantDigits(x, significant, true, digits, d.point);
  d.digits.assign(digits, static_cast<size_t>(n));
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

// Appends the default text of x: `significant` digits at most, fixed notation
// for 1e-4 <= |x| < 10^fixedBelowPower, else mantissa and exponent.
void AppendDefaultTextOf(std::string& out, double x, int significant, int fixedBelowPower,
                         bool fast) {
  if (!std::isfinite(x)) {
    out += NonFiniteText(x);
    return;
  }
  if (x == 0.0) {
    out += '0';
    return;
  }
  char digits[40];
  int point = 0;
  const int n = SignificantDigits(x, significant, fast, digits, point);
  char text[64];
  char* p = text;
  if (x < 0) *p++ = '-';
  const int exponent = point - 1;
  if (exponent >= -4 && exponent < fixedBelowPower) {
    if (point <= 0) {
      *p++ = '0';
      *p++ = '.';
      for (int k = point; k < 0; ++k) *p++ = '0';
      for (int k = 0; k < n; ++k) *p++ = digits[k];
    } else {
      for (int k = 0; k < point; ++k) *p++ = k < n ? digits[k] : '0';
      if (n > point) {
        *p++ = '.';
        for (int k = point; k < n; ++k) *p++ = digits[k];
      }
    }
  } else {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      for (int k = 1; k < n; ++k) *p++ = digits[k];
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e < 10) *p++ = '0';
    p = std::to_chars(p, text + sizeof text, e).ptr;
  }
  out.append(text, static_cast<size_t>(p - text));
}

std::string WithBlank(std::string text) {
  if (!text.starts_with('-')) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

void AppendDefaultText(std::string& out, double x) { AppendDefaultTextOf(out, x, 15, 15, true); }
void AppendDefaultText(std::string& out, float x) {
  AppendDefaultTextOf(out, static_cast<double>(x), 7, 7, false);
}

std::string DefaultText(double x) {
  std::string text;
  AppendDefaultText(text, x);
  return text;
}

std::string DefaultText(float x) {
  std::string text;
  AppendDefaultText(text, x);
  return text;
}

std::string StrText(double x) { return WithBlank(DefaultText(x)); }
std::string StrText(float x) { return WithBlank(DefaultText(x)); }
std::string StrText(int32_t x) { return WithBlank(std::to_string(x)); }

namespace {

// True when mantissa * 10^power (mantissa of `digits` digits, more non-zero
// digits dropped when lost) is above 1 and at most 179769313486232 * 10^294,
// the default text form of the largest double.
bool WithinLargestDefaultText(uint64_t mantissa, int digits, int power, bool lost) {
  constexpr uint64_t kLargest = 179769313486232;  // 15 digits
  constexpr int kLargestPower = 294;
  if (mantissa == 0 || digits + power != 15 + kLargestPower) return false;
  // Same order of magnitude: compare the digits at the same length (at most 19).
  uint64_t a = mantissa, b = kLargest;
  for (int d = digits; d < 15; ++d) a *= 10;
  for (int d = 15; d < digits; ++d) b *= 10;
  return a < b || (a == b && !lost);
}

}  // namespace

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
  // The digits are gathered on the way (up to 19 of them, leading zeros
  // skipped) for the exact short route below.
  size_t i = 0;
  const size_t n = text.size();
  size_t intDigits = 0, fracDigits = 0;
  uint64_t mantissa = 0;
  int gathered = 0, scale = 0;  // value = mantissa * 10^(scale + exponent)
  bool lost = false;            // a non-zero digit beyond the 19th
  auto gather = [&](char c, bool fraction) {
    if (gathered == 0 && c == '0') {
      scale -= fraction;
      return;
    }
    if (gathered < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++gathered;
      scale -= fraction;
    } else {
      lost |= c != '0';
      scale += !fraction;
    }
  };
  while (i < n && isDigit(text[i])) gather(text[i++], false), ++intDigits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) gather(text[i++], true), ++fracDigits;
    if (fracDigits == 0) return false;
  }
  if (intDigits + fracDigits == 0) return false;
  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    size_t expDigits = 0;
    while (i < n && isDigit(text[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return false;
  // A mantissa of at most 2^53 and a power of ten of at most 10^22 are both
  // exact doubles, so one multiplication or division rounds correctly; the
  // numbers the program writes (15 digits) nearly always take this route.
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int power = scale + exponent;
  if (!lost && mantissa <= (uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double m = static_cast<double>(mantissa);
    const double value = power >= 0 ? m * kExactPowers[power] : m / kExactPowers[-power];
    out = negative ? -value : value;
    return true;
  }
  double value = 0.0;
  // The form is checked, so a failure here is a value beyond the range of a
  // double (too large, or too small to be anything but a lost denormal).
  const auto res = std::from_chars(text.data(), text.data() + n, value);
  if (res.ec != std::errc() || res.ptr != text.data() + n) {
    // The default text form rounds the largest doubles up, past the range,
    // to 1.79769313486232E+308: that text reads back as the largest double,
    // so that every finite value the program writes can be read again.
    if (!WithinLargestDefaultText(mantissa, gathered, power, lost)) return false;
    value = std::numeric_limits<double>::max();
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace trev
