// SPDX-License-Identifier: GPL-3.0-or-later
// What the system hands its front ends: the main routine, the controls they
// press and reach by keys, the drawing area's size, and the texts they show
// around the system's own dialogue (status line, help, menus, the page, the
// words of the spoken form), one table of them.
#include "app/system.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "app/shell.h"
#include "app/worksheet.h"
#include "platform/core/session_record.h"
#include "programs/programs.h"

namespace {

using kit::Text;

// Tab visits the selector and the buttons, START first and ENDE last.
constexpr const char* kTabOrder[] = {"udwahl", "btStart", "btgrafik", "btEnde"};

// For pupils: how to answer, what the buttons and keys do, what the
// programs ask and show, and where the files go. %1 is the working
// directory. The table of programs comes between these two parts.
constexpr std::string_view kHelpBeforePrograms = R"(
<h2>Hilfe</h2>

<h3>So arbeitest du</h3>
<ol>
<li>Stelle oben bei <b>Programm:</b> eine Nummer von 0 bis 12 ein: mit den
Pfeilen oder indem du sie eintippst.</li>
<li>Drücke <b>START</b> (oder Enter im Zahlenfeld).</li>
<li>Die Frage erscheint im Feld rechts oben. Tippe die Antwort; sie
erscheint rechts bei <b>Eingabe:</b>. Mit Enter schickst du sie ab.
Solange eine Antwort erwartet wird, landet jede getippte Taste dort, auch
wenn du vorher etwas anderes angeklickt hast.</li>
</ol>

<h3>Antworten</h3>
<ul>
<li>Zahlen mit <b>Dezimalpunkt</b>: <tt>1.5</tt>, nicht <tt>1,5</tt>
(das würde als 1 gelesen). Auch <tt>-3</tt> und <tt>2e3</tt> (= 2000) sind
erlaubt.</li>
<li>Eine <b>leere Antwort</b> (nur Enter) zählt als <b>0</b>, ebenso Text
ohne Zahl.</li>
<li>Wo eine ganze Zahl gefragt ist, zählt nur der Teil vor dem Punkt.</li>
</ul>

<h3>Die Knöpfe und Felder</h3>
<table border="0" cellspacing="0" cellpadding="3">
<tr><td><b>START</b></td><td>startet das eingestellte Programm.</td></tr>
<tr><td><b>ENDE</b></td><td>beendet tambrix (wie das Schließen des Fensters).</td></tr>
<tr><td><b>Grafik löschen?</b></td><td>gibt eine leere Zeichenfläche mit dem
Programmmenü. Sonst bleiben alle Zeichnungen übereinander liegen.</td></tr>
<tr><td><b>Linksklick</b></td><td>in die Zeichenfläche: der Punkt erscheint in
Koordinaten neben <b>Maus Linksklick:</b>, im Maßstab des letzten
Programms.</td></tr>
<tr><td><b>Rechtsklick</b></td><td>in die Zeichenfläche: Bild speichern (PNG
oder BMP), kopieren oder drucken; das Protokoll der Sitzung als Lösungs- oder
Aufgabenblatt speichern (PDF, HTML oder Braille, Strg+Umschalt+S) oder drucken
(Strg+Umschalt+P); die Kurve anhören (Leertaste).</td></tr>
<tr><td><b>? oder F1</b></td><td>diese Hilfe.</td></tr>
</table>
<p>Das große Feld links zeigt den Bericht (Eingaben, Wertetabellen,
Ergebnisse), das Feld rechts daneben die Fragen. Unten links, bei
<b>Auswahl:</b>, stehen Titel, kurze Ergebnisse und Fehlermeldungen.</p>

<h3>Alles mit der Tastatur</h3>
<table border="0" cellspacing="0" cellpadding="3">
<tr><td><b>Tab</b>, <b>Umschalt+Tab</b></td><td>zum nächsten, zum vorigen Feld:
Zahlenfeld, START, Grafik löschen?, ENDE, die Textfelder (Dialog, Ergebnisse,
Bericht, Mauskoordinaten), die Zeichenfläche und zuletzt Eingabe.</td></tr>
<tr><td><b>Pfeil hoch</b>, <b>Pfeil runter</b></td><td>im Zahlenfeld: die
Programmnummer eins höher, eins niedriger. In einem Textfeld: eine Zeile
weiter oben, weiter unten.</td></tr>
<tr><td><b>Enter</b></td><td>im Zahlenfeld: START. Auf einem Knopf: drückt ihn
(wie die Leertaste). In der Eingabe: schickt die Antwort ab.</td></tr>
<tr><td><b>Bild hoch</b>, <b>Bild runter</b></td><td>in einem Textfeld: eine
Seite zurück, weiter.</td></tr>
<tr><td><b>Pos1</b>, <b>Ende</b></td><td>in einem Textfeld: zur ersten, zur
letzten Zeile (in der Eingabe mit <b>Strg</b>; ohne Strg an den Anfang, ans
Ende der Antwort).</td></tr>
<tr><td><b>Pfeiltasten</b> in der Zeichenfläche</td><td>bewegen das
Fadenkreuz um ein Pixel, mit <b>Umschalt</b> um zehn; <b>Enter</b> klickt dort
(wie ein Linksklick).</td></tr>
<tr><td>Kurve verfolgen</td><td>Zeigt die Zeichenfläche eine Kurve, folgt das
Fadenkreuz ihr: <b>Pfeil links</b>, <b>Pfeil rechts</b> gehen von Punkt zu
Punkt der Wertetabelle (mit <b>Umschalt</b> zehn Punkte), <b>Pos1</b> und
<b>Ende</b> an den Anfang und das Ende der Kurve, <b>Bild auf</b> und <b>Bild
ab</b> zum vorigen und nächsten Punkt aus dem Bericht (Nullstelle, Hochpunkt,
Tiefpunkt, Wendepunkt, Wertepaar), <b>Pfeil hoch</b> und <b>Pfeil runter</b>
zur anderen Kurve (f, f', f''). Der Bildschirmleser sagt jeden Punkt, etwa
„x 1, y minus 4, Tiefpunkt“. <b>Esc</b> löst das Fadenkreuz von der Kurve und
setzt es wieder darauf.</td></tr>
<tr><td><b>Leertaste</b> in der Zeichenfläche</td><td>spielt die zuletzt
gezeichnete Kurve drei Sekunden lang als Ton, von links nach rechts: je höher
die Kurve, desto höher der Ton. Ein Klick ertönt bei jedem Punkt der
Ergebnisse (Nullstelle, Hoch-, Tief-, Wendepunkt) und wo die Kurve die x-Achse
schneidet; unter der x-Achse klingt der Ton heller. Danach hörst du, welche
Kurve es war und welchen Bereich sie zeigt. Auch im Kontextmenü: <b>Kurve
anhören</b>.</td></tr>
<tr><td><b>Umschalt+F10</b> oder <b>Menütaste</b></td><td>das Kontextmenü des
Feldes: Kopieren, Einfügen, Bild speichern, kopieren oder drucken.</td></tr>
<tr><td><b>Strg+C</b>, <b>Strg+V</b></td><td>markierten Text kopieren; in die
Eingabe einfügen.</td></tr>
<tr><td><b>Strg+S</b>, <b>Strg+P</b></td><td>das Bild der Zeichenfläche
speichern, drucken.</td></tr>
<tr><td><b>Strg+Plus</b>, <b>Strg+Minus</b>, <b>Strg+0</b></td><td>alles
größer, kleiner (1-, 2- oder 3-fach), wieder normal. Die Größe bleibt für den
nächsten Start.</td></tr>
<tr><td><b>F1</b></td><td>diese Hilfe.</td></tr>
</table>
<p>Ein Bildschirmleser liest vor, was erscheint: zuerst die Frage, dann die
Ergebnisse und den angeklickten Punkt, Zahlen mit Dezimalkomma. Von einer
langen Wertetabelle sagt er, wie viele Zeilen sie hat, und ihre erste und
letzte Zeile; die ganze Tabelle liest du im Feld Bericht mit den Pfeiltasten
Zeile für Zeile, von der neuesten Ausgabe an. Im Zahlenfeld hörst du zur
Nummer das Programm, in der Zeichenfläche sagt das Fadenkreuz, wo es
steht.</p>

<h3>Der Maßstab</h3>
<p>Die Funktionsprogramme fragen <b>Massstab?</b>:</p>
<ul>
<li><b>1 Standard</b>: x von &minus;15 bis 15 in Schritten von 0.1,
20 Pixel je Einheit.</li>
<li><b>2 individuell</b>: du gibst Anfangswert, Schrittweite und Endwert für
x an und die Pixel je Einheit für x und y.</li>
<li><b>3 eingepasst</b>: du gibst einen Bereich &plusmn;x an; die y-Achse
wird so gestaucht, dass die Kurve dort hineinpasst.</li>
</ul>

<h3>Die Programme</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><th>Nr.</th><th>fragt</th><th>zeigt</th></tr>
)";

constexpr std::string_view kHelpAfterPrograms = R"(</table>

<h3>Dateien</h3>
<p>tambrix schreibt in den Ordner, in dem es gestartet wurde:<br>
<tt>%1</tt></p>
<ul>
<li><b>terminal.txt</b>: alles aus dem großen Berichtsfeld. Die Datei wird bei
jedem Start neu angelegt.</li>
<li><b>grafik.bmp</b>: das Bild der Programme 0, 1, 2, 3, 8, 9 und 10,
an ihrem Ende gespeichert; es ersetzt das vorige. Die Zeile unter der
Zeichenfläche zeigt, wohin es gespeichert wurde.</li>
</ul>
)";

