// SPDX-License-Identifier: GPL-3.0-or-later
// The replay script: one user action per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace replay {

struct ScriptLine {
  enum class Kind { Typed, Start, Clear, Ende, Click, Close };
  Kind kind = Kind::Typed;
  int number = 0;     // line number in the script, from 1
  std::string text;   // typed line (escape removed), or the selector text of @start
  int x = 0, y = 0;   // @click
};

struct Script {
  std::vector<ScriptLine> lines;  // comments left out
  std::string error;              // non-empty: the first malformed line, named
};

// Reads a script from its text. Comment lines ("# ...") are dropped, trailing
// carriage returns ignored, a leading "\" of a typed line removed.
Script ParseScript(std::string_view text);

}  // namespace replay
