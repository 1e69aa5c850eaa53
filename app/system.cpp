// SPDX-License-Identifier: GPL-3.0-or-later
// What the system hands its front ends: the main routine, the controls they
// press and reach by keys, the drawing area's size, and the texts they show
// around the system's own dialogue: status line, help, menus and the page.
#include "app/system.h"

#include "app/shell.h"
#include "app/worksheet.h"
#include "platform/core/session_record.h"

namespace {

// Tab visits the selector and the buttons, START first and ENDE last.
constexpr const char* kTabOrder[] = {"udwahl", "btStart", "btgrafik", "btEnde"};

// For pupils: what the programs ask and show, how to answer, what the
// buttons do and where the files go. %1 is the working directory.
const char* const kHelp = R"(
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
Aufgabenblatt speichern (PDF oder HTML, Strg+Umschalt+S) oder drucken
(Strg+Umschalt+P).</td></tr>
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
<tr><td>0</td><td>quadratische Funktion f(x) = a&middot;x&sup2; + b&middot;x + c:
a, b, c und den Maßstab</td><td>Scheitelpunkt S, Nullstellen N, Wertetabelle,
Integral, Parabel. Am Ende wartet es auf einen Klick oder Knopfdruck, der
sonst nichts bewirkt.</td></tr>
<tr><td>1</td><td>Polynom: den Grad (1 bis 99), die Koeffizienten a[0], a[1],
&hellip; und den Maßstab</td><td>Nullstellen, Hoch-, Tief- und Wendepunkte,
Integral; die Graphen von f (schwarz), f' (rot) und f'' (blau)</td></tr>
<tr><td>2</td><td>f(x) = a&middot;sin(c&middot;x + b) + d: a, b, c, d und den
Maßstab</td><td>Wertetabelle, Nullstellen, Hoch-, Tief- und Wendepunkte,
Integral, Graph (rot)</td></tr>
<tr><td>3</td><td>Ausgleichspolynom: Anzahl der Wertepaare, Polynomgrad
(1 = Mittelwert, 2 = Gerade, 3 = Parabel, &hellip;), ob du Wertepaare
eingibst (1 = ja, sonst Beispieldaten mit bis zu 27 Paaren), dann x, y
(ab Grad 3 auch die Wichtung w) und den Maßstab</td><td>Koeffizienten,
berechnete Werte, mittleren quadratischen Fehler; Punkte als rote Kreuze
und die Kurve</td></tr>
<tr><td>4</td><td>lineares Gleichungssystem: Anzahl n der Gleichungen, dann
Zeile für Zeile a[i,j] und c[i]; a[1,1] darf nicht 0 sein</td><td>die
Lösungen x[i]; bis n = 10 auch das System in der Zeichenfläche</td></tr>
<tr><td>5</td><td>inverse Matrix: n und die Elemente a[i,j]</td><td>die
Matrix und ihre Inverse in der Zeichenfläche (bis n = 10); ist a[1,1] = 0,
werden zuerst Zeilen getauscht</td></tr>
<tr><td>6</td><td>Matrixmultiplikation: m, n, k, dann A (m Zeilen, n Spalten)
und B (n Zeilen, k Spalten)</td><td>A, B und das Produkt C = A&middot;B in der
Zeichenfläche (bis n = 10)</td></tr>
<tr><td>7</td><td>Urnenmodell 0, 1 oder 2.<br>0: Kugeln N, davon rot r,
gezogen n, davon rot k.<br>1: Wahrscheinlichkeit p (zwischen 0 und 1),
Anzahl n, Trefferbereich ka bis ke.<br>2: Kugeln N und wie viele jeder der
sechs Farben, dann gezogene Kugeln n und wie viele jeder Farbe</td>
<td>0: Wahrscheinlichkeit ohne Zurücklegen, Erwartungswert.<br>1:
Wahrscheinlichkeit jeder Trefferzahl (mit Zurücklegen), Summe im Bereich,
Erwartungswert, Varianz, Säulendiagramm.<br>2: Wahrscheinlichkeiten der
Farbkombination</td></tr>
<tr><td>8</td><td>f(x) = a&middot;x + b&middot;exp(c&middot;x): a, b, c und den
Maßstab</td><td>wie Programm 2</td></tr>
<tr><td>9</td><td>f(t) = S &minus; c&middot;exp(&minus;k&middot;t): S, c, k und
den Maßstab</td><td>wie Programm 2</td></tr>
<tr><td>10</td><td>f(t) = a&middot;S / (a + (S &minus; a)&middot;exp(&minus;S&middot;k&middot;t)):
a, S, k und den Maßstab</td><td>wie Programm 2</td></tr>
<tr><td>11</td><td>Ebene: drei Punkte P1, P2, P3 (je x, y, z)</td><td>die
Ebene Ax + By + Cz + D = 0; Punkte, Dreieck und Spurgeraden in einem
räumlichen Koordinatensystem</td></tr>
<tr><td>12</td><td>Ebene und Gerade: P1, P2, P3, dann zwei Punkte P4, P5 der
Geraden</td><td>wie Programm 11 und den Schnittpunkt der Geraden mit der
Ebene</td></tr>
</table>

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

// The page's help, after the help above: what differs in the browser.
const char* const kPageHelp = R"(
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

kit::Document SessionWorksheet(bool exercise, bool pictures) {
  return WorksheetDocument(kit::Record(), exercise ? SheetKind::kExercise : SheetKind::kSolution,
                           pictures);
}

const kit::SystemTexts kTexts = {
    .language = "de",
    .pictureFile = "grafik.bmp",
    .logFile = "terminal.txt",
    .logStatus = "Protokoll: %1",
    .logMissingStatus = "Protokoll: %1 konnte nicht angelegt werden",
    .pictureSavedStatus = "Bild gespeichert: %1",
    .loadingStatus = "Das Programm wird geladen …",
    .endedStatus = "Das Programm ist beendet. Neu laden, um wieder zu beginnen.",
    .help = kHelp,
    .helpTitle = "Hilfe – %1",
    .helpTip = "Hilfe (F1)",
    .close = "Schließen",
    .newOutput = "▼ neu",
    .copy = "Kopieren",
    .copyAll = "Alles kopieren",
    .paste = "Einfügen",
    .savePictureAs = "Bild speichern unter …",
    .savePictureTitle = "Bild speichern unter",
    .pngFilter = "PNG-Bild (*.png)",
    .bmpFilter = "BMP-Bild (*.bmp)",
    .pictureName = "grafik",
    .saveFailedTitle = "Bild speichern",
    .saveFailed = "Das Bild konnte nicht gespeichert werden:\n%1",
    .copyPicture = "Bild kopieren",
    .printPicture = "Drucken …",
    .printTitle = "Bild drucken",
    .saveWorksheet = "Protokoll speichern unter …",
    .saveWorksheetTitle = "Protokoll speichern unter",
    .printWorksheet = "Protokoll drucken …",
    .printWorksheetTitle = "Protokoll drucken",
    .worksheetKindTitle = "Welches Blatt?",
    .worksheetSolution = "Lösungsblatt: Fragen, Antworten, Ergebnisse und Grafiken",
    .worksheetExercise = "Aufgabenblatt: Fragen und Antworten, Ergebnisse zum Ausfüllen",
    .worksheetPictures = "Grafiken auch auf dem Aufgabenblatt",
    .htmlFilter = "HTML-Dokument (*.html)",
    .pdfFilter = "PDF-Dokument (*.pdf)",
    .worksheetName = "protokoll",
    .worksheetSaveFailed = "Das Protokoll konnte nicht gespeichert werden:\n%1",
    .worksheetHtml = "Protokoll als HTML",
    .saveBmp = "Bild speichern (BMP)",
    .savePng = "Bild speichern (PNG)",
    .saveLog = "Protokoll speichern",
    .selectorLabel = "Programm %1 bis %2",
    .noScript = "Diese Seite braucht JavaScript.",
    .selectorName = "Programmnummer",
    .stepUp = "eins höher",
    .stepDown = "eins niedriger",
    .areaName = "Zeichenfläche",
    .tableRows = "Tabelle mit %1 Zeilen, von %2 bis %3",
    .programWaits = "Programm beendet. Enter oder Klick zum Fortfahren",
    .programEnded = "Programm beendet",
    .noQuestion = "keine Frage offen",
    .selectorValue = "%1, %2",
    // The page's devices and readers
    .pageDescription = "Mathematik-Werkbank für die Schule: quadratische Funktionen, Polynome, "
                       "Ausgleichspolynome, Gleichungssysteme, Matrizen, Urnenmodelle, Wachstum "
                       "und Ebenen, mit Wertetabellen und Grafiken. Im Browser, auch ohne Netz.",
    .pageHeading = "tambrix – Mathematik-Werkbank",
    .pageHelp = kPageHelp,
    .pageFiles = "(im Browser: in keinen Ordner; „Bild speichern“ und „Protokoll speichern“ "
                 "laden die Dateien herunter)",
    .printPage = "Drucken",
    .copiedStatus = "%1 kopiert",
    .offlineStatus = "Die Seite ist gespeichert und startet auch ohne Netz.",
};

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

// How a German voice says the programs' text: signs as words, the decimal
// comma, and the few words the programs abbreviate or name by a function.
constexpr const char* kAxes[] = {"x", "y", "z"};
constexpr kit::SpokenWord kWords[] = {
    {"quad.", "quadratische"}, {"Funkt.", "Funktion"}, {"sin", "sinus von"},
    {"exp", "e hoch"},         {"inf", "unendlich"},  {"nan", "keine Zahl"},
};
const kit::SpokenWords kSpoken = {
    .decimalSeparator = ",",
    .minus = "minus",
    .plus = "plus",
    .times = "mal",
    .dividedBy = "durch",
    .power = "hoch",
    .equals = "gleich",
    .less = "kleiner",
    .greater = "größer",
    .lessOrEqual = "kleiner gleich",
    .greaterOrEqual = "größer gleich",
    .tenToThe = "mal 10 hoch",
    .of = "von",
    .open = "Klammer auf",
    .close = "Klammer zu",
    .prime = "Strich",
    .doublePrime = "zwei Strich",
    .etc = "und so weiter",
    .axes = kAxes,
    .words = kWords,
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
    .spoken = kSpoken,
    .selectorValueName = ProgramTitle,
    .pointAt = PointAt,
};
