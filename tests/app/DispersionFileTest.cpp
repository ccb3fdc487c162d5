// Data-file lines and the velocity dispersion reader: line ends, blank lines
// at the end, the 16001 factor limit, partial files and bad lines, and the
// store into one slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DispersionFile.h"
#include "app/ExciteFile.h"
#include "app/LoadFile.h"

namespace trev {
namespace {

// CR LF counts as one line end, not two. A last line without an end still counts, while an end at
// the very end of the text opens no further line: "\n" is one empty line and "" is none.
TEST(DataFileLines, EndAtCrCrLfOrLf) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (std::string_view l : SplitDataLines(c.text)) got.emplace_back(l);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

// Blank lines after the last sample end the data of every data file, in
// any line ends; a blank line between two samples is an error of the load and
// dispersion files (one number a line) and an empty item of an excitation
// file (numbers ended by blanks, commas or line ends).
TEST(DataFileLines, TrailingBlankLinesEndTheData) {
  struct Case {
    const char* text;
    int samples;  // -1: a type mismatch on line 3 (excitation files: 2 samples)
  };
  const Case cases[] = {
      {"c\n1\n\n", 1},
      {"c\r\n1\r\n1\r\n\r\n\r\n", 2},
      {"c\r1\r\r\r", 1},
      {"c\r\n1\r\n \r\n\t\n  \t", 1},
      {"c\r\n\r\n", 0},
      {"\r\n\r\n", 0},
      {"c\r\n1\r\n\r\n1\r\n", -1},
      {"c\n1\n \n1\n\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    DataFileError err;
    DispersionFileData disp;
    LoadFileData load;
    ExciteFileData excite;
    const bool d = ParseDispersionText(c.text, disp, err);
    const bool l = ParseLoadText(c.text, load, err);
    ASSERT_TRUE(ParseExciteText(c.text, excite, err));
    if (c.samples < 0) {
      EXPECT_FALSE(d);
      EXPECT_FALSE(l);
      EXPECT_EQ(err.number, ErrTypeMismatch);
      EXPECT_EQ(err.line, 3);
      EXPECT_EQ(excite.samples.size(), 2u);
      continue;
    }
    ASSERT_TRUE(d && l);
    EXPECT_EQ(disp.factors.size(), static_cast<size_t>(c.samples));
    EXPECT_EQ(load.re.size(), static_cast<size_t>(c.samples));
    EXPECT_EQ(excite.samples.size(), static_cast<size_t>(c.samples));
  }
}

TEST(DataFileNumbers, StrictConversion) {
  EXPECT_EQ(ConvertDataNumber(" 0.99 "), 0.99);
  EXPECT_EQ(ConvertDataNumber("-1.5E-3"), -1.5e-3);
  // The C library's strtod takes nan, inf and 0x10 and stops early in "1e", so these cases fail if
  // the conversion is left to it unchecked.
  for (const char* bad : {"", " ", "x", "1,0,0", "nan", "inf", "0x10", "1e"})
    EXPECT_THROW(ConvertDataNumber(bad), VbError) << bad;
  // Caught by hand because the error number matters: too large a value is an overflow, not a type
  // mismatch.
  try {
    ConvertDataNumber("1e309");
    ADD_FAILURE();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), ErrOverflow);
  }
}

TEST(DispersionFileReader, ReadsAtMost16001FactorsAndNothingOnError) {
  DispersionFileData d;
  DataFileError err;
  ASSERT_TRUE(ParseDispersionText("comment, with comma\r\n1.0\r\n0.99\r\n0.98\r\n", d, err));
  EXPECT_EQ(d.comment, "comment, with comma");
  EXPECT_EQ(d.factors, (std::vector<double>{1.0, 0.99, 0.98}));

  std::string big = "c\r\n";
  // Each factor equals its own index, so a last value of 16000 proves that reading stopped after
  // entries 0 to 16000.
  for (int i = 0; i < 20000; ++i) big += std::to_string(i) + "\r\n";
  ASSERT_TRUE(ParseDispersionText(big, d, err));
  ASSERT_EQ(d.factors.size(), 16001u);
  EXPECT_EQ(d.factors.back(), 16000.0);

  ASSERT_TRUE(ParseDispersionText("only a comment", d, err));
  // d still held 16001 factors from the parse before, so this also shows that a successful parse
  // replaces them.
  EXPECT_TRUE(d.factors.empty());

  // A marker: the failing parses below must leave it alone.
  d.comment = "kept";
  EXPECT_FALSE(ParseDispersionText("", d, err));
  EXPECT_EQ(err.number, ErrInputPastEnd);
  EXPECT_EQ(d.comment, "kept");
  EXPECT_FALSE(ParseDispersionText("c\r\n1.0\r\n\r\n0.9\r\n", d, err));
  EXPECT_EQ(err.number, ErrTypeMismatch);
  EXPECT_EQ(err.line, 3);
  EXPECT_EQ(d.comment, "kept");
  EXPECT_NE(DataFileErrorText(err, "/x/f.csv").find("Error # 13"), std::string::npos);
  EXPECT_NE(DataFileErrorText(err, "/x/f.csv").find("/x/f.csv, line 3"), std::string::npos);

  EXPECT_FALSE(ReadDispersionFile("/no/such/file.csv", d, err));
  EXPECT_EQ(err.number, ErrFileNotFound);
}

TEST(DispersionFileReader, StoreSetsTheSamplesReadAndKeepsTheRest) {
  auto t = std::make_unique<DispersionTable>();
  // The 0.5 tells kept entries from written ones: three factors fill entries 0 to 2, and entry 3
  // must still be 0.5.
  t->DispFactor[3].fill(0.5);
  DispersionFileData d{"comment", {1.0, 0.99, 0.98}};
  StoreDispersion(*t, 3, "/some/folder/filled epoxy.csv", d);
  EXPECT_EQ(t->DispFileName[3], "filled epoxy.csv");
  EXPECT_EQ(t->DispFileComment[3], "comment");
  EXPECT_EQ(t->DispFactor[3][2], 0.98);
  EXPECT_EQ(t->DispFactor[3][3], 0.5);
  EXPECT_EQ(t->DispFactor[2][0], 0.0);
}

}  // namespace
}  // namespace trev
