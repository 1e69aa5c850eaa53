// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web front end: builds the panel where the layout
// engine placed it, shows the terminals and the drawing area that the core
// renders (with their text for screen readers and the announcements of what
// was written), and hands clicks, buttons, keys, typed text, touch and the
// wheel to the core. The system waits on a promise that this side resolves
// once an input gave the core what the wait needs. The files the system
// writes live in the program's memory and are offered as downloads. The
// system's controls and texts come from tambrixSystem, which the page
// defines.
'use strict';

// ?seed=N makes the start-up figure reproducible, as --seed does.
var Module = (() => {
  const seed = new URLSearchParams(location.search).get('seed');
  return {
    arguments: seed !== null && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Marks for the page's start-up figures (bench/web).
    onRuntimeInitialized: () => performance.mark('tambrix-runtime'),
  };
})();

const tambrixUi = (() => {
  // A reader that finds the caret at the start of the page when it has
  // loaded reads the whole page aloud, as it grows; the caret inside the
  // heading keeps it to presenting where it is, until the selector takes
  // the focus.
  const heading = document.querySelector('h1');
  if (heading && heading.firstChild) document.getSelection().collapse(heading.firstChild, 1);
  const page = document.getElementById('page');
  const client = document.getElementById('client');
  const status = document.getElementById('status');
  const spokenLog = document.getElementById('spoken');
  const kinds = ['label', 'updown', 'button', 'terminal', 'hline'];
  const texts = tambrixSystem.texts;
  const controls = tambrixSystem.controls;
  const terminals = new Map();  // control index -> {section, canvas, text, cellHeight, ...}
  const elements = new Map();   // control name -> its element in the panel
  const labels = [];
  let selectorLabel = null;     // the label before the selector ("Programm:")
  let lastLabel = null;
  let consoleView = null;       // the console's terminal: the last the form created
  let consoleInput = null;
  let selectorSaid = null;      // gives the selector its value as readers hear it
  let area = null;
  let areaX = 0;
  let areaY = 0;
  let areaText = null;
  let windowWidth = 0;
  let windowHeight = 0;
  let scale = 1;
  let running = true;
  let savedPictures = 0;
  let reading = false;          // keys typed into the console are taken
  let asking = false;           // the console is where the next answer goes
  let waits = 0;                // how often the system waited for the user so far
  let resolveWait = null;       // lets the waiting system go on

  // Calls an exported C function directly (ccall would wait for the sleeping
  // main routine to resume): strings are copied into the module's memory and
  // a string result is read back.
  function callC(name, returns, types, args) {
    const pointers = [];
    const values = args.map((value, i) => {
      if (types[i] !== 'string') return value;
      const size = Module.lengthBytesUTF8(value) + 1;
      const pointer = Module._malloc(size);
      Module.stringToUTF8(value, pointer, size);
      pointers.push(pointer);
      return pointer;
    });
    try {
      const result = Module['_' + name](...values);
      return returns === 'string' ? Module.UTF8ToString(result) : result;
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  }
  const call = (name, returns, types, args) =>
    (running && Module.calledRun ? callC(name, returns, types, args) : null);

  // ---- Waiting: the system sleeps until an input satisfies its wait ----
  function nextInput() {
    return new Promise((resolve) => {
      resolveWait = resolve;
    });
  }
  // After every input: the system goes on at once when its wait is over.
  function wake() {
    if (resolveWait && (!running || call('web_wait_over', 'number', [], []) === 1)) {
      const resolve = resolveWait;
      resolveWait = null;
      resolve();
    }
  }
  // An input handed to the core, then the wait looked at.
  function input(name, returns, types, args) {
    const result = call(name, returns, types, args);
    wake();
    return result;
  }

  function place(element, x, y, width, height) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    if (width > 0) element.style.width = width + 'px';
    if (height > 0) element.style.height = height + 'px';
  }

  function openWindow(title, width, height, background) {
    document.title = title;
    windowWidth = width;
    windowHeight = height;
    client.style.background = '#' + background.toString(16).padStart(6, '0');
  }

  function voiceOf(name) {
    return tambrixSystem.voices.find((voice) => voice.terminal === name) || null;
  }

  function addControl(index, kind, name, text, x, y, width, height, min, max, value, cellHeight,
                      logged) {
    switch (kinds[kind]) {
      case 'label': {
        // The labels name what stands beside them on screen; readers take
        // the names from the controls themselves.
        const label = document.createElement('span');
        label.className = 'label';
        label.textContent = text;
        label.setAttribute('aria-hidden', 'true');
        place(label, x, y, 0, 24);
        labels.push(label);
        lastLabel = label;
        break;
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'control';
        button.id = name;
        button.textContent = text;
        button.addEventListener('click', () => input('web_press', 'number', ['string'], [name]));
        place(button, x, y, width, height);
        elements.set(name, button);
        break;
      }
      case 'updown': {
        const box = document.createElement('div');
        box.className = 'updown';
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
        // Readers hear the number with what it selects.
        // A reader says the number the field holds; what it selects is its
        // description, which it says when the number changes.
        const setNow = () => {
          const said = call('web_selector_said', 'string', [], []);
          const name = call('web_selector_name', 'string', [], []);
          field.setAttribute('aria-valuenow', parseInt(field.value, 10) || 0);
          field.setAttribute('aria-valuetext', said === null ? field.value : said);
          if (name !== null && field.getAttribute('aria-description') !== name) {
            field.setAttribute('aria-description', name);
          }
        };
        selectorSaid = setNow;
        setNow();
        field.addEventListener('input', () => {
          call('web_set_control_text', null, ['string', 'string'], [name, field.value]);
          setNow();
        });
        const step = (delta) => {
          const stepped = call('web_step', 'string', ['string', 'number'], [name, delta]);
          if (stepped !== null) field.value = stepped;
          setNow();
        };
        field.addEventListener('keydown', (event) => {
          if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
            event.preventDefault();
            step(event.key === 'ArrowUp' ? 1 : -1);
          }
        });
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
        elements.set(name, box);
        if (name === controls.selector) selectorLabel = lastLabel;
        break;
      }
      case 'terminal': {
        const view = addTerminal(index, name, x, y, width, height, cellHeight, logged);
        // The last terminal of the form is the console.
        consoleView = view;
        break;
      }
      case 'hline': {
        const line = document.createElement('div');
        line.className = 'hline';
        line.setAttribute('aria-hidden', 'true');
        place(line, x, y + Math.floor(height / 2), width, 2);
        labels.push(line);
        break;
      }
    }
  }

  // A terminal: its picture, and for readers its name, what it holds and
  // its text.
  function addTerminal(index, name, x, y, width, height, cellHeight, logged) {
    const voice = voiceOf(name);
    const section = document.createElement('section');
    section.className = 'terminal';
    section.id = name;
    section.tabIndex = -1;  // a press gives it the focus, for its keys and copying
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.setAttribute('aria-hidden', 'true');
    // For readers the rows in spoken form, a row for a row: a read-only text
    // whose caret the arrows move, as in the window. The reader starts at
    // the newest output.
    const text = document.createElement('textarea');
    text.className = 'text sr-only';
    text.id = name + '-reader';
    text.readOnly = true;
    text.tabIndex = -1;
    text.spellcheck = false;
    text.setAttribute('aria-label', voice ? voice.name : name);
    text.addEventListener('focus', () => {
      if (!running || !Module.calledRun) return;
      const row = callC('web_newest_row', 'number', ['number'], [index]);
      const at = rowOffset(text.value, row);
      text.setSelectionRange(at, at);
    });
    // The rows in view follow the reader's row.
    text.addEventListener('keyup', (event) => {
      if (['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(event.key) &&
          !event.ctrlKey && running && Module.calledRun) {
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
    const view = {index, name, label: voice ? voice.name : name, section, canvas, text, cellHeight,
                  logged, held: '', scrolls: false, gesture: null};
    terminals.set(index, view);
    elements.set(name, section);
    terminalInput(view);
    return view;
  }

  // The console: a text field over its picture, where keyboards, on-screen
  // keyboards and input methods type; the core echoes what it takes.
  function makeConsole() {
    const view = consoleView;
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
    consoleInput = field;

    // Text arrives as input: whatever the field holds is typed and the field
    // emptied, except while an input method composes, when the core is kept
    // in step with the composition (so a letter from a dead key, or a word
    // from an on-screen keyboard, shows as it forms and arrives once).
    let composed = null;
    const compose = (now) => {
      let same = 0;
      while (same < composed.length && same < now.length && composed[same] === now[same]) ++same;
      for (let i = same; i < composed.length; ++i) call('web_key', null, ['number'], [1]);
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
        input('web_key', null, ['number'], [editKeys.Backspace]);
      } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault();
        input('web_key', null, ['number'], [editKeys.Enter]);
      }
    });
    // A paste types its first line, as in the window; what the field
    // receives of it is dropped.
    field.addEventListener('paste', (event) => {
      event.stopPropagation();
      input('web_paste', null, ['string'], [event.clipboardData.getData('text/plain')]);
    });
  }

  // Puts the panel in the window's Tab order: the selector and the buttons
  // as the system lists them, the terminals in the order a reader meets them
  // (each a stop where the keys scroll it), the console last; then the rest.
  // All stand where the layout put them.
  function formDone() {
    if (consoleView) makeConsole();
    const ordered = [];
    for (const name of controls.tabOrder) {
      if (elements.has(name)) ordered.push(elements.get(name));
    }
    for (const voice of tambrixSystem.voices) {
      if (!elements.has(voice.terminal) || (consoleView && voice.terminal === consoleView.name)) continue;
      const section = elements.get(voice.terminal);
      for (const view of terminals.values()) {
        if (view.section === section) view.text.tabIndex = 0;
      }
      ordered.push(section);
    }
    if (consoleView && elements.has(consoleView.name)) ordered.push(elements.get(consoleView.name));
    for (const element of elements.values()) {
      if (!ordered.includes(element)) ordered.push(element);
    }
    client.append(...ordered, ...labels);
    placeControls();
    layout();
    // The keyboard starts at the selector, as in the window; a reader
    // presents it instead of reading the page from its top.
    const selector = document.getElementById(controls.selector);
    if (selector && (document.activeElement === null || document.activeElement === document.body)) {
      selector.focus({preventScroll: true});
    }
  }

  function drawTerminal(index, rgba, width, height) {
    const view = terminals.get(index);
    if (!view) return;
    const canvas = view.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  }

  // Where row `row` begins in a text of rows.
  function rowOffset(text, row) {
    let at = 0;
    for (let i = 0; i < row && at >= 0; ++i) at = text.indexOf('\n', at) + 1 || -1;
    return at < 0 ? text.length : at;
  }

  // What changed in a terminal's text for readers: the text from `from` on
  // (in characters) replaces what was held there. A reader's caret stays.
  function terminalChange(index, from, text) {
    const view = terminals.get(index);
    if (!view) return;
    view.held = view.held.slice(0, Math.min(from, view.held.length)) + text;
    const field = view.text;
    const caret = field.selectionStart;
    field.value = view.held;
    if (document.activeElement === field) field.setSelectionRange(caret, caret);
  }

  function drawArea(x, y, rgba, width, height) {
    if (!area) {
      area = document.createElement('canvas');
      area.id = 'area';
      area.setAttribute('role', 'img');
      area.setAttribute('aria-label', texts.areaName);
      // Tab reaches the picture, after the terminals and before the console,
      // as in the window: its cross-hair clicks as the mouse does.
      area.tabIndex = 0;
      areaText = document.createElement('div');
      areaText.id = 'area-description';
      areaText.className = 'sr-only';
      area.setAttribute('aria-describedby', areaText.id);
      crossHair = document.createElement('div');
      crossHair.id = 'crossHair';
      crossHair.hidden = true;
      const before = consoleView ? consoleView.section : null;
      client.insertBefore(area, before);
      client.append(areaText, crossHair);
      area.addEventListener('focus', showCrossHair);
      area.addEventListener('blur', () => { crossHair.hidden = true; });
    }
    if (area.width !== width || area.height !== height) {
      area.width = width;
      area.height = height;
    }
    const moved = areaX !== x || areaY !== y || area.style.width !== width + 'px';
    areaX = x;
    areaY = y;
    place(area, x, y, width, height);
    area.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    if (moved) layout();
    if (!crossHair.hidden) showCrossHair();
  }

  // The keyboard's cross-hair over the picture: it starts at the picture's
  // middle pixel, the arrows move it by a pixel (Shift: ten) within the
  // picture, Enter clicks there. It inverts what it covers, so it shows on
  // any picture; where its arms cross, the pixel itself stays visible.
  let crossHair = null;
  let crossX = -1;
  let crossY = -1;
  const kCrossArm = 12;  // pixels from the middle to an arm's end
  const kCrossHairPauseMs = 300;  // keys resting this long: the cross-hair's place is said
  let crossHairPause = 0;
  function showCrossHair() {
    if (crossX < 0 || crossX >= area.width || crossY < 0 || crossY >= area.height) {
      crossX = Math.floor(area.width / 2);
      crossY = Math.floor(area.height / 2);
    }
    place(crossHair, areaX + crossX - kCrossArm, areaY + crossY - kCrossArm, 0, 0);
    crossHair.hidden = false;
  }
  function crossHairKey(event) {
    const step = event.shiftKey ? 10 : 1;
    const move = {ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step],
                  ArrowDown: [0, step]}[event.key];
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.key === 'Enter') {
      event.preventDefault();
      input('web_click', 'number', ['number', 'number'], [areaX + crossX, areaY + crossY]);
      return true;
    }
    if (!move) return false;
    event.preventDefault();
    crossX = Math.min(Math.max(crossX + move[0], 0), area.width - 1);
    crossY = Math.min(Math.max(crossY + move[1], 0), area.height - 1);
    showCrossHair();
    // Where it stands is said once the keys rest a moment.
    clearTimeout(crossHairPause);
    crossHairPause = setTimeout(() => {
      const said = document.activeElement === area &&
                   call('web_point_said', 'string', ['number', 'number'], [areaX + crossX, areaY + crossY]);
      if (said) spoken(said);
    }, kCrossHairPauseMs);
    return true;
  }

  function areaDescription(text) {
    if (areaText) areaText.textContent = text;
  }

  // The announcements: the newest pieces of text written, in order.
  const kSpokenKept = 200;
  function spoken(text) {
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

  function showStatus(text) {
    status.textContent = text;
  }

  function state(takesKeys, asks, saved, picture, waitCount) {
    if (waits === 0 && waitCount > 0) performance.mark('tambrix-ready');
    reading = takesKeys;
    asking = asks;
    if (consoleInput) consoleInput.placeholder = asking ? '' : texts.noQuestion;
    if (selectorSaid) selectorSaid();
    waits = waitCount;
    document.getElementById('saveBmp').disabled = area === null;
    document.getElementById('savePng').disabled = area === null;
    document.getElementById('saveLog').disabled = !hasFile(texts.logFile);
    document.getElementById('worksheet').disabled = false;
    if (saved !== savedPictures) {
      savedPictures = saved;
      showStatus(texts.pictureSavedStatus.replace('%1', picture));
    } else if (status.dataset.loading !== 'done') {
      status.dataset.loading = 'done';
      showStatus(texts.logStatus.replace('%1', texts.logFile));
    }
  }

  // The system gives the console the focus: a question is on its way.
  function focusConsole() {
    if (consoleInput) consoleInput.placeholder = '';
    if (consoleInput && document.activeElement !== consoleInput) consoleInput.focus({preventScroll: true});
  }

  function closed() {
    running = false;
    reading = false;
    showStatus(texts.endedStatus);
    for (const control of client.querySelectorAll('button, input')) control.disabled = true;
    wake();
  }

  // ---- Touch: on a screen tapped with a finger the row of controls (the
  // selector with its label, and the buttons) stands in a bar of its own
  // above the panel, at the page's size: drawn with the panel
  // (at half size on an upright tablet) they would be smaller than a
  // fingertip. The Tab order stays; the bar shows them left to right as the
  // panel does. ----
  const controlsBar = document.getElementById('controls');
  const touch = matchMedia('(pointer: coarse)');
  let moved = [];  // the elements in the bar, with their style in the panel
  function placeControls() {
    if (touch.matches === (moved.length > 0)) return;
    if (touch.matches) {
      const names = [controls.selector, ...controls.tabOrder.filter((n) => n !== controls.selector)];
      const inBar = [selectorLabel, ...names.map((n) => elements.get(n))].filter((e) => e);
      for (const element of inBar) {
        moved.push({element, style: element.getAttribute('style') || ''});
        const x = parseInt(element.style.left, 10) || 0;
        element.removeAttribute('style');
        element.style.order = x;
        controlsBar.append(element);
      }
    } else {
      for (const {element, style} of moved) {
        element.setAttribute('style', style);
        client.prepend(element);
      }
      moved = [];
    }
    controlsBar.hidden = moved.length === 0;
    client.classList.toggle('touch', moved.length > 0);
  }
  touch.addEventListener('change', () => {
    placeControls();
    layout();
  });

  // ---- Layout: the window's pixels at a whole number of device pixels
  // each, as large as the page's width allows; only a screen narrower than
  // the panel in device pixels takes a fraction ----
  function bounds() {
    let left = Infinity;
    let right = 0;
    let bottom = 0;
    // The controls, terminals, labels and the area; a rule, and the blanks
    // a label ends in, may be cut at the right.
    for (const element of client.children) {
      if (element.classList.contains('sr-only') || element.classList.contains('hline')) continue;
      const x = parseInt(element.style.left, 10) || 0;
      const y = parseInt(element.style.top, 10) || 0;
      left = Math.min(left, x);
      if (labels.includes(element)) continue;
      right = Math.max(right, x + (element.offsetWidth || parseInt(element.style.width, 10) || 0));
      bottom = Math.max(bottom, y + (element.offsetHeight || parseInt(element.style.height, 10) || 0));
    }
    if (!isFinite(left)) return {left: 0, right: windowWidth, bottom: windowHeight};
    return {left: Math.max(0, left - 4), right: Math.min(windowWidth, right + 4), bottom: bottom + 8};
  }

  function layout() {
    const {left, right, bottom} = bounds();
    const dpr = window.devicePixelRatio || 1;
    const width = right - left;
    const room = document.documentElement.clientWidth;
    const whole = Math.floor(room * dpr / width + 1e-6);
    scale = whole >= 1 ? whole / dpr : room / width;
    client.classList.toggle('fraction', whole < 1);
    // The client's corner on a device pixel, the content centred.
    const offset = Math.max(0, Math.floor((room * dpr - width * scale * dpr) / 2)) / dpr;
    const barHeight = controlsBar.hidden ? 0 : controlsBar.offsetHeight;
    client.style.width = windowWidth + 'px';
    client.style.height = bottom + 'px';
    client.style.top = barHeight + 'px';
    client.style.transform = `translate(${offset - left * scale}px, 0) scale(${scale})`;
    client.style.setProperty('--scale', scale);
    page.style.height = barHeight + Math.ceil(bottom * scale) + 'px';
    controlsBar.style.marginLeft = offset + 'px';
    // The bar below shows once the panel and the area stand: it never moves
    // under the pupil's eyes.
    const bar = document.getElementById('bar');
    if (area) {
      bar.hidden = false;
      document.getElementById('loading')?.remove();
    }
    bar.style.marginLeft = offset + 'px';
    bar.style.width = Math.floor(width * scale) + 'px';
  }
  window.addEventListener('resize', layout);
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', () => { layout(); watchRatio(); }, {once: true});
  };
  watchRatio();

  // The pixel of a canvas under a pointer, at any scale.
  function canvasPixel(canvas, event) {
    const box = canvas.getBoundingClientRect();
    return {x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
            y: Math.floor((event.clientY - box.top) * canvas.height / box.height)};
  }

  // ---- Terminals: the wheel, a finger's swipe, presses on the scroll bar
  // (a page at a time, or the thumb dragged) and the mouse's selection ----
  function terminalInput(view) {
    const {section, canvas, index} = view;
    section.addEventListener('wheel', (event) => {
      event.preventDefault();
      call('web_wheel', null, ['number', 'number'], [index, event.deltaY > 0 ? 1 : -1]);
    }, {passive: false});
    section.addEventListener('pointerdown', (event) => {
      if (!running || event.target === consoleInput || event.button !== 0) return;
      event.stopPropagation();
      const at = canvasPixel(canvas, event);
      const side = call('web_scroll_bar', 'number', ['number', 'number', 'number'], [index, at.x, at.y]);
      if (side === -1 || side === 1) {
        call('web_scroll', null, ['number', 'number', 'number'], [index, 1, side]);
        return;
      }
      if (side === 0) {
        view.gesture = {kind: 'thumb', y: at.y, thumb: call('web_thumb_y', 'number', ['number'], [index])};
      } else if (event.pointerType === 'mouse') {
        view.gesture = {kind: 'select'};
        call('web_select', null, ['number', 'number', 'number', 'number'], [index, 0, at.x, at.y]);
      } else {
        view.gesture = {kind: 'swipe', clientY: event.clientY, rest: 0};
      }
      section.setPointerCapture(event.pointerId);
      section.focus({preventScroll: true});
    });
    section.addEventListener('pointermove', (event) => {
      const gesture = view.gesture;
      if (!gesture || !running) return;
      const at = canvasPixel(canvas, event);
      if (gesture.kind === 'thumb') {
        call('web_scroll', null, ['number', 'number', 'number'], [index, 3, gesture.thumb + at.y - gesture.y]);
      } else if (gesture.kind === 'select') {
        call('web_select', null, ['number', 'number', 'number', 'number'], [index, 1, at.x, at.y]);
      } else {
        // A row for each row's height the finger moved: up brings later rows.
        const rowHeight = view.cellHeight * canvas.getBoundingClientRect().height / canvas.height;
        gesture.rest += gesture.clientY - event.clientY;
        gesture.clientY = event.clientY;
        const rows = Math.trunc(gesture.rest / rowHeight);
        if (rows !== 0) {
          gesture.rest -= rows * rowHeight;
          call('web_scroll', null, ['number', 'number', 'number'], [index, 0, rows]);
        }
      }
    });
    const end = () => {
      view.gesture = null;
    };
    section.addEventListener('pointerup', end);
    section.addEventListener('pointercancel', end);
    section.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      openMenu(view, event.clientX, event.clientY);
    });
  }

  // The scroll keys of the window, in the terminal with the focus.
  function scrollKey(view, event) {
    const how = {PageUp: [1, -1], PageDown: [1, 1]}[event.key] ||
                (event.ctrlKey && {Home: [2, -1], End: [2, 1]}[event.key]);
    if (!how) return false;
    event.preventDefault();
    call('web_scroll', null, ['number', 'number', 'number'], [view.index, ...how]);
    return true;
  }

  function focusedTerminal() {
    const section = document.activeElement && document.activeElement.closest &&
                    document.activeElement.closest('section.terminal');
    for (const view of terminals.values()) {
      if (view.section === section) return view;
    }
    return null;
  }

  // ---- Copying: the selection of the terminal with the focus, or a whole
  // terminal's text ----
  let copying = null;  // the text a copy command puts on the clipboard
  document.addEventListener('copy', (event) => {
    let text = copying;
    if (text === null) {
      const view = focusedTerminal();
      if (!view || !running) return;
      text = callC('web_selected_text', 'string', ['number'], [view.index]);
      if (!text) return;
    }
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  });
  function copyText(text, name) {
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
  function terminalTextOf(view) {
    return callC('web_terminal_text', 'string', ['number'], [view.index]);
  }
  function report() {
    for (const view of terminals.values()) {
      if (view.logged) return view;
    }
    return null;
  }

  // The terminals' menu: copy the selection, copy everything.
  const menu = document.getElementById('menu');
  let menuReturn = null;
  function openMenu(view, x, y) {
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
    const selected = running ? callC('web_selected_text', 'string', ['number'], [view.index]) : '';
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

  // ---- Help ----
  const help = document.getElementById('help');
  document.getElementById('helpText').innerHTML =
      texts.help.replace('%1', texts.pageFiles) + texts.pageHelp;
  help.setAttribute('aria-label', texts.helpTitle.replace('%1', document.title));
  document.getElementById('helpClose').addEventListener('click', () => help.close());
  document.getElementById('helpButton').addEventListener('click', () => openHelp());
  function openHelp() {
    if (!help.open) help.showModal();
  }

  // ---- Clicks: anywhere in the window that no control takes ----
  client.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !running) return;
    if (event.target.closest('button, input, section.terminal')) return;
    let at;
    if (event.target === area) {
      // The picture pixel under the pointer, at any scale.
      const pixel = canvasPixel(area, event);
      at = {x: areaX + pixel.x, y: areaY + pixel.y};
    } else {
      const box = client.getBoundingClientRect();
      at = {x: Math.floor((event.clientX - box.left) / scale),
            y: Math.floor((event.clientY - box.top) / scale)};
    }
    input('web_click', 'number', ['number', 'number'], [at.x, at.y]);
  });

  // ---- Keys: while the console takes keys, the answer's keys reach it
  // from any control of the page ----
  const editKeys = {Backspace: 1, Delete: 2, ArrowLeft: 3, ArrowRight: 4, Home: 5, End: 6, Enter: 7};
  document.addEventListener('keydown', (event) => {
    if (event.key === 'F1') {
      event.preventDefault();
      openHelp();
      return;
    }
    if (!running || help.open || sheet.open || menu.contains(event.target)) return;
    // The picture's own keys come first, also while a question waits.
    if (area && event.target === area && crossHairKey(event)) return;
    const inConsole = event.target === consoleInput;
    if (inConsole && (event.isComposing || event.keyCode === 229)) return;
    const modified = event.ctrlKey || event.altKey || event.metaKey;
    const printable = [...event.key].length === 1 && !modified;
    const edit = event.key in editKeys && !modified;
    const terminal = inConsole ? consoleView : focusedTerminal();
    if (terminal && scrollKey(terminal, event)) {
      // The reader's row follows the rows in view.
      if (terminal !== consoleView && document.activeElement === terminal.text) {
        const at = rowOffset(terminal.text.value, callC('web_terminal_top', 'number', ['number'], [terminal.index]));
        terminal.text.setSelectionRange(at, at);
      }
      return;
    }
    // A terminal's reading keys stay in it, also while a question waits.
    if (terminal && terminal !== consoleView && !modified &&
        ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(event.key)) {
      return;
    }
    if (inConsole) {
      // Printable keys type into the field and arrive as its input.
      if (edit) {
        event.preventDefault();
        input('web_key', null, ['number'], [editKeys[event.key]]);
      }
      return;
    }
    reading = call('web_takes_keys', 'number', [], []) === 1;
    if (reading && (edit || printable)) {
      event.preventDefault();
      focusConsole();
      if (printable) {
        input('web_text', null, ['string'], [event.key]);
      } else {
        input('web_key', null, ['number'], [editKeys[event.key]]);
      }
      return;
    }
    if (event.key === 'Enter' && event.target.id === controls.selector) {
      event.preventDefault();
      input('web_press', 'number', ['string'], [controls.start]);
    }
  }, true);
  document.addEventListener('paste', (event) => {
    if (!running || event.target === consoleInput || call('web_takes_keys', 'number', [], []) !== 1) return;
    event.preventDefault();
    focusConsole();
    input('web_paste', null, ['string'], [event.clipboardData.getData('text/plain')]);
  });

  // ---- Downloads: the picture as the area shows it, the report's log ----
  function offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  // The bytes of a file the core makes for a download (`maker` returns
  // where they are, web_file_size how many); null before the program runs.
  function madeFile(maker, args) {
    if (!Module.calledRun) return null;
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
  document.getElementById('copyAll').addEventListener('click', () => {
    const view = report();
    if (view && Module.calledRun) copyText(terminalTextOf(view), view.label);
  });

  // ---- The session's worksheet: which sheet, then as HTML or printed ----
  const sheet = document.getElementById('sheet');
  const sheetPictures = document.getElementById('sheetPictures');
  const exerciseChosen = () => sheet.querySelector('input[name=kind]:checked').value === 'aufgabe';
  sheet.addEventListener('change', () => {
    sheetPictures.disabled = !exerciseChosen();
  });
  function worksheetHtml() {
    const exercise = exerciseChosen();
    const bytes = madeFile('web_worksheet', [exercise ? 1 : 0, exercise && sheetPictures.checked ? 1 : 0]);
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
        view && Module.calledRun ? terminalTextOf(view) : '';
  });

  // ---- Leaving: a dialogue under way would be lost ----
  window.addEventListener('beforeunload', (event) => {
    if (running && reading) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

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

  return {openWindow, addControl, formDone, drawTerminal, terminalChange, drawArea, areaDescription,
          spoken, state, focusConsole, closed, nextInput,
          reading: () => reading, waits: () => waits, running: () => running,
          close: () => input('web_close', null, [], []),
          // A terminal's kept rows (also after the run ended), and the first
          // of them in view.
          terminalText: (name) => {
            for (const view of terminals.values()) {
              if (view.name === name) return terminalTextOf(view);
            }
            return null;
          },
          // A terminal's text for readers, as the core makes it.
          readerText: (name) => {
            for (const view of terminals.values()) {
              if (view.name === name) return callC('web_reader_text', 'string', ['number'], [view.index]);
            }
            return null;
          },
          terminalTop: (name) => {
            for (const view of terminals.values()) {
              if (view.name === name) return callC('web_terminal_top', 'number', ['number'], [view.index]);
            }
            return null;
          }};
})();
