// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the start-up helper processes: wait for the first paint of the
// top-level window, then end the process at once, so that the time from
// process start to exit is the time until the window appeared.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace startup {

// Exit status when the window was not painted in time.
constexpr int kNotPaintedStatus = 3;
constexpr qint64 kPaintTimeoutMs = 10000;

// Notes the paint events of the watched window and of every widget inside
// it. Under X11 a window whose children cover it (the system's panel,
// terminals and drawing area) may get no paint event of its own: the first
// paint of any of its widgets is the first paint of the window.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      painted_ = true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  bool painted_ = false;
};

// Processes events until the watched window has been painted. The paint of
// the top-level window and of its children happens in one repaint pass
// inside processEvents, so when it returns the whole window is drawn. Then
// the window system is synchronised (on X11 the server has the image) and the
// process ends without tearing anything down: status 0, or kNotPaintedStatus
// after kPaintTimeoutMs without a paint.
[[noreturn]] inline void ExitAfterFirstPaint(const PaintWatcher& watcher) {
  QElapsedTimer timer;
  timer.start();
  while (!watcher.Painted()) {
    if (timer.elapsed() > kPaintTimeoutMs) {
      std::fprintf(stderr, "startup helper: the window was not painted within %lld ms\n",
                   static_cast<long long>(kPaintTimeoutMs));
      std::fflush(stderr);
      std::_Exit(kNotPaintedStatus);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
  }
  QGuiApplication::sync();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace startup
