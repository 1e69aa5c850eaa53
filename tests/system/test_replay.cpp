// SPDX-License-Identifier: GPL-3.0-or-later
// The replay command as teachers and tests use it: script lines, exit
// statuses, and what DIR receives.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/bmp.h"
#include "platform/core/tone.h"
#include "platform/replay/script.h"
#include "system_fixture.h"

namespace {

using replay::ScriptLine;

struct ParseCase {
  const char* name;
  const char* text;
  ScriptLine::Kind kind;
  const char* value;
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, ReadsOneActionPerLine) {
  replay::Script s = replay::ParseScript(GetParam().text);
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(s.lines[0].kind, GetParam().kind);
  EXPECT_EQ(s.lines[0].text, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParse,
    ::testing::Values(
        ParseCase{"typed", "12.5\n", ScriptLine::Kind::Typed, "12.5"},
        ParseCase{"empty_answer", "\n", ScriptLine::Kind::Typed, ""},
        ParseCase{"escaped_at", "\\@start 3\n", ScriptLine::Kind::Typed, "@start 3"},
        ParseCase{"escaped_hash", "\\# no comment", ScriptLine::Kind::Typed, "# no comment"},
        ParseCase{"escaped_backslash", "\\\\x", ScriptLine::Kind::Typed, "\\x"},
        ParseCase{"crlf", "7\r\n", ScriptLine::Kind::Typed, "7"},
        ParseCase{"comment_dropped", "# note\n@ende\n", ScriptLine::Kind::Ende, ""},
        ParseCase{"start_as_typed", "@start 2.7\n", ScriptLine::Kind::Start, "2.7"},
        ParseCase{"start_empty", "@start\n", ScriptLine::Kind::Start, ""},
        ParseCase{"clear", "@clear\n", ScriptLine::Kind::Clear, ""},
        ParseCase{"close", "@close", ScriptLine::Kind::Close, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptErrors, NameTheLine) {
  struct {
    std::string_view text;
    const char* error;
  } cases[] = {
      {"1\n@click 1\n", "line 2: @click needs two integers X Y"},
      {"@click a b\n", "line 1: @click needs two integers X Y"},
      {"@click 1 99999999999\n", "line 1: @click needs two integers X Y"},
      {"@click 1 -2147483649\n", "line 1: @click needs two integers X Y"},
      {"@click \v1 2\n", "line 1: @click needs two integers X Y"},
      {"@click +-1 2\n", "line 1: @click needs two integers X Y"},
      {std::string_view("@click 1\0x 2\n", 13), "line 1: @click needs two integers X Y"},
      {"# c\n\n@foo\n", "line 3: unknown action"},
      {"@ende now\n", "line 1: @ende takes no argument"},
  };
  for (const auto& c : cases) {
    replay::Script s = replay::ParseScript(c.text);
    EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " -> " << s.error;
  }
  replay::Script click = replay::ParseScript("@click -5 +700\n@click -2147483648 2147483647\n");
  ASSERT_EQ(click.lines.size(), 2u);
  EXPECT_EQ(click.lines[0].x, -5);
  EXPECT_EQ(click.lines[0].y, 700);
  EXPECT_EQ(click.lines[1].x, INT_MIN);
  EXPECT_EQ(click.lines[1].y, INT_MAX);
}

// Runs the real binary in the fixture's working directory.
struct Outcome {
  int status;
  std::string err;
};

Outcome Replay(const std::string& args, const std::string& script, bool viaStdin = false) {
  std::ofstream("script.txt", std::ios::binary) << script;
  std::string command = std::string(TAMBRIX_BINARY) + " " + args +
                        (viaStdin ? " < script.txt" : "") + " 2> err.txt";
  int raw = std::system(command.c_str());
  std::ifstream in("err.txt");
  std::stringstream err;
  err << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err.str()};
}

class ReplayRun : public SystemTest {};

TEST_F(ReplayRun, CompleteRunWritesTerminalsAndScreen) {
  Outcome o = Replay("--replay script.txt --out out --seed 5",
                     "# clicks and a fresh area\n@click 525 560\n@click 545 520\n"
                     "@start 13\n@clear\n@ende\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(ReadFile("out/term4.txt"), "   P(1.00/2.00)\n");
  for (const char* name : {"term", "term1", "term2", "term3"}) {
    EXPECT_EQ(ReadFile(std::string("out/") + name + ".txt"), "\n") << name;
  }
  std::string bmp = ReadFile("out/screen.bmp");
  ASSERT_EQ(bmp.size(), 54u + 2852u * 620u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // terminal.txt is written to the working directory: the date line only.
  EXPECT_EQ(ReadFile("terminal.txt").size(), 25u);
}

// The documented example: program 0 from START to picture, headless.
TEST_F(ReplayRun, DocumentedExampleRunsProgram0) {
  Outcome o = Replay("--replay script.txt --out out --seed 1",
                     "# program 0 with a = 1, b = -2, c = -3 and the standard scale\n"
                     "@start 0\n1\n-2\n-3\n1\n"
                     "# program 0 waits for one event at its end; a click ends the wait\n"
                     "@click 525 560\n@ende\n");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string term1 = ReadFile("out/term1.txt");
  EXPECT_NE(term1.find("quad. Funkt. f(x) = a*x*x + b*x + c\n\n"
                       " S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0)\n"),
            std::string::npos)
      << term1;
  EXPECT_NE(ReadFile("out/term3.txt").find("a eingeben: 1\nb eingeben: -2\nc eingeben: -3\n ?   1\n"),
            std::string::npos);
  // The click ended program 0's wait, so it printed no point.
  EXPECT_EQ(ReadFile("out/term4.txt"), "\n");
  EXPECT_NE(ReadFile("out/term.txt").find("Integralwert 2160.05 im Bereich von x = -15 bis 15"),
            std::string::npos);
  EXPECT_EQ(ReadFile("grafik.bmp"), ReadFile("out/screen.bmp"));
}

TEST_F(ReplayRun, SeedMakesTheSpiralReproducible) {
  ASSERT_EQ(Replay("--replay script.txt --out a --seed 11", "").status, 0);
  ASSERT_EQ(Replay("--replay script.txt --out b --seed 11", "").status, 0);
  EXPECT_EQ(ReadFile("a/screen.bmp"), ReadFile("b/screen.bmp"));
}

// The ends of the seed's range are accepted and seed the spiral as given.
TEST_F(ReplayRun, SeedRangeEndsAreAccepted) {
  for (unsigned seed : {0u, 4294967295u}) {
    SCOPED_TRACE(seed);
    Outcome o = Replay("--replay script.txt --out out --seed " + std::to_string(seed), "");
    ASSERT_EQ(o.status, 0) << o.err;
    kit::ResetCore();
    Run("", seed);
    const std::vector<std::uint8_t> expected = kit::EncodeBmp(*kit::ScreenPicture());
    EXPECT_EQ(ReadFile("out/screen.bmp"), std::string(expected.begin(), expected.end()));
  }
}

TEST_F(ReplayRun, ScriptFromStandardInput) {
  Outcome o = Replay("--replay - --out out", "@click 525 560\n", true);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadFile("out/term4.txt"), "   P(0.00/0.00)\n");
}

struct FailureCase {
  const char* name;
  const char* args;
  const char* script;
  int status;
  const char* message;
};

class ReplayFailure : public SystemTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplayFailure, ExitsWithStatusAndOneLine) {
  const FailureCase& c = GetParam();
  Outcome o = Replay(c.args, c.script);
  EXPECT_EQ(o.status, c.status);
  EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

constexpr const char* kSeedRange = "--seed needs a number from 0 to 4294967295";

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplayFailure,
    ::testing::Values(
        FailureCase{"typed_line_while_waiting_for_event", "--replay script.txt --out out",
                    "@click 1 1\n42\n", 3, "line 2: typed line, but the system waits for"},
        FailureCase{"malformed_action", "--replay script.txt --out out", "@click 1\n", 3,
                    "line 1: @click needs two integers"},
        FailureCase{"missing_script", "--replay nosuch.txt --out out", "", 2,
                    "cannot read script nosuch.txt"},
        FailureCase{"missing_out", "--replay script.txt", "", 2, "usage"},
        FailureCase{"bad_seed", "--replay script.txt --out out --seed x", "", 2, kSeedRange},
        FailureCase{"negative_seed", "--replay script.txt --out out --seed -1", "", 2,
                    kSeedRange},
        FailureCase{"seed_above_32_bits", "--replay script.txt --out out --seed 4294967296", "",
                    2, kSeedRange},
        FailureCase{"empty_seed", "--replay script.txt --out out --seed ''", "", 2, kSeedRange},
        FailureCase{"out_is_a_file", "--replay script.txt --out script.txt", "", 2,
                    "cannot create output directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script error stops the run where it stands: the files are those of the
// moment the system waited (program 0 saved its picture and logged its
// report, and then waited for one event), DIR is not written, and what the
// system writes to its report afterwards reaches no log.
TEST_F(ReplayRun, ScriptErrorLeavesTheFilesAsTheyStand) {
  const std::string run = "@start 0\n1\n-2\n-3\n1\n";
  ASSERT_EQ(Replay("--replay script.txt --out whole --seed 3", run).status, 0);
  const std::string log = ReadFile("terminal.txt");
  const std::string picture = ReadFile("grafik.bmp");
  std::filesystem::remove("terminal.txt");
  std::filesystem::remove("grafik.bmp");

  Outcome o = Replay("--replay script.txt --out out --seed 3", run + "42\n@start 0\n");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "tambrix: script.txt: line 6: typed line, but the system waits for a button "
                   "or a click\n");
  EXPECT_FALSE(std::filesystem::exists("out/term.txt"));
  EXPECT_EQ(ReadFile("grafik.bmp"), picture);
  // The date line aside.
  EXPECT_EQ(ReadFile("terminal.txt").substr(25), log.substr(25));

  // In-process, after the halt, the report terminal still takes text.
  replay::ReplayFrontEnd frontEnd(replay::ParseScript(run + "42\n"), kSystem.controls);
  kit::SetFrontEnd(&frontEnd);
  TambrixMain();
  EXPECT_NE(frontEnd.Error(), "");
  TerminalPrint(controlPanel, "term", "after the halt\n");
  kit::ResetCore();  // closes the terminals
  EXPECT_EQ(ReadFile("terminal.txt").find("after the halt"), std::string::npos);
}

// A typed line where the system waits for an event stops the run there: the
// log keeps what was written up to it, and neither DIR nor the report is
// written, so that no batch job takes them for a result.
TEST_F(ReplayRun, AScriptErrorStopsTheRunWhereItStands) {
  Outcome o = Replay("--replay script.txt --out out --report sheet.html",
                     "@start 0\n1\n-2\n-3\n1\n5\n@start 0\n@ende\n");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "tambrix: script.txt: line 6: typed line, but the system waits for a button "
                   "or a click\n");
  const std::string log = ReadFile("terminal.txt");
  const std::size_t integral = log.find("Integralwert");
  ASSERT_NE(integral, std::string::npos);
  EXPECT_EQ(log.find("Integralwert", integral + 1), std::string::npos) << "ran on after the error";
  EXPECT_TRUE(std::filesystem::is_directory("out"));
  EXPECT_TRUE(std::filesystem::is_empty("out"));
  EXPECT_FALSE(std::filesystem::exists("sheet.html"));
}

// A run that completes but cannot write one of its files completely exits
// with 4 and names each such file once; the other files are still written.
TEST_F(ReplayRun, UnwritableFilesGiveStatusFour) {
  struct Case {
    const char* blocked;  // a directory stands where this file must go
    const char* named;
  } cases[] = {
      {"grafik.bmp", "tambrix: grafik.bmp could not be written completely\n"},
      {"out/term2.txt", "tambrix: out/term2.txt could not be written completely\n"},
      {"out/screen.bmp", "tambrix: out/screen.bmp could not be written completely\n"},
      {"tone.wav", "tambrix: tone.wav could not be written completely\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    std::filesystem::remove_all("out");
    std::filesystem::remove_all("grafik.bmp");
    std::filesystem::remove_all("tone.wav");
    std::filesystem::create_directories(c.blocked);
    // Program 2 saves its picture twice over two runs.
    Outcome o = Replay("--replay script.txt --out out --sound tone.wav",
                       "@start 2\n1\n0\n1\n0\n1\n@start 2\n1\n0\n1\n0\n1\n@ende\n");
    EXPECT_EQ(o.status, 4);
    EXPECT_EQ(o.err, c.named);
    EXPECT_NE(ReadFile("out/term.txt").find("Integralwert"), std::string::npos);
  }
}

// --sound writes the tone of the curve the screen shows at the end, as the
// core renders it in process; a picture without a curve gives a WAV file
// without samples.
TEST_F(ReplayRun, SoundIsTheToneOfTheLastPicture) {
  const std::string script = "@start 0\n1\n-2\n-3\n1\n@click 1 1\n@ende\n";
  ASSERT_EQ(Replay("--replay script.txt --out out --sound tone.wav", script).status, 0);
  Run(script);
  const kit::Tone tone = kit::ScreenTone();
  ASSERT_FALSE(tone.samples.empty());
  EXPECT_EQ(ReadFile("tone.wav"), kit::EncodeWav(tone.samples));

  // The start-up figure alone.
  ASSERT_EQ(Replay("--replay script.txt --out out --sound none.wav", "@ende\n").status, 0);
  EXPECT_EQ(ReadFile("none.wav"), kit::EncodeWav({}));
}

// On a full disk the report's log is cut back to whole rows, term1 says so
// once, the run goes on, and the replay exits with 4. Needs root for the
// small file system.
TEST_F(ReplayRun, FullDiskKeepsWholeRowsAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::filesystem::create_directory("small");
  if (std::system("mount -t tmpfs -o size=64k tmpfs small 2>/dev/null") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  std::filesystem::current_path("small");
  // y = x over 20 001 rows: about 700 KB of report.
  Outcome o = Replay("--replay script.txt --out ../out",
                     "@start 0\n0\n1\n0\n2\n-10000\n1\n10000\n1\n1\n@click 1 1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  std::filesystem::current_path("..");
  std::system("umount small");
  EXPECT_EQ(o.status, 4);
  EXPECT_NE(o.err.find("terminal.txt could not be written completely"), std::string::npos) << o.err;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  EXPECT_LT(log.size(), 64u * 1024u);
  // Every row in it is whole.
  std::istringstream rows(log);
  std::string line;
  char expected[96];
  for (int row = 0; std::getline(rows, line);) {
    if (line.rfind("  x=", 0) != 0) continue;
    std::snprintf(expected, sizeof expected, "  x=%f    y=%f   ", -10000.0 + row, -10000.0 + row);
    ASSERT_EQ(line, expected);
    ++row;
  }
  const std::string term1 = ReadFile("out/term1.txt");
  EXPECT_EQ(CountOf(term1, "FEHLER: terminal.txt unvollständig (Datenträger voll?)"), 1) << term1;
  EXPECT_NE(ReadFile("out/term.txt").find("Integralwert"), std::string::npos);
}

}  // namespace

namespace {

// The replay knows the panel only through what the system hands it: the
// actions press the controls named in the table, and every terminal of the
// form gets its file, whatever its name.
TEST_F(SystemTest, ReplayPressesTheControlsItIsGiven) {
  kit::SystemControls swapped = kSystem.controls;
  swapped.start = kSystem.controls.clear;  // @start presses "Grafik löschen?"
  replay::ReplayFrontEnd frontEnd(replay::ParseScript("@start 7\n@ende\n"), swapped);
  kit::SetFrontEnd(&frontEnd);
  TambrixMain();
  kit::SetFrontEnd(nullptr);
  EXPECT_EQ(kit::AreaCount(), 3);  // menu, blank area, and the fresh menu area
  EXPECT_EQ(AllText("term"), "");  // program 7 did not run
}

TEST_F(SystemTest, ScreenStateHasAFileForEveryTerminalOfTheForm) {
  CreateForm(controlPanel, "<terminal=left,xs=120,lines=2><terminal=right,xs=60,lines=1>");
  TerminalPrint(controlPanel, "left", "zwei  \ndrei");
  ASSERT_TRUE(replay::WriteScreenState(controlPanel, ".", 40, 30).empty());
  EXPECT_EQ(ReadFile("left.txt"), "zwei\ndrei\n");
  EXPECT_EQ(ReadFile("right.txt"), "\n");
  EXPECT_FALSE(std::filesystem::exists("term.txt"));
  // No area was ever shown: the blank screen has the size given.
  EXPECT_EQ(ReadFile("screen.bmp").size(), 54u + 120u * 30u);
}

}  // namespace
