// SPDX-License-Identifier: GPL-3.0-or-later
// What a system hands every front end: its main routine, the controls that
// front ends press or reach by keys, the size of its drawing area, and every
// text and file name they show. The platform holds none of the system's own
// words; it shows these.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/document.h"

namespace kit {

// The controls of the system's panel that front ends act on, by name.
struct SystemControls {
  const char* selector;  // the up-down field: a script's @start types into it,
                         // and Enter in it presses `start`
  const char* start;     // pressed by @start
  const char* clear;     // pressed by @clear
  const char* ende;      // pressed by @ende
  // The order in which Tab visits the controls; the console comes last.
  std::span<const char* const> tabOrder;
};

// The texts of the front ends, in UTF-8. "%1" (and "%2") stand for what the
// comment names.
struct SystemTexts {
  const char* language;  // of the texts, as a page names it ("de")

  // The files the system writes into the working directory.
  const char* pictureFile;  // the picture the programs save
  const char* logFile;      // the report's log

  // The status line.
  const char* logStatus;           // %1: the log's path
  const char* logMissingStatus;    // %1: the log's path, which could not be created
  const char* pictureSavedStatus;  // %1: the picture's path
  const char* loadingStatus;       // while a page loads the program
  const char* endedStatus;         // after the run ended in a page

  // Help.
  const char* help;       // HTML; %1: the working directory
  const char* helpTitle;  // the help window's title; %1: the program's name and version
  const char* helpTip;    // the help button's tool tip
  const char* close;      // the help window's button

  // The terminals.
  const char* newOutput;  // the marker of output below the rows in view
  const char* copy;
  const char* copyAll;
  const char* paste;

  // The picture of the drawing area.
  const char* savePictureAs;      // the menu entry
  const char* savePictureTitle;   // the file dialog's title
  const char* pngFilter;          // the dialog's formats
  const char* bmpFilter;
  const char* pictureName;        // a saved or printed picture's name, without suffix
  const char* saveFailedTitle;
  const char* saveFailed;         // %1: the path
  const char* copyPicture;
  const char* printPicture;       // the menu entry
  const char* printTitle;         // the print dialog's title

  // The session's worksheet (a printable document of every program run).
  const char* saveWorksheet;         // the menu entry
  const char* saveWorksheetTitle;    // the file dialog's title
  const char* printWorksheet;        // the menu entry
  const char* printWorksheetTitle;   // the print dialog's title
  const char* worksheetKindTitle;    // the question which sheet
  const char* worksheetSolution;     // the solution sheet, with every result
  const char* worksheetExercise;     // the exercise sheet, results left blank
  const char* worksheetPictures;     // the exercise sheet shows the pictures too
  const char* htmlFilter;            // the dialog's formats
  const char* pdfFilter;
  const char* worksheetName;         // a saved worksheet's name, without suffix
  const char* worksheetSaveFailed;   // %1: the path
  const char* worksheetHtml;         // the page's button that offers it as HTML

  // The page's own controls.
  const char* saveBmp;        // offers the picture as BMP
  const char* savePng;        // ... as PNG
  const char* saveLog;        // offers the log
  const char* selectorLabel;  // the selector's name for screen readers; %1, %2: its range
  const char* noScript;       // a page without JavaScript

  // For screen readers: the names of what has no text of its own.
  const char* selectorName;  // the up-down control
  const char* stepUp;        // its arrows
  const char* stepDown;
  const char* areaName;      // the drawing area (its description comes from areaDescription)
  // A long table announced in one sentence: %1 its rows, %2 and %3 its
  // first and last row (in spoken form).
  const char* tableRows;
  // Said when a program run waits for one more event (a click, a button)
  // before it ends, and when a run has ended.
  const char* programWaits;
  const char* programEnded;
  // The console's text for readers while no question waits.
  const char* noQuestion;
  // The selector's value as readers hear it; %1 the number, %2 what it
  // selects.
  const char* selectorValue;

