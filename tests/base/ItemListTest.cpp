#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A heading is one quoted text alone on its line, whatever its words; the
// reader's errors give the line and the name of the item where they arose.
TEST(ItemReader, HeadingsStandAloneOnTheirLines) {
  const struct {
    const char* text;
    int errorLine;  // 0: a heading
  } cases[] = {
      {"1\r\n\"[ Any words ]\"\r\n2\r\n", 0},
      {"1\n\n  \"edited by hand\"  \n2\n", 0},  // empty lines and blanks around it
      {"1\r\"\"\r2\r", 0},                         // CR alone; an empty heading
      {"1\r\n\"[ A ]\",5\r\n2\r\n", 2},         // a text among other items
      {"1,\"[ A ]\"\r\n2\r\n", 1},
      {"1\r\n7\r\n2\r\n", 2},                     // a line of numbers
      {"1\r\n\r\n7,8\r\n2\r\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ItemReader in(c.text);
    EXPECT_EQ(in.ReadDouble("first"), 1.0);
    if (c.errorLine == 0) {
      in.ReadHeading("[ A ]");
      EXPECT_EQ(in.ReadDouble(), 2.0);
      continue;
    }
    try {
      in.ReadHeading("[ A ]");
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Description(), "a heading line such as \"[ A ]\" was expected");
      EXPECT_EQ(in.Line(), c.errorLine);
      EXPECT_EQ(in.ItemName(), "");
    }
  }
}

TEST(ItemReader, TheEndMustFollowTheLastItemAndItsLineEnd) {
  const struct {
    const char* text;
    const char* error;  // nullptr: the end is where it belongs
    int line;
  } cases[] = {
      {"1,2\r\n", nullptr, 0},
      {"1,2\r\n\r\n  \r\n\n", nullptr, 0},  // trailing empty lines
      {"1,2\n", nullptr, 0},
      {"1,2", "the last item, x(1), has no line end: the file was cut short", 1},
      {"1,2\r\n3\r\n", "the end of the file was expected after the last item, x(1)", 2},
      {"1,2\r\n\r\n\"more\"", "the end of the file was expected after the last item, x(1)", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ItemReader in(c.text);
    in.ReadDouble("x", 0);
    in.ReadDouble("x", 1);
    if (c.error == nullptr) {
      EXPECT_NO_THROW(in.ExpectEnd());
      continue;
    }
    try {
      in.ExpectEnd();
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Description(), c.error);
      EXPECT_EQ(in.Line(), c.line);
    }
  }
}

TEST(ItemReader, ErrorsKnowTheLineAndTheItem) {
  ItemReader in("\"v\"\r\n1,2\r3\n4,x\r\n");
  in.ReadString("VersionLine");
  in.ReadDouble("a");
  in.ReadDouble("b", 0);
  in.ReadDouble("b", 1);
  in.ReadDouble("DispFactor", 3, 0);
  EXPECT_THROW(in.ReadDouble("DispFactor", 3, 1), VbError);
  EXPECT_EQ(in.Line(), 4);
  EXPECT_EQ(in.ItemName(), "DispFactor(3, 1)");
  EXPECT_THROW(in.ReadInt16("NFreq"), VbError);  // past the end
  EXPECT_EQ(in.Line(), 5);
  EXPECT_EQ(in.ItemName(), "NFreq");
}

namespace {

// A scratch folder for files of every kind.
class Scratch {
 public:
  Scratch() {
    char tmpl[] = "/tmp/trev_loadtext_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~Scratch() { std::filesystem::remove_all(dir_); }
  std::string operator/(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// The error and reason LoadTextFile gives for path, or 0 when it reads.
std::pair<int, std::string> LoadError(const std::string& path, uint64_t maxSize = UINT64_MAX) {
  std::string reason;
  try {
    LoadTextFile(path, &reason, maxSize);
    return {0, reason};
  } catch (const VbError& e) {
    return {e.Number(), reason};
  }
}

}  // namespace

TEST(LoadTextFile, MissingFileOrFolderIsFileNotFound) {
  for (const char* path : {"/nonexistent/file.dat", "/tmp", ""}) {
    EXPECT_EQ(LoadError(path).first, ErrFileNotFound) << path;
  }
}

// Only regular files are read: the opening does not wait for a FIFO's writer
// (which nobody is), and a device that never ends is not read.
TEST(LoadTextFile, OnlyRegularFilesAreRead) {
  Scratch dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir / "zero";
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const std::string& path : {fifo, zero, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    const auto [number, reason] = LoadError(path);
    EXPECT_EQ(number, ErrPathFileAccess);
    EXPECT_EQ(reason, "not a regular file");
  }
  const std::string link = dir / "link";
  std::ofstream(dir / "plain", std::ios::binary) << "a,b\r\n";
  std::filesystem::create_symlink(dir / "plain", link);
  EXPECT_EQ(LoadTextFile(link), "a,b\r\n");
}

// A file larger than the limit is refused before it is read, naming its
// size; a file of the limit's size is read whole.
TEST(LoadTextFile, AFileLargerThanTheLimitIsNotRead) {
  Scratch dir;
  const std::string path = dir / "big";
  std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
  EXPECT_EQ(LoadTextFile(path, nullptr, 1000).size(), 1000u);
  const auto [number, reason] = LoadError(path, 999);
  EXPECT_EQ(number, ErrPathFileAccess);
  EXPECT_EQ(reason, TooLargeReason(1000, 999));
  EXPECT_EQ(reason, "too large: 1000 bytes, the limit is 999 bytes");
  // A sparse file of 2 GB takes no room, and reading it would take 2 GB.
  std::filesystem::resize_file(path, uint64_t{2} << 30);
  EXPECT_EQ(LoadError(path, 1 << 20), std::make_pair(int{ErrPathFileAccess},
                                                     TooLargeReason(uint64_t{2} << 30, 1 << 20)));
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
