// SPDX-License-Identifier: GPL-3.0-or-later
// Documents as self-contained HTML: semantic elements (headings, ordered
// lists, figures with text alternatives) that screen readers walk, and a
// print style sheet that keeps pictures whole on A4.
#include <string_view>

#include "platform/core/document.h"
#include "platform/core/png.h"

namespace kit {

namespace {

// Replaces the four characters that could end a text node or a double-quoted attribute, so one
// result serves element content as well as `lang` and `alt`: `a<b` becomes `a&lt;b`. Going byte by
// byte is fine for UTF-8, as the bytes of a multi-byte character are all 0x80 or above and match
// no case. Apostrophes pass unchanged, so the result belongs in double quotes.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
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

// RenderHtml inserts this unescaped, so it must not contain a closing style tag. The class names
// pairs, answer and blank have to match those Block writes.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; color: #000;
       background: #fff; max-width: 190mm; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 18pt; margin: 0 0 0.2em; }
h2 { font-size: 14pt; margin: 1.2em 0 0.4em; border-bottom: 1px solid #000; }
h3 { font-size: 12pt; margin: 0.8em 0 0.3em; }
ol.pairs { padding-left: 2em; }
ol.pairs li { margin: 0.2em 0; }
.answer { font-weight: bold; font-family: "DejaVu Sans Mono", monospace; }
pre { font-family: "DejaVu Sans Mono", monospace; font-size: 9pt; white-space: pre-wrap;
      margin: 0.3em 0; }
.blank { border-bottom: 1px solid #000; height: 1.8em; }
figure { margin: 0.8em 0; break-inside: avoid; page-break-inside: avoid; }
figure img { display: block; width: 100%; height: auto; max-width: 950px;
             image-rendering: pixelated; border: 1px solid #888; }
figcaption { font-size: 9pt; margin-top: 0.2em; }
section { break-before: auto; }
h2, h3 { break-after: avoid; page-break-after: avoid; }
@page { size: A4; margin: 15mm; }
@media print {
  body { margin: 0; padding: 0; max-width: none; }
  figure img { border-color: #000; }
}
)";

void Block(std::string& out, const DocumentBlock& b) {
  using Kind = DocumentBlock::Kind;
  switch (b.kind) {
    case Kind::kHeading: {
      // Only h1 to h3 are styled, so other levels are clamped: 0 gives h1, 7 gives h3.
      const int level = b.level < 1 ? 1 : b.level > 3 ? 3 : b.level;
      out += "<h" + std::to_string(level) + ">" + Escaped(b.text) + "</h" +
             std::to_string(level) + ">\n";
      break;
    }
    case Kind::kParagraph:
      out += "<p>" + Escaped(b.text) + "</p>\n";
      break;
    case Kind::kPairs:
      out += "<ol class=\"pairs\">\n";
      // The list element numbers the items itself, so no number goes into the text, unlike in the
      // Braille renderer.
      for (const auto& [label, value] : b.pairs) {
        out += "<li>" + Escaped(label) + " <span class=\"answer\">" + Escaped(value) +
               "</span></li>\n";
      }
      out += "</ol>\n";
      break;
    case Kind::kLines:
      out += "<pre>";
      for (const std::string& line : b.lines) out += Escaped(line) + "\n";
      out += "</pre>\n";
      break;
    case Kind::kBlanks:
      for (int i = 0; i < b.count; ++i) out += "<div class=\"blank\"></div>\n";
      break;
    case Kind::kPicture:
      // Without a picture the whole block is left out, caption included; the lines below
      // dereference it.
      if (!b.picture) break;
      // The pixel size lets a browser reserve the right proportions before decoding, while the
      // style sheet scales the image to the page. Base64 turns 3 bytes into 4 characters, none of
      // which needs escaping in an attribute.
      out += "<figure>\n<img alt=\"" + Escaped(b.text) + "\" width=\"" +
             std::to_string(b.picture->Width()) + "\" height=\"" +
             std::to_string(b.picture->Height()) + "\" src=\"data:image/png;base64," +
             Base64(EncodePng(*b.picture)) + "\">\n";
      if (!b.caption.empty()) out += "<figcaption>" + Escaped(b.caption) + "</figcaption>\n";
      out += "</figure>\n";
      break;
  }
}

}  // namespace

std::string RenderHtml(const Document& document) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"" + Escaped(document.language) +
                    "\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<title>" +
                    Escaped(document.title) + "</title>\n<style>" + kStyle +
                    "</style>\n</head>\n<body>\n<main>\n";
  bool inSection = false;
  for (const DocumentBlock& b : document.blocks) {
    if (b.startsSection) {
      // Sections never nest: a new one closes the one before. Blocks ahead of the first section
      // sit directly in the main element.
      if (inSection) out += "</section>\n";
      out += "<section>\n";
      inSection = true;
    }
    Block(out, b);
  }
  // The last section has no successor to close it.
  if (inSection) out += "</section>\n";
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace kit
