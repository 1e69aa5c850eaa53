// SPDX-License-Identifier: GPL-3.0-or-later
// The terminals: the core's picture of each (rows, frame, scroll bar, the
// marker of new output), its text for screen readers kept as the core's
// edits say, and the wheel, a finger's swipe and the mouse's presses handed
// to the core.
import {call, callC, started} from './bridge.js';
import {openMenu} from './menu.js';
import {canvasPixel, constants, nameOf, page, place, run, system} from './state.js';

function voiceOf(name) {
  return system.voices.find((voice) => voice.terminal === name) || null;
}

// Where row `row` begins in a text of rows.
export function rowOffset(text, row) {
  let at = 0;
  for (let i = 0; i < row && at >= 0; ++i) at = text.indexOf('\n', at) + 1 || -1;
  return at < 0 ? text.length : at;
}

// The reader's caret to the start of a row.
function readAt(view, row) {
  const at = rowOffset(view.text.value, row);
  view.text.setSelectionRange(at, at);
}

// A terminal: its picture, and for readers its name, what it holds and its
// text.
export function addTerminal(index, name, x, y, width, height, cellHeight, logged) {
  const voice = voiceOf(name);
  const section = document.createElement('section');
  section.className = 'terminal';
  section.id = name;
  section.dataset.stop = index;
  section.tabIndex = -1;  // a press gives it the focus, for its keys and copying
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.setAttribute('aria-hidden', 'true');
  // For readers the rows in spoken form, a row for a row: a read-only text
  // whose caret the arrows move, as in the window. The reader starts at the
  // newest output.
  const text = document.createElement('textarea');
  text.className = 'text sr-only';
  text.id = name + '-reader';
  text.readOnly = true;
  text.tabIndex = -1;
  text.spellcheck = false;
  text.setAttribute('aria-label', voice ? voice.name : name);
  const view = {index, name, label: voice ? voice.name : name, section, canvas, text, cellHeight,
                logged, gesture: null};
  text.addEventListener('focus', () => {
    if (run.running && started()) readAt(view, callC('web_newest_row', 'number', ['number'], [index]));
  });
  // The rows in view follow the reader's row.
  text.addEventListener('keyup', (event) => {
    if (['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'].includes(event.key) &&
        !event.ctrlKey && run.running && started()) {
      callC('web_show_row', null, ['number', 'number'],
            [index, text.value.slice(0, text.selectionStart).split('\n').length - 1]);
    }
  });
  section.append(canvas, text);
  if (voice) {
    const description = document.createElement('span');
    description.className = 'sr-only';
    description.id = name + '-description';
    description.textContent = voice.description;
    section.append(description);
    text.setAttribute('aria-describedby', description.id);
  }
  place(section, x, y, width, height);
  page.terminals.set(index, view);
  page.elements.set(name, section);
  terminalInput(view);
  return view;
}

export function drawTerminal(index, rgba, width, height) {
  const view = page.terminals.get(index);
  if (!view) return;
  const canvas = view.canvas;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
}

// An edit of a terminal's text for readers: from `at` (in characters),
// `removed` characters give way to `added`. A reader's caret stays.
export function terminalEdit(index, at, removed, added) {
  const view = page.terminals.get(index);
  if (!view) return;
  const field = view.text;
  const caret = field.selectionStart;
  field.value = field.value.slice(0, at) + added + field.value.slice(at + removed);
  if (document.activeElement === field) field.setSelectionRange(caret, caret);
}

// A terminal's scrolling key, as the core's rule named it: the rows scroll,
// and the reader goes to the first row in view (the first or the last row
// for those keys).
export function terminalKey(view, action) {
  const top = callC('web_terminal_act', 'number', ['number', 'number'], [view.index, action]);
  if (view === page.consoleView || document.activeElement !== view.text) return;
  const name = nameOf(constants.keyActions, action);
  const rows = view.text.value.split('\n').length;
  readAt(view, name === 'firstRow' ? 0 : name === 'lastRow' ? rows - 1 : top);
}

// The terminal whose section holds the focus, if any.
export function focusedTerminal() {
  const section = document.activeElement && document.activeElement.closest &&
                  document.activeElement.closest('section.terminal');
  for (const view of page.terminals.values()) {
    if (view.section === section) return view;
  }
  return null;
}

export function terminalNamed(name) {
  for (const view of page.terminals.values()) {
    if (view.name === name) return view;
  }
  return null;
}

// The wheel, a finger's swipe, and presses on the picture: the core says
// what they hit (the marker, the bar, its thumb, the rows) and does it; a
// finger on the rows swipes them.
function terminalInput(view) {
  const {section, canvas, index} = view;
  const hits = constants.terminalHits;
  section.addEventListener('wheel', (event) => {
    event.preventDefault();
    call('web_wheel', null, ['number', 'number'], [index, event.deltaY > 0 ? 1 : -1]);
  }, {passive: false});
  section.addEventListener('pointerdown', (event) => {
    if (!run.running || event.target === page.consoleInput || event.button !== 0) return;
    event.stopPropagation();
    const at = canvasPixel(canvas, event);
    const mouse = event.pointerType === 'mouse';
    const hit = call('web_terminal_press', 'number', ['number', 'number', 'number', 'number'],
                     [index, at.x, at.y, mouse ? 1 : 0]);
    if (hit === hits.rows && !mouse) {
      view.gesture = {clientY: event.clientY, rest: 0};
    }
    section.setPointerCapture(event.pointerId);
    section.focus({preventScroll: true});
  });
  section.addEventListener('pointermove', (event) => {
    if (!run.running) return;
    const at = canvasPixel(canvas, event);
    if (call('web_terminal_drag', 'number', ['number', 'number', 'number'], [index, at.x, at.y])) return;
    const gesture = view.gesture;
    if (!gesture) return;
    // A row for each row's height the finger moved: up brings later rows.
    const rowHeight = view.cellHeight * canvas.getBoundingClientRect().height / canvas.height;
    gesture.rest += gesture.clientY - event.clientY;
    gesture.clientY = event.clientY;
    const rows = Math.trunc(gesture.rest / rowHeight);
    if (rows !== 0) {
      gesture.rest -= rows * rowHeight;
      call('web_scroll_rows', null, ['number', 'number'], [index, rows]);
    }
  });
  const end = () => {
    view.gesture = null;
    call('web_terminal_release', null, ['number'], [index]);
  };
  section.addEventListener('pointerup', end);
  section.addEventListener('pointercancel', end);
  section.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    openMenu(view, event.clientX, event.clientY);
  });
}
