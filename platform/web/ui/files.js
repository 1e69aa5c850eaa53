// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the page: the picture as the area shows it and the report's
// log as downloads, the session's worksheet as HTML, in Braille or printed, the page
// printed, and the warning before a dialogue under way would be lost.
import {callC, started} from './bridge.js';
import {report, terminalTextOf} from './menu.js';
import {run, texts} from './state.js';

function offer(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The bytes of a file the core makes for a download (`maker` returns where
// they are, web_file_size how many); null before the program runs.
function madeFile(maker, args) {
  if (!started()) return null;
  const at = callC(maker, 'number', args.map(() => 'number'), args);
  const size = callC('web_file_size', 'number', [], []);
  return Module.HEAPU8.slice(at, at + size);
}

function offerScreen(png) {
  const bytes = madeFile('web_screen_file', [png ? 1 : 0]);
  if (!bytes || bytes.length === 0) return;
  offer(new Blob([bytes], {type: png ? 'image/png' : 'image/bmp'}),
        texts.pictureName + (png ? '.png' : '.bmp'));
}
document.getElementById('saveBmp').addEventListener('click', () => offerScreen(false));
document.getElementById('savePng').addEventListener('click', () => offerScreen(true));
document.getElementById('saveLog').addEventListener('click', () => {
  // The log's bytes as the desktop writes them (Windows-1252).
  offer(new Blob([Module.FS.readFile(texts.logFile)], {type: 'text/plain;charset=windows-1252'}),
        texts.logFile);
});

// ---- The session's worksheet: which sheet, then as HTML or printed ----
export const sheet = document.getElementById('sheet');
const sheetPictures = document.getElementById('sheetPictures');
const exerciseChosen = () => sheet.querySelector('input[name=kind]:checked').value === 'aufgabe';
sheet.addEventListener('change', () => {
  sheetPictures.disabled = !exerciseChosen();
});
function worksheetFile(maker) {
  const exercise = exerciseChosen();
  return madeFile(maker, [exercise ? 1 : 0, exercise && sheetPictures.checked ? 1 : 0]);
}
function worksheetHtml() {
  const bytes = worksheetFile('web_worksheet');
  return bytes && new TextDecoder().decode(bytes);
}
document.getElementById('worksheet').addEventListener('click', () => {
  if (!sheet.open) sheet.showModal();
});
document.getElementById('sheetSave').addEventListener('click', () => {
  const html = worksheetHtml();
  if (html === null) return;
  sheet.close();
  offer(new Blob([html], {type: 'text/html;charset=utf-8'}), texts.worksheetName + '.html');
});
// In Braille for an embosser or a Braille display: Braille ASCII.
document.getElementById('sheetBraille').addEventListener('click', () => {
  const bytes = worksheetFile('web_worksheet_brf');
  if (!bytes || bytes.length === 0) return;
  sheet.close();
  offer(new Blob([bytes], {type: 'text/plain;charset=us-ascii'}), texts.worksheetName + '.brf');
});
// The same document, printed by the browser from a frame of its own with
// the document's own print style sheet.
document.getElementById('sheetPrint').addEventListener('click', () => {
  const html = worksheetHtml();
  if (html === null) return;
  sheet.close();
  document.getElementById('sheetFrame')?.remove();
  const frame = document.createElement('iframe');
  frame.id = 'sheetFrame';
  frame.title = texts.printWorksheet;
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  frame.addEventListener('load', () => frame.contentWindow.print());
  frame.srcdoc = html;
  document.body.appendChild(frame);
});

// ---- Printing: the area and the whole report, landscape, no panel ----
document.getElementById('print').addEventListener('click', () => window.print());
window.addEventListener('beforeprint', () => {
  const view = report();
  document.getElementById('printReport').textContent =
      view && started() ? terminalTextOf(view) : '';
});

// ---- Leaving: a dialogue under way would be lost ----
window.addEventListener('beforeunload', (event) => {
  if (run.running && run.reading) {
    event.preventDefault();
    event.returnValue = '';
  }
});
