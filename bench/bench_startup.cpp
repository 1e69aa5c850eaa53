// Start-up cost of the window: a bare window of the same size against the
// whole start of the system up to the first painted window with menu and
// start-up figure, and the one-off cost of loading the embedded fonts.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <stdlib.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/shell.h"
#include "platform/core/core.h"
#include "platform/core/font.h"
#include "platform/core/frontend.h"
#include "platform/kit.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "workspace/workspace.h"

namespace {

constexpr int kWindowIterations = 10;
constexpr unsigned kSeed = 1;
constexpr qint64 kPaintTimeoutMs = 10000;

// Notes when the watched top-level widget receives its first paint event.
class PaintWatcher : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// Processes events until the watched window is painted; false on time-out.
bool WaitPainted(const PaintWatcher& watcher) {
  QElapsedTimer timer;
  timer.start();
  while (!watcher.painted) {
    if (timer.elapsed() > kPaintTimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

// Deletes what earlier iterations left for later deletion, outside the timing.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// One bare window: built, shown, painted once and deleted. Returns the time,
// or a negative value when it was never painted.
double BareWindowOnce() {
  const auto start = std::chrono::steady_clock::now();
  bool painted = false;
  {
    PaintWatcher watcher;
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(1050, 900);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(0xE0E0E0));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->installEventFilter(&watcher);
    window->show();
    painted = WaitPainted(watcher);
    window.reset();
  }
  const double elapsed = Seconds(std::chrono::steady_clock::now() - start);
  return painted ? elapsed : -1.0;
}

void BM_BareWindow(benchmark::State& state) {
  Settle();
  BareWindowOnce();  // untimed warm-up: the first window pays Qt's one-off set-up
  for (auto _ : state) {
    Settle();
    const double seconds = BareWindowOnce();
    if (seconds < 0) {
      state.SkipWithError("the bare window was not painted");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BareWindow)->Iterations(kWindowIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

// The Qt front end, except that the first wait shows the window, waits for
// its first paint and then ends the run.
class FirstPaintFrontEnd : public kit::FrontEnd {
 public:
  void WindowOpened(kit::Window& window) override {
    inner_.WindowOpened(window);
    if (inner_.Window() != nullptr) inner_.Window()->installEventFilter(&watcher_);
  }
  void FormCreated(kit::Form& form) override { inner_.FormCreated(form); }
  void ConsoleFocused() override { inner_.ConsoleFocused(); }
  void WindowClosed(kit::Window& window) override { inner_.WindowClosed(window); }
  void Wait(int) override {
    if (!waited_) firstWait_ = std::chrono::steady_clock::now();
    if (!waited_ && inner_.Window() != nullptr) {
      inner_.Window()->Refresh();
      painted_ = WaitPainted(watcher_);
    }
    waited_ = true;
    kit::EndRun();
  }
  bool Painted() const { return painted_; }
  std::chrono::steady_clock::time_point FirstWait() const { return firstWait_; }

 private:
  // Declared before the front end so that it outlives the window it watches.
  PaintWatcher watcher_;
  qtfront::QtFrontEnd inner_;
  bool waited_ = false;
  bool painted_ = false;
  std::chrono::steady_clock::time_point firstWait_{};
};

struct StartupTimes {
  double total = -1.0;  // TambrixMain; negative when the window was never painted
  double beforeWait = 0.0;  // from the start to the first wait: building and drawing
};

// One start of the system up to its first painted window.
StartupTimes TambrixStartupOnce() {
  FirstPaintFrontEnd frontEnd;
  kit::SetFrontEnd(&frontEnd);
  kit::SetFixedSeed(kSeed);
  kit::ResetCore();
  ws = Workspace{};
  const auto start = std::chrono::steady_clock::now();
  TambrixMain();
  const auto end = std::chrono::steady_clock::now();
  kit::SetFrontEnd(nullptr);
  StartupTimes times;
  if (frontEnd.Painted()) {
    times.total = Seconds(end - start);
    times.beforeWait = Seconds(frontEnd.FirstWait() - start);
  }
  return times;
}

void BM_TambrixStartup(benchmark::State& state) {
  Settle();
  TambrixStartupOnce();  // untimed warm-up: loads the fonts and Qt's widget set-up
  double beforeWaitMs = 0.0;
  for (auto _ : state) {
    Settle();
    const StartupTimes times = TambrixStartupOnce();
    if (times.total < 0) {
      state.SkipWithError("the window was not painted");
      break;
    }
    state.SetIterationTime(times.total);
    beforeWaitMs += times.beforeWait * 1000.0;
  }
  // The part spent before the first wait (window, panel, menu and figure in
  // the core) against the rest (showing and painting).
  state.counters["before_wait_ms"] =
      benchmark::Counter(beforeWaitMs, benchmark::Counter::kAvgIterations);
  // Where the start-up figure's running x ended: fixed by the seed, it
  // tells how long the spiral was.
  state.counters["spiral_end_x"] = ws.curX;
}
BENCHMARK(BM_TambrixStartup)->Iterations(kWindowIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same start without a front end: the first wait ends the run, so this
// is the core's share (window, panel, menu and figure) without any widgets.
void BM_TambrixStartupNoFrontEnd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    kit::SetFrontEnd(nullptr);
    kit::SetFixedSeed(kSeed);
    kit::ResetCore();
    ws = Workspace{};
    state.ResumeTiming();
    TambrixMain();
  }
  state.counters["spiral_end_x"] = ws.curX;
}
BENCHMARK(BM_TambrixStartupNoFrontEnd)->Iterations(kWindowIterations)->Unit(benchmark::kMillisecond);

void BM_FontLoad(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kit::kEmbeddedFontCount; ++i) {
      kit::BitmapFont font;
      if (!font.Load(kit::kEmbeddedFonts[i].data, kit::kEmbeddedFonts[i].size)) {
        state.SkipWithError("an embedded font did not load");
        break;
      }
      benchmark::DoNotOptimize(font);
    }
  }
  state.counters["fonts"] = kit::kEmbeddedFontCount;
}
BENCHMARK(BM_FontLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

// The console output, keeping each benchmark's mean real time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that redirected output stays plain text.
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      if (run.time_unit != benchmark::kMillisecond) continue;
      millis[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> millis;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As in the application: numbers use the decimal point whatever Qt's locale.
  std::setlocale(LC_NUMERIC, "C");

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The report terminal's log file goes into a fresh directory.
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tambrix-bench-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  const fs::path home = fs::current_path();
  fs::current_path(dir);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto bare = reporter.millis.find("BM_BareWindow");
  const auto tambrix = reporter.millis.find("BM_TambrixStartup");
  const auto fonts = reporter.millis.find("BM_FontLoad");
  if (bare != reporter.millis.end() && tambrix != reporter.millis.end() && bare->second > 0) {
    std::printf("\nTambrixStartup / BareWindow: %.2f (goal <= 2)\n", tambrix->second / bare->second);
    if (fonts != reporter.millis.end()) {
      std::printf("TambrixStartup: %.3f ms; 2 x BareWindow + font load once: %.3f ms\n",
                  tambrix->second, 2 * bare->second + fonts->second);
    }
  }

  kit::ResetCore();
  fs::current_path(home);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