// Writes the help into `out` (only counting when it is null) and gives its
// length: the part before the table of programs, a row a program of
// kPrograms (its number; its name, as the menu shows it, before what it
// asks; what it shows), and the part after it. It runs as the system
// compiles, so that the help is a constant text like the others.
constexpr std::size_t WriteHelp(char* out) {
  std::size_t size = 0;
  const auto put = [&](std::string_view piece) {
    for (char c : piece) {
      if (out != nullptr) out[size] = c;
      ++size;
    }
  };
  put(kHelpBeforePrograms);
  for (const Program& p : kPrograms) {
    if (p.number < 0 || p.number > 99) throw "a program's number has one or two digits";
    const char digits[] = {static_cast<char>('0' + p.number / 10),
                           static_cast<char>('0' + p.number % 10)};
    // The name is plain text, as the menu shows it: it stands in the HTML as
    // it is.
    for (const char c : std::string_view(p.name)) {
      if (c == '<' || c == '&') throw "a program's name is plain text";
    }
    put("<tr><td>");
    put(std::string_view(digits, 2).substr(p.number < 10 ? 1 : 0));
    put("</td><td><b>");
    put(p.name);
    put("</b>: ");
    put(p.asks);
    put("</td><td>");
    put(p.shows);
    put("</td></tr>\n");
  }
  put(kHelpAfterPrograms);
  return size;
}

