// SPDX-License-Identifier: GPL-3.0-or-later
// A printable document in the abstract: headings, paragraphs, questions with
// their answers, preformatted report lines, lines left blank to fill in, and
// pictures. The system writes its texts into one; the renderers (HTML and
// Braille here, PDF in the window's front end) lay it out for A4 or cells.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/picture.h"

namespace kit {

struct DocumentBlock {
  enum class Kind {
    kHeading,    // text, at `level` 1 (the document's title) to 3
    kParagraph,  // text
    kPairs,      // pairs: a numbered list of (label, value), a question and its answer
    kLines,      // lines: preformatted, in a fixed-width font, as a report shows them
    kBlanks,     // count: ruled lines left empty to be filled in by hand
    kPicture,    // picture, described by text (its text alternative) and caption, and
                 // at length by lines (for a renderer that shows no picture)
  };
  Kind kind = Kind::kParagraph;
  int level = 2;
  std::string text;  // UTF-8
  std::string caption;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> lines;  // kLines; kPicture: what it shows, a line each
  int count = 0;
  std::shared_ptr<const Picture> picture;
  // A section starts here: a renderer keeps the section's heading with what
  // follows, and never splits a picture over two pages.
  bool startsSection = false;
};

struct Document {
  std::string language;  // BCP 47, for the reader's voice and hyphenation
  std::string title;
  std::vector<DocumentBlock> blocks;
};

// The document as one self-contained HTML file (UTF-8): pictures as PNG data
// URIs, a style sheet for the screen and for printing on A4.
std::string RenderHtml(const Document& document);

// Braille Ready Format: six-dot cells in Braille ASCII, kBrfLineCells a line
// and kBrfPageLines lines a page, lines ending in CR LF and pages in a form
// feed; a picture by its description. The document's language picks the
// translation table (uncontracted German for "de"); false for a language
// without one, or when the table cannot be loaded.
constexpr std::size_t kBrfLineCells = 40;
constexpr std::size_t kBrfPageLines = 25;
bool RenderBrf(const Document& document, std::string& brf);

// The text of a BRF file translated back, line for line (UTF-8; form feeds
// kept): what a Braille reader reads in it. Uncontracted German marks no
// capitals and writes both kinds of brackets alike, so the text comes back
// in small letters, with those signs ambiguous.
bool BrfToText(const std::string& language, std::string_view brf, std::string& text);

}  // namespace kit
