// The dialogue fuzzer: random scripts of answers, button presses and clicks
// for every program, run in-process through the replay front end. Meant for
// the sanitizer build, where any out-of-bounds access, undefined behaviour or
// leak ends the process; a run that does not come back within its time bound
// is reported as a hang.
//
//   dialogue_fuzz [--seed S] [--runs N] [--seconds T] [--run-limit L] [--keep DIR]
//                 [--program P]
//
// Every run starts one program, in turn 0 .. 12, or always P when given.
// Stops after N runs or T seconds, whichever comes first; with --seconds alone
// there is no cap on the runs, with neither it stops after 1000. Before each run the
// script is written to DIR/dialogue_fuzz_last.txt, so that a failing run can
// be replayed with: build/tambrix --replay DIR/dialogue_fuzz_last.txt --out out
#include <unistd.h>

#include <atomic>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/shell.h"
#include "platform/core/core.h"
#include "platform/replay/replay.h"
#include "platform/replay/script.h"
#include "workspace/workspace.h"

namespace {

// Answers that have broken numerical programs before, or are likely to.
const char* const kNastyAnswers[] = {
    "",           "0",           "-0",          "1",          "-1",         "2",
    "3",          "4",          "5",           "6",          "7",          "10",
    "11",         "12",          "26",          "27",         "28",         "99",
    "100",        "101",         "1000",        "1001",       "10000",      "10001",
    "1e308",      "-1e308",      "1e309",       "inf",        "-inf",       "nan",
    "-nan",       "1e-308",      "4.9e-324",    "2147483647", "2147483648", "-2147483648",
    "-2147483649", "9999999999", "0.1",         "0.5",        "1,5",        "abc",
    "\xC3\xA4",   "\\@start 3",  " 7",          "7 ",         "0x10",       "1e5",
    "-5",         "0.0001",      "3.14159",     "2.5",        "-15",        "15",
    "1e16",       "-1e16",       "50000",       "50001",      "0.4",        "1e-5",
};

struct Options {
  unsigned seed = 1;
  long runs = -1;  // not given
  double seconds = -1;
  double runLimit = 20;
  std::string keep = ".";
  int program = -1;  // all in turn
};

std::string RandomText(std::mt19937& rng) {
  static const char kChars[] = "0123456789+-.eE ,xnaif@#\\%s";
  std::uniform_int_distribution<int> length(0, rng() % 20 == 0 ? 300 : 12);
  std::string s;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) s += kChars[rng() % (sizeof kChars - 1)];
  return s;
}

std::string RandomAnswer(std::mt19937& rng) {
  switch (rng() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      return kNastyAnswers[rng() % (sizeof kNastyAnswers / sizeof kNastyAnswers[0])];
    case 4:
    case 5:
    case 6:
      return std::to_string(static_cast<int>(rng() % 40) - 5);  // small counts and choices
    case 7: {
      std::uniform_real_distribution<double> real(-50, 50);
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.3g", real(rng));
      return buffer;
    }
    default:
      return RandomText(rng);
  }
}

std::string RandomAction(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0:
      return "@clear";
    case 1:
      return "@start " + std::to_string(static_cast<int>(rng() % 15) - 1);
    case 2:
      return rng() % 4 == 0 ? "@ende" : "@click 525 560";
    default:
      return "@click " + std::to_string(static_cast<int>(rng() % 1200) - 100) + " " +
             std::to_string(static_cast<int>(rng() % 1000) - 100);
  }
}

