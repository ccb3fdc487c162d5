// Replays through the readers' checks every input the fuzzers once found
// faulty, the fuzzers' seeds and the shipped files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ReaderChecks.h"

using namespace trev;

namespace {

// Lists only the files directly in the folder, in whatever order the file system gives them, so no
// check may rely on the order of its inputs.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> files;
  // The iterator's constructor would throw for a folder that is absent; returning an empty list
  // lets the other folders still supply inputs.
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path().string());
  return files;
}

// Stream buffer iterators skip no white space and binary mode changes no line ends, so a check
// gets the exact bytes. A file that cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const std::string kSource = TREV_SOURCE_DIR;

}  // namespace

TEST(ReaderRegressions, ProjectFileInputs) {
  // The models live on the heap because their arrays are large: one dispersion slot alone reaches
  // index 16000.
  const auto before = std::make_unique<Model>();
  auto work = std::make_unique<Model>();
  std::vector<std::string> inputs = FilesIn(kSource + "/tests/fuzz/regressions/project");
  for (const auto& dir : {"/tests/fuzz/corpus/project", "/program/DATA", "/tests/app/data"})
    for (const auto& f : FilesIn(kSource + dir)) inputs.push_back(f);
  // Without this stop, a wrong source path would leave the loop nothing to do and the test would
  // pass without checking a file.
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    bool read = false;
    EXPECT_EQ(fuzz::CheckProjectInput(Bytes(path), *work, *before, read), "") << path;
    // Only an input that was read costs a new model. After any other, the same one goes on to the
    // next check, which compares it with the untouched `before`.
    if (read) work = std::make_unique<Model>();
  }
}

TEST(ReaderRegressions, SetupFileInputs) {
  std::vector<std::string> inputs = FilesIn(kSource + "/tests/fuzz/regressions/setup");
  for (const auto& f : FilesIn(kSource + "/tests/fuzz/corpus/setup")) inputs.push_back(f);
  // Added by name, so this list is never empty and needs no check for that.
  inputs.push_back(kSource + "/program/PZSETUP");
  const std::string scratch = ::testing::TempDir() + "trev-setup-regression";
  for (const auto& path : inputs) EXPECT_EQ(fuzz::CheckSetupInput(Bytes(path), scratch), "") << path;
}

TEST(ReaderRegressions, ExciteFileInputs) {
  const auto before = fuzz::ExciteStartModel();
  // The start model must already hold a two-point working copy, or the inputs would run against a
  // different state than intended.
  ASSERT_EQ(before->exciteEdit.TempFilePoints, 2);
  auto work = std::make_unique<Model>(*before);
  auto scratch = std::make_unique<Model>();
  std::vector<std::string> inputs = FilesIn(kSource + "/tests/fuzz/regressions/excite");
  for (const auto& dir : {"/tests/fuzz/corpus/excite", "/program/EXCITE", "/tests/app/data/excite"})
    for (const auto& f : FilesIn(kSource + dir)) inputs.push_back(f);
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    EXPECT_EQ(fuzz::CheckExciteInput(Bytes(path), *work, *before, *scratch), "") << path;
    // Renewed after each input, whatever its outcome, so that no check starts from an earlier
    // file's excitation.
    work = std::make_unique<Model>(*before);
  }
}

// The excitation's comparison sees a change in the committed record and in
// every part of its working copy.
TEST(ReaderRegressions, ExcitationComparisonSeesEveryKindOfChange) {
  const auto before = fuzz::ExciteStartModel();
  auto after = std::make_unique<Model>(*before);
  EXPECT_TRUE(fuzz::SameExcitation(*after, *before));
  // Minus zero equals zero under ==, so where the slot holds zero only a comparison of the bits
  // can see this change.
  after->exciteEdit.TempFileWfm[65535] = -0.0;
  EXPECT_FALSE(fuzz::SameExcitation(*after, *before));
  // Starting again from a fresh copy keeps each expectation down to a single change; otherwise the
  // earlier one could hide a part that is not compared.
  after = std::make_unique<Model>(*before);
  after->exciteEdit.TempExciteComment += ' ';
  EXPECT_FALSE(fuzz::SameExcitation(*after, *before));
  after = std::make_unique<Model>(*before);
  // Far too small for any comparison with a tolerance to notice.
  after->design.Excite.ExciteWfm[100] = 1e-300;
  EXPECT_FALSE(fuzz::SameExcitation(*after, *before));
}

