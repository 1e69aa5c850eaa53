// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the window, from process start: a helper process that
// shows a bare Qt window of the main window's size against one that starts
// the whole system, each timed from spawn until it exits after the first
// paint of its window. In-process parts give a breakdown: the core's own
// start (window, panel, menu and start-up figure, without widgets) and the
// one-off load of each embedded font.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "bench/bench_support.h"
#include "platform/core/core.h"
#include "platform/core/frontend.h"
#include "workspace/workspace.h"

extern char** environ;

namespace {

constexpr int kProcessIterations = 15;
constexpr int kCoreIterations = 10;

// The environment of the helpers: ours, on Qt's offscreen platform unless the
// caller chose a platform (e.g. xcb under Xvfb).
std::vector<std::string>& HelperEnvironment() {
  static std::vector<std::string> env = [] {
    std::vector<std::string> e;
    for (char** p = environ; *p != nullptr; ++p) e.emplace_back(*p);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') {
      std::erase_if(e, [](const std::string& s) { return s.starts_with("QT_QPA_PLATFORM="); });
      e.emplace_back("QT_QPA_PLATFORM=offscreen");
    }
    return e;
  }();
  return env;
}

std::string HelperPlatform() {
  for (const std::string& e : HelperEnvironment()) {
    if (e.starts_with("QT_QPA_PLATFORM=")) return e.substr(e.find('=') + 1);
  }
  return "";
}

std::string LastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// Where a helper's standard error goes; kept so that a failure can show it.
constexpr const char* kHelperLog = "helper-stderr.txt";

// Runs the helper in the working directory with `args` and waits for it.
// Returns the wall-clock seconds from spawn to exit; when it could not be
// started or did not exit with status 0, a negative value and the reason in
// `error`.
double RunHelper(const char* path, const std::vector<std::string>& args, std::string& error) {
  std::vector<char*> argv;
  std::string argv0 = path;
  argv.push_back(argv0.data());
  std::vector<std::string> argCopy = args;
  for (std::string& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : HelperEnvironment()) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kHelperLog,
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = std::string("cannot start ") + path + ": " + std::strerror(rc);
    return -1.0;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::string("waitpid: ") + std::strerror(errno);
      return -1.0;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = std::string(path) +
            (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                               : " was killed by signal " + std::to_string(WTERMSIG(status))) +
            ": " + LastLine(kHelperLog);
    return -1.0;
  }
  return std::chrono::duration<double>(end - start).count();
}

// The start-up figure runs its parameter t from 0 to a random 1..10 in steps
// of 1/20000, so its length is set by the third rand() after seeding, as in
// the shell. BM_CoreStart checks the resulting figure end.
int FigureLength(unsigned seed) {
  std::srand(seed);
  std::rand();
  std::rand();
  return std::rand() % 10 + 1;
}

unsigned SeedForLength(int t) {
  unsigned seed = 1;
  while (FigureLength(seed) != t) ++seed;
  return seed;
}

// Times whole helper processes, after one untimed run that brings the
// binaries and libraries into the page cache. With `clockSeed`, the figure's
// t that the clock gives at each spawn is averaged into a counter.
void TimeProcess(benchmark::State& state, const char* path, const std::vector<std::string>& args,
                 bool clockSeed = false) {
  std::string error;
  if (RunHelper(path, args, error) < 0) {
    state.SkipWithError(error.c_str());
    return;
  }
  double minMs = 0.0, maxMs = 0.0;
  bool first = true;
  double figureT = 0.0;
  for (auto _ : state) {
    if (clockSeed) figureT += FigureLength(static_cast<unsigned>(std::time(nullptr)));
    const double seconds = RunHelper(path, args, error);
    if (seconds < 0) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(seconds);
    const double ms = seconds * 1000.0;
    minMs = first ? ms : std::min(minMs, ms);
    maxMs = first ? ms : std::max(maxMs, ms);
    first = false;
  }
  state.counters["min_ms"] = minMs;
  state.counters["max_ms"] = maxMs;
  if (clockSeed) {
    state.counters["figure_t"] = benchmark::Counter(figureT, benchmark::Counter::kAvgIterations);
  }
}

struct SeedCase {
  const char* name;
  int length;  // the figure's t, 1 to 10
};
constexpr SeedCase kSeedCases[] = {{"shortest_figure", 1}, {"longest_figure", 10}};

// The core's start without a front end: the first wait ends the run, so this
// is window, panel layout, menu and figure drawn into pictures, no widgets.
void ResetForStart(unsigned seed) {
  kit::SetFrontEnd(nullptr);
  kit::SetFixedSeed(seed);
  kit::ResetCore();
  ws = Workspace{};
}

