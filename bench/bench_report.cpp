// SPDX-License-Identifier: GPL-3.0-or-later
// Report output speed: value-table rows printed to the logged report terminal
// against the same bytes formatted with snprintf and written with fwrite.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell.h"
#include "bench/bench_support.h"
#include "platform/core/core.h"
#include "platform/core/frontend.h"
#include "platform/kit.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kIterations = 5;
constexpr const char* kRowFormat = "\n  x=%f    y=%f   ";

// The row values: x from -15 in steps of 0.1, y a parabola of x.
double RowX(int i) { return -15.0 + 0.1 * i; }
double RowY(double x) { return 0.5 * x * x - 3.0 * x + 1.0; }

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Size of a file in bytes, -1 when it cannot be read.
long long FileSize(const char* path) {
  struct stat info{};
  return stat(path, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

void BM_TerminalPrintWithLog(benchmark::State& state) {
  const long rssBefore = PeakRssKiB();
  long long bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh form per iteration empties the log and the terminal's rows.
    CreateForm(controlPanel, kPanelLayout);
    kit::Terminal* term = controlPanel.FindTerminal("term");
    if (term == nullptr || !term->Logging()) {
      state.SkipWithError("the report terminal or its log is missing");
      break;
    }
    term->FlushLog();
    const long long sizeBefore = FileSize("terminal.txt");
    int printed = 0;
    state.ResumeTiming();

    for (int i = 0; i < kRows; ++i) {
      const double x = RowX(i);
      printed += TerminalPrint(controlPanel, "term", kRowFormat, x, RowY(x));
    }
    term->FlushLog();

    state.PauseTiming();
    const long long sizeAfter = FileSize("terminal.txt");
    state.ResumeTiming();
    if (printed != kRows || sizeBefore < 0 || sizeAfter <= sizeBefore) {
      state.SkipWithError("rows were not printed to the logged terminal");
      break;
    }
    bytes += sizeAfter - sizeBefore;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(bytes);
  if (kit::Terminal* term = controlPanel.FindTerminal("term")) {
    state.counters["kept_rows"] = term->RowCount();
    state.counters["row_capacity"] = term->Capacity();
  }
  state.counters["peak_rss_KiB_before"] = static_cast<double>(rssBefore);
  state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
}
BENCHMARK(BM_TerminalPrintWithLog)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SnprintfFwrite(benchmark::State& state) {
  const long rssBefore = PeakRssKiB();
  long long bytes = 0;
  char buffer[256];
  for (auto _ : state) {
    state.PauseTiming();
    std::FILE* file = std::fopen("plain.txt", "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot create plain.txt");
      break;
    }
    state.ResumeTiming();

    for (int i = 0; i < kRows; ++i) {
      const double x = RowX(i);
      const int n = std::snprintf(buffer, sizeof buffer, kRowFormat, x, RowY(x));
      std::fwrite(buffer, 1, static_cast<std::size_t>(n), file);
    }
    std::fflush(file);

    state.PauseTiming();
    std::fclose(file);
    bytes += FileSize("plain.txt");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(bytes);
  state.counters["peak_rss_KiB_before"] = static_cast<double>(rssBefore);
  state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
}
BENCHMARK(BM_SnprintfFwrite)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);

// The console output, keeping the rows/s of each benchmark for the summary.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Both benchmarks write their files into a fresh directory of their own.
  ScratchDir scratch("tambrix-bench-report");
  if (!scratch.ok()) return 1;

  kit::SetFrontEnd(nullptr);
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Rows per second of a benchmark, 0 when it did not run.
  auto rate = [&reporter](const char* name) {
    const auto* run = reporter.Find(name);
    if (run == nullptr) return 0.0;
    auto it = run->counters.find("items_per_second");
    return it == run->counters.end() ? 0.0 : static_cast<double>(it->second);
  };
  const double terminal = rate("BM_TerminalPrintWithLog");
  const double plain = rate("BM_SnprintfFwrite");
  if (terminal > 0 && plain > 0) {
    std::printf("\nTerminalPrint with log / snprintf+fwrite speed: %.3f (goal >= 1.0)\n",
                terminal / plain);
  }

  kit::ResetCore();  // closes the terminal log
  return 0;
}
