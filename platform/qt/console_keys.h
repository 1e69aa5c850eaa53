// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the console: those that edit or end the line being answered,
// and those that reach it from anywhere in the window while a read waits.
#pragma once

class QKeyEvent;

namespace qtfront {

// Text and the keys that edit or end the line. Keys with Ctrl, Alt or Meta
// are shortcuts, paste excepted.
bool IsConsoleKey(const QKeyEvent* key);

// Hands a key to the line being answered: an editing key, or the text it
// types (characters outside Windows-1252 dropped). False when the key is
// neither.
bool TypeConsoleKey(const QKeyEvent* key);

}  // namespace qtfront
