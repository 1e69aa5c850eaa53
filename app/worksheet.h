// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets from the session record: the solution sheet (Lösungsblatt) with
// every question, typed answer, result and picture, and the exercise sheet
// (Aufgabenblatt) with the results left blank to be filled in by hand.
#pragma once

#include <string>

#include "platform/core/document.h"
#include "platform/core/session_record.h"

enum class SheetKind { kSolution, kExercise };

// "loesung" and "aufgabe", as the command line names the kinds; false for
// any other word.
bool ParseSheetKind(const std::string& word, SheetKind& kind);

// The document of the record. The exercise sheet shows the pictures only
// when `exercisePictures` is set: a picture often shows the solution.
kit::Document WorksheetDocument(const kit::SessionRecord& record, SheetKind kind,
                                bool exercisePictures = false);

// A run in one line: "Programm N: title", then its short results, each
// row without its outer blanks, joined by "; ".
std::string RunSummary(const kit::RecordSection& section);

// The names of the recorded terminals, in the order the worksheet reads
// them: questions first, then results, report and clicked points.
void RecordWorksheetTerminals();
