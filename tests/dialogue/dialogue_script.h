// SPDX-License-Identifier: GPL-3.0-or-later
// Random replay scripts that follow the programs' dialogues: each program is
// given exactly the answers it will ask for, the number of questions worked
// out from the answers already given, every answer drawn from awkward values.
#pragma once

#include <random>
#include <string>

// A script of one to three program runs, the first one of `program` (0..12),
// each answered to its end, with button presses and clicks between the
// answers; its last line, and its only "@ende", ends the event loop.
std::string DialogueScript(std::mt19937& rng, int program);
