#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <cstdlib>
#include <limits>

#include "base/NumText.h"

using namespace trev;

TEST(NumberFormat, Patterns) {
  struct Case {
    double x;
    const char* pattern;
    const char* expected;
  };
  const Case table[] = {
      // Optional and required integer digits.
      {0.5, "###.##0", ".5"},
      {0.5, "##0.##0", "0.5"},
      {0.25, "##0.##0", "0.25"},
      {1234.5, "##0.##0", "1234.5"},
      // Trailing zeros dropped down to the "0" places after the point.
      {2, "##0.##0", "2.0"},
      {2.5, "##0.##0", "2.5"},
      {2.0 / 3, "##0.##0", "0.667"},
      {1.0 / 3, "##0.##0", "0.333"},
      {0.000415, "##0.##0", "0.0"},
      {2, "#0.000", "2.000"},
      {0.12345, "#0.0000", "0.1235"},
      {12.3456789, "#0.00000", "12.34568"},
      // The point stays when no decimal follows it.
      {3, "##0.##", "3."},
      {3, "0.#### ", "3. "},
      {3.14159, "0.#### ", "3.1416 "},
      // Half away from zero on the decimal value, with carries.
      {2.675, "0.00", "2.68"},
      {-2.675, "0.00", "-2.68"},
      {0.125, "0.00", "0.13"},
      {9.9996, "#0.000", "10.000"},
      {99.96, "#0.0", "100.0"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "#0", "3"},
      {-2.5, "0", "-3"},
      {0.96, "#.0", "1.0"},
      // Patterns without a point and with only optional digits.
      {1234567, "###0", "1234567"},
      {7, "0", "7"},
      {0, "#", ""},
      {0, "0", "0"},
      {0.4, "#", ""},
      // Negative numbers; a value that rounds to zero has no sign.
      {-1.25, "#0.00", "-1.25"},
      {-0.5, "###.##0", "-.5"},
      {-0.0004, "0.000", "0.000"},
      {-0.0004, "##0.##0", "0.0"},
      {-0.0, "0.0", "0.0"},
      // Copied characters.
      {5, "0.000 ", "5.000 "},
      {5, "0.0  ", "5.0  "},
      {1.5, "#0.000 MRayls", "1.500 MRayls"},
      {-1.5, "#0.000 MRayls", "-1.500 MRayls"},
      // Exponent forms.
      {12345, "0.000E+00", "1.235E+04"},
      {0.00012, "0.000E+00", "1.200E-04"},
      {-0.00012, "0.000E+00", "-1.200E-04"},
      {0, "0.000E+00", "0.000E+00"},
      {1, "0.00000E+00", "1.00000E+00"},
      {9.9996, "0.000E+00", "1.000E+01"},
      {1.5e-100, "0.0E+00", "1.5E-100"},
      {12345, "0.0E-00", "1.2E04"},
      {0.00012, "0.0E-00", "1.2E-04"},
      {12345, "0.0E+00 Hz", "1.2E+04 Hz"},
      // Large magnitudes write every integer digit.
      {1e20, "0", "100000000000000000000"},
      {123456789012345.0, "0.0", "123456789012345.0"},
  };
  for (const auto& c : table)
    EXPECT_EQ(Format(c.x, c.pattern), c.expected) << c.x << " in \"" << c.pattern << '"';
}

TEST(NumberFormat, FloatArgumentRoundsItsDecimalValue) {
  // A float passed in carries its binary error (0.1f is 0.100000001490116...);
  // at 15 significant digits that error still decides nothing here.
  EXPECT_EQ(Format(0.1f, "#0.0000"), "0.1000");
  EXPECT_EQ(Format(2.5f, "##0.##0"), "2.5");
}

TEST(NumberFormat, NonFiniteValuesGiveTheClassicTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Format(inf, "0.00"), "1.#INF");
  EXPECT_EQ(Format(-inf, "0.00"), "-1.#INF");
  EXPECT_EQ(Format(std::nan(""), "0.00"), "1.#QNAN");
  EXPECT_EQ(DefaultText(-inf), "-1.#INF");
}

