// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "save as" dialogue: a name in the working directory, the
// formats offered, and the suffix a name gets from the chosen format.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace qtfront {

struct SaveFormat {
  QString filter;  // as the dialogue names it, the patterns in brackets: "... (*.png)"
  QString suffix;  // without the dot
};

// Asks where to save, offering `name` with the first format's suffix in the
// working directory. A path whose suffix is none of the formats' gets the
// chosen format's. Empty when the user cancelled.
QString AskSavePath(QWidget* parent, const QString& title, const QString& objectName,
                    const QString& name, const QList<SaveFormat>& formats);

// Tells the user that a file could not be saved, without blocking.
void WarnNotSaved(QWidget* parent, const QString& title, const QString& text);

}  // namespace qtfront