  // The page's devices and readers
  const char* pageDescription;  // what the page is: its manifest's and search engines' line
  const char* pageHeading;      // the page's heading (for screen readers)
  const char* pageHelp;         // HTML: the page's own ways (touch, copying, offline), after help
  const char* pageFiles;        // help's %1 on the page: where its files go
  const char* printPage;        // prints the area and the report
  const char* copiedStatus;     // %1: the name of the terminal whose text was copied
  const char* offlineStatus;    // once the page is kept for starting without the network
};

// Calls visit(name, text) for every text, by its name above: for front ends
// that take the texts as data (the page). `texts` may be const or not.
template <typename Texts, typename Visit>
  requires std::same_as<std::remove_const_t<Texts>, SystemTexts>
void ForEachText(Texts& texts, Visit visit) {
  static_assert(sizeof(SystemTexts) == 60 * sizeof(const char*), "a text is missing below");
  visit("language", texts.language);
  visit("pictureFile", texts.pictureFile);
  visit("logFile", texts.logFile);
  visit("logStatus", texts.logStatus);
  visit("logMissingStatus", texts.logMissingStatus);
  visit("pictureSavedStatus", texts.pictureSavedStatus);
  visit("loadingStatus", texts.loadingStatus);
  visit("endedStatus", texts.endedStatus);
  visit("help", texts.help);
  visit("helpTitle", texts.helpTitle);
  visit("helpTip", texts.helpTip);
  visit("close", texts.close);
  visit("newOutput", texts.newOutput);
  visit("copy", texts.copy);
  visit("copyAll", texts.copyAll);
  visit("paste", texts.paste);
  visit("savePictureAs", texts.savePictureAs);
  visit("savePictureTitle", texts.savePictureTitle);
  visit("pngFilter", texts.pngFilter);
  visit("bmpFilter", texts.bmpFilter);
  visit("pictureName", texts.pictureName);
  visit("saveFailedTitle", texts.saveFailedTitle);
  visit("saveFailed", texts.saveFailed);
  visit("copyPicture", texts.copyPicture);
  visit("printPicture", texts.printPicture);
  visit("printTitle", texts.printTitle);
  visit("saveWorksheet", texts.saveWorksheet);
  visit("saveWorksheetTitle", texts.saveWorksheetTitle);
  visit("printWorksheet", texts.printWorksheet);
  visit("printWorksheetTitle", texts.printWorksheetTitle);
  visit("worksheetKindTitle", texts.worksheetKindTitle);
  visit("worksheetSolution", texts.worksheetSolution);
  visit("worksheetExercise", texts.worksheetExercise);
  visit("worksheetPictures", texts.worksheetPictures);
  visit("htmlFilter", texts.htmlFilter);
  visit("pdfFilter", texts.pdfFilter);
  visit("worksheetName", texts.worksheetName);
  visit("worksheetSaveFailed", texts.worksheetSaveFailed);
  visit("worksheetHtml", texts.worksheetHtml);
  visit("saveBmp", texts.saveBmp);
  visit("savePng", texts.savePng);
  visit("saveLog", texts.saveLog);
  visit("selectorLabel", texts.selectorLabel);
  visit("noScript", texts.noScript);
  visit("selectorName", texts.selectorName);
  visit("stepUp", texts.stepUp);
  visit("stepDown", texts.stepDown);
  visit("areaName", texts.areaName);
  visit("tableRows", texts.tableRows);
  visit("programWaits", texts.programWaits);
  visit("programEnded", texts.programEnded);
  visit("noQuestion", texts.noQuestion);
  visit("selectorValue", texts.selectorValue);
  // The page's devices and readers
  visit("pageDescription", texts.pageDescription);
  visit("pageHeading", texts.pageHeading);
  visit("pageHelp", texts.pageHelp);
  visit("pageFiles", texts.pageFiles);
  visit("printPage", texts.printPage);
  visit("copiedStatus", texts.copiedStatus);
  visit("offlineStatus", texts.offlineStatus);
}

// What a spoken form needs of the system's language (kit::SpokenRow): the
// words for signs, numbers and points, in UTF-8.
struct SpokenWord {
  const char* shown;   // a word as the text shows it ("quad.", "exp")
  const char* spoken;  // as it is said ("quadratische", "e hoch")
};
struct SpokenWords {
  const char* decimalSeparator;  // between a number's whole part and its fraction
  const char* minus;             // "-", as a sign and between operands
  const char* plus;
  const char* times;     // "*"
  const char* dividedBy;  // "/" between operands
  const char* power;      // "**" and "^"
  const char* equals;
  const char* less;
  const char* greater;
  const char* lessOrEqual;
  const char* greaterOrEqual;
  const char* tenToThe;  // before an exponent: 1.5e-03 is 1,5 `tenToThe` minus 3
  const char* of;        // f(x): "f `of` x"
  const char* open;      // a bracket around an expression
  const char* close;
  const char* prime;        // f'(x)
  const char* doublePrime;  // f''(x)
  const char* etc;          // "..."
  // A point's coordinates, as "S(1.00 / -4.00)" says them: the point's
  // name, then each coordinate by its name.
  const char* const* axes;  // "x", "y", "z"
  std::span<const SpokenWord> words;  // said otherwise than shown
};

// How screen readers know a terminal, and what of its new text they announce
// as it appears (the pieces of kit::TakeSpoken).
struct TerminalVoice {
  const char* terminal;     // the control's name
  const char* name;         // its accessible name
  const char* description;  // what it holds
  // 0: every piece is announced whole; n > 0: a run of more than n rows of
  // one table (rows of one form, numbers aside) is announced in one
  // sentence (SystemTexts::tableRows); -1: nothing is announced (the text
  // stays readable).
  int announcedRows;
  // Its text is what the pupil must answer (a question, a prompt): after an
  // answer it is announced before what the answer brought.
  bool asks;
};

struct SystemDescription {
  void (*main)();  // the system's main routine
  SystemControls controls;
  int areaWidth, areaHeight;  // the drawing area (the blank screen before one is shown)
  const SystemTexts& texts;
  // The session's worksheet so far: the solution sheet, or the exercise sheet
  // (with the pictures when `pictures` is set).
  Document (*worksheet)(bool exercise, bool pictures);
  // Every terminal of the panel, in the order a reader meets them.
  std::span<const TerminalVoice> voices;
  // What the drawing area on screen shows, in words (UTF-8, a line each).
  std::string (*areaDescription)();
  // How its text is said (kit::SpokenRow).
  const SpokenWords& spoken;
  // What a value of the selector selects (UTF-8, as shown), empty for none.
  std::string_view (*selectorValueName)(int value);
  // The world point that a click at window pixel (x, y) would show (UTF-8,
  // "(1.00/-4.00)"): the cross-hair that the keyboard moves says where it
  // stands.
  std::string (*pointAt)(int x, int y);
};

}  // namespace kit
