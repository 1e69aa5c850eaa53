// Program 1 with 100 coefficients: the polynomial sums as the system computes
// them (a running power, curve samples several x at a time) against the
// literal evaluation that rebuilds every power term by term, one x at a time.
// Each run is timed from the moment the last answer (the scale choice) is
// handed to the program until it returns with its picture saved; both must
// write the same report (after the log's date line) and the same picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "bench/bench_support.h"
#include "numerics/evaluators.h"
#include "platform/core/core.h"
#include "platform/core/frontend.h"
#include "platform/kit.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIterations = 20;

// The answers: degree 99, the Taylor coefficients of cos x + sin x (all three
// curves stay in view and every list gets points), scale choice 1.
std::vector<std::string> Answers() {
  std::vector<std::string> answers = {"99"};
  double factorial = 1;
  for (int i = 0; i < 100; ++i) {
    if (i > 0) factorial = factorial * i;
    const double sign = (i % 4 < 2) ? 1.0 : -1.0;
    char line[40];
    std::snprintf(line, sizeof line, "%.17g", sign / factorial);
    answers.emplace_back(line);
  }
  answers.emplace_back("1");
  return answers;
}

// Types one answer per console read and notes when it typed the last one.
// Any other wait ends the run: program 1 waits for nothing else.
class AnswerFeed : public kit::FrontEnd {
 public:
  explicit AnswerFeed(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  void Wait(int what) override {
    if (what != kit::kWaitLine || next_ >= answers_.size()) {
      kit::EndRun();
      return;
    }
    kit::ConsoleTypeLine(answers_[next_++]);
    if (next_ == answers_.size()) lastAnswer_ = Clock::now();
  }
  bool AllTaken() const { return next_ == answers_.size(); }
  Clock::time_point LastAnswer() const { return lastAnswer_; }

 private:
  std::vector<std::string> answers_;
  size_t next_ = 0;
  Clock::time_point lastAnswer_{};
};

struct Output {
  std::string log;      // terminal.txt after its date line
  std::string picture;  // grafik.bmp
};

std::string ReadWhole(const char* path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

// Overwrites the file's bytes with zeros, keeping its length.
void Blank(const char* path, std::size_t size) {
  if (std::FILE* file = std::fopen(path, "r+b")) {
    const std::vector<char> zeros(size, 0);
    std::fwrite(zeros.data(), 1, zeros.size(), file);
    std::fclose(file);
  }
}

// One run of program 1 in a fresh window, panel and graphic area, without
// the shell. Returns the seconds from the last answer to the program's
// return, or nothing when the program did not take every answer and finish.
//
// The picture of the previous run is still there, as when programs are run
// one after another, but blanked: a run that saved nothing cannot pass for
// one that saved the same picture.
std::optional<double> RunProgram1(Output* out) {
  kit::ResetCore();
  ws = Workspace{};
  AnswerFeed feed(Answers());
  kit::SetFrontEnd(&feed);
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  OpenGraphicArea("%s", kGraphicAreaConfig);
  ws.originX = 475;
  ws.originY = 310;

  PolynomialProgram();
  const Clock::time_point end = Clock::now();

  kit::SetFrontEnd(nullptr);
  kit::ResetCore();  // closes the report log
  if (!feed.AllTaken()) return std::nullopt;
  const std::string log = ReadWhole("terminal.txt");
  out->log = log.substr(log.find('\n') + 1);
  out->picture = ReadWhole("grafik.bmp");
  Blank("grafik.bmp", out->picture.size());
  if (out->log.find("\n Nullstellen bitte beachten! ") == std::string::npos ||
      out->picture.compare(0, 2, "BM") != 0) {
    return std::nullopt;
  }
  return std::chrono::duration<double>(end - feed.LastAnswer()).count();
}

// The output of one untimed run in the given mode, made once.
const std::optional<Output>& Reference(bool literal) {
  static std::optional<Output> made[2];
  static bool tried[2] = {false, false};
  if (!tried[literal]) {
    tried[literal] = true;
    UseLiteralPowers(literal);
    Output out;
    if (RunProgram1(&out)) made[literal] = std::move(out);
    UseLiteralPowers(false);
  }
  return made[literal];
}

void TimeProgram1(benchmark::State& state, bool literal) {
  const std::optional<Output>& other = Reference(!literal);
  if (!other) {
    state.SkipWithError("program 1 did not finish in the other mode");
    return;
  }
  UseLiteralPowers(literal);
  for (auto _ : state) {
    Output out;
    const std::optional<double> seconds = RunProgram1(&out);
    if (!seconds) {
      state.SkipWithError("program 1 did not take every answer and finish");
      break;
    }
    state.SetIterationTime(*seconds);
    if (out.log != other->log || out.picture != other->picture) {
      state.SkipWithError(out.log != other->log
                              ? "terminal.txt differs between the two evaluations"
                              : "grafik.bmp differs between the two evaluations");
      break;
    }
  }
  UseLiteralPowers(false);
}

void BM_Program1RunningPowers(benchmark::State& state) { TimeProgram1(state, false); }
BENCHMARK(BM_Program1RunningPowers)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Program1LiteralPowers(benchmark::State& state) { TimeProgram1(state, true); }
BENCHMARK(BM_Program1LiteralPowers)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The runs write terminal.txt and grafik.bmp into a fresh directory.
  ScratchDir scratch("tambrix-bench-polynomial");
  if (!scratch.ok()) return 1;

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Milliseconds per run of a benchmark, 0 when it did not run to its end.
  auto millis = [&reporter](const char* name) {
    const auto* run = reporter.Find(name);
    return run == nullptr ? 0.0 : run->GetAdjustedRealTime();
  };
  const double running = millis("BM_Program1RunningPowers");
  const double literal = millis("BM_Program1LiteralPowers");
  if (running > 0 && literal > 0) {
    std::printf(
        "\nProgram 1, n = 100, last answer to return: running powers %.2f ms, literal %.2f ms, "
        "speed-up %.1f (goal >= 20)\n",
        running, literal, literal / running);
  }
  return 0;
}
