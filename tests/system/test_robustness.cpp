// SPDX-License-Identifier: GPL-3.0-or-later
// Files under adverse conditions: a picture or log that cannot be written,
// and a run killed in the middle of a program.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "system_fixture.h"

namespace {

TEST_F(SystemTest, UnwritableFilesGiveErrorLineAndTheRunCompletes) {
  // Neither name can be opened as a file: a directory stands in its place
  // (this holds for every user, root included).
  std::filesystem::create_directory("grafik.bmp");
  std::filesystem::create_directory("terminal.txt");
  Run("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@ende\n");
  EXPECT_NE(AllText("term1").find("FEHLER: Bild grafik.bmp nicht gespeichert ! "),
            std::string::npos)
      << AllText("term1");
  EXPECT_NE(AllText("term").find("Integralwert 2160.05"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("grafik.bmp"));
  // No temporary file is left beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
}

TEST_F(SystemTest, ReadOnlyWorkingDirectoryGivesErrorLineAndTheRunCompletes) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
  namespace fs = std::filesystem;
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  Run("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@ende\n");
  fs::permissions(".", fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_NE(AllText("term1").find("FEHLER: Bild grafik.bmp nicht gespeichert ! "),
            std::string::npos)
      << AllText("term1");
  EXPECT_NE(AllText("term").find("Integralwert 2160.05"), std::string::npos);
  EXPECT_TRUE(fs::is_empty("."));
}

// A write of grafik.bmp that fails part-way (the file size limit stops it
// after 1 MB of its 1.8 MB, as a full disk would) leaves the old picture
// whole and nothing beside it; term1 says so and the run completes.
TEST_F(SystemTest, PictureWriteFailingPartWayKeepsTheOldPicture) {
  const std::string old(1000, 'o');
  std::ofstream("grafik.bmp", std::ios::binary) << old;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1 << 20;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Run("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@ende\n");
    const bool told =
        CountOf(AllText("term1"), "FEHLER: Bild grafik.bmp nicht gespeichert ! ") == 1;
    const bool completed = AllText("term").find("Nullstellen bitte beachten!") != std::string::npos;
    ::_exit(told && completed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "term1 told nothing, or the run did not complete";
  EXPECT_EQ(ReadFile("grafik.bmp"), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"grafik.bmp", "terminal.txt"}));
}

struct Ended {
  int status;
  std::string err;
};

// Runs the binary on `script` with --out out, in the working directory.
Ended Replay(const std::string& script) {
  std::ofstream("script.txt", std::ios::binary) << script;
  const std::string command =
      std::string(TAMBRIX_BINARY) + " --replay script.txt --out out 2> err.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile("err.txt")};
}

struct FullDeviceCase {
  const char* name;
  const char* file;     // where /dev/full stands
  const char* message;  // what term1 says, or "" for nothing
};

class FullDevice : public SystemTest, public ::testing::WithParamInterface<FullDeviceCase> {};

// A file on a full device (/dev/full in its place: every write fails) is
// named, once, and the replay exits with 4; the run completes and its other
// files are written.
TEST_P(FullDevice, FileIsNamedAndTheRunCompletes) {
  const FullDeviceCase& c = GetParam();
  std::filesystem::create_directory("out");
  std::filesystem::create_symlink("/dev/full", c.file);
  const Ended e = Replay("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@ende\n");
  EXPECT_EQ(e.status, 4);
  EXPECT_EQ(e.err, std::string("tambrix: ") + c.file + " could not be written completely\n");
  const std::string term1 = ReadFile("out/term1.txt");
  if (*c.message) {
    EXPECT_EQ(CountOf(term1, c.message), 1) << term1;
  } else {
    EXPECT_EQ(CountOf(term1, "FEHLER"), 0) << term1;
  }
  EXPECT_NE(ReadFile("out/term2.txt").find("Massstab?"), std::string::npos);
  EXPECT_EQ(ReadFile("grafik.bmp").size(), 54u + 2852u * 620u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FullDevice,
    ::testing::Values(
        FullDeviceCase{"report_log", "terminal.txt",
                       "FEHLER: terminal.txt unvollst\xC3\xA4ndig (Datentr\xC3\xA4ger voll?)"},
        FullDeviceCase{"screen_state_terminal", "out/term.txt", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the binary on `script` in the working directory; returns its pid.
pid_t Spawn(const std::string& script) {
  std::ofstream("script.txt", std::ios::binary) << script;
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(TAMBRIX_BINARY, TAMBRIX_BINARY, "--replay", "script.txt", "--out", "out",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST_F(SystemTest, KilledRunKeepsEveryPrintedRowAndTheLastPicture) {
  // A complete run leaves a picture.
  const pid_t first = Spawn("@start 0\n1\n0\n0\n1\n@click 1 1\n@ende\n");
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  const std::string picture = ReadFile("grafik.bmp");
  ASSERT_EQ(picture.size(), 54u + 2852u * 620u);

  // y = x over a table of 999 999 rows, killed while it prints.
  const pid_t pid = Spawn("@start 0\n0\n1\n0\n2\n-500000\n1\n499998\n1\n1\n@ende\n");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (CountOf(ReadFile("terminal.txt"), "    y=") < 2000 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

  // The log holds whole rows: it ends with a row's last blanks or where the
  // next row would begin. The one exception is the kernel's: a killed write
  // stops at a 4 KiB page boundary of the file, and a row that straddles
  // one is cut there; then the rows before it are whole and the last is the
  // beginning of the next row. The size decides which of the two it is: a
  // cut can end in blanks too (inside the gap between x and y), so its end
  // says nothing.
  const std::string written = ReadFile("terminal.txt");
  ASSERT_FALSE(written.empty());
  const bool pageCut = written.size() % 4096 == 0;
  if (!pageCut) {
    EXPECT_TRUE(written.back() == '\n' || written.ends_with("   "))
        << written.size() << " bytes, ending "
        << written.substr(written.size() - std::min<std::size_t>(written.size(), 60));
  }
  // The rows follow each other from xa on, each complete but a last one
  // cut at a page boundary.
  std::istringstream log(written);
  std::string line;
  int rows = 0;
  char expected[96];
  while (std::getline(log, line)) {
    const double x = -500000.0 + rows;
    std::snprintf(expected, sizeof expected, "  x=%f    y=%f   ", x, x);
    if (pageCut && log.peek() == std::char_traits<char>::eof()) {
      EXPECT_EQ(line, std::string(expected).substr(0, line.size())) << "the cut row " << rows;
      break;
    }
    if (line.rfind("  x=", 0) != 0) continue;
    ASSERT_EQ(line, expected) << "row " << rows;
    ++rows;
  }
  EXPECT_GE(rows, 2000);
  // The killed run never reached its picture: the last one stands, complete.
  EXPECT_EQ(ReadFile("grafik.bmp"), picture);
}

}  // namespace
