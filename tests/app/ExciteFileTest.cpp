// The excitation file reader: separators, the 16001-number limit, the end of
// the record, bad files, and the store into the working copy.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ExciteFile.h"

namespace trev {
namespace {

const std::string kFixtures = std::string(TREV_SOURCE_DIR) + "/tests/app/data/excite/";

// Commas, blanks and line ends separate alike, and several in a row produce no empty number, so
// blank lines are harmless here.
TEST(ExciteFileReader, NumbersEndAtCommasBlanksOrLineEnds) {
  struct Case {
    const char* text;
    std::vector<double> samples;
  };
  const Case cases[] = {
      {"c\r\n1,2,3", {1, 2, 3}},
      {"c\r\n1\r\n2\r\n3\r\n", {1, 2, 3}},
      {"c\n1 2  3\r4", {1, 2, 3, 4}},
      {"c\r\n1, 2 ,3,\r\n\r\n,4,,5", {1, 2, 3, 4, 5}},  // empty items skipped
      {"c\r\n-.5,+2.5E-3,1.", {-0.5, 2.5e-3, 1.0}},
      {"c\r\n1e-400", {0.0}},  // an underflow is zero
      {"only a comment", {}},
  };
  for (const Case& c : cases) {
    ExciteFileData d;
    DataFileError err;
    ASSERT_TRUE(ParseExciteText(c.text, d, err)) << c.text;
    EXPECT_EQ(d.samples, c.samples) << c.text;
    // Without a line end find_first_of returns npos, and substr then takes the whole text as the
    // comment.
    EXPECT_EQ(d.comment, std::string(c.text).substr(0, std::string(c.text).find_first_of("\r\n")));
  }
}

// Sets LC_NUMERIC to a locale whose decimal separator is the comma. A machine
// with only the C locales gets one compiled into the build folder from the
// system's locale sources (package locales), found through LOCPATH.
bool UseCommaLocale() {
  // A successful call has already switched the locale; a failed one leaves it unchanged.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
  const std::string dir = std::string(TREV_BINARY_DIR) + "/locales";
  std::filesystem::create_directories(dir);
  const std::string make = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  // The compiled locale stays in the build folder, so later runs skip this step. If localedef is
  // absent or fails, the caller skips its test.
  if (!std::filesystem::exists(dir + "/de_DE.UTF-8") && std::system(make.c_str()) != 0)
    return false;
  // Has to be set before the next setlocale call, which searches this folder for the new locale.
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(ExciteFileReader, ThePointIsTheDecimalSeparatorInEveryLocale) {
  // A comma separates the numbers, so it cannot be a decimal separator.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  ExciteFileData d;
  DataFileError err;
  // A conversion that follows the locale would stop at the point in 0.5, and one that takes the
  // comma as decimal would merge 1 and 5.
  const bool read = ParseExciteText("c\r\n0.5,1,5", d, err);
  // The locale belongs to the whole process. It is put back before the next ASSERT, which leaves
  // the test when it fails and would pass the comma on to later tests.
  std::setlocale(LC_NUMERIC, previous.c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(d.samples, (std::vector<double>{0.5, 1, 5}));
}

TEST(ExciteFileReader, ReadsAtMost16001NumbersAndIgnoresTheRest) {
  std::string text = "twenty thousand\r\n";
  // Mixes both separators: a line ends after 0, 7, 14 and so on, with commas between. Each number
  // equals its index, so the last one read shows where reading stopped.
  for (int i = 0; i < 20000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\r\n" : ",");
  text += "not a number";  // beyond the limit: never read
  ExciteFileData d;
  DataFileError err;
  ASSERT_TRUE(ParseExciteText(text, d, err));
  ASSERT_EQ(d.samples.size(), 16001u);
  EXPECT_EQ(d.samples.back(), 16000.0);
  EXPECT_EQ(ExciteRecordEnd(d), 16000);
}

// The end is the index of the last number, so 5 numbers give 4, but never less than 1: no number
// or a single one still gives a record of two samples.
TEST(ExciteFileReader, TheRecordEndsAtTheLastNumberReadAndSpansTwoSamples) {
  struct Case {
    size_t numbers;
    int32_t end;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{5, 4}, Case{16001, 16000}}) {
    ExciteFileData d{"c", std::vector<double>(c.numbers, 0.5)};
    EXPECT_EQ(ExciteRecordEnd(d), c.end) << c.numbers;
  }
}

TEST(ExciteFileReader, BadFilesNameTheFileAndLineAndStoreNothing) {
  struct Case {
    std::string path;
    int number;
    int line;
  };
  const Case cases[] = {
      {kFixtures + "not a number.xct", ErrTypeMismatch, 3},
      {kFixtures + "overflow.xct", ErrOverflow, 3},
      {kFixtures + "no such file.xct", ErrFileNotFound, 0},
      {kFixtures, ErrFileNotFound, 0},  // a folder
  };
  for (const Case& c : cases) {
    // Starts with known contents, so anything written before the error was found would show.
    ExciteFileData d{"kept", {7.0}};
    DataFileError err;
    EXPECT_FALSE(ReadExciteFile(c.path, d, err)) << c.path;
    EXPECT_EQ(err.number, c.number) << c.path;
    EXPECT_EQ(err.line, c.line) << c.path;
    EXPECT_EQ(d.comment, "kept");
    EXPECT_EQ(d.samples, std::vector<double>{7.0});
    const std::string text = DataFileErrorText(err, c.path);
    EXPECT_NE(text.find("Error # " + std::to_string(c.number)), std::string::npos);
    EXPECT_NE(text.find(c.path), std::string::npos);
  }
  for (const char* bad : {"c\r\nnan", "c\r\ninf", "c\r\n0x10", "c\r\n1e", "c\r\n1;2", "c\r\n1\t2",
                          "c\r\n\xd9\xa1\xd9\xa2"}) {
    ExciteFileData d;
    DataFileError err;
    EXPECT_FALSE(ParseExciteText(bad, d, err)) << bad;
    EXPECT_EQ(err.number, ErrTypeMismatch) << bad;
    EXPECT_EQ(err.line, 2) << bad;
  }
  ExciteFileData d;
  DataFileError err;
  EXPECT_FALSE(ParseExciteText("", d, err));
  EXPECT_EQ(err.number, ErrInputPastEnd);
}

TEST(ExciteFileReader, StoreHoldsTheFileAsTheWorkingCopysFile) {
  auto m = std::make_unique<Model>();
  ExciteEditState& t = m->exciteEdit;
  // Filled with a value the file does not leave behind, so entries the store fails to clear stand
  // out.
  t.TempFileWfm.fill(9.0);
  ExciteFileData d;
  DataFileError err;
  const std::string path = kFixtures + "mixed separators.xct";
  ASSERT_TRUE(ReadExciteFile(path, d, err));
  StoreExciteFile(t, path, d);
  EXPECT_EQ(t.TempExciteFile, path);
  EXPECT_EQ(t.TempExciteComment, "Test burst, mixed separators");
  EXPECT_EQ(t.TempFilePoints, 5);
  // Seven entries reach one past the last non-zero sample, 0.25 at index 5; entry 6 must have gone
  // from 9.0 to 0.
  const std::vector<double> head(t.TempFileWfm.begin(), t.TempFileWfm.begin() + 7);
  EXPECT_EQ(head, (std::vector<double>{0, 0.5, 1, -1, -0.5, 0.25, 0}));
  EXPECT_EQ(t.TempFileWfm[65535], 0.0);  // nothing of an earlier file stays
}

}  // namespace
}  // namespace trev
