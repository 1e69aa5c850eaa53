// SPDX-License-Identifier: GPL-3.0-or-later
// Program 1 with 100 coefficients: the polynomial sums as the system computes
// them against the literal evaluation that rebuilds every power term by term.
// The literal evaluation lives in a second build of the system
// (bench_polynomial_literal, the same code with the literal sums linked in),
// which this benchmark runs as a child process. Each run is timed from the
// moment the last answer (the scale choice) is handed to the program until it
// returns with its picture saved; both builds must write the same report
// (after the log's date line) and the same picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "bench/bench_support.h"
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

}  // namespace

#ifdef LITERAL_SUMS

namespace {

// Mean milliseconds of `runs` runs; the output of the last in *out.
std::optional<double> MeanMillis(int runs, Output* out) {
  double total = 0;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> seconds = RunProgram1(out);
    if (!seconds) return std::nullopt;
    total += *seconds;
  }
  return total * 1000.0 / runs;
}

}  // namespace

// The literal build: times its runs in the working directory and prints the
// mean, leaving terminal.txt and grafik.bmp of the last run there.
int main() {
  Output out;
  const std::optional<double> millis = MeanMillis(kIterations, &out);
  if (!millis) return 1;
  // The picture was blanked after its run; the last one is written again.
  if (std::FILE* file = std::fopen("grafik.bmp", "wb")) {
    std::fwrite(out.picture.data(), 1, out.picture.size(), file);
    std::fclose(file);
  }
  std::printf("%.6f\n", *millis);
  return 0;
}

#else

namespace {

void BM_Program1(benchmark::State& state) {
  for (auto _ : state) {
    Output out;
    const std::optional<double> seconds = RunProgram1(&out);
    if (!seconds) {
      state.SkipWithError("program 1 did not take every answer and finish");
      break;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_Program1)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs the literal build in `dir`; its mean milliseconds, or nothing.
std::optional<double> RunLiteralBuild(const std::string& dir) {
  const std::string command = "cd '" + dir + "' && '" LITERAL_BUILD_PATH "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  double millis = 0;
  const bool read = std::fscanf(pipe, "%lf", &millis) == 1;
  if (::pclose(pipe) != 0 || !read) return std::nullopt;
  return millis;
}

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
  const auto* run = reporter.Find("BM_Program1");
  if (run == nullptr) return 1;
  const double sums = run->GetAdjustedRealTime();

  Output ours;
  if (!RunProgram1(&ours)) return 1;
  std::filesystem::create_directory("literal");
  const std::optional<double> literal = RunLiteralBuild("literal");
  if (!literal) {
    std::fprintf(stderr, "the literal build did not run to its end\n");
    return 1;
  }
  const std::string log = ReadWhole("literal/terminal.txt");
  if (log.substr(log.find('\n') + 1) != ours.log || ReadWhole("literal/grafik.bmp") != ours.picture) {
    std::fprintf(stderr, "the literal build wrote a different report or picture\n");
    return 1;
  }
  std::printf(
      "\nProgram 1, n = 100, last answer to return: polynomial sums %.2f ms, literal %.2f ms, "
      "speed-up %.1f (goal >= 20)\n",
      sums, *literal, *literal / sums);
  return 0;
}

#endif