constexpr auto kHelp = [] {
  std::array<char, WriteHelp(nullptr) + 1> text{};
  WriteHelp(text.data());
  return text;
}();

// The page's help, after the help above: what differs in the browser.
constexpr const char* kPageHelp = R"(
<h3>Im Browser und auf dem Tablet</h3>
<ul>
<li>Tippe auf das Feld bei <b>Eingabe:</b>, dann öffnet sich die Tastatur.
Die Eingabetaste schickt die Antwort ab. Du kannst auch schon die nächsten
Antworten tippen: keine Taste geht verloren.</li>
<li>Bericht und Fragen verschiebst du mit dem Finger; ein Tipp auf die
Bildlaufleiste blättert eine Seite weiter. Mit der Tastatur: Bild auf und
Bild ab im angeklickten Feld.</li>
<li>Text markierst du mit der Maus und kopierst ihn mit Strg+C oder über das
Menü der rechten Maustaste. <b>Alles kopieren</b> kopiert den ganzen
Bericht.</li>
<li><b>Bild speichern</b> lädt die Zeichenfläche so herunter, wie du sie
siehst. <b>Drucken</b> druckt die Zeichenfläche und den Bericht im
Querformat.</li>
<li>Nach dem ersten Besuch startet die Seite auch ohne Netz; der Browser kann
sie wie ein Programm installieren.</li>
<li>Neu laden beendet das laufende Programm, seine Antworten sind dann
weg.</li>
</ul>
)";

// Front ends reach this through kSystem.worksheet and choose the sheet with two flags. The second
// counts only together with the first: Section adds a run's picture when the kind is kSolution or
// the flag is set, so (false, false) still gives a solution sheet with its pictures, while (true,
// false) gives an exercise sheet without them. Nothing is cached here, so each call builds a new
// document from the record as it stands at that moment. Before the first program run the result is
// still a whole document: heading, date line and a sentence saying that no program was started.
kit::Document SessionWorksheet(bool exercise, bool pictures) {
  // How the record's text is sorted depends on TambrixMain having called RecordWorksheetTerminals,
  // whose list term1, term, term4 has the same order as kResults, kReport, kClicks. The exercise
  // sheet uses that text only to size its blank space: the non-blank result and click rows are
  // added, the report's rows are left out, and the sum plus 4 is clamped to 4 to 12. Three result
  // rows and one click give 8 blank lines; eight or more rows give 12.
  return WorksheetDocument(kit::Record(), exercise ? SheetKind::kExercise : SheetKind::kSolution,
                           pictures);
}