// One script: a few program runs, each a START and a stream of answers with
// an occasional button press or click between them.
std::string RandomScript(std::mt19937& rng, int program) {
  std::string script;
  const int sessions = 1 + static_cast<int>(rng() % 3);
  for (int s = 0; s < sessions; ++s) {
    const int p = s == 0 ? program : static_cast<int>(rng() % 13);
    script += "@start " + std::to_string(p) + "\n";
    const int lines = static_cast<int>(rng() % 45);
    for (int i = 0; i < lines; ++i) {
      if (rng() % 12 == 0) {
        script += RandomAction(rng) + "\n";
      } else {
        std::string answer = RandomAnswer(rng);
        // A typed line may not look like an action or comment.
        if (!answer.empty() && (answer[0] == '@' || answer[0] == '#')) answer = "\\" + answer;
        script += answer + "\n";
      }
    }
    // Ends a program that waits for one event (program 0) or stops the loop.
    script += rng() % 2 ? "@click 525 560\n" : "@clear\n";
  }
  if (rng() % 2) script += "@ende\n";
  return script;
}

std::atomic<bool> inRun{false};
std::atomic<long long> runStartMs{0};

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Ends the process when a run takes longer than the limit: the system did
// not come back to the event loop.
void Watchdog(double limitSeconds, std::string lastScript) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (inRun && NowMs() - runStartMs > static_cast<long long>(limitSeconds * 1000)) {
      std::fprintf(stderr, "dialogue_fuzz: HANG: a run took longer than %.0f s; script in %s\n",
                   limitSeconds, lastScript.c_str());
      std::_Exit(4);
    }
  }
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    } else if (a == "--runs") {
      o.runs = std::strtol(v, nullptr, 10);
    } else if (a == "--seconds") {
      o.seconds = std::strtod(v, nullptr);
    } else if (a == "--run-limit") {
      o.runLimit = std::strtod(v, nullptr);
    } else if (a == "--keep") {
      o.keep = v;
    } else if (a == "--program") {
      o.program = static_cast<int>(std::strtol(v, nullptr, 10)) % 13;
    } else {
      return false;
    }
  }
  if (o.runs < 0) o.runs = o.seconds >= 0 ? LONG_MAX : 1000;
  if (o.seconds < 0) o.seconds = 1e9;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: dialogue_fuzz [--seed S] [--runs N] [--seconds T] [--run-limit L] "
                 "[--keep DIR] [--program P]\n");
    return 2;
  }
  const std::string last =
      (std::filesystem::absolute(o.keep) / "dialogue_fuzz_last.txt").string();
  // The programs write terminal.txt and grafik.bmp into the working directory.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("dialogue_fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  std::thread(Watchdog, o.runLimit, last).detach();

  std::mt19937 rng(o.seed);
  long counts[13] = {};
  long scriptErrors = 0;
  const long long start = NowMs();
  long run = 0;
  for (; run < o.runs && (NowMs() - start) / 1000.0 < o.seconds; ++run) {
    const int program = o.program >= 0 ? o.program : static_cast<int>(run % 13);
    const std::string script = RandomScript(rng, program);
    std::ofstream(last, std::ios::binary) << script;

    replay::Script parsed = replay::ParseScript(script);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "dialogue_fuzz: generated an unreadable script: %s\n",
                   parsed.error.c_str());
      return 1;
    }
    kit::ResetCore();
    ws = Workspace{};
    replay::ReplayFrontEnd frontEnd(std::move(parsed), kReplaySystem.controls);
    kit::SetFrontEnd(&frontEnd);
    kit::SetFixedSeed(o.seed + static_cast<unsigned>(run));
    runStartMs = NowMs();
    inRun = true;
    try {
      TambrixMain();
    } catch (const replay::ScriptError&) {
      ++scriptErrors;  // a typed line while the system waited for an event
    }
    inRun = false;
    kit::SetFrontEnd(nullptr);
    ++counts[program];
  }
  kit::ResetCore();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(scratch);

  std::printf("dialogue_fuzz: seed %u, %ld runs in %.1f s (%ld ended by a script error)\n",
              o.seed, run, (NowMs() - start) / 1000.0, scriptErrors);
  for (int p = 0; p < 13; ++p) std::printf("  program %2d: %ld runs\n", p, counts[p]);
  return 0;
}
