// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's modules share: the system's description (its texts, its
// controls and the numbers the page and the core share), the elements of
// the panel, and where the run stands.

export const system = tambrixSystem;
export const texts = system.texts;
export const controls = system.controls;
export const constants = system.constants;

// A constant's name by its number, for one table of `constants`.
export function nameOf(table, number) {
  for (const [name, value] of Object.entries(table)) {
    if (value === number) return name;
  }
  return null;
}

export const page = {
  root: document.getElementById('page'),
  client: document.getElementById('client'),
  terminals: new Map(),  // control index -> {section, canvas, text, cellHeight, ...}
  elements: new Map(),   // control name -> its element in the panel
  labels: [],            // what only shows: labels and rules
  selectorLabel: null,   // the label before the selector ("Programm:")
  selector: null,        // the selector: {field, step(delta), tell()}
  consoleView: null,     // the console's terminal, as the core names it
  consoleInput: null,    // the field where the console's answers are typed
  order: [],             // the Tab order's stops (control indices; the area's number)
  area: null,            // the drawing area's canvas, once it shows a picture
  areaX: 0,
  areaY: 0,
  windowWidth: 0,
  windowHeight: 0,
  scale: 1,              // CSS pixels per window pixel
};

export const run = {
  running: true,   // the system's run has not ended
  reading: false,  // keys typed into the console are taken
  asking: false,   // the console is where the next answer goes
  waits: 0,        // how often the system waited for the user so far
};

// Places an element at window pixels.
export function place(element, x, y, width, height) {
  element.style.left = x + 'px';
  element.style.top = y + 'px';
  if (width > 0) element.style.width = width + 'px';
  if (height > 0) element.style.height = height + 'px';
}

// The pixel of a canvas under a pointer, at any scale.
export function canvasPixel(canvas, event) {
  const box = canvas.getBoundingClientRect();
  return {x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
          y: Math.floor((event.clientY - box.top) * canvas.height / box.height)};
}
