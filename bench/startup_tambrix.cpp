// SPDX-License-Identifier: GPL-3.0-or-later
// The measured side of the start-up benchmark: the real system with the Qt
// front end, exiting once its window with menu and start-up figure has been
// painted. Usage: startup_tambrix [SEED] (without SEED the clock seeds the
// figure, as in the application).
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/shell.h"
#include "app/system.h"
#include "bench/startup_paint.h"
#include "platform/core/core.h"
#include "platform/core/frontend.h"
#include "platform/qt/font_preload.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"

namespace {

// The Qt front end, except that the first wait, which comes once the menu
// and the figure are drawn in the core, shows that state and ends the
// process after its first paint.
class FirstPaintFrontEnd : public kit::FrontEnd {
 public:
  // As in the application: the panel's first text waits for the font
  // configuration loaded aside, and the window icon is named; it would be
  // looked up after the first paint, which here ends the process.
  explicit FirstPaintFrontEnd(qtfront::FontConfigPreload* fonts) : inner_(kSystem) {
    inner_.SetFontPreload(fonts);
    inner_.SetWindowIconName(TAMBRIX_APP_ID);
  }
  void WindowOpened(kit::Window& window) override { inner_.WindowOpened(window); }
  void FormCreated(kit::Form& form) override { inner_.FormCreated(form); }
  void ConsoleFocused() override { inner_.ConsoleFocused(); }
  void WindowClosed(kit::Window& window) override { inner_.WindowClosed(window); }
  void Wait(int) override {
    qtfront::MainWindow* window = inner_.Window();
    if (window == nullptr) {
      std::fprintf(stderr, "startup_tambrix: no window at the first wait\n");
      std::_Exit(2);
    }
    startup::PaintWatcher watcher(window);
    window->Refresh();
    startup::ExitAfterFirstPaint(watcher);
  }

 private:
  qtfront::QtFrontEnd inner_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || argc > 2) {
      std::fprintf(stderr, "usage: startup_tambrix [SEED]\n");
      return 2;
    }
    kit::SetFixedSeed(static_cast<unsigned>(seed));
  }
  // As in the application: the font configuration is loaded while Qt starts.
  qtfront::FontConfigPreload fonts;
  QApplication app(argc, argv);
  // As in the application: the window carries the menu entry's id.
  QGuiApplication::setDesktopFileName(TAMBRIX_APP_ID);
  // As in the application: numbers use the decimal point whatever Qt's locale.
  std::setlocale(LC_NUMERIC, "C");
  FirstPaintFrontEnd frontEnd(&fonts);
  kit::SetFrontEnd(&frontEnd);
  TambrixMain();
  // Only reached when the run ended before its first wait.
  std::fprintf(stderr, "startup_tambrix: the run ended without waiting\n");
  return 2;
}