// Every text the front ends show, by key (kit::Text says what each is for).
constexpr kit::Texts kTexts = kit::TextTable({
    {Text::language, "de"},
    // The files the system writes.
    {Text::pictureFile, "grafik.bmp"},
    {Text::logFile, "terminal.txt"},
    // The status line.
    {Text::logStatus, "Protokoll: %1"},
    {Text::logMissingStatus, "Protokoll: %1 konnte nicht angelegt werden"},
    {Text::pictureSavedStatus, "Bild gespeichert: %1"},
    {Text::loadingStatus, "Das Programm wird geladen …"},
    {Text::endedStatus, "Das Programm ist beendet. Neu laden, um wieder zu beginnen."},
    // Help.
    {Text::help, kHelp.data()},
    {Text::helpTitle, "Hilfe – %1"},
    {Text::helpTip, "Hilfe (F1)"},
    {Text::close, "Schließen"},
    // The terminals.
    {Text::newOutput, "▼ neu"},
    {Text::copy, "Kopieren"},
    {Text::copyAll, "Alles kopieren"},
    {Text::paste, "Einfügen"},
    // The picture of the drawing area.
    {Text::savePictureAs, "Bild speichern unter …"},
    {Text::savePictureTitle, "Bild speichern unter"},
    {Text::pngFilter, "PNG-Bild (*.png)"},
    {Text::bmpFilter, "BMP-Bild (*.bmp)"},
    {Text::pictureName, "grafik"},
    {Text::saveFailedTitle, "Bild speichern"},
    {Text::saveFailed, "Das Bild konnte nicht gespeichert werden:\n%1"},
    {Text::copyPicture, "Bild kopieren"},
    {Text::printPicture, "Drucken …"},
    {Text::printTitle, "Bild drucken"},
    // The curve as a tone.
    {Text::hearCurve, "Kurve anhören"},
    {Text::toneSaid, "Ton der Kurve %1, x von %2 bis %3, y von %4 bis %5"},
    {Text::toneNone, "Keine Kurve zum Anhören"},
    {Text::toneNoDevice, "Kein Lautsprecher gefunden."},
    // The session's worksheet.
    {Text::saveWorksheet, "Protokoll speichern unter …"},
    {Text::saveWorksheetTitle, "Protokoll speichern unter"},
    {Text::printWorksheet, "Protokoll drucken …"},
    {Text::printWorksheetTitle, "Protokoll drucken"},
    {Text::worksheetKindTitle, "Welches Blatt?"},
    {Text::worksheetSolution, "Lösungsblatt: Fragen, Antworten, Ergebnisse und Grafiken"},
    {Text::worksheetExercise, "Aufgabenblatt: Fragen und Antworten, Ergebnisse zum Ausfüllen"},
    {Text::worksheetPictures, "Grafiken auch auf dem Aufgabenblatt"},
    {Text::htmlFilter, "HTML-Dokument (*.html)"},
    {Text::pdfFilter, "PDF-Dokument (*.pdf)"},
    {Text::brfFilter, "Braille-Datei (*.brf)"},
    {Text::worksheetName, "protokoll"},
    {Text::worksheetSaveFailed, "Das Protokoll konnte nicht gespeichert werden:\n%1"},
    {Text::worksheetHtml, "Protokoll als HTML"},
    {Text::worksheetBraille, "Protokoll in Braille (BRF)"},
    // The page's own controls.
    {Text::saveBmp, "Bild speichern (BMP)"},
    {Text::savePng, "Bild speichern (PNG)"},
    {Text::saveLog, "Protokoll speichern"},
    {Text::selectorLabel, "Programm %1 bis %2"},
    {Text::noScript, "Diese Seite braucht JavaScript."},
    // For screen readers.
    {Text::selectorName, "Programmnummer"},
    {Text::stepUp, "eins höher"},
    {Text::stepDown, "eins niedriger"},
    {Text::areaName, "Zeichenfläche"},
    {Text::tableRows, "Tabelle mit %1 Zeilen, von %2 bis %3"},
    {Text::programWaits, "Programm beendet. Enter oder Klick zum Fortfahren"},
    {Text::programEnded, "Programm beendet"},
    {Text::noQuestion, "keine Frage offen"},
    {Text::selectorValue, "%1, %2"},
    // The page's devices and readers.
    {Text::pageDescription,
     "Mathematik-Werkbank für die Schule: quadratische Funktionen, Polynome, "
     "Ausgleichspolynome, Gleichungssysteme, Matrizen, Urnenmodelle, Wachstum "
     "und Ebenen, mit Wertetabellen und Grafiken. Im Browser, auch ohne Netz."},
    {Text::pageHeading, "tambrix – Mathematik-Werkbank"},
    {Text::pageHelp, kPageHelp},
    {Text::pageFiles,
     "(im Browser: in keinen Ordner; „Bild speichern“ und „Protokoll speichern“ "
     "laden die Dateien herunter)"},
    {Text::printPage, "Drucken"},
    {Text::copiedStatus, "%1 kopiert"},
    {Text::offlineStatus, "Die Seite ist gespeichert und startet auch ohne Netz."},
    // How a German voice says signs, numbers and points: the decimal comma.
    {Text::decimalSeparator, ","},
    {Text::minus, "minus"},
    {Text::plus, "plus"},
    {Text::times, "mal"},
    {Text::dividedBy, "durch"},
    {Text::power, "hoch"},
    {Text::equals, "gleich"},
    {Text::less, "kleiner"},
    {Text::greater, "größer"},
    {Text::lessOrEqual, "kleiner gleich"},
    {Text::greaterOrEqual, "größer gleich"},
    {Text::tenToThe, "mal 10 hoch"},
    {Text::of, "von"},
    {Text::bracketOpen, "Klammer auf"},
    {Text::bracketClose, "Klammer zu"},
    {Text::prime, "Strich"},
    {Text::doublePrime, "zwei Strich"},
    {Text::etc, "und so weiter"},
    {Text::axisX, "x"},
    {Text::axisY, "y"},
    {Text::axisZ, "z"},
    // Tracing the curve.
    {Text::traceCurve, "Kurve %1"},
    {Text::traceZero, "Nullstelle"},
    {Text::traceMaximum, "Hochpunkt"},
    {Text::traceMinimum, "Tiefpunkt"},
    {Text::traceInflection, "Wendepunkt"},
    {Text::traceData, "Wertepaar"},
    {Text::traceNoFurther, "kein weiterer Punkt"},
    {Text::traceNoPoints, "keine Punkte auf dieser Kurve"},
    {Text::traceBeside, "neben dem Bild"},
    {Text::traceAbove, "über dem Bild"},
    {Text::traceBelow, "unter dem Bild"},
    {Text::traceFirst, "Anfang"},
    {Text::traceLast, "Ende"},
    {Text::traceFree, "freies Fadenkreuz"},
});

