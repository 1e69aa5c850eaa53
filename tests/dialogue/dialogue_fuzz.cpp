// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogue fuzzer: random scripts run in-process through the replay front
// end. Every script follows the dialogues of the programs it starts (see
// dialogue_script.h): each program gets exactly the answers it asks for, drawn
// from awkward values, with button presses and clicks between them, so that
// runs get through the whole dialogue to the computation and the drawing.
// Meant for the sanitizer build as well, where any out-of-bounds access,
// undefined behaviour or leak ends the process; a run that does not come back
// within its time bound is reported as a hang.
//
//   dialogue_fuzz [--seed S] [--runs N] [--seconds T] [--run-limit L] [--keep DIR]
//                 [--program P] [--min-reached PERCENT] [--misses DIR]
//   dialogue_fuzz --write DIR [--seed S] [--runs N] [--program P]
//
// Every run starts one program, in turn 0 .. 12, or always P when given, and
// may start up to two more after it. Stops after N runs or T seconds,
// whichever comes first; with --seconds alone there is no cap on the runs,
// with neither it stops after 1000. Before each run the script is written to
// DIR/dialogue_fuzz_last.txt, so that a failing run can be replayed with:
//   build/tambrix --replay DIR/dialogue_fuzz_last.txt --out out
//
// A run reaches the end when the script's last line, its only @ende, ends the
// event loop: no typed line arrived while the system waited for a button or a
// click, and the script did not run out while a program still asked. The
// share of such runs measures how well the scripts follow the dialogues; the
// fuzzer fails (status 1) when it is below --min-reached (default 80) overall
// or for a program with at least 20 runs. With --misses, the first 20 scripts
// that did not reach the end are kept in DIR, the reason in a comment at the end.
//
// With --write, the N scripts are only written to DIR (run-<n>.txt, the seed
// of the run in a first comment line) and not run, for other builds of the
// system to replay.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/shell.h"
#include "app/system.h"
#include "platform/core/core.h"
#include "platform/kit.h"
#include "platform/replay/replay.h"
#include "platform/replay/script.h"
#include "tests/dialogue/dialogue_script.h"
#include "workspace/workspace.h"

namespace {

struct Options {
  unsigned seed = 1;
  long runs = -1;  // not given
  double seconds = -1;
  double runLimit = 20;
  std::string keep = ".";
  int program = -1;  // all in turn
  double minReached = 80;
  std::string misses;  // empty: not kept
  std::string write;   // empty: run the scripts
};

// How a run ended.
enum Outcome { kReached, kScriptError, kRanOut, kOutcomes };

struct Tally {
  long runs = 0;
  long outcomes[kOutcomes] = {};
  double ReachedPercent() const { return runs ? 100.0 * outcomes[kReached] / runs : 100.0; }
};

std::atomic<bool> inRun{false};
std::atomic<long long> runStartMs{0};
std::atomic<long long> fuzzStartMs{0};
std::atomic<long> runNumber{0};
std::atomic<unsigned> runSeed{0};
std::atomic<long> runsReached{0};  // of the runs before runNumber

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
    const long long now = NowMs();
    if (inRun && now - runStartMs > static_cast<long long>(limitSeconds * 1000)) {
      std::fprintf(stderr,
                   "dialogue_fuzz: HANG: run %ld, started %.1f s into the fuzzing, took longer "
                   "than %.0f s; script in %s (replay with --seed %u); %ld of the runs before "
                   "it reached the end\n",
                   runNumber.load(), (runStartMs - fuzzStartMs) / 1000.0, limitSeconds,
                   lastScript.c_str(), runSeed.load(), runsReached.load());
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
    } else if (a == "--min-reached") {
      o.minReached = std::strtod(v, nullptr);
    } else if (a == "--misses") {
      o.misses = v;
    } else if (a == "--write") {
      o.write = v;
    } else {
      return false;
    }
  }
  if (o.runs < 0) o.runs = o.seconds >= 0 ? LONG_MAX : 1000;
  if (o.seconds < 0) o.seconds = 1e9;
  return true;
}

// One run of the whole system on `script`; `why` gets the script error.
Outcome Run(const std::string& script, unsigned seed, std::string& why) {
  replay::Script parsed = replay::ParseScript(script);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "dialogue_fuzz: generated an unreadable script: %s\n",
                 parsed.error.c_str());
    std::exit(1);
  }
  kit::ResetCore();
  ws = Workspace{};
  replay::ReplayFrontEnd frontEnd(std::move(parsed), kSystem.controls);
  kit::SetFrontEnd(&frontEnd);
  kit::SetFixedSeed(seed);
  Outcome outcome = kReached;
  runStartMs = NowMs();
  inRun = true;
  TambrixMain();
  if (!frontEnd.Error().empty()) {
    outcome = kScriptError;  // a typed line while the system waited for an event
    why = frontEnd.Error();
  } else if (!ProgramRunning()) {
    // Only the end of the script stops the run: ENDE leaves it running.
    outcome = kRanOut;
  }
  inRun = false;
  kit::SetFrontEnd(nullptr);
  return outcome;
}

