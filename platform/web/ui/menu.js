// SPDX-License-Identifier: GPL-3.0-or-later
// Copying, and the terminals' menu: the selection of the terminal with the
// focus, or a whole terminal's text, onto the clipboard.
import {callC, started} from './bridge.js';
import {showStatus} from './status.js';
import {page, run, texts} from './state.js';
import {focusedTerminal} from './terminals.js';

let copying = null;  // the text a copy command puts on the clipboard
document.addEventListener('copy', (event) => {
  let text = copying;
  if (text === null) {
    const view = focusedTerminal();
    if (!view || !run.running) return;
    text = callC('web_selected_text', 'string', ['number'], [view.index]);
    if (!text) return;
  }
  event.clipboardData.setData('text/plain', text);
  event.preventDefault();
});

export function copyText(text, name) {
  copying = text;
  let done = false;
  try {
    done = document.execCommand('copy');
  } finally {
    copying = null;
  }
  if (!done && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  showStatus(texts.copiedStatus.replace('%1', name));
}

export function terminalTextOf(view) {
  return callC('web_terminal_text', 'string', ['number'], [view.index]);
}

// The terminal whose text is logged: the report.
export function report() {
  for (const view of page.terminals.values()) {
    if (view.logged) return view;
  }
  return null;
}

// The terminals' menu: copy the selection, copy everything.
export const menu = document.getElementById('menu');
let menuReturn = null;
export function openMenu(view, x, y) {
  menu.replaceChildren();
  const item = (label, enabled, act) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'menuitem');
    button.textContent = label;
    button.disabled = !enabled;
    button.addEventListener('click', () => {
      closeMenu();
      act();
    });
    menu.append(button);
  };
  const selected = run.running ? callC('web_selected_text', 'string', ['number'], [view.index]) : '';
  const name = view.label;
  item(texts.copy, selected !== '', () => copyText(selected, name));
  item(texts.copyAll, true, () => copyText(terminalTextOf(view), name));
  menuReturn = document.activeElement;
  menu.hidden = false;
  menu.style.left = Math.min(x, window.innerWidth - menu.offsetWidth - 4) + window.scrollX + 'px';
  menu.style.top = Math.min(y, window.innerHeight - menu.offsetHeight - 4) + window.scrollY + 'px';
  (menu.querySelector('button:not(:disabled)') || menu).focus();
}

function closeMenu() {
  if (menu.hidden) return;
  menu.hidden = true;
  if (menuReturn && menuReturn.focus) menuReturn.focus({preventScroll: true});
}

menu.addEventListener('keydown', (event) => {
  const items = [...menu.querySelectorAll('button:not(:disabled)')];
  const at = items.indexOf(document.activeElement);
  if (event.key === 'Escape' || event.key === 'Tab') {
    event.preventDefault();
    closeMenu();
  } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    const next = (at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length;
    if (items[next]) items[next].focus();
  }
});
document.addEventListener('pointerdown', (event) => {
  if (!menu.contains(event.target)) closeMenu();
}, true);

document.getElementById('copyAll').addEventListener('click', () => {
  const view = report();
  if (view && started()) copyText(terminalTextOf(view), view.label);
});
