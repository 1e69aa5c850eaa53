// SPDX-License-Identifier: GPL-3.0-or-later
// Steps run one after another, one every 20 ms, while the system waits in
// its event loop: how the GUI tests act as a user would.
#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

class GuiSteps {
 public:
  GuiSteps() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (steps_.empty()) return timer_.stop();
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }

  // Replaces the steps still to come and starts running them.
  void Run(std::deque<std::function<void()>> steps) {
    steps_ = std::move(steps);
    timer_.start();
  }

 private:
  QTimer timer_;
  std::deque<std::function<void()>> steps_;
};