TEST(ReaderRegressions, DispersionFileInputs) {
  const auto prior = fuzz::DispersionPrior(kSource);
  auto work = std::make_unique<Model>(*prior);
  auto scratch = std::make_unique<Model>();
  std::vector<std::string> inputs = FilesIn(kSource + "/tests/fuzz/regressions/dispersion");
  for (const auto& dir : {"/tests/fuzz/corpus/dispersion", "/program/Velocity dispersion",
                          "/tests/editors/data/dispersion"})
    for (const auto& f : FilesIn(kSource + dir)) inputs.push_back(f);
  ASSERT_FALSE(inputs.empty());
  const std::string scratchFile = ::testing::TempDir() + "trev-dispersion-regression.csv";
  for (const auto& path : inputs) {
    EXPECT_EQ(fuzz::CheckDispersionInput(Bytes(path), scratchFile, *work, *prior, *scratch), "")
        << path;
    // Putting back these two parts avoids copying the whole model for each input. If reading a
    // dispersion file comes to change more of the design, that must be restored here too, or later
    // inputs start from a changed state.
    work->design.Disp = prior->design.Disp;
    work->design.Freq.NFreq = prior->design.Freq.NFreq;
  }
  // Reached even after a failed input, because the loop uses EXPECT, which carries on, and not
  // ASSERT, which returns.
  std::remove(scratchFile.c_str());
}

// Load files: the findings, the seeds and the shipped files, into either side
// of an open sample design with complex loads from an earlier file.
TEST(ReaderRegressions, LoadFileInputs) {
  std::vector<std::string> inputs = FilesIn(kSource + "/tests/fuzz/regressions/load");
  for (const auto& dir : {"/tests/fuzz/corpus/load", "/program/Acoustic loads", "/tests/app/data/load"})
    for (const auto& f : FilesIn(kSource + dir)) inputs.push_back(f);
  ASSERT_FALSE(inputs.empty());
  const auto before = fuzz::LoadPrior();
  // Makes sure that the earlier loads reach this high index, so that values left over beyond a
  // shorter new file can be noticed.
  ASSERT_EQ(before->design.Loads.ZBackFileRe[16000], 0.5);
  auto work = std::make_unique<Model>(*before);
  auto scratch = std::make_unique<Model>();
  for (const auto& path : inputs) {
    // Both sides share one working model, so the second pass relies on the loads having been
    // restored after the first. A failure message ends in 0 or 1, the value of `back`.
    for (const bool back : {false, true}) {
      bool read = false;
      EXPECT_EQ(fuzz::CheckLoadInput(Bytes(path), back, *work, *before, *scratch, read), "")
          << path << back;
      if (read) work->design.Loads = before->design.Loads;
    }
  }
}

// The comparison the checks rely on sees a change anywhere a read could make one.
TEST(ReaderRegressions, StateComparisonSeesEveryKindOfChange) {
  const auto before = std::make_unique<Model>();
  auto after = std::make_unique<Model>(*before);
  EXPECT_TRUE(fuzz::SameFileState(*after, *before));
  after->design.Disp.DispFactor[21][16000] = -0.0;  // only the sign bit differs
  EXPECT_FALSE(fuzz::SameFileState(*after, *before));
  after = std::make_unique<Model>(*before);
  after->design.Back.Matl[10].Comments.push_back('x');
  EXPECT_FALSE(fuzz::SameFileState(*after, *before));
  after = std::make_unique<Model>(*before);
  // Results are compared as well as the design, and exactly: 1e-300 in one element must count as a
  // difference.
  after->results.TwoWayIm[0] = 1e-300;
  EXPECT_FALSE(fuzz::SameFileState(*after, *before));
}
