// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets from the session record, in German, one section per program run.
#include "app/worksheet.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "app/drawing.h"

namespace {

// The recorded terminals after the questions terminal, in this order.
enum { kResults, kReport, kClicks, kKept };

kit::DocumentBlock Heading(int level, std::string text, bool startsSection = false) {
  kit::DocumentBlock b;
  b.kind = kit::DocumentBlock::Kind::kHeading;
  b.level = level;
  b.text = std::move(text);
  b.startsSection = startsSection;
  return b;
}

kit::DocumentBlock Paragraph(std::string text) {
  kit::DocumentBlock b;
  b.kind = kit::DocumentBlock::Kind::kParagraph;
  b.text = std::move(text);
  return b;
}

// The text's rows that hold more than blanks.
std::vector<std::string> Rows(std::string_view text) {
  std::vector<std::string> rows;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view row = text.substr(0, end);
    if (row.find_first_not_of(' ') != std::string_view::npos) rows.emplace_back(row);
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return rows;
}

// Rows joined into one line, each without its outer blanks.
std::string Joined(const std::vector<std::string>& rows, const char* separator) {
  std::string out;
  for (const std::string& row : rows) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!out.empty()) out += separator;
    out += row.substr(first, row.find_last_not_of(' ') + 1 - first);
  }
  return out;
}

std::string DateLine(std::time_t started) {
  std::tm local{};
  localtime_r(&started, &local);
  char text[64];
  std::snprintf(text, sizeof text, "Sitzung vom %02d.%02d.%04d, %02d:%02d Uhr", local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string RunName(const kit::RecordSection& s) {
  return "Programm " + std::to_string(s.number) + ": " + s.title;
}

// What a run's picture shows, in words: each run drawn on it (earlier runs'
// drawings stay on an area until it is cleared) by its name, then what it
// drew; the text alternative alone when nothing of it was recorded.
std::vector<std::string> PictureLines(const kit::RecordSection& s,
                                      const std::vector<kit::RecordSection>& runs,
                                      const std::string& alternative) {
  std::vector<std::string> lines;
  for (std::size_t run = 1; run <= runs.size(); ++run) {
    const std::vector<std::string> drawn = DrawingLines(s.content, run);
    if (drawn.empty()) continue;
    lines.push_back(RunName(runs[run - 1]) + ":");
    lines.insert(lines.end(), drawn.begin(), drawn.end());
  }
  if (lines.empty()) lines.push_back(alternative);
  return lines;
}

void Section(kit::Document& d, const kit::RecordSection& s,
             const std::vector<kit::RecordSection>& runs, SheetKind kind, bool pictures) {
  const std::string name = RunName(s);
  d.blocks.push_back(Heading(2, name, true));

  kit::DocumentBlock questions;
  questions.kind = kit::DocumentBlock::Kind::kPairs;
  // A terminal's pieces continue each other (a row may be ended by a later
  // piece): joined first, then cut into rows.
  std::string text[kKept];
  for (const kit::RecordEntry& e : s.entries) {
    if (e.kind == kit::RecordEntry::Kind::kQuestion) {
      std::vector<std::string> rows = Rows(e.text);
      const std::vector<std::string> prompt = Rows(e.prompt);
      rows.insert(rows.end(), prompt.begin(), prompt.end());
      questions.pairs.emplace_back(Joined(rows, " "), e.answer.empty() ? "(leer)" : e.answer);
    } else if (e.terminal >= 0 && e.terminal < kKept) {
      text[e.terminal] += e.text;
    }
  }
  std::vector<std::string> kept[kKept];
  for (int t = 0; t < kKept; ++t) kept[t] = Rows(text[t]);
  d.blocks.push_back(Heading(3, "Eingaben"));
  if (questions.pairs.empty()) {
    d.blocks.push_back(Paragraph("Keine Eingaben."));
  } else {
    d.blocks.push_back(std::move(questions));
  }

  if (kind == SheetKind::kSolution) {
    const char* headings[kKept] = {"Ergebnisse", "Bericht", "Angeklickte Punkte"};
    for (int t = 0; t < kKept; ++t) {
      if (kept[t].empty()) continue;
      d.blocks.push_back(Heading(3, headings[t]));
      kit::DocumentBlock lines;
      lines.kind = kit::DocumentBlock::Kind::kLines;
      lines.lines = kept[t];
      d.blocks.push_back(std::move(lines));
    }
  } else {
    // As many lines as the short results took, and room for the report's key
    // values; never a page of empty lines.
    const int results = static_cast<int>(kept[kResults].size() + kept[kClicks].size());
    d.blocks.push_back(Heading(3, "Ergebnisse"));
    d.blocks.push_back(Paragraph("Berechne die Ergebnisse selbst und trage sie hier ein:"));
    kit::DocumentBlock blanks;
    blanks.kind = kit::DocumentBlock::Kind::kBlanks;
    blanks.count = std::clamp(results + 4, 4, 12);
    d.blocks.push_back(std::move(blanks));
  }

  if (s.picture && (kind == SheetKind::kSolution || pictures)) {
    kit::DocumentBlock picture;
    picture.kind = kit::DocumentBlock::Kind::kPicture;
    picture.picture = s.picture;
    picture.caption = "Grafik zu " + name;
    // The text alternative says what the picture shows: the run's title and,
    // on the solution sheet, its short results.
    picture.text = "Grafik zu " + (kind == SheetKind::kSolution ? RunSummary(s) : name);
    // At length, for a sheet without pictures (Braille).
    picture.lines = PictureLines(s, runs, picture.text);
    d.blocks.push_back(Heading(3, "Grafik"));
    d.blocks.push_back(std::move(picture));
  }
}

}  // namespace

std::string RunSummary(const kit::RecordSection& s) {
  std::string results;
  for (const kit::RecordEntry& e : s.entries) {
    if (e.kind == kit::RecordEntry::Kind::kText && e.terminal == kResults) results += e.text;
  }
  std::string summary = RunName(s);
  const std::string joined = Joined(Rows(results), "; ");
  if (!joined.empty()) summary += ". " + joined;
  return summary;
}

bool ParseSheetKind(const std::string& word, SheetKind& kind) {
  if (word == "loesung") {
    kind = SheetKind::kSolution;
  } else if (word == "aufgabe") {
    kind = SheetKind::kExercise;
  } else {
    return false;
  }
  return true;
}

kit::Document WorksheetDocument(const kit::SessionRecord& record, SheetKind kind,
                                bool exercisePictures) {
  kit::Document d;
  d.language = "de";
  d.title = kind == SheetKind::kSolution ? "Lösungsblatt" : "Aufgabenblatt";
  d.blocks.push_back(Heading(1, "tambrix – " + d.title));
  d.blocks.push_back(Paragraph(DateLine(record.started)));
  if (record.sections.empty()) {
    d.blocks.push_back(Paragraph("In dieser Sitzung wurde kein Programm gestartet."));
  }
  for (const kit::RecordSection& s : record.sections) {
    Section(d, s, record.sections, kind, exercisePictures);
  }
  return d;
}

void RecordWorksheetTerminals() { kit::RecordTerminals("term2", {"term1", "term", "term4"}); }