// The terminals as a pupil meets them in a dialogue: the question, the
// answer, the short results, the report, the clicked points. The report's
// value tables run to hundreds of rows: a table of more than 12 rows is
// announced by its size, first and last row; a short list of results
// (program 7's probabilities) whole.
constexpr kit::TerminalVoice kVoices[] = {
    {"term2", "Dialog", "Die Fragen des laufenden Programms", 0, true},
    {"term3", "Eingabe", "Enter schickt die Antwort ab", 0, true},
    {"term1", "Ergebnisse", "Titel, kurze Ergebnisse und Fehlermeldungen", 12, false},
    {"term", "Bericht", "Eingaben, Wertetabellen und Ergebnisse, mitgeschrieben in terminal.txt", 12,
     false},
    {"term4", "Mauskoordinaten", "Die Koordinaten der angeklickten Punkte", 0, false},
};

// The few words the programs abbreviate or name by a function, as a German
// voice says them.
constexpr kit::SpokenWord kWords[] = {
    {"quad.", "quadratische"}, {"Funkt.", "Funktion"}, {"sin", "sinus von"},
    {"exp", "e hoch"},         {"inf", "unendlich"},  {"nan", "keine Zahl"},
};

}  // namespace

const kit::SystemDescription kSystem = {
    .main = TambrixMain,
    .controls = {.selector = "udwahl",
                 .start = "btStart",
                 .clear = "btgrafik",
                 .ende = "btEnde",
                 .tabOrder = kTabOrder},
    .areaWidth = kGraphicAreaWidth,
    .areaHeight = kGraphicAreaHeight,
    .texts = kTexts,
    .worksheet = SessionWorksheet,
    .voices = kVoices,
    .areaDescription = AreaDescription,
    .spokenWords = kWords,
    .selectorValueName = ProgramTitle,
    .pointAt = PointAt,
};