void BM_CoreStart(benchmark::State& state, unsigned seed, int length) {
  ResetForStart(seed);
  TambrixMain();
  for (auto _ : state) {
    state.PauseTiming();
    ResetForStart(seed);
    state.ResumeTiming();
    TambrixMain();
  }
  // The figure stops at the first step past t.
  if (!(ws.curX > length && ws.curX < length + 0.001)) {
    state.SkipWithError(("the figure ended at x=" + std::to_string(ws.curX) + ", not just past " +
                         std::to_string(length))
                            .c_str());
  }
  state.counters["figure_points"] = ws.curX * 20000.0;
}

// The bare window and the system started in turn, `pairs` times: the ratio
// of each pair, min / median / max, holds while the machine's speed drifts
// (the means above do not). Returns false when a helper failed.
bool PrintPairs(const char* name, const std::vector<std::string>& args, int pairs) {
  std::vector<double> ratios, bare, system;
  std::string error;
  RunHelper(STARTUP_BARE_PATH, {}, error);  // brings both into the page cache
  RunHelper(STARTUP_TAMBRIX_PATH, args, error);
  for (int i = 0; i < pairs; ++i) {
    const double b = RunHelper(STARTUP_BARE_PATH, {}, error);
    const double s = RunHelper(STARTUP_TAMBRIX_PATH, args, error);
    if (b <= 0 || s <= 0) {
      std::printf("  %s: %s\n", name, error.c_str());
      return false;
    }
    bare.push_back(b * 1000.0);
    system.push_back(s * 1000.0);
    ratios.push_back(s / b);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("  %-26s bare %6.2f ms, tambrix %6.2f ms (medians); ratio %.2f / %.2f / %.2f\n",
              (std::string("tambrix, ") + name).c_str(), median(bare), median(system),
              *std::min_element(ratios.begin(), ratios.end()), median(ratios),
              *std::max_element(ratios.begin(), ratios.end()));
  return true;
}

constexpr int kPairs = 21;

// The console output, keeping each benchmark's mean real time for the summary.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  benchmark::RegisterBenchmark("BM_BareWindowProcess", [](benchmark::State& state) {
    TimeProcess(state, STARTUP_BARE_PATH, {});
  })->Iterations(kProcessIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
  // As the application starts: the clock seeds the figure, whose length then
  // depends on the second the run starts in.
  benchmark::RegisterBenchmark("BM_TambrixProcess/clock_seed", [](benchmark::State& state) {
    TimeProcess(state, STARTUP_TAMBRIX_PATH, {}, true);
  })->Iterations(kProcessIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (const SeedCase& c : kSeedCases) {
    const unsigned seed = SeedForLength(c.length);
    benchmark::RegisterBenchmark(
        (std::string("BM_TambrixProcess/") + c.name).c_str(),
        [seed](benchmark::State& state) {
          TimeProcess(state, STARTUP_TAMBRIX_PATH, {std::to_string(seed)});
        })->Iterations(kProcessIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  for (const SeedCase& c : kSeedCases) {
    benchmark::RegisterBenchmark((std::string("BM_CoreStart/") + c.name).c_str(), BM_CoreStart,
                                 SeedForLength(c.length), c.length)
        ->Iterations(kCoreIterations)
        ->Unit(benchmark::kMillisecond);
  }

  // The helpers run in a fresh directory: the report terminal's log file and
  // their standard error go there.
  ScratchDir scratch("tambrix-bench-startup");
  if (!scratch.ok()) return 1;

  std::printf("Helpers run with QT_QPA_PLATFORM=%s\n", HelperPlatform().c_str());
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto* bare = reporter.Find("BM_BareWindowProcess");
  if (bare != nullptr && bare->GetAdjustedRealTime() > 0) {
    const double bareMs = bare->GetAdjustedRealTime();
    std::printf("\nFrom process start to the painted window (goal: tambrix <= 1.5 x bare):\n");
    std::printf("  %-26s %8.2f ms\n", "bare window", bareMs);
    for (const char* v : {"clock_seed", "shortest_figure", "longest_figure"}) {
      const auto* t = reporter.Find(std::string("BM_TambrixProcess/") + v);
      if (t == nullptr) continue;
      const double ms = t->GetAdjustedRealTime();
      std::printf("  %-26s %8.2f ms  ratio %.2f\n", (std::string("tambrix, ") + v).c_str(), ms,
                  ms / bareMs);
    }
  }

  std::printf("\nThe same in turn, %d pairs of processes, ratio min / median / max (goal: median"
              " <= 1.5):\n", kPairs);
  for (const SeedCase& c : kSeedCases) {
    if (!PrintPairs(c.name, {std::to_string(SeedForLength(c.length))}, kPairs)) return 1;
  }

  kit::ResetCore();
  return 0;
}
