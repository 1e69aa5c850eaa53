// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet in Braille: cells in Braille ASCII, 40 a line, 25 lines a
// page; translated back, the sheet's words and numbers in their order, the
// picture by its description.
#include <algorithm>
#include <string>
#include <vector>

#include "app/worksheet.h"
#include "platform/core/cp1252.h"
#include "platform/core/document.h"
#include "system_fixture.h"

namespace {

// Program 0 with its click, program 7's coin (bars) and program 5 (rows of
// matrices): questions, answers, results, a long value table and pictures.
const char* const kSession =
    "@start 0\n1\n-2\n-3\n1\n@click 525 560\n@clear\n"
    "@start 7\n1\n0.5\n4\n1\n2\n@clear\n"
    "@start 5\n3\n2\n0\n1\n1\n1\n0\n0\n1\n1\n";

// The words and numbers of a text in small letters, in order: what
// uncontracted German Braille gives back faithfully (it marks no capitals,
// and writes "(" and "[", ":" and other signs ambiguously).
std::vector<std::u32string> Words(const std::string& utf8) {
  std::vector<std::u32string> words;
  std::u32string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char32_t c : kit::Utf8ToUnicode(utf8)) {
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c == U'Ä') c = U'ä';
    if (c == U'Ö') c = U'ö';
    if (c == U'Ü') c = U'ü';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == U'ä' ||
                        c == U'ö' || c == U'ü' || c == U'ß';
    if (letter) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  return words;
}

// The document's text as a reader reads it, block by block: what the Braille
// must say (the picture by its description).
std::string SheetText(const kit::Document& d) {
  using Kind = kit::DocumentBlock::Kind;
  std::string text;
  for (const kit::DocumentBlock& b : d.blocks) {
    switch (b.kind) {
      case Kind::kHeading:
      case Kind::kParagraph: text += b.text + "\n"; break;
      case Kind::kPairs:
        for (std::size_t k = 0; k < b.pairs.size(); ++k) {
          text += std::to_string(k + 1) + ". " + b.pairs[k].first + " " + b.pairs[k].second + "\n";
        }
        break;
      case Kind::kLines:
        for (const std::string& line : b.lines) text += line + "\n";
        break;
      case Kind::kPicture:
        for (const std::string& line : b.lines) text += line + "\n";
        text += b.caption + "\n";
        break;
      case Kind::kBlanks: break;
    }
  }
  return text;
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find(by, at)) != std::string::npos; at = end + by.size()) {
    parts.push_back(text.substr(at, end - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

TEST_F(SystemTest, BrailleSheetKeepsLinesAndPagesInBrailleAscii) {
  Run(kSession);
  for (SheetKind kind : {SheetKind::kSolution, SheetKind::kExercise}) {
    std::string brf;
    ASSERT_TRUE(kit::RenderBrf(WorksheetDocument(kit::Record(), kind), brf));
    ASSERT_FALSE(brf.empty());
    ASSERT_EQ(brf.back(), '\f');
    std::vector<std::string> pages = Split(brf.substr(0, brf.size() - 1), "\f");
    if (kind == SheetKind::kSolution) {
      EXPECT_GE(pages.size(), 5u);  // the value table's rows
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      ASSERT_GE(pages[p].size(), 2u);
      ASSERT_EQ(pages[p].substr(pages[p].size() - 2), "\r\n");
      const std::vector<std::string> lines =
          Split(pages[p].substr(0, pages[p].size() - 2), "\r\n");
      EXPECT_LE(lines.size(), kit::kBrfPageLines);
      // A heading's empty line above it is left out at a page's top (the
      // exercise sheet's lines to write on may start one).
      if (kind == SheetKind::kSolution) {
        EXPECT_FALSE(lines.front().empty());
      }
      // Full pages but the last.
      if (p + 1 < pages.size()) {
        EXPECT_GE(lines.size(), kit::kBrfPageLines - 3);
      }
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), kit::kBrfLineCells) << line;
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x5F) << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
      }
    }
  }
}

TEST_F(SystemTest, BrailleSheetTranslatesBackToTheSheetsText) {
  Run(kSession);
  const kit::Document solution = WorksheetDocument(kit::Record(), SheetKind::kSolution);
  std::string brf, back;
  ASSERT_TRUE(kit::RenderBrf(solution, brf));
  ASSERT_TRUE(kit::BrfToText("de", brf, back));
  // The date line's time of day ("04:10 Uhr") comes back with its minutes as
  // letters: German Braille writes them without a second number sign. The
  // rest comes back word for word.
  std::vector<std::u32string> expected = Words(SheetText(solution));
  std::vector<std::u32string> got = Words(back);
  ASSERT_GT(expected.size(), 10u);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(expected[9], U"uhr");
  expected[8] = got[8];
  EXPECT_EQ(got, expected);
  // Questions, answers, results, the bars and the matrices' rows among them.
  for (const char* said :
       {"a eingeben", "quadratische funktion", "s( 1.00 / -4.00)", "tiefpunkt (1/-4)",
        "balken j=2: wahrscheinlichkeit 0.375", "inverse matrix, zeile 1: 0.3333, 0.3333, -0.3333"}) {
    const std::vector<std::u32string> words = Words(said);
    const std::vector<std::u32string> all = Words(back);
    EXPECT_NE(std::search(all.begin(), all.end(), words.begin(), words.end()), all.end()) << said;
  }
}

TEST_F(SystemTest, BrailleExerciseSheetLeavesTheResultsOut) {
  Run(kSession);
  std::string brf, back;
  ASSERT_TRUE(kit::RenderBrf(WorksheetDocument(kit::Record(), SheetKind::kExercise), brf));
  ASSERT_TRUE(kit::BrfToText("de", brf, back));
  EXPECT_NE(back.find("aufgabenblatt"), std::string::npos);
  EXPECT_NE(back.find("eingeben"), std::string::npos);
  for (const char* result : {"integralwert", "tiefpunkt", "balken", "zeile 1"}) {
    EXPECT_EQ(back.find(result), std::string::npos) << result;
  }
}

TEST(Braille, LanguageWithoutTableWritesNothing) {
  kit::Document d;
  d.language = "xx";
  d.blocks.push_back({});
  std::string brf = "old";
  EXPECT_FALSE(kit::RenderBrf(d, brf));
  EXPECT_TRUE(brf.empty());
}

}  // namespace
