// SPDX-License-Identifier: GPL-3.0-or-later
// The keys: the core's rule says where each goes from the control with the
// focus (to the console, the selector, a button, a terminal's reading and
// scrolling, the cross-hair, the tone, or the browser); this names the key
// as the core does and does what it said.
import {crossHairKey} from './area.js';
import {call, input} from './bridge.js';
import {focusConsole} from './console.js';
import {sheet} from './files.js';
import {help, openHelp} from './help.js';
import {menu} from './menu.js';
import {constants, controls, nameOf, page, run} from './state.js';
import {terminalKey} from './terminals.js';
import {playTone} from './tone.js';

// The browser's names of the keys the core names.
const coreNames = {Backspace: 'Backspace', Delete: 'Delete', ArrowLeft: 'Left',
                   ArrowRight: 'Right', Home: 'Home', End: 'End', Enter: 'Enter',
                   ArrowUp: 'Up', ArrowDown: 'Down', PageUp: 'PageUp', PageDown: 'PageDown',
                   Escape: 'Escape'};
const kNoStop = -2;  // focus on nothing the Tab order holds

// The stop of the Tab order that holds an element.
function stopOf(element) {
  const holder = element && element.closest && element.closest('[data-stop]');
  return holder ? Number(holder.dataset.stop) : kNoStop;
}

function modifiersOf(event) {
  const m = constants.modifiers;
  return (event.shiftKey ? m.shift : 0) | (event.ctrlKey ? m.control : 0) |
         (event.altKey || event.metaKey ? m.alt : 0);
}

// Where the core's rule sends a key (or a paste, `paste`) from `target`.
// `text` is the text the key types, or ''.
function actionOf(target, key, text, paste, modifiers) {
  const action = call('web_key_action', 'number',
                      ['number', 'number', 'number', 'number', 'number', 'number'],
                      [stopOf(target), key, text ? 1 : 0, paste ? 1 : 0, modifiers,
                       text ? text.codePointAt(0) : 0]);
  return action === null ? 'none' : nameOf(constants.keyActions, action);
}

document.addEventListener('keydown', (event) => {
  if (event.key === 'F1') {
    event.preventDefault();
    openHelp();
    return;
  }
  if (!run.running || help.open || sheet.open || menu.contains(event.target)) return;
  const inConsole = event.target === page.consoleInput;
  if (inConsole && (event.isComposing || event.keyCode === 229)) return;
  const key = constants.keys[coreNames[event.key]] || 0;
  const text = [...event.key].length === 1 ? event.key : '';  // the character it types
  const modifiers = modifiersOf(event);
  const action = actionOf(event.target, key, text, false, modifiers);
  const view = page.terminals.get(stopOf(event.target));
  switch (action) {
    case 'none':
      return;
    case 'console':
      // Printable keys in the console's field type into it and arrive as
      // its input; from elsewhere they are typed for it.
      if (inConsole && !key) return;
      event.preventDefault();
      if (!inConsole) focusConsole();
      if (key) {
        input('web_key', null, ['number'], [key]);
      } else {
        input('web_text', null, ['string'], [event.key]);
      }
      return;
    case 'stepUp':
    case 'stepDown':
      event.preventDefault();
      if (page.selector) page.selector.step(action === 'stepUp' ? 1 : -1);
      return;
    case 'pressStart':
      event.preventDefault();
      input('web_press', 'number', ['string'], [controls.start]);
      return;
    case 'press':
      event.preventDefault();
      event.target.closest('button').click();
      return;
    case 'rowUp':
    case 'rowDown':
      // The reader's caret moves in its text; the rows follow it.
      return;
    case 'crossHair':
    case 'click':
      event.preventDefault();
      crossHairKey(constants.keyActions[action], key, modifiers);
      return;
    case 'tone':
      event.preventDefault();
      playTone();
      return;
    default:
      // A page, the first or the last row.
      event.preventDefault();
      if (view) terminalKey(view, constants.keyActions[action]);
  }
}, true);

// A paste reaches the console from anywhere while it takes keys.
document.addEventListener('paste', (event) => {
  if (!run.running || event.target === page.consoleInput) return;
  if (actionOf(event.target, 0, '', true, constants.modifiers.control) !== 'console') return;
  event.preventDefault();
  focusConsole();
  input('web_paste', null, ['string'], [event.clipboardData.getData('text/plain')]);
});
