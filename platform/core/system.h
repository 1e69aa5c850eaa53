// SPDX-License-Identifier: GPL-3.0-or-later
// What a system hands every front end: its main routine, the controls that
// front ends press or reach by keys, the size of its drawing area, and every
// text and file name they show. The platform holds none of the system's own
// words; it shows these.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/document.h"
#include "platform/core/texts.h"

namespace kit {

// The controls of the system's panel that front ends act on, by name.
struct SystemControls {
  const char* selector;  // the up-down field: a script's @start types into it,
                         // and Enter in it presses `start`
  const char* start;     // pressed by @start
  const char* clear;     // pressed by @clear
  const char* ende;      // pressed by @ende
  // The order in which Tab visits the controls; the console comes last.
  std::span<const char* const> tabOrder;
};

// A word that the spoken form (kit::SpokenRow) says otherwise than shown,
// beside the words of its signs and numbers (Texts): an abbreviation or a
// function's name as the text shows it, and as it is said, in UTF-8.
struct SpokenWord {
  const char* shown;
  const char* spoken;
};

// How screen readers know a terminal, and what of its new text they announce
// as it appears (the pieces of kit::TakeSpoken).
struct TerminalVoice {
  const char* terminal;     // the control's name
  const char* name;         // its accessible name
  const char* description;  // what it holds
  // 0: every piece is announced whole; n > 0: a run of more than n rows of
  // one table (rows of one form, numbers aside) is announced in one
  // sentence (Text::tableRows); -1: nothing is announced (the text
  // stays readable).
  int announcedRows;
  // Its text is what the pupil must answer (a question, a prompt): after an
  // answer it is announced before what the answer brought.
  bool asks;
};

struct SystemDescription {
  void (*main)();  // the system's main routine
  SystemControls controls;
  int areaWidth, areaHeight;  // the drawing area (the blank screen before one is shown)
  const Texts& texts;  // every text the front ends show, by key
  // The session's worksheet so far: the solution sheet, or the exercise sheet
  // (with the pictures when `pictures` is set).
  Document (*worksheet)(bool exercise, bool pictures);
  // Every terminal of the panel, in the order a reader meets them.
  std::span<const TerminalVoice> voices;
  // What the drawing area on screen shows, in words (UTF-8, a line each).
  std::string (*areaDescription)();
  // The words that its text shows abbreviated or by a function's name, as
  // they are said (kit::SpokenRow).
  std::span<const SpokenWord> spokenWords;
  // What a value of the selector selects (UTF-8, as shown), empty for none.
  std::string_view (*selectorValueName)(int value);
  // The world point that a click at window pixel (x, y) would show (UTF-8,
  // "(1.00/-4.00)"): the cross-hair that the keyboard moves says where it
  // stands.
  std::string (*pointAt)(int x, int y);
};

}  // namespace kit