TEST(DefaultTextForm, Doubles) {
  const std::pair<double, const char*> table[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {50, "50"},
      {50.5, "50.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1e-4, "0.0001"},
      {-1.5e-4, "-0.00015"},
      {9.99e-5, "9.99E-05"},
      {1e-5, "1E-05"},
      {-2.5e-7, "-2.5E-07"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E+15"},
      {1e15, "1E+15"},
      {1.5e16, "1.5E+16"},
      {1e100, "1E+100"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {4.9e-324, "4.94065645841247E-324"},
      {1234567890.125, "1234567890.125"},
  };
  for (const auto& [x, expected] : table) EXPECT_EQ(DefaultText(x), expected) << x;
}

TEST(DefaultTextForm, Floats) {
  const std::pair<float, const char*> table[] = {
      {0.1f, "0.1"},       {1.0f / 3, "0.3333333"}, {2.0f / 3, "0.6666667"},
      {1e7f, "1E+07"},     {9999999.0f, "9999999"}, {1e-4f, "0.0001"},
      {9.99e-5f, "9.99E-05"}, {-2.5f, "-2.5"},      {3.4e38f, "3.4E+38"},
      {16777216.0f, "1.677722E+07"},
  };
  for (const auto& [x, expected] : table) EXPECT_EQ(DefaultText(x), expected) << x;
}

TEST(DefaultTextForm, ReadsBackToTheSameValueUpToFifteenDigits) {
  // Every value with at most 15 significant digits comes back exactly; a
  // double that needs 16 or 17 digits keeps only its first 15.
  const double table[] = {0.1, 1.0 / 3, 2.675, 1e-5, 123456.789, 1.5e16, -7.25e-300, 1e15};
  for (double x : table) {
    const std::string text = DefaultText(x);
    double back = 0;
    ASSERT_TRUE(ParseNumber(text, back)) << text;
    char check[64];
    std::snprintf(check, sizeof check, "%.15g", x);
    EXPECT_EQ(back, std::strtod(check, nullptr)) << text;
  }
  double back = 0;
  ASSERT_TRUE(ParseNumber(DefaultText(0.1 + 0.2), back));
  EXPECT_NE(back, 0.1 + 0.2);  // 0.30000000000000004 is written 0.3
}

// The largest doubles are written 1.79769313486232E+308, a little beyond the
// range: that text reads back as the largest double, and nothing above it does.
TEST(DefaultTextForm, TheLargestDoublesReadBack) {
  const double max = std::numeric_limits<double>::max();
  for (double x : {max, -max, std::nextafter(max, 0.0)}) {
    const std::string text = DefaultText(x);
    double back = 0;
    ASSERT_TRUE(ParseNumber(text, back)) << text;
    EXPECT_EQ(back, x < 0 ? -max : max) << text;
  }
  for (const char* text : {"1.797693134862321E+308", "1.79769313486232000001E+308", "1.8E+308",
                           "17976931348623300000E+289"}) {
    double out = 123;
    EXPECT_FALSE(ParseNumber(text, out)) << text;
    EXPECT_EQ(out, 123);
  }
  double out = 0;
  EXPECT_TRUE(ParseNumber("179769313486232E+294", out));
  EXPECT_EQ(out, max);
}

TEST(StrTextForm, BlankBeforeNonNegative) {
  EXPECT_EQ(StrText(3), " 3");
  EXPECT_EQ(StrText(0), " 0");
  EXPECT_EQ(StrText(-3), "-3");
  EXPECT_EQ(StrText(12.7), " 12.7");
  EXPECT_EQ(StrText(-0.5), "-0.5");
  EXPECT_EQ(StrText(-0.0), " 0");
  EXPECT_EQ(StrText(1e-5), " 1E-05");
  EXPECT_EQ(StrText(0.1f), " 0.1");
  EXPECT_EQ(StrText(int32_t{-2147483647 - 1}), "-2147483648");
}

TEST(ParseNumberForm, AcceptsTheFileFormOnly) {
  const std::pair<const char*, double> good[] = {
      {"0", 0},          {"42", 42},       {"-42", -42},      {"+1.5", 1.5},
      {".25", 0.25},     {"-.25", -0.25},  {"0.5", 0.5},      {"1E-05", 1e-5},
      {"1.5E+16", 1.5e16}, {"2e3", 2000},  {"  7.5  ", 7.5},  {"\t3\t", 3},
      {"1E5", 1e5},
  };
  for (const auto& [text, expected] : good) {
    double out = -1;
    EXPECT_TRUE(ParseNumber(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, expected) << '"' << text << '"';
  }
  const char* bad[] = {"",    "  ",    "-",   ".",    "5.",    "1e",   "1e+",  "E5",
                       "1,5", "1.5x",  "1 2", "--1",  "+-1",   "0x10", "inf",  "nan",
                       "1e400", "-1e400", "1.2.3", "#TRUE#", "\"1\""};
  for (const char* text : bad) {
    double out = 123;
    EXPECT_FALSE(ParseNumber(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, 123) << '"' << text << '"';
  }
}

// The default text is the number rounded to 15 significant digits: whatever
// route the conversion takes, it must denote the same decimal as the exact
// conversion of the C library. Random bit patterns over the whole range, and
// values just around the ties of the 16th digit.
TEST(DefaultTextForm, AgreesWithTheExactConversionOverTheWholeRange) {
  std::mt19937_64 rng(12345);
  auto check = [](double x) {
    if (!std::isfinite(x)) return;
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.14e", x);
    const std::string ours = DefaultText(x);
    ASSERT_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(exact, nullptr))
        << ours << " vs " << exact;
  };
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    check(x);
    check(static_cast<double>(bits % 10000000000000000ULL));  // up to 16-digit integers
    check(std::ldexp(static_cast<double>(bits >> 11), -53) * 1e6);
  }
  for (double tie : {1234567890123455.0, 1234567890123445.0, 0.1 + 0.2, 2.675, 1e15 - 0.5}) {
    check(tie);
    check(std::nextafter(tie, 0.0));
    check(std::nextafter(tie, 1e300));
  }
}

TEST(DefaultTextForm, AgreesWithTheExactConversionOverTheUsualMagnitudes) {
  std::mt19937_64 rng(777);
  std::uniform_real_distribution<double> decade(-31.0, 31.0), mantissa(1.0, 10.0);
  for (int i = 0; i < 300000; ++i) {
    const double x = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, std::floor(decade(rng)));
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.14e", x);
    ASSERT_EQ(std::strtod(DefaultText(x).c_str(), nullptr), std::strtod(exact, nullptr))
        << DefaultText(x) << " vs " << exact;
  }
  // Decimal values of 15 digits and their neighbours: every power of ten.
  for (int e = -30; e <= 30; ++e) {
    for (double m : {1.0, 9.99999999999999, 9.999999999999995, 1.000000000000005, 5.0}) {
      const double x = m * std::pow(10.0, e);
      for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)}) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.14e", v);
        ASSERT_EQ(std::strtod(DefaultText(v).c_str(), nullptr), std::strtod(exact, nullptr))
            << DefaultText(v) << " vs " << exact;
      }
    }
  }
}

// Whatever route the reading takes, it gives the correctly rounded double.
TEST(NumberParser, AgreesWithTheLibraryConversion) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> decade(-40.0, 40.0), mantissa(1.0, 10.0);
  const char* const forms[] = {"%.14e", "%.16e", "%.5e", "%.3f", "%.20f", "%.0f"};
  for (int i = 0; i < 100000; ++i) {
    const double x = mantissa(rng) * std::pow(10.0, std::floor(decade(rng)));
    for (const char* form : forms) {
      char text[400];
      std::snprintf(text, sizeof text, form, x);
      double ours = -1;
      ASSERT_TRUE(ParseNumber(text, ours)) << text;
      ASSERT_EQ(ours, std::strtod(text, nullptr)) << text;
    }
  }
  for (const char* text : {"0.000000000000000000000000123", "123456789012345678901234",
                           "9007199254740993", "0.1", ".25", "-0", "1E22", "1E23", "4.9E-324"}) {
    double ours = -1;
    ASSERT_TRUE(ParseNumber(text, ours)) << text;
    EXPECT_EQ(ours, std::strtod(text, nullptr)) << text;
  }
}
