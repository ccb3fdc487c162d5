// How the load, dispersion and excitation readers open their files: only a
// regular file is read, a FIFO is not waited for, and a file larger than any
// the program writes is refused before it is read; each says so, naming the
// file, and changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/DispersionFile.h"
#include "app/ExciteFile.h"
#include "app/LoadFile.h"
#include "base/ItemList.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

namespace fs = std::filesystem;

class DataFileOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/trev_datafile_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(DataFileOpening, OnlyRegularFilesOfAReadableSizeAreRead) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = PathOf("zero");
  fs::create_symlink("/dev/zero", zero);
  const std::string big = PathOf("big");
  std::ofstream(big, std::ios::binary) << "comment\r\n1,0\r\n";
  fs::resize_file(big, kLargestReadFile + 1);  // sparse: takes no room
  const std::pair<std::string, std::string> files[] = {
      {fifo, "not a regular file"},
      {zero, "not a regular file"},
      {big, TooLargeReason(kLargestReadFile + 1, kLargestReadFile)},
  };

  auto model = std::make_unique<Model>();
  const auto before = std::make_unique<Model>(*model);
  const struct {
    const char* title;
    std::function<bool(const std::string&)> read;
  } readers[] = {
      {"open Front Acoustic Load file",
       [&](const std::string& p) { return ReadSideLoadFile(model->design.Loads, false, p); }},
      {"Open Velocity Dispersion File",
       [&](const std::string& p) {
         return LoadDispersionFile(model->design.Disp, {0, 11}, p, "Open Velocity Dispersion File");
       }},
      {"Open Excitation File",
       [&](const std::string& p) { return OpenExciteFile(model->exciteEdit, p); }},
  };
  for (const auto& reader : readers) {
    for (const auto& [path, reason] : files) {
      SCOPED_TRACE(std::string(reader.title) + ": " + path);
      test::RecordingHost boxes;
      EXPECT_FALSE(reader.read(path));
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].title, reader.title);
      EXPECT_EQ(boxes.boxes[0].prompt,
                "The following error occured: \r\nError # 75\r\nPath/File access error\r\n" + path +
                    ": " + reason);
    }
  }
  EXPECT_EQ(model->design.Loads.FrontLoadFile, before->design.Loads.FrontLoadFile);
  EXPECT_EQ(model->design.Disp.DispFileName, before->design.Disp.DispFileName);
  EXPECT_EQ(model->exciteEdit.TempExciteFile, before->exciteEdit.TempExciteFile);
}

}  // namespace
}  // namespace trev
