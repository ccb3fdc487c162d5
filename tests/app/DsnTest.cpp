// Registration of user data sources through unixODBC's installer library.
//
// unixODBC finds the user's data-source file through ODBCINI (else the home
// folder of the password database, not HOME) and keeps the path once it has
// looked it up, so ODBCINI is pointed at a temporary file before main runs:
// no test of this binary ever reaches the real ~/.odbc.ini.

#include <gtest/gtest.h>

#include <odbcinst.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Dsn.h"
#include "support/RecordingHost.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder holding the user data-source file for the whole run.
class UserIni {
 public:
  UserIni() {
    std::string pattern = (fs::temp_directory_path() / "trev-dsn-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
  }
  ~UserIni() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

const UserIni& TheUserIni() {
  static const UserIni ini;
  return ini;
}
// Runs before main, ahead of any call into the installer library.
const bool kUserIniReady = (TheUserIni(), true);

using Section = std::map<std::string, std::string>;

// The user data-source file as sections of keys and values.
std::map<std::string, Section> ReadUserIni() {
  std::map<std::string, Section> ini;
  std::ifstream in(TheUserIni().Dir() / "odbc.ini");
  std::string line, section;
  auto trim = [](std::string s) {
    const auto b = s.find_first_not_of(" \t\r");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      ini[section];
    } else if (const auto eq = line.find('='); eq != std::string::npos && !section.empty()) {
      ini[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
  }
  return ini;
}

std::string UserIniText() {
  std::ifstream in(TheUserIni().Dir() / "odbc.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DsnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kUserIniReady);
    folder_ = TheUserIni().Dir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Removed through the library, which also drops its cached reads.
    UWORD mode = ODBC_BOTH_DSN;
    SQLGetConfigMode(&mode);
    SQLSetConfigMode(ODBC_USER_DSN);
    for (const char* dsn : {"trev_test", "acoustic", "pzmatls"})
      SQLWritePrivateProfileString(dsn, nullptr, nullptr, "odbc.ini");
    SQLSetConfigMode(mode);
    fs::remove_all(folder_);
  }

  std::string File(const std::string& name, bool create) {
    const fs::path p = folder_ / name;
    if (create) std::ofstream(p) << "db";
    return p.string();
  }

  fs::path folder_;
};

TEST_F(DsnTest, RegistrationWritesTheUserDataSourceAndRestoresTheConfigMode) {
  const std::string db = File("a.db", true);
  UWORD before = 99;
  ASSERT_TRUE(SQLGetConfigMode(&before));
  trev::test::RecordingHost host;
  trev::MakeDSN("trev_test", "SQLite3", db, trev::DsnAdd);
  EXPECT_TRUE(host.boxes.empty());
  const Section expected = {{"Driver", "SQLite3"}, {"DBQ", db}, {"Database", db}};
  EXPECT_EQ(ReadUserIni()["trev_test"], expected);
  UWORD after = 99;
  ASSERT_TRUE(SQLGetConfigMode(&after));
  EXPECT_EQ(after, before);
}

// The registration acts on the registered entry, not on the path it is given.
struct DsnCase {
  const char* name;
  bool preRegistered;      // registered for a.db beforehand
  bool registeredMissing;  // a.db deleted after that registration
  const char* path;        // the file passed: "a.db" or "b.db"
  bool pathExists;
  int32_t action;
  int boxes;                  // "Database file doesn't exist!" boxes
  const char* registeredAfter;  // the DBQ afterwards: "" none, else the file's name
};

// The case's name in the test output.
void PrintTo(const DsnCase& c, std::ostream* os) { *os << c.name; }

class DsnCaseTest : public DsnTest, public ::testing::WithParamInterface<DsnCase> {};

TEST_P(DsnCaseTest, ActsOnlyWhenTheRegisteredEntryCallsForIt) {
  const DsnCase& c = GetParam();
  if (c.preRegistered) {
    trev::test::RecordingHost quiet;
    trev::MakeDSN("trev_test", "SQLite3", File("a.db", true), trev::DsnAdd);
    ASSERT_EQ(ReadUserIni()["trev_test"]["DBQ"], File("a.db", false));
    if (c.registeredMissing) fs::remove(File("a.db", false));
  }
  const std::string path = File(c.path, c.pathExists);
  const std::string textBefore = UserIniText();

  trev::test::RecordingHost host;
  trev::MakeDSN("trev_test", "SQLite3", path, c.action);

  ASSERT_EQ(static_cast<int>(host.boxes.size()), c.boxes);
  for (const auto& box : host.boxes) {
    EXPECT_EQ(box.prompt, "Database file doesn't exist!\r\n" + path);
    EXPECT_EQ(box.style, trev::vbOKOnly + trev::vbCritical);
    EXPECT_EQ(box.title, "Trevalon for Windows");
  }
  auto ini = ReadUserIni();
  if (std::string(c.registeredAfter).empty()) {
    EXPECT_EQ(ini.count("trev_test"), 0u);
  } else {
    EXPECT_EQ(ini["trev_test"]["DBQ"], File(c.registeredAfter, false));
  }
  const bool changes = c.action == trev::DsnAdd ? !c.preRegistered && c.pathExists
                                                : c.preRegistered && c.pathExists;
  if (!changes) {
    EXPECT_EQ(UserIniText(), textBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DsnCaseTest,
    ::testing::Values(
        DsnCase{"AddNew", false, false, "a.db", true, trev::DsnAdd, 0, "a.db"},
        DsnCase{"AddMissingFile", false, false, "a.db", false, trev::DsnAdd, 1, ""},
        DsnCase{"AddAgainSameFile", true, false, "a.db", true, trev::DsnAdd, 0, "a.db"},
        DsnCase{"AddAgainOtherFile", true, false, "b.db", true, trev::DsnAdd, 0, "a.db"},
        DsnCase{"AddRegisteredFileMissing", true, true, "a.db", false, trev::DsnAdd, 0, "a.db"},
        DsnCase{"AddRegisteredMissingOtherFile", true, true, "b.db", true, trev::DsnAdd, 0,
                "a.db"},
        DsnCase{"Remove", true, false, "a.db", true, trev::DsnRemove, 0, ""},
        DsnCase{"RemoveFileMissing", true, true, "a.db", false, trev::DsnRemove, 1, "a.db"},
        DsnCase{"RemoveUnregistered", false, false, "a.db", true, trev::DsnRemove, 0, ""},
        DsnCase{"RemoveUnregisteredFileMissing", false, false, "a.db", false, trev::DsnRemove,
                0, ""},
        DsnCase{"OtherAction", false, false, "a.db", true, 2, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DsnTest, StartUpRegistersBothDatabasesOfTheProgramFolder) {
  trev::test::RecordingHost host;
  trev::RegisterDataSources(folder_.string());  // no Database folder yet
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(ReadUserIni().count("acoustic") + ReadUserIni().count("pzmatls"), 0u);

  fs::create_directories(folder_ / "Database");
  const std::string acoustic = File("Database/Acoustic.db", true);
  const std::string pzmatls = File("Database/pzmatls.db", true);
  host.Clear();
  trev::RegisterDataSources(folder_.string());
  EXPECT_TRUE(host.boxes.empty());
  auto ini = ReadUserIni();
  EXPECT_EQ(ini["acoustic"]["Driver"], "SQLite3");
  EXPECT_EQ(ini["acoustic"]["DBQ"], acoustic);
  EXPECT_EQ(ini["pzmatls"]["Driver"], "SQLite3");
  EXPECT_EQ(ini["pzmatls"]["DBQ"], pzmatls);
}

// A data-source file the installer would block on (a FIFO) or read for ever
// (a device) is not used, and neither is one that is no file.
TEST_F(DsnTest, OnlyARegularOrMissingDataSourceFileIsUsed) {
  const std::string regular = File("odbc.ini", true);
  const std::string fifo = (folder_ / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (folder_ / "zero.ini").string();
  fs::create_symlink("/dev/zero", zero);
  const std::string loop = (folder_ / "loop.ini").string();
  fs::create_symlink(loop, loop);
  const std::pair<std::string, bool> cases[] = {
      {regular, true},
      {File("not yet.ini", false), true},
      {fifo, false},
      {zero, false},
      {folder_.string(), false},
      {loop, false},
  };
  for (const auto& [path, usable] : cases) EXPECT_EQ(trev::DataSourceFileUsable(path), usable) << path;
}

// The registration with ODBCINI naming a FIFO: the start-up goes on at once,
// says nothing and registers nothing. It runs in a child process, so that a
// registration that waits for the FIFO's writer fails the test instead of
// stopping it.
TEST_F(DsnTest, ADataSourceFileThatIsAFifoIsSkippedWithoutAWord) {
  const std::string db = File("a.db", true);
  const std::string fifo = (folder_ / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string textBefore = UserIniText();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("ODBCINI", fifo.c_str(), 1);
    trev::test::RecordingHost host;
    trev::MakeDSN("trev_test", "SQLite3", db, trev::DsnAdd);
    _exit(static_cast<int>(host.boxes.size()));
  }
  int status = -1;
  pid_t done = 0;
  for (int i = 0; i < 200 && done == 0; ++i) {
    done = waitpid(child, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the registration waited for the FIFO";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // no box
  EXPECT_EQ(UserIniText(), textBefore);
  EXPECT_EQ(ReadUserIni().count("trev_test"), 0u);
}

}  // namespace
