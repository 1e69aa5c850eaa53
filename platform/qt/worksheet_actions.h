// SPDX-License-Identifier: GPL-3.0-or-later
// The session's worksheet from the window: saved as PDF, HTML or Braille
// (BRF), or printed,
// after asking which sheet (solution or exercise, and whether the exercise
// sheet shows the pictures).
#pragma once

#include <QList>
#include <QString>

#include "platform/core/system.h"

class QAction;
class QWidget;

namespace qtfront {

// Which sheet, as the teacher chose it.
struct SheetChoice {
  bool exercise = false;
  bool pictures = false;  // the exercise sheet shows the pictures too
};

// Writes the session's worksheet to `path`: HTML for a name ending in
// ".html" (or ".htm"), Braille for ".brf", PDF otherwise. Replaces the file only once it is
// complete; false when it could not be written.
bool SaveWorksheet(const kit::SystemDescription& system, const QString& path, SheetChoice choice);

// Asks which sheet; false when the teacher cancelled.
bool AskSheet(QWidget* parent, const kit::Texts& texts, SheetChoice& choice);

// "Save the worksheet as …" and "Print the worksheet …", children of
// `parent`, with their keys (Ctrl+Shift+S, Ctrl+Shift+P) reaching them
// anywhere in its window.
QList<QAction*> MakeWorksheetActions(QWidget* parent, const kit::SystemDescription& system);

}  // namespace qtfront
