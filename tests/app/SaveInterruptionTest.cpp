// A save killed at any moment leaves the project file it replaces whole: the
// file is afterwards the old one or the new one, byte for byte, never a mix
// and never a part. The saving process is a child killed with SIGKILL after a
// random delay, many times over.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/ProjectFile.h"
#include "support/RecordingHost.h"

using namespace trev;

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A design whose file takes some milliseconds to write; `variant` changes
// every value, so the old and the new file differ throughout.
std::unique_ptr<Model> DesignToSave(int variant) {
  auto m = std::make_unique<Model>();
  Design& d = m->design;
  d.Title = "interrupted save " + std::to_string(variant);
  d.Freq = {1e5, 1e7, 6000, 5e6, "5 MHz", 1e6f, "MHz"};
  d.NTime = 16384;
  d.Piezo.NumPZLayers = 1;
  d.Piezo.PZMatl[1] = {"PZT", 4350, 1700, 7750, 830, 0.49, 0.02, 0.01, "v", "s"};
  d.Piezo.PZThick[1] = 4e-4 + variant * 1e-6;
  d.Piezo.PZPolarity[1] = 1;
  d.Geometry = {1e-4, "disk", 1, 11.28, 0};
  for (auto& slot : d.Disp.DispFactor) slot.fill(1.0 + variant * 1e-3);
  d.Disp.DispFileName.fill("blank");
  d.Disp.DispFileComment.fill("blank");
  ModelResults& r = m->results;
  for (int i = 0; i <= d.Freq.NFreq; ++i) {
    r.ZinElecRe[i] = 50.123456789 + i * 1e-3 + variant;
    r.TxTFRe[i] = 1234.56789012345 * (i + 1) + variant;
  }
  d.Excite.ExciteType = 1;
  d.Excite.NExcite = 4095;
  for (int i = 0; i <= 4095; ++i) d.Excite.ExciteWfm[i] = 0.1234567 * i + variant;
  return m;
}

}  // namespace

TEST(SaveInterruption, KilledSaveLeavesTheOldFileOrTheNewOne) {
  test::RecordingHost host;
  const std::string dir = ::testing::TempDir() + "trev-interrupt-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/design.dat";
  auto oldDesign = DesignToSave(1);
  auto newDesign = DesignToSave(2);

  // The two files as a complete save writes them, and how long a save takes.
  ASSERT_TRUE(WriteProjectFile(*newDesign, dir + "/new.dat"));
  const std::string newBytes = Bytes(dir + "/new.dat");
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteProjectFile(*oldDesign, dir + "/old.dat"));
  const auto saveTime = std::chrono::steady_clock::now() - t0;
  const std::string oldBytes = Bytes(dir + "/old.dat");
  ASSERT_NE(oldBytes, newBytes);

  // The child's save can take much longer than the one measured here (a busy
  // disk, the copy of the parent's pages after fork): the range of delays widens
  // while no kill has come late enough to see the new file, and narrows while
  // none has come early enough to see the old one.
  std::mt19937 rng(2026);
  long span = std::max<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 3 / 2, 1000);
  int keptOld = 0, gotNew = 0;
  for (int round = 0; round < 60 || ((keptOld == 0 || gotNew == 0) && round < 600); ++round) {
    if (round > 0 && round % 10 == 0) {
      if (gotNew == 0) span *= 2;
      else if (keptOld == 0) span = std::max<long>(span / 2, 1);
    }
    std::uniform_int_distribution<long> delay(0, span);
    std::filesystem::copy_file(dir + "/old.dat", path,
                               std::filesystem::copy_options::overwrite_existing);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves the new design over the old file, answering Yes.
      test::RecordingHost yes;
      yes.Answer(vbYes);
      WriteProjectFile(*newDesign, path);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::string now = Bytes(path);
    ASSERT_TRUE(now == oldBytes || now == newBytes)
        << "round " << round << ": the file is neither the old nor the new one (" << now.size()
        << " bytes)";
    (now == oldBytes ? keptOld : gotNew)++;
    // A save killed before its end may leave its temporary file; it is never the design.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "design.dat" && name != "old.dat" && name != "new.dat")
        std::filesystem::remove(e.path());
    }
  }
  // The delays must have reached both sides of the moment the file is replaced.
  EXPECT_GT(keptOld, 0);
  EXPECT_GT(gotNew, 0);
  std::filesystem::remove_all(dir);
}
