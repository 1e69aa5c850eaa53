// SPDX-License-Identifier: GPL-3.0-or-later
// Documents as Braille Ready Format: the text translated by liblouis into
// six-dot cells, written in Braille ASCII, 40 cells a line and 25 lines a
// page, lines ending in CR LF and each page in a form feed. Pictures are
// replaced by their description.
#ifdef __EMSCRIPTEN__
// liblouis's header includes this one within extern "C", where its C++
// templates cannot be: included first, its guard keeps it out there.
#include <emscripten.h>
#endif
#include <liblouis/liblouis.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/cp1252.h"
#include "platform/core/document.h"

namespace kit {

namespace {

// Braille ASCII: the character for each of the 64 six-dot cells (bit k for
// dot k + 1), the usual mapping of embossers and Braille displays.
std::string_view BrailleAsciiOfCells() {
  // In the order of ASCII 0x20 .. 0x5F: the cell each character stands for.
  static constexpr std::uint8_t kCellOfAscii[64] = {
      0x00, 0x2E, 0x10, 0x3C, 0x2B, 0x29, 0x2F, 0x04, 0x37, 0x3E, 0x21, 0x2C, 0x20, 0x24, 0x28, 0x0C,
      0x34, 0x02, 0x06, 0x12, 0x32, 0x22, 0x16, 0x36, 0x26, 0x14, 0x31, 0x30, 0x23, 0x3F, 0x1C, 0x39,
      0x08, 0x01, 0x03, 0x09, 0x19, 0x11, 0x0B, 0x1B, 0x13, 0x0A, 0x1A, 0x05, 0x07, 0x0D, 0x1D, 0x15,
      0x0F, 0x1F, 0x17, 0x0E, 0x1E, 0x25, 0x27, 0x3A, 0x2D, 0x3D, 0x35, 0x2A, 0x33, 0x3B, 0x18, 0x38,
  };
  static const std::string table = [] {
    std::string t(64, ' ');
    for (int c = 0; c < 64; ++c) t[kCellOfAscii[c]] = static_cast<char>(0x20 + c);
    return t;
  }();
  return table;
}

// One line of cells (six-dot patterns, 0 a blank).
using Cells = std::vector<std::uint8_t>;

// The tables for a document's language: uncontracted German for a German
// document. Contracted German does not translate back to the same text, and
// a worksheet is mostly formulas, numbers and short answers.
const char* TableFor(const std::string& language) {
  if (language == "de" || language.rfind("de-", 0) == 0) return "de-g0.utb";
  return nullptr;
}

void UseEmbeddedTables() {
#ifdef TAMBRIX_BRAILLE_DATA
  // The page carries its tables in its own file system; the node builds of
  // the replay, on the real one, take them from the build tree.
  static const bool set = [] {
    std::error_code error;
    const bool embedded =
        std::filesystem::is_directory(TAMBRIX_BRAILLE_DATA "/liblouis/tables", error);
    lou_setDataPath(embedded ? TAMBRIX_BRAILLE_DATA : TAMBRIX_BRAILLE_BUILD_DATA);
    return true;
  }();
  (void)set;
#endif
}

// `text` (UTF-8) in cells; false when the table cannot be used.
bool Translate(const char* table, std::string_view text, Cells& cells) {
  cells.clear();
  const std::u32string chars = Utf8ToUnicode(text);
  if (chars.empty()) return true;
  std::vector<widechar> in(chars.begin(), chars.end());
  // Uncontracted Braille takes up to a few cells a character (a number's
  // sign, a capital, an accent); grow the buffer until all of it went in.
  for (std::size_t room = in.size() * 4 + 16; room <= in.size() * 64 + 64; room *= 2) {
    std::vector<widechar> out(room);
    int inLength = static_cast<int>(in.size());
    int outLength = static_cast<int>(out.size());
    if (lou_translateString(table, in.data(), &inLength, out.data(), &outLength, nullptr, nullptr,
                            dotsIO) == 0) {
      return false;
    }
    if (inLength < static_cast<int>(in.size()) || outLength >= static_cast<int>(out.size())) {
      continue;
    }
    for (int k = 0; k < outLength; ++k) {
      cells.push_back(static_cast<std::uint8_t>(out[static_cast<std::size_t>(k)] & 0x3F));
    }
    return true;
  }
  return false;
}

// Lines of at most `width` cells: broken at blanks, a longer word broken
// where the line ends; the lines after the first indented by `indent`.
std::vector<Cells> Wrapped(const Cells& cells, std::size_t width, std::size_t indent) {
  std::vector<Cells> lines;
  std::size_t at = 0;
  while (at < cells.size() && cells[at] == 0) ++at;
  while (at < cells.size()) {
    const std::size_t lead = lines.empty() ? 0 : indent;
    const std::size_t room = width - lead;
    std::size_t end = std::min(cells.size(), at + room);
    if (end < cells.size() && cells[end] != 0) {
      // Back to the last blank on the line, if there is one.
      std::size_t blank = end;
      while (blank > at && cells[blank - 1] != 0) --blank;
      if (blank > at) end = blank;
    }
    Cells line(lead, 0);
    line.insert(line.end(), cells.begin() + static_cast<std::ptrdiff_t>(at),
                cells.begin() + static_cast<std::ptrdiff_t>(end));
    while (!line.empty() && line.back() == 0) line.pop_back();
    lines.push_back(std::move(line));
    at = end;
    while (at < cells.size() && cells[at] == 0) ++at;
  }
  return lines;
}

// Runs of blanks as one, and none at the ends: a report's columns are
// aligned for print, and blank cells only cost a Braille line its room.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A block in lines, and how it sits on the page.
struct Piece {
  std::vector<Cells> lines;
  bool blankBefore = false;   // a heading's empty line above it (not at a page's top)
  bool keepWithNext = false;  // a heading: on the same page as the next piece's first line
};

// `text` translated and wrapped into a piece of its own; false when the
// table cannot be used.
bool AddText(const char* table, std::string_view text, std::vector<Piece>& pieces,
             std::size_t indent = 2, bool blankBefore = false, bool keepWithNext = false) {
  Cells cells;
  if (!Translate(table, Collapsed(text), cells)) return false;
  Piece piece;
  piece.lines = Wrapped(cells, kBrfLineCells, indent);
  if (piece.lines.empty()) piece.lines.emplace_back();
  piece.blankBefore = blankBefore;
  piece.keepWithNext = keepWithNext;
  pieces.push_back(std::move(piece));
  return true;
}

bool Pieces(const Document& document, const char* table, std::vector<Piece>& pieces) {
  using Kind = DocumentBlock::Kind;
  const auto add = [&](std::string_view text, std::size_t indent = 2, bool blankBefore = false,
                       bool keepWithNext = false) {
    return AddText(table, text, pieces, indent, blankBefore, keepWithNext);
  };
  for (const DocumentBlock& b : document.blocks) {
    switch (b.kind) {
      case Kind::kHeading:
        if (!add(b.text, 2, b.level <= 2, true)) return false;
        break;
      case Kind::kParagraph:
        if (!add(b.text)) return false;
        break;
      case Kind::kPairs:
        for (std::size_t k = 0; k < b.pairs.size(); ++k) {
          const std::string item =
              std::to_string(k + 1) + ". " + b.pairs[k].first + " " + b.pairs[k].second;
          if (!add(item, 3)) return false;
        }
        break;
      case Kind::kLines:
        for (const std::string& line : b.lines) {
          if (Collapsed(line).empty()) continue;
          if (!add(line)) return false;
        }
        break;
      case Kind::kBlanks:
        for (int k = 0; k < b.count; ++k) pieces.push_back(Piece{{Cells{}}, false, false});
        break;
      case Kind::kPicture:
        if (b.lines.empty()) {
          if (!add(b.text)) return false;
        }
        for (const std::string& line : b.lines) {
          if (!add(line)) return false;
        }
        if (!b.caption.empty() && !add(b.caption)) return false;
        break;
    }
  }
  return true;
}

}  // namespace

bool RenderBrf(const Document& document, std::string& brf) {
  brf.clear();
  const char* table = TableFor(document.language);
  if (table == nullptr) return false;
  UseEmbeddedTables();
  std::vector<Piece> pieces;
  if (!Pieces(document, table, pieces)) return false;

  // Pages of kBrfPageLines lines; a heading goes to the next page rather
  // than end one, and its empty line above is left out at a page's top.
  const std::string_view ascii = BrailleAsciiOfCells();
  std::size_t onPage = 0;
  bool anyPage = false;
  const auto endPage = [&] {
    brf += '\f';
    onPage = 0;
  };
  const auto putLine = [&](const Cells& line) {
    if (onPage == kBrfPageLines) endPage();
    for (std::uint8_t cell : line) brf += ascii[cell & 0x3F];
    brf += "\r\n";
    ++onPage;
    anyPage = true;
  };
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = pieces[p];
    if (onPage == kBrfPageLines) endPage();
    const bool blank = piece.blankBefore && onPage > 0;
    if (piece.keepWithNext) {
      // The heading, its blank line and the next piece's first line together.
      const std::size_t together = piece.lines.size() + (blank ? 1 : 0) +
                                   (p + 1 < pieces.size() ? 1 : 0);
      if (onPage > 0 && onPage + together > kBrfPageLines) endPage();
    }
    if (piece.blankBefore && onPage > 0) putLine(Cells{});
    for (const Cells& line : piece.lines) putLine(line);
  }
  if (anyPage) brf += '\f';
  return true;
}

