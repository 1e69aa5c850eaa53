// SPDX-License-Identifier: GPL-3.0-or-later
// The panel: the window's title and colour, and the labels, buttons, the
// up-down control and rules where the layout engine placed them, in the
// Tab order the core gives.
import {call, input} from './bridge.js';
import {makeConsole} from './console.js';
import {layout, placeControls} from './layout.js';
import {addTerminal} from './terminals.js';
import {constants, controls, nameOf, page, place, texts} from './state.js';

export function openWindow(title, width, height, background) {
  document.title = title;
  page.windowWidth = width;
  page.windowHeight = height;
  page.client.style.background = '#' + background.toString(16).padStart(6, '0');
}

let lastLabel = null;

export function addControl(index, kind, name, text, x, y, width, height, min, max, value,
                           cellHeight, logged, console) {
  switch (nameOf(constants.controlKinds, kind)) {
    case 'label': {
      // The labels name what stands beside them on screen; readers take the
      // names from the controls themselves.
      const label = document.createElement('span');
      label.className = 'label';
      label.textContent = text;
      label.setAttribute('aria-hidden', 'true');
      place(label, x, y, 0, 24);
      page.labels.push(label);
      lastLabel = label;
      break;
    }
    case 'button': {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'control';
      button.id = name;
      button.dataset.stop = index;
      button.textContent = text;
      button.addEventListener('click', () => input('web_press', 'number', ['string'], [name]));
      place(button, x, y, width, height);
      page.elements.set(name, button);
      break;
    }
    case 'updown':
      addUpDown(index, name, x, y, width, height, min, max, value);
      break;
    case 'terminal': {
      const view = addTerminal(index, name, x, y, width, height, cellHeight, logged);
      if (console) page.consoleView = view;
      break;
    }
    case 'hline': {
      const line = document.createElement('div');
      line.className = 'hline';
      line.setAttribute('aria-hidden', 'true');
      place(line, x, y + Math.floor(height / 2), width, 2);
      page.labels.push(line);
      break;
    }
  }
}

// The up-down control: a field with arrows that step it as the core does.
function addUpDown(index, name, x, y, width, height, min, max, value) {
  const box = document.createElement('div');
  box.className = 'updown';
  box.dataset.stop = index;
  const field = document.createElement('input');
  field.id = name;
  field.maxLength = 255;
  field.value = value;
  field.autocomplete = 'off';
  field.inputMode = 'numeric';
  field.enterKeyHint = 'go';
  field.setAttribute('role', 'spinbutton');
  field.setAttribute('aria-label', texts.selectorName);
  field.setAttribute('aria-valuemin', min);
  field.setAttribute('aria-valuemax', max);
  field.title = texts.selectorLabel.replace('%1', min).replace('%2', max);
  // A reader says the number the field holds, as the core says it; what it
  // selects is its description, which it says when the number changes.
  const tell = () => {
    const said = call('web_selector_said', 'string', [], []);
    const selected = call('web_selector_name', 'string', [], []);
    field.setAttribute('aria-valuenow', parseInt(field.value, 10) || 0);
    field.setAttribute('aria-valuetext', said === null ? field.value : said);
    if (selected !== null && field.getAttribute('aria-description') !== selected) {
      field.setAttribute('aria-description', selected);
    }
  };
  tell();
  field.addEventListener('input', () => {
    call('web_set_control_text', null, ['string', 'string'], [name, field.value]);
    tell();
  });
  const step = (delta) => {
    const stepped = call('web_step', 'string', ['string', 'number'], [name, delta]);
    if (stepped !== null) field.value = stepped;
    tell();
  };
  const arrows = document.createElement('div');
  arrows.className = 'arrows';
  for (const [label, delta, tip] of [['▲', 1, texts.stepUp], ['▼', -1, texts.stepDown]]) {
    const arrow = document.createElement('button');
    arrow.type = 'button';
    arrow.tabIndex = -1;
    arrow.textContent = label;
    arrow.setAttribute('aria-label', tip);
    // Readers step the spin button itself: its arrows would only come
    // between it and START.
    arrow.setAttribute('aria-hidden', 'true');
    arrow.className = delta > 0 ? 'up' : 'down';
    arrow.addEventListener('click', () => step(delta));
    arrows.appendChild(arrow);
  }
  box.append(field, arrows);
  place(box, x, y, width, height);
  page.elements.set(name, box);
  if (name === controls.selector) {
    page.selectorLabel = lastLabel;
    page.selector = {field, step, tell};
  }
}

// The element of a stop of the Tab order (a control's index), if any.
function elementOf(stop) {
  for (const element of page.elements.values()) {
    if (Number(element.dataset.stop) === stop) return element;
  }
  return null;
}

// Puts the panel in the core's Tab order (`order`: the stops, comma
// separated), the terminals each a stop where the keys read and scroll it;
// the drawing area takes its place once it shows a picture. Labels and
// rules follow. All stand where the layout put them.
export function formDone(order) {
  page.order = order.split(',').map(Number);
  if (page.consoleView) makeConsole(page.consoleView);
  const ordered = [];
  for (const stop of page.order) {
    const element = elementOf(stop);
    if (!element) continue;
    const view = page.terminals.get(stop);
    if (view && view !== page.consoleView) view.text.tabIndex = 0;
    ordered.push(element);
  }
  for (const element of page.elements.values()) {
    if (!ordered.includes(element)) ordered.push(element);
  }
  page.client.append(...ordered, ...page.labels);
  placeControls();
  layout();
  // The keyboard starts at the first stop, as in the window; a reader
  // presents it instead of reading the page from its top.
  const first = page.order.length > 0 ? elementOf(page.order[0]) : null;
  const focus = first && (first.querySelector('input') || first);
  // Unless the pupil has already gone to a control or a dialogue, wherever
  // the focus or a reader's caret has been put while the page loaded.
  const chosen = document.activeElement;
  const kept = chosen && chosen !== page.root &&
               (page.client.contains(chosen) || chosen.closest('dialog, [role="dialog"]'));
  if (focus && !kept) {
    focus.focus({preventScroll: true});
  }
}

// The stop after which the drawing area stands in the Tab order: its
// element, or null when the area comes first.
export function elementAfterArea() {
  const at = page.order.indexOf(constants.focusArea);
  for (let i = at + 1; at >= 0 && i < page.order.length; ++i) {
    const element = elementOf(page.order[i]);
    if (element) return element;
  }
  return null;
}
