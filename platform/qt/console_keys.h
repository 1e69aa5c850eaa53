// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as Qt names them, in the core's names: for the core's key rule,
// and for the line being answered.
#pragma once

#include "platform/core/keyboard.h"

class QKeyEvent;

namespace qtfront {

// The press in the core's terms (kit::KeyTarget decides where it goes).
kit::KeyPress KeyPressOf(const QKeyEvent* key);

// Hands a key to the line being answered: an editing key, or the text it
// types (characters outside Windows-1252 dropped). False when the key is
// neither.
bool TypeConsoleKey(const QKeyEvent* key);

}  // namespace qtfront