bool BrfToText(const std::string& language, std::string_view brf, std::string& text) {
  text.clear();
  const char* table = TableFor(language);
  if (table == nullptr) return false;
  UseEmbeddedTables();
  // Braille ASCII back to cells, a line at a time.
  int cellOf[128];
  std::fill(std::begin(cellOf), std::end(cellOf), -1);
  const std::string_view ascii = BrailleAsciiOfCells();
  for (int cell = 0; cell < 64; ++cell) {
    cellOf[static_cast<unsigned char>(ascii[static_cast<std::size_t>(cell)])] = cell;
  }
  std::size_t at = 0;
  while (at < brf.size()) {
    std::size_t end = brf.find_first_of("\r\n\f", at);
    if (end == std::string_view::npos) end = brf.size();
    std::vector<widechar> in;
    for (std::size_t k = at; k < end; ++k) {
      const unsigned char c = static_cast<unsigned char>(brf[k]);
      const unsigned char upper = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
      if (upper >= 128 || cellOf[upper] < 0) return false;
      in.push_back(static_cast<widechar>(LOU_DOTS | static_cast<unsigned>(cellOf[upper])));
    }
    if (!in.empty()) {
      // A cell gives a character or a few; grow the buffer until all of
      // the line went in.
      bool whole = false;
      for (std::size_t room = in.size() * 2 + 16; !whole && room <= in.size() * 64 + 64;
           room *= 2) {
        std::vector<widechar> out(room);
        int inLength = static_cast<int>(in.size());
        int outLength = static_cast<int>(out.size());
        if (lou_backTranslateString(table, in.data(), &inLength, out.data(), &outLength, nullptr,
                                    nullptr, dotsIO) == 0) {
          return false;
        }
        whole = inLength == static_cast<int>(in.size()) && outLength < static_cast<int>(out.size());
        if (!whole) continue;
        std::u32string chars;
        for (int k = 0; k < outLength; ++k) {
          chars += static_cast<char32_t>(out[static_cast<std::size_t>(k)]);
        }
        text += UnicodeToUtf8(chars);
      }
      if (!whole) return false;
    }
    if (end < brf.size() && brf[end] == '\n') text += '\n';
    if (end < brf.size() && brf[end] == '\f') text += '\f';
    at = end + 1;
  }
  return true;
}

}  // namespace kit
