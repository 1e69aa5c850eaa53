// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web front end, its modules put together: the
// program's module settings, the object through which the core reaches the
// page (tambrixUi), the service worker that keeps the page for starting
// without the network, and then the program itself. The system's controls,
// texts and the numbers it shares with the page come from tambrixSystem,
// which the page defines.
import {areaDescription, drawArea} from './area.js';
import {callC, input, nextInput} from './bridge.js';
import {focusConsole} from './console.js';
import './files.js';
import './keys.js';
import {terminalTextOf} from './menu.js';
import {addControl, formDone, openWindow} from './panel.js';
import {run, texts} from './state.js';
import {closed, showStatus, spoken, state} from './status.js';
import {drawTerminal, terminalEdit, terminalNamed} from './terminals.js';

// A reader that finds no focused widget when the page has loaded reads the
// whole page aloud, as it grows; the page's own element (an application)
// holds the focus from before the load until the selector takes it, so
// that the reader presents where it is. The caret inside the heading keeps
// a reader that ignores the focus to the same.
const heading = document.querySelector('h1');
if (heading && heading.firstChild) document.getSelection().collapse(heading.firstChild, 1);
document.getElementById('page')?.focus({preventScroll: true});

// ?seed=N makes the start-up figure reproducible, as --seed does.
const seed = new URLSearchParams(location.search).get('seed');
globalThis.Module = {
  arguments: seed !== null && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // Marks for the page's start-up figures (bench/web).
  onRuntimeInitialized: () => performance.mark('tambrix-runtime'),
};

// What the core calls (platform/web/web_frontend.cpp), and what the page's
// tests look at.
const terminalCall = (name, function_, returns) => {
  const view = terminalNamed(name);
  return view ? callC(function_, returns, ['number'], [view.index]) : null;
};
globalThis.tambrixUi = {
  openWindow, addControl, formDone, drawTerminal, terminalEdit, drawArea, areaDescription,
  spoken, state, focusConsole, closed, nextInput,
  reading: () => run.reading,
  waits: () => run.waits,
  running: () => run.running,
  close: () => input('web_close', null, [], []),
  // A terminal's kept rows (also after the run ended), its text for
  // readers as the core makes it, and the first of its rows in view.
  terminalText: (name) => {
    const view = terminalNamed(name);
    return view ? terminalTextOf(view) : null;
  },
  readerText: (name) => terminalCall(name, 'web_reader_text', 'string'),
  terminalTop: (name) => terminalCall(name, 'web_terminal_top', 'number'),
};

// ---- Offline: the page's files kept by its service worker ----
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const worker = registration.installing;
      if (!worker || navigator.serviceWorker.controller) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'activated') showStatus(texts.offlineStatus);
      });
    }).catch(() => {});
  });
}

// The program, once all of the above stands.
const program = document.createElement('script');
program.src = 'tambrix.js';
program.async = true;
document.body.append(program);
