// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: the window a frame, each
// terminal a text object with its rows as shown, the drawing area with a
// description of what it shows, and the announcements of new text.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace qtfront {

// Makes Qt's accessibility ask this file for the window's own widgets. Once,
// before the window is built; more calls do nothing.
void InstallAccessibility();

// Speaks a text once, as a notification shown to the screen reader: the
// reader announces it wherever the keyboard focus is. Nothing shows on
// screen.
class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);
  void Say(const QString& text);

 private:
  // A reader fetches a notification's text when it gets to the event, maybe
  // after the next one was shown: each is shown by the next of a few
  // notifications, which keeps its text until its turn comes again.
  static constexpr int kSlots = 4;
  std::array<QWidget*, kSlots> slots_{};
  int next_ = 0;
};

}  // namespace qtfront
