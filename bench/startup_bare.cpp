// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: a bare Qt window of the main
// window's size and background, exiting once it has been painted.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include "bench/startup_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(1050, 900);
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(0xE0E0E0));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  startup::PaintWatcher watcher(&window);
  window.show();
  startup::ExitAfterFirstPaint(watcher);
}
