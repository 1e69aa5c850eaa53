// Files under adverse conditions: a picture or log that cannot be written,
// and a run killed in the middle of a program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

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

  // Every row in the log is complete and they follow each other from xa on.
  std::istringstream log(ReadFile("terminal.txt"));
  std::string line;
  int rows = 0;
  char expected[96];
  while (std::getline(log, line)) {
    if (line.rfind("  x=", 0) != 0) continue;
    const double x = -500000.0 + rows;
    std::snprintf(expected, sizeof expected, "  x=%f    y=%f   ", x, x);
    ASSERT_EQ(line, expected) << "row " << rows;
    ++rows;
  }
  EXPECT_GE(rows, 2000);
  // The killed run never reached its picture: the last one stands, complete.
  EXPECT_EQ(ReadFile("grafik.bmp"), picture);
}

}  // namespace
