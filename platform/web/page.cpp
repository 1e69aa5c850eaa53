// SPDX-License-Identifier: GPL-3.0-or-later
// The page's template filled with the system's texts and description.
#include "platform/web/page.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/core/cross_hair.h"
#include "platform/core/keyboard.h"
#include "platform/core/keys.h"
#include "platform/core/layout.h"
#include "platform/core/terminal_display.h"
#include "platform/core/tone.h"

namespace web {

namespace {

// Fills the page template in a single pass from left to right. FillPage first builds a map from
// names to finished replacements: the system's texts escaped by Html, and the object built by
// SystemObject, whose strings go through Json. It then copies the template and puts in the values,
// which are not searched for placeholders themselves.
std::string Html(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A JSON string; '<' escaped as well, so that no text ends the script
// element it stands in.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass as control
    // characters; as unsigned they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || c == '<') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The text of a JSON string, without its quotes.
std::string JsonText(std::string_view text) {
  const std::string quoted = Json(text);
  return quoted.substr(1, quoted.size() - 2);
}

// Calls visit(name, words) for every text, by its key's name.
template <typename Visit>
void ForEachText(const kit::Texts& texts, Visit visit) {
  for (std::size_t i = 0; i < kit::kTextCount; ++i) visit(kit::kTextKeys[i], texts.words[i]);
}

// A JSON object of the names and numbers of an enum's table.
template <typename Table>
std::string Names(const Table& table) {
  std::string out;
  for (const auto& [name, value] : table) {
    out += (out.empty() ? "{" : ", ") + Json(name) + ": " + std::to_string(static_cast<int>(value));
  }
  return out + "}";
}

// The numbers the page and the core share, by the names the core gives
// them: the page's script reads them here and keeps none itself.
std::string Constants() {
  return "{\n    \"keys\": " + Names(kit::kKeyNames) +
         ",\n    \"modifiers\": " + Names(kit::kKeyModifierNames) +
         ",\n    \"keyActions\": " + Names(kit::kKeyActionNames) +
         ",\n    \"terminalHits\": " + Names(kit::kTerminalHitNames) +
         ",\n    \"controlKinds\": " + Names(kit::kControlKindNames) +
         ",\n    \"focusArea\": " + std::to_string(kit::kFocusArea) +
         ",\n    \"crossHairArm\": " + std::to_string(kit::kCrossHairArm) +
         ",\n    \"crossHairRestMs\": " + std::to_string(kit::kCrossHairRestMs) +
         ",\n    \"toneRate\": " + std::to_string(kit::kToneRate) + "\n  }";
}

std::string SystemObject(const kit::SystemDescription& system) {
  const kit::SystemControls& c = system.controls;
  std::string tabOrder;
  for (const char* name : c.tabOrder) tabOrder += (tabOrder.empty() ? "" : ", ") + Json(name);
  std::string texts;
  ForEachText(system.texts, [&](const char* name, const char* text) {
    texts += (texts.empty() ? "\n    " : ",\n    ") + Json(name) + ": " + Json(text);
  });
  std::string voices;
  for (const kit::TerminalVoice& v : system.voices) {
    voices += (voices.empty() ? "\n    " : ",\n    ") + std::string("{\"terminal\": ") +
              Json(v.terminal) + ", \"name\": " + Json(v.name) + ", \"description\": " +
              Json(v.description) + ", \"announcedRows\": " + std::to_string(v.announcedRows) +
              "}";
  }
  return "{\n  \"controls\": {\"selector\": " + Json(c.selector) + ", \"start\": " +
         Json(c.start) + ", \"clear\": " + Json(c.clear) + ", \"ende\": " + Json(c.ende) +
         ", \"tabOrder\": [" + tabOrder + "]},\n  \"areaWidth\": " +
         std::to_string(system.areaWidth) + ",\n  \"areaHeight\": " +
         std::to_string(system.areaHeight) + ",\n  \"voices\": [" + voices +
         "\n  ],\n  \"constants\": " + Constants() + ",\n  \"texts\": {" + texts + "\n  }\n}";
}

// Replaces each "@name@" that `values` names; other text is kept.
std::string Fill(std::string_view page, const std::map<std::string, std::string, std::less<>>& values) {
  std::string out;
  std::size_t at = 0;
  while (at < page.size()) {
    const std::size_t open = page.find('@', at);
    const std::size_t close = open == std::string_view::npos ? open : page.find('@', open + 1);
    if (close == std::string_view::npos) break;
    const auto value = values.find(page.substr(open + 1, close - open - 1));
    if (value == values.end()) {
      // No placeholder: the '@' stays, and the search goes on after it.
      out.append(page.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    out.append(page.substr(at, open - at));
    out.append(value->second);
    at = close + 1;
  }
  out.append(page.substr(std::min(at, page.size())));
  return out;
}

}  // namespace

std::string FillPage(std::string_view page, const kit::SystemDescription& system,
                     const std::vector<std::string>& modules) {
  std::map<std::string, std::string, std::less<>> values;
  ForEachText(system.texts,
               [&](const char* name, const char* text) { values[name] = Html(text); });
  values["system"] = SystemObject(system);
  std::string preloads;
  for (const std::string& module : modules) {
    preloads += (preloads.empty() ? "" : "\n") + std::string("<link rel=\"modulepreload\" href=\"") +
                Html(module) + "\">";
  }
  values["modulePreloads"] = preloads;
  return Fill(page, values);
}

std::string FillJson(std::string_view json, const kit::SystemDescription& system) {
  std::map<std::string, std::string, std::less<>> values;
  ForEachText(system.texts,
                   [&](const char* name, const char* text) { values[name] = JsonText(text); });
  return Fill(json, values);
}

}  // namespace web
