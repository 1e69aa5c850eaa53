// SPDX-License-Identifier: GPL-3.0-or-later
// What the page says: the status line (the core's, and the page's own
// between two of the core's), the announcements for screen readers, the
// state of the run after each look at the core, and its end.
import {wake} from './bridge.js';
import {showAsking} from './console.js';
import {page, run, texts} from './state.js';

const status = document.getElementById('status');
const spokenLog = document.getElementById('spoken');
let statusRevision = 0;  // of the core's status the line shows

export function showStatus(text) {
  status.textContent = text;
}

// The announcements: the newest pieces of text written, in order.
const kSpokenKept = 200;
export function spoken(text) {
  const piece = document.createElement('p');
  piece.textContent = text;
  spokenLog.append(piece);
  while (spokenLog.childElementCount > kSpokenKept) spokenLog.firstElementChild.remove();
}

function hasFile(name) {
  try {
    return Module.FS.stat(name) !== null;
  } catch (e) {
    return false;
  }
}

// After each look at the core: whether the console takes keys and a
// question waits, the core's status (shown when it is a new one), and how
// often the system has waited.
export function state(takesKeys, asks, revision, statusText, waitCount) {
  if (run.waits === 0 && waitCount > 0) performance.mark('tambrix-ready');
  run.reading = takesKeys;
  run.asking = asks;
  showAsking(asks);
  if (page.selector) page.selector.tell();
  run.waits = waitCount;
  document.getElementById('saveBmp').disabled = page.area === null;
  document.getElementById('savePng').disabled = page.area === null;
  document.getElementById('saveLog').disabled = !hasFile(texts.logFile);
  document.getElementById('worksheet').disabled = false;
  document.getElementById('hearCurve').disabled = page.area === null;
  if (revision !== statusRevision) {
    statusRevision = revision;
    showStatus(statusText);
  }
}

// The window is closed: the controls rest (the core's status says that the
// run has ended once it has).
export function closed() {
  run.running = false;
  run.reading = false;
  for (const control of page.client.querySelectorAll('button, input')) control.disabled = true;
  wake();
}
