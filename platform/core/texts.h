// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a system hands its front ends, by key. A front end asks for a
// text by its key (kit::Text, listed with what each is for in
// text_keys.def); the system gives every key its words in one table
// (TextTable), checked as it compiles.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace kit {

enum class Text : unsigned char {
#define KIT_TEXT(key) key,
#include "platform/core/text_keys.def"
#undef KIT_TEXT
};

// The keys' names, in the order of the keys: the page's script knows a text
// by its key's name.
inline constexpr const char* kTextKeys[] = {
#define KIT_TEXT(key) #key,
#include "platform/core/text_keys.def"
#undef KIT_TEXT
};
inline constexpr std::size_t kTextCount = std::size(kTextKeys);
static_assert(kTextCount <= 256, "the keys outgrow Text's type");

// A text of the system's table: its key and its words (UTF-8).
struct TextEntry {
  Text key;
  const char* words;
};

// The words of every key.
struct Texts {
  std::array<const char*, kTextCount> words{};
  constexpr const char* operator[](Text key) const {
    return words.at(static_cast<std::size_t>(key));
  }
  constexpr const char*& operator[](Text key) { return words.at(static_cast<std::size_t>(key)); }
};

// The words of a table that gives every key once, in any order. A key left
// out or given twice stops the compilation here, at the throw that says so.
consteval Texts TextTable(std::initializer_list<TextEntry> table) {
  Texts texts;
  for (const TextEntry& entry : table) {
    if (entry.words == nullptr) throw "a text without words";
    if (texts[entry.key] != nullptr) throw "a text given twice";
    texts[entry.key] = entry.words;
  }
  for (const char* words : texts.words) {
    if (words == nullptr) throw "a text left out";
  }
  return texts;
}

}  // namespace kit
