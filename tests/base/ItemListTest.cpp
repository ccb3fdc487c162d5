/*
 * Exercises the text form of comma-separated items in both directions. ItemWriter calls are
 * chained to build up lines of text, and ItemReader takes the items back one typed read at a time,
 * throwing a VbError whose number tells what went wrong. Most reader checks are table rows that
 * name the kind of read, which Do turns into the matching call. Some tests feed the writer's own
 * output to the reader, so the two must stay in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "base/ItemList.h"
#include "base/NumText.h"
#include "base/VbError.h"

using namespace trev;

TEST(ItemWriter, WritesTheClassicForms) {
  ItemWriter out;
  // The argument type selects the form: the integers here are typed explicitly so that the 16-bit
  // and 32-bit versions are both called.
  out.Str("a, b").Num(2.5).Bool(true).Bool(false).Num(int16_t{-3}).Num(int32_t{70000}).EndLine();
  // A double gets up to 15 significant digits and a float up to 7, so 16777216.0f becomes
  // 1.677722E+07 while 1.0 / 3.0 keeps 15 threes.
  out.Num(1e-5).Num(0.1f).Num(1.0 / 3.0).Num(16777216.0f).EndLine();
  // Line quotes its text and ends the line itself, so no EndLine follows.
  out.Line("[ Heading ]");
  EXPECT_EQ(out.Text(),
            "\"a, b\",2.5,#TRUE#,#FALSE#,-3,70000\r\n"
            "1E-05,0.1,0.333333333333333,1.677722E+07\r\n"
            "\"[ Heading ]\"\r\n");
}

// A double quote or a line end inside a string would cut the string short in
// every reader of the form and shift all later items.
TEST(ItemWriter, StringsNeverBreakTheItemStructure) {
  ItemWriter out;
  out.Str("1\" disk").Str("two\r\nlines").Num(int16_t{5}).EndLine();
  // The inner quote turns into an apostrophe, and CR and LF each turn into one blank, which is why
  // two blanks stand between the words.
  EXPECT_EQ(out.Text(), "\"1' disk\",\"two  lines\",5\r\n");
  ItemReader in(out.Text());
  EXPECT_EQ(in.ReadString(), "1' disk");
  EXPECT_EQ(in.ReadString(), "two  lines");
  EXPECT_EQ(in.ReadInt16(), 5);
}

namespace {

enum class Read { Str, Dbl, Flt, I16, I32, Bool };
using Value = std::variant<std::string, double, bool>;

// The reads run in order on one reader. With error 0 the text must then be used up; otherwise one
// more read, of the kind in failing, must throw that error.
struct Case {
  const char* text;
  std::vector<std::pair<Read, Value>> reads;  // expected values
  int error = 0;                              // error of the read after them, 0 none
  Read failing = Read::Dbl;
};

// Numbers of every width are widened to double, which is exact, so one Value type serves all rows.
// A variant also compares which alternative it holds, so a Bool never equals a number.
Value Do(ItemReader& in, Read r) {
  switch (r) {
    case Read::Str: return in.ReadString();
    case Read::Dbl: return in.ReadDouble();
    case Read::Flt: return static_cast<double>(in.ReadFloat());
    case Read::I16: return static_cast<double>(in.ReadInt16());
    case Read::I32: return static_cast<double>(in.ReadInt32());
    case Read::Bool: return in.ReadBool();
  }
  return {};
}

}  // namespace

TEST(ItemReader, ReadsItemsOfEveryKind) {
  using S = std::string;
  // CR, LF and CR LF each end an item, blank lines are skipped before a number, and an empty item
  // between commas reads as 0. Integers round halves to even before the range check: 2.5 gives 2
  // and 3.5 gives 4, but 32767.5 becomes 32768 and overflows Int16. As a number #TRUE# is -1, and
  // as a Bool a nonzero number is true. Text between a closing quote and the next comma is
  // dropped, and a quoted number is a type mismatch.
  const Case cases[] = {
      {"\"a,b\",2", {{Read::Str, S("a,b")}, {Read::Dbl, 2.0}}},
      {"1\r2\n3\r\n4", {{Read::Dbl, 1.0}, {Read::Dbl, 2.0}, {Read::Dbl, 3.0}, {Read::Dbl, 4.0}}},
      {"1\r\n\r\n  \r\n2", {{Read::Dbl, 1.0}, {Read::Dbl, 2.0}}},
      {"  word with blanks  ,x", {{Read::Str, S("word with blanks")}, {Read::Str, S("x")}}},
      {"\"abc\"junk,5", {{Read::Str, S("abc")}, {Read::Dbl, 5.0}}},
      {"\"\",\"[ h ]\"", {{Read::Str, S("")}, {Read::Str, S("[ h ]")}}},
      {"1,,3", {{Read::Dbl, 1.0}, {Read::Dbl, 0.0}, {Read::Dbl, 3.0}}},
      {".25,-1E-05,1.5E+16", {{Read::Dbl, 0.25}, {Read::Dbl, -1e-5}, {Read::Dbl, 1.5e16}}},
      {"#TRUE#,#FALSE#,-1,0,2", {{Read::Bool, true}, {Read::Bool, false}, {Read::Bool, true},
                                 {Read::Bool, false}, {Read::Bool, true}}},
      {"#TRUE#", {{Read::Dbl, -1.0}}},
      {"2.5,3.5,-2.5,-32768,32767", {{Read::I16, 2.0}, {Read::I16, 4.0}, {Read::I16, -2.0},
                                     {Read::I16, -32768.0}, {Read::I16, 32767.0}}},
      {"65535,-2147483648", {{Read::I32, 65535.0}, {Read::I32, -2147483648.0}}},
      {"0.1", {{Read::Flt, static_cast<double>(0.1f)}}},
      {"\"unterminated, to the end", {{Read::Str, S("unterminated, to the end")}}, ErrInputPastEnd},
      {"", {}, ErrInputPastEnd},
      {"1\r\n", {{Read::Dbl, 1.0}}, ErrInputPastEnd, Read::Str},
      {"\"5\"", {}, ErrTypeMismatch},
      {"\"True\"", {}, ErrTypeMismatch, Read::Bool},
      {"1.2.3", {}, ErrTypeMismatch},
      {"12abc", {}, ErrTypeMismatch, Read::I32},
      {"32767.5", {}, ErrOverflow, Read::I16},
      {"40000", {}, ErrOverflow, Read::I16},
      {"2147483648", {}, ErrOverflow, Read::I32},
      {"1E+39", {}, ErrOverflow, Read::Flt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ItemReader in(c.text);
    for (const auto& [kind, want] : c.reads) EXPECT_EQ(Do(in, kind), want);
    // Leftover text would mean that an item was split or ended in the wrong place.
    if (c.error == 0) {
      EXPECT_TRUE(in.AtEnd());
      continue;
    }
    try {
      Do(in, c.failing);
      // Reached only when the read returned instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), c.error);
    }
  }
}

TEST(LoadTextFile, MissingFileOrFolderIsFileNotFound) {
  // Opening a folder for reading can succeed on Linux, so "/tmp" checks that a folder is refused
  // as well.
  for (const char* path : {"/nonexistent/file.dat", "/tmp", ""}) {
    try {
      LoadTextFile(path);
      ADD_FAILURE() << path;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), ErrFileNotFound) << path;
    }
  }
}

TEST(ItemWriter, WholeNumbersTakeTheDefaultTextForm) {
  // The values surround the switch of form: 999999999999999 is still written in full, while 1e15
  // becomes 1E+15. Negative zero must lose its sign, and 2.5 is there as a number that is not
  // whole.
  for (double x : {0.0, -0.0, 1.0, -1.0, 4096.0, -65535.0, 999999999999999.0, -999999999999999.0,
                   1e15, 1e16, 2.5}) {
    ItemWriter out;
    out.Num(x);
    EXPECT_EQ(out.Text(), DefaultText(x)) << x;
  }
}

// Every text the writer gives a number that is not finite reads back as that
// number, in double and in single precision, so a design holding one can be
// opened again; "-1.#IND" is the classic form of the undefined result.
TEST(ItemReader, ReadsBackTheTextsOfNumbersThatAreNotFinite) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  ItemWriter out;
  // The sign of a NaN is not written: the negated one also comes out as 1.#QNAN.
  out.Num(kInf).Num(-kInf).Num(nan).Num(static_cast<float>(kInf)).Num(static_cast<float>(-nan));
  out.EndLine();
  EXPECT_EQ(out.Text(), "1.#INF,-1.#INF,1.#QNAN,1.#INF,1.#QNAN\r\n");

  // Adds spellings that the writer did not produce above, and one item with blanks around it.
  const std::string text = out.Text() + "-1.#IND,-1.#QNAN, 1.#INF ,1.#IND\r\n";
  ItemReader in(text);
  EXPECT_EQ(in.ReadDouble(), kInf);
  EXPECT_EQ(in.ReadDouble(), -kInf);
  // A NaN is unequal even to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(in.ReadDouble()));
  EXPECT_EQ(in.ReadFloat(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(in.ReadFloat()));
  // Takes -1.#IND and -1.#QNAN, the first two of the added items.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isnan(in.ReadDouble()));
  EXPECT_EQ(in.ReadFloat(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(in.ReadFloat()));
  EXPECT_TRUE(in.AtEnd());

  // Not a whole number, and quoted or cut short no number at all.
  struct Bad {
    const char* text;
    Read read;
    int error;
  };
  // A well-formed infinity or NaN overflows an integer read, whereas a text that differs from the
  // exact spelling, such as "2.#INF", is a type mismatch.
  for (const Bad& b : {Bad{"1.#INF", Read::I16, ErrOverflow}, Bad{"-1.#IND", Read::I32, ErrOverflow},
                       Bad{"\"1.#INF\"", Read::Dbl, ErrTypeMismatch},
                       Bad{"1.#IN", Read::Dbl, ErrTypeMismatch},
                       Bad{"2.#INF", Read::Dbl, ErrTypeMismatch},
                       Bad{"1.#INFx", Read::Flt, ErrTypeMismatch}}) {
    SCOPED_TRACE(b.text);
    ItemReader bad(b.text);
    try {
      Do(bad, b.read);
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), b.error);
    }
  }
}
