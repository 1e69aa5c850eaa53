// SPDX-License-Identifier: GPL-3.0-or-later
// The replay script reader on random text. A script read without error is
// written back in canonical form and read again: the lines must come back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "platform/replay/script.h"

namespace {

using fuzz::Escaped;
using Kind = replay::ScriptLine::Kind;

// The script's lines as the reader numbers them, with trailing carriage
// returns removed.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The views point into `text`, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a line feed runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Steps over the line feed. After an unterminated last line this lies past the end and stops
    // the loop, and a closing line feed adds no empty line: "a\n" gives one line, "a\n\n" two.
    pos = end + 1;
  }
  return lines;
}

// "[+-]digits", nothing else.
bool IsInteger(std::string_view word) {
  // At most one sign is dropped, so "+-5" fails at its '-' and a lone "+" fails as empty. The size
  // of the number is not judged.
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave i equal to start, which must not count as a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Turns a read line back into script text, without the line feed, which the caller adds.
std::string Write(const replay::ScriptLine& line) {
  switch (line.kind) {
    case Kind::Typed: {
      // Typed text starting with one of these needs a backslash in front, or it would read back as
      // a comment, an action or an escape. The text "#5" is written as "\#5", and "\x" as "\\x".
      const bool escape = !line.text.empty() &&
                          (line.text[0] == '#' || line.text[0] == '@' || line.text[0] == '\\');
      return (escape ? "\\" : "") + line.text;
    }
    case Kind::Start:
      // An empty argument is written without the separating blank.
      return line.text.empty() ? "@start" : "@start " + line.text;
    case Kind::Clear:
      return "@clear";
    case Kind::Ende:
      return "@ende";
    case Kind::Click:
      // Coordinates come out in plain decimal, so "@click +5 07" is written as "@click 5 7" if
      // read as 5 and 7.
      return "@click " + std::to_string(line.x) + " " + std::to_string(line.y);
    case Kind::Close:
      return "@close";
  }
  FUZZ_CHECK(false, "line %d of unknown kind %d", line.number, static_cast<int>(line.kind));
  return {};
}

// Compares a read line with its source line, from which SplitLines has already taken the trailing
// carriage returns.
void CheckLine(const replay::ScriptLine& line, std::string_view source) {
  // Either would break the round trip: a line feed would split the line in two when written back,
  // and a trailing carriage return counts as part of the line end.
  FUZZ_CHECK(line.text.find('\n') == std::string::npos &&
                 (line.text.empty() || line.text.back() != '\r'),
             "line %d text \"%s\" holds a line end", line.number, Escaped(line.text).c_str());
  switch (line.kind) {
    case Kind::Typed: {
      const bool escaped = !source.empty() && source[0] == '\\';
      FUZZ_CHECK(source.empty() || (source[0] != '#' && source[0] != '@'),
                 "line %d \"%s\" read as typed", line.number, Escaped(source).c_str());
      // Exactly one leading backslash goes: "\@start" is typed as "@start", "\\x" as "\x", and a
      // lone backslash as empty text.
      FUZZ_CHECK(line.text == source.substr(escaped ? 1 : 0), "line %d \"%s\" typed as \"%s\"",
                 line.number, Escaped(source).c_str(), Escaped(line.text).c_str());
      break;
    }
    case Kind::Start:
      FUZZ_CHECK(source.substr(0, 6) == "@start", "line %d \"%s\" read as @start", line.number,
                 Escaped(source).c_str());
      break;
    case Kind::Clear:
    case Kind::Ende:
    case Kind::Close:
      // Counting words tolerates blanks around the action, so "@clear  " passes and "@clear 1"
      // does not.
      FUZZ_CHECK(line.text.empty() && Words(source).size() == 1,
                 "line %d \"%s\" read as an action without argument", line.number,
                 Escaped(source).c_str());
      break;
    case Kind::Click: {
      const auto words = Words(source);
      // The word count is tested first because it guards the indexing after it.
      FUZZ_CHECK(words.size() == 3 && words[0] == "@click" && IsInteger(words[1]) &&
                     IsInteger(words[2]),
                 "line %d \"%s\" read as a click at %d,%d", line.number, Escaped(source).c_str(),
                 line.x, line.y);
      break;
    }
    default:
      FUZZ_CHECK(false, "line %d of unknown kind %d", line.number, static_cast<int>(line.kind));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The script holds the lines read and, on failure, an error text; both are checked against the
  // independent split below.
  const replay::Script script = replay::ParseScript(text);
  const std::vector<std::string_view> source = SplitLines(text);

  // Lines come in order, each naming a line of the text that is no comment.
  int previous = 0;
  for (const replay::ScriptLine& line : script.lines) {
    // Numbers start at 1 and rise strictly, though gaps are fine where comments stand. The upper
    // bound also keeps the index into `source` valid.
    FUZZ_CHECK(line.number > previous && line.number <= static_cast<int>(source.size()),
               "line number %d after %d, %zu lines", line.number, previous, source.size());
    previous = line.number;
    CheckLine(line, source[static_cast<std::size_t>(line.number - 1)]);
  }

  if (!script.error.empty()) {
    // The error names the first malformed line, after every line read.
    const std::string prefix = "line ";
    // rfind with position 0 can match at the start only, which makes this a prefix test.
    FUZZ_CHECK(script.error.rfind(prefix, 0) == 0, "error \"%s\"", Escaped(script.error).c_str());
    // atoi stops at the first character that is no digit. Without any digits it gives 0, which the
    // next check rejects since `previous` is at least 0.
    const int failed = std::atoi(script.error.c_str() + prefix.size());
    // The failing line must start with '@': a comment or typed text cannot be malformed. The range
    // is tested before the line is indexed.
    FUZZ_CHECK(failed > previous && failed <= static_cast<int>(source.size()) &&
                   !source[static_cast<std::size_t>(failed - 1)].empty() &&
                   source[static_cast<std::size_t>(failed - 1)][0] == '@',
               "error \"%s\" after line %d", Escaped(script.error).c_str(), previous);
    // A script that failed is not written back.
    return 0;
  }

  // Without error every line that is no comment was read.
  std::size_t comments = 0;
  // Adds 1 for each comment. Empty lines are not comments, so the reader must return them too:
  // five lines with two comments leave three to be read.
  for (std::string_view line : source) comments += !line.empty() && line[0] == '#';
  FUZZ_CHECK(script.lines.size() + comments == source.size(), "%zu lines and %zu comments of %zu",
             script.lines.size(), comments, source.size());

  std::string written;
  // The line feed after every line keeps an empty typed line as a line of its own.
  for (const replay::ScriptLine& line : script.lines) written += Write(line) + "\n";
  const replay::Script again = replay::ParseScript(written);
  FUZZ_CHECK(again.error.empty(), "written back, the script fails: %s",
             Escaped(again.error).c_str());
  // Equal counts let the loop below index both scripts with the same i.
  FUZZ_CHECK(again.lines.size() == script.lines.size(), "written back, %zu lines become %zu",
             script.lines.size(), again.lines.size());
  for (std::size_t i = 0; i < again.lines.size(); ++i) {
    const replay::ScriptLine& a = script.lines[i];
    const replay::ScriptLine& b = again.lines[i];
    // Line numbers are left out: comments are not written back, so a line after a comment moves
    // up.
    FUZZ_CHECK(a.kind == b.kind && a.text == b.text && a.x == b.x && a.y == b.y,
               "line %d \"%s\" written as \"%s\" reads back differently", a.number,
               Escaped(a.text).c_str(), Escaped(Write(a)).c_str());
  }
  return 0;
}
