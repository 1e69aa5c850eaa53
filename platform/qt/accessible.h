// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: the window a frame, each
// terminal a text object with its rows as shown, the drawing area with a
// description of what it shows, and the announcements of new text.
#pragma once

#include <QString>
#include <QWidget>

namespace qtfront {

// Makes Qt's accessibility ask this file for the window's own widgets. Once,
// before the window is built; more calls do nothing.
void InstallAccessibility();

// Speaks a text once, as text that appears beside the keyboard focus (the
// reader says it wherever the focus is in the window, without a word of
// its own before it). Nothing shows on screen.
class Announcer : public QObject {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* window);
  void Say(const QString& text);

 private:
  QWidget* window_;
};

// Tells readers that a spin button's value changed.
void TellValue(QWidget* field, int value);

}  // namespace qtfront
