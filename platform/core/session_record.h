// SPDX-License-Identifier: GPL-3.0-or-later
// The session record: what a printable document of the session needs, kept
// as the programs run, from the same terminal text the screen shows. A run
// is one section: its number and title (given by the system), in order the
// questions with the answers as typed and the text the run added to the
// recorded terminals, and at its end the picture as it left it, with what
// the picture shows in numbers.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/area_content.h"
#include "platform/core/picture.h"

namespace kit {

struct RecordEntry {
  enum class Kind {
    kQuestion,  // text: what the questions terminal added since the last read, and the prompt
    kText,      // text added to one of the recorded terminals (rows as shown)
  };
  Kind kind = Kind::kText;
  int terminal = 0;    // kText: index into the recorded terminals, as given
  std::string text;    // UTF-8, rows joined by "\n", trailing blanks removed
  std::string prompt;  // kQuestion: the console prompt, UTF-8
  std::string answer;  // kQuestion: the line as typed, UTF-8
};

struct RecordSection {
  int number = 0;
  std::string title;  // UTF-8
  std::vector<RecordEntry> entries;
  std::shared_ptr<const Picture> picture;  // the area when the run ended
  AreaContent content;  // what that picture shows (with earlier runs' drawings on it)
};

struct SessionRecord {
  std::time_t started = 0;
  std::vector<RecordSection> sections;
};

// Which terminals the record follows: the one where questions appear, and
// those whose text is kept (results, report, clicked points), by name. Set
// by the system once its form exists; the record keeps nothing before.
void RecordTerminals(std::string_view questions, const std::vector<std::string>& kept);
// A program run begins (the section's number and title) or ends (the
// picture is taken). Text added between runs (a click read out after a
// run) belongs to the run before.
void BeginRecordedRun(int number, std::string_view title);
void EndRecordedRun();
// True from BeginRecordedRun to EndRecordedRun: a program runs.
bool RunUnderWay();
// The record so far, text up to this moment included.
const SessionRecord& Record();

// ---- Fed by the kit's console reads ----
// A read begins with `prompt` (UTF-8): the questions terminal's new text and
// the prompt are the question.
void RecordQuestion(const char* prompt);
// The read ended: the line as typed (Windows-1252), or no answer when the run
// ended first.
void RecordAnswer(std::string_view typed, bool answered);
// Forgets the record (with the core's state).
void ResetRecord();

}  // namespace kit
