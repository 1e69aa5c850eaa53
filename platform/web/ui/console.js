// SPDX-License-Identifier: GPL-3.0-or-later
// The console: a text field over its picture, where keyboards, on-screen
// keyboards and input methods type; the core echoes what it takes.
import {call, input, wake} from './bridge.js';
import {constants, page, texts} from './state.js';

export function makeConsole(view) {
  view.section.classList.add('console');
  const field = document.createElement('input');
  field.type = 'text';
  field.className = 'console-input';
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.inputMode = 'text';
  field.enterKeyHint = 'send';
  field.setAttribute('autocorrect', 'off');
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('aria-label', view.label);
  // Whether a question waits, for readers: the empty field's placeholder,
  // said when it takes the focus (a change of it is not announced; the
  // announcements say what comes). It does not show: the field is clear.
  if (view.text.hasAttribute('aria-describedby')) {
    field.setAttribute('aria-describedby', view.text.getAttribute('aria-describedby'));
  }
  view.text.setAttribute('aria-hidden', 'true');
  view.section.append(field);
  page.consoleInput = field;

  // Text arrives as input: whatever the field holds is typed and the field
  // emptied, except while an input method composes, when the core is kept
  // in step with the composition (so a letter from a dead key, or a word
  // from an on-screen keyboard, shows as it forms and arrives once).
  const keys = constants.keys;
  let composed = null;
  const compose = (now) => {
    let same = 0;
    while (same < composed.length && same < now.length && composed[same] === now[same]) ++same;
    for (let i = same; i < composed.length; ++i) call('web_key', null, ['number'], [keys.Backspace]);
    if (now.length > same) call('web_text', null, ['string'], [now.slice(same)]);
    composed = now;
  };
  field.addEventListener('compositionstart', () => {
    composed = '';
  });
  field.addEventListener('compositionend', (event) => {
    if (composed === null) return;
    compose(event.data || '');
    composed = null;
    field.value = '';
    wake();
  });
  field.addEventListener('input', (event) => {
    if (composed !== null || event.isComposing) {
      if (composed === null) composed = '';
      compose(field.value);
      return;
    }
    const typed = field.value;
    field.value = '';
    if (typed && event.inputType !== 'insertFromPaste') input('web_text', null, ['string'], [typed]);
  });
  field.addEventListener('beforeinput', (event) => {
    // An on-screen keyboard's Backspace and Enter arrive as input, not keys.
    if (composed !== null) return;
    if (event.inputType === 'deleteContentBackward' && field.value === '') {
      event.preventDefault();
      input('web_key', null, ['number'], [keys.Backspace]);
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      input('web_key', null, ['number'], [keys.Enter]);
    }
  });
  // A paste types its first line, as in the window; what the field
  // receives of it is dropped.
  field.addEventListener('paste', (event) => {
    event.stopPropagation();
    input('web_paste', null, ['string'], [event.clipboardData.getData('text/plain')]);
  });
}

// The system gives the console the focus: a question is on its way.
export function focusConsole() {
  const field = page.consoleInput;
  if (!field) return;
  field.placeholder = '';
  if (document.activeElement !== field) field.focus({preventScroll: true});
}

// Whether a question waits, for readers: the empty field's placeholder.
export function showAsking(asking) {
  if (page.consoleInput) page.consoleInput.placeholder = asking ? '' : texts.noQuestion;
}