void KeepMiss(const Options& o, long run, const std::string& script, Outcome outcome,
              const std::string& why) {
  static int kept = 0;
  if (o.misses.empty() || kept >= 20) return;
  ++kept;
  std::filesystem::create_directories(o.misses);
  std::ofstream out(std::filesystem::path(o.misses) / ("miss-" + std::to_string(run) + ".txt"),
                    std::ios::binary);
  out << script << "# "
      << (outcome == kScriptError ? "script error: " + why : "the script ran out") << "\n";
}

int WriteScripts(const Options& o) {
  std::filesystem::create_directories(o.write);
  std::mt19937 rng(o.seed);
  for (long run = 0; run < o.runs; ++run) {
    const int program = o.program >= 0 ? o.program : static_cast<int>(run % 13);
    std::ofstream out(std::filesystem::path(o.write) / ("run-" + std::to_string(run) + ".txt"),
                      std::ios::binary);
    out << "# seed " << o.seed + static_cast<unsigned>(run) << "\n" << DialogueScript(rng, program);
    if (!out) {
      std::fprintf(stderr, "dialogue_fuzz: cannot write into %s\n", o.write.c_str());
      return 1;
    }
  }
  return 0;
}

void PrintTally(const char* what, const Tally& t) {
  std::printf("%s %6ld runs, reached the end %5.1f %% (script error %ld, script ran out %ld)\n",
              what, t.runs, t.ReachedPercent(), t.outcomes[kScriptError], t.outcomes[kRanOut]);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: dialogue_fuzz [--seed S] [--runs N] [--seconds T] [--run-limit L] "
                 "[--keep DIR] [--program P] [--min-reached PERCENT] [--misses DIR]\n"
                 "       dialogue_fuzz --write DIR [--seed S] [--runs N] [--program P]\n");
    return 2;
  }
  if (!o.write.empty()) return WriteScripts(o);
  const std::string last =
      (std::filesystem::absolute(o.keep) / "dialogue_fuzz_last.txt").string();
  if (!o.misses.empty()) o.misses = std::filesystem::absolute(o.misses).string();
  // The programs write terminal.txt and grafik.bmp into the working directory.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("dialogue_fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  fuzzStartMs = NowMs();
  std::thread(Watchdog, o.runLimit, last).detach();

  std::mt19937 rng(o.seed);
  Tally perProgram[13];
  Tally all;
  long run = 0;
  for (; run < o.runs && (NowMs() - fuzzStartMs) / 1000.0 < o.seconds; ++run) {
    const int program = o.program >= 0 ? o.program : static_cast<int>(run % 13);
    const std::string script = DialogueScript(rng, program);
    std::ofstream(last, std::ios::binary) << script;
    runNumber = run;
    runSeed = o.seed + static_cast<unsigned>(run);
    std::string why;
    const Outcome outcome = Run(script, runSeed, why);
    if (outcome != kReached) KeepMiss(o, run, script, outcome, why);
    for (Tally* t : {&perProgram[program], &all}) {
      ++t->runs;
      ++t->outcomes[outcome];
    }
    runsReached = all.outcomes[kReached];
  }
  kit::ResetCore();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(scratch);

  std::printf("dialogue_fuzz: seed %u, %ld runs in %.1f s\n", o.seed, run,
              (NowMs() - fuzzStartMs) / 1000.0);
  bool enough = all.ReachedPercent() >= o.minReached;
  for (int p = 0; p < 13; ++p) {
    if (perProgram[p].runs == 0) continue;
    char label[32];
    std::snprintf(label, sizeof label, "  program %2d:", p);
    PrintTally(label, perProgram[p]);
    if (perProgram[p].runs >= 20 && perProgram[p].ReachedPercent() < o.minReached) enough = false;
  }
  PrintTally("  all:       ", all);
  std::printf("dialogue_fuzz: reached the end: %.0f %% of runs\n", all.ReachedPercent());
  if (!enough) {
    std::fprintf(stderr,
                 "dialogue_fuzz: fewer than %.0f %% of the runs reached the end (overall or for "
                 "a program): the scripts no longer follow the dialogues\n",
                 o.minReached);
    return 1;
  }
  return 0;
}
