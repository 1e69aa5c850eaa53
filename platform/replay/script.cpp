// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of replay scripts.
#include "platform/replay/script.h"

#include <climits>
#include <optional>

#include "platform/core/config.h"

namespace replay {
namespace {

// An integer by the configuration rule, in the range of int.
bool ParseInt(std::string_view text, int* out) {
  const std::optional<long long> value = kit::ParseConfigInt(text);
  // The range is checked before the cast, so 3000000000 is refused rather than turned into another
  // number.
  if (!value || *value < INT_MIN || *value > INT_MAX) return false;
  *out = static_cast<int>(*value);
  return true;
}

// Splits at runs of blanks and tabs.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Blanks at the end of the text leave `start` at its end, and this test keeps them from adding
    // an empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

// Stops at the first malformed line. The result then still holds the lines before it, so a caller
// must look at `error` before using `lines`.
Script ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline. One that has it adds no further line: "a\n" is one line,
    // "a\n\n" is two, the second empty.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    ScriptLine entry;
    entry.number = number;
    // The number has already been counted up, so comments keep the later numbers in step with the
    // file.
    if (!line.empty() && line[0] == '#') continue;
    // Only one backslash goes: "\@home" types "@home", and "\\x" types "\x".
    if (!line.empty() && line[0] == '\\') {
      entry.text = std::string(line.substr(1));
      script.lines.push_back(std::move(entry));
      continue;
    }
    // An empty line is kept as an empty typed answer, so blank lines in a script are not mere
    // spacing.
    if (line.empty() || line[0] != '@') {
      entry.text = std::string(line);
      script.lines.push_back(std::move(entry));
      continue;
    }
    // The line begins with '@', so there is at least one word and words[0] exists. A lone "@" ends
    // up as an unknown action.
    std::vector<std::string_view> words = Words(line);
    std::string_view action = words[0];
    auto fail = [&](const std::string& why) {
      script.error = "line " + std::to_string(number) + ": " + why;
      return script;
    };
    if (action == "@start") {
      entry.kind = ScriptLine::Kind::Start;
      // The selector text is everything after "@start ", as typed.
      std::string_view rest = line.substr(6);
      // Drops just the one separator: "@start  x" with two blanks gives " x", and a bare "@start"
      // gives an empty text.
      if (!rest.empty()) rest.remove_prefix(1);
      entry.text = std::string(rest);
    } else if (action == "@clear" || action == "@ende" || action == "@close") {
      if (words.size() != 1) return fail(std::string(action) + " takes no argument");
      entry.kind = action == "@clear"  ? ScriptLine::Kind::Clear
                   : action == "@ende" ? ScriptLine::Kind::Ende
                                       : ScriptLine::Kind::Close;
    } else if (action == "@click") {
      entry.kind = ScriptLine::Kind::Click;
      // The count is tested first, so words[1] and words[2] are read only when they exist.
      if (words.size() != 3 || !ParseInt(words[1], &entry.x) || !ParseInt(words[2], &entry.y)) {
        return fail("@click needs two integers X Y");
      }
    } else {
      return fail("unknown action \"" + std::string(action) +
                  "\" (a typed line beginning with @ is written with a leading \\)");
    }
    script.lines.push_back(std::move(entry));
  }
  return script;
}

}  // namespace replay
