// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web front end: builds the panel where the layout
// engine placed it, shows the terminals and the drawing area that the core
// renders, and hands clicks, buttons and keys to the core. The files the
// system writes (its picture and its log) live in the program's memory and
// are offered as downloads. The system's controls and texts come from
// tambrixSystem, which the page defines.
'use strict';

// ?seed=N makes the start-up figure reproducible, as --seed does.
var Module = (() => {
  const seed = new URLSearchParams(location.search).get('seed');
  return {
    arguments: seed !== null && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();

const tambrixUi = (() => {
  const client = document.getElementById('client');
  const status = document.getElementById('status');
  const kinds = ['label', 'updown', 'button', 'terminal', 'hline'];
  const terminals = new Map();  // control index -> canvas
  let consoleCanvas = null;
  let area = null;
  let areaX = 0;
  let areaY = 0;
  let clientWidth = 0;
  let running = true;
  const texts = tambrixSystem.texts;
  const controls = tambrixSystem.controls;
  let savedPictures = 0;
  let reading = false;
  let waits = 0;  // how often the system waited for the user so far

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
  const call = (name, returns, types, args) => (running ? callC(name, returns, types, args) : null);

  function place(element, x, y, width, height) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    if (width > 0) element.style.width = width + 'px';
    if (height > 0) element.style.height = height + 'px';
    client.appendChild(element);
  }

  function openWindow(title, width, height, background) {
    document.title = title;
    clientWidth = width;
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    client.style.background = '#' + background.toString(16).padStart(6, '0');
  }

  function addControl(index, kind, name, text, x, y, width, height, min, max, value) {
    switch (kinds[kind]) {
      case 'label': {
        const label = document.createElement('span');
        label.className = 'label';
        label.textContent = text;
        place(label, x, y, 0, 24);
        break;
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'control';
        button.id = name;
        button.textContent = text;
        button.addEventListener('click', () => call('web_press', 'number', ['string'], [name]));
        place(button, x, y, width, height);
        break;
      }
      case 'updown': {
        const box = document.createElement('div');
        box.className = 'updown';
        const field = document.createElement('input');
        field.id = name;
        field.maxLength = 255;
        field.value = value;
        field.setAttribute('aria-label', texts.selectorLabel.replace('%1', min).replace('%2', max));
        field.addEventListener('input', () =>
          call('web_set_control_text', null, ['string', 'string'], [name, field.value]));
        const arrows = document.createElement('div');
        arrows.className = 'arrows';
        for (const [label, delta] of [['▲', 1], ['▼', -1]]) {
          const arrow = document.createElement('button');
          arrow.type = 'button';
          arrow.tabIndex = -1;
          arrow.textContent = label;
          arrow.className = delta > 0 ? 'up' : 'down';
          arrow.addEventListener('click', () => {
            const stepped = call('web_step', 'string', ['string', 'number'], [name, delta]);
            if (stepped !== null) field.value = stepped;
          });
          arrows.appendChild(arrow);
        }
        box.append(field, arrows);
        place(box, x, y, width, height);
        break;
      }
      case 'terminal': {
        const canvas = document.createElement('canvas');
        canvas.id = name;
        canvas.width = width;
        canvas.height = height;
        canvas.tabIndex = -1;
        canvas.addEventListener('wheel', (event) => {
          event.preventDefault();
          call('web_wheel', null, ['number', 'number'], [index, event.deltaY > 0 ? 1 : -1]);
        });
        canvas.addEventListener('mousedown', (event) => {
          event.stopPropagation();
          if (canvas === consoleCanvas) canvas.focus();
        });
        terminals.set(index, canvas);
        // The last terminal of the form is the console.
        consoleCanvas = canvas;
        place(canvas, x, y, width, height);
        break;
      }
      case 'hline': {
        const line = document.createElement('div');
        line.className = 'hline';
        place(line, x, y + Math.floor(height / 2), width, 2);
        break;
      }
    }
    if (consoleCanvas) {
      for (const canvas of terminals.values()) canvas.classList.toggle('console', canvas === consoleCanvas);
      consoleCanvas.tabIndex = 0;
    }
  }

  function drawTerminal(index, rgba, width, height) {
    const canvas = terminals.get(index);
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  }

  function drawArea(x, y, rgba, width, height) {
    if (!area) {
      area = document.createElement('canvas');
      area.id = 'area';
      area.addEventListener('contextmenu', (event) => event.preventDefault());
      client.appendChild(area);
    }
    if (area.width !== width || area.height !== height) {
      area.width = width;
      area.height = height;
    }
    areaX = x;
    areaY = y;
    place(area, x, y, width, height);
    area.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  }

  function hasFile(name) {
    try {
      return Module.FS.stat(name) !== null;
    } catch (e) {
      return false;
    }
  }

  function state(isReading, saved, picture, waitCount) {
    reading = isReading;
    waits = waitCount;
    document.getElementById('saveBmp').disabled = !hasFile(texts.pictureFile);
    document.getElementById('savePng').disabled = !hasFile(texts.pictureFile);
    document.getElementById('saveLog').disabled = !hasFile(texts.logFile);
    if (saved !== savedPictures) {
      savedPictures = saved;
      status.textContent = texts.pictureSavedStatus.replace('%1', picture);
    } else if (status.dataset.loading !== 'done') {
      status.dataset.loading = 'done';
      status.textContent = texts.logStatus.replace('%1', texts.logFile);
    }
  }

  function focusConsole() {
    if (consoleCanvas) consoleCanvas.focus({preventScroll: true});
  }

  function closed() {
    running = false;
    status.textContent = texts.endedStatus;
    for (const control of client.querySelectorAll('button, input')) control.disabled = true;
  }

  // ---- Clicks: anywhere in the window that no control takes ----
  client.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !running) return;
    if (event.target.closest('button, input')) return;
    let x;
    let y;
    if (event.target === area) {
      // The picture pixel under the pointer, at any zoom.
      const box = area.getBoundingClientRect();
      x = areaX + Math.floor((event.clientX - box.left) * area.width / box.width);
      y = areaY + Math.floor((event.clientY - box.top) * area.height / box.height);
    } else {
      const box = client.getBoundingClientRect();
      const scale = clientWidth / box.width;
      x = Math.floor((event.clientX - box.left) * scale);
      y = Math.floor((event.clientY - box.top) * scale);
    }
    call('web_click', 'number', ['number', 'number'], [x, y]);
  });

  // ---- Keys: while a read waits, the answer's keys reach the console from
  // any control of the page ----
  const editKeys = {Backspace: 1, Delete: 2, ArrowLeft: 3, ArrowRight: 4, Home: 5, End: 6, Enter: 7};
  document.addEventListener('keydown', (event) => {
    if (!running) return;
    const waiting = call('web_read_pending', 'number', [], []) === 1;
    const printable = [...event.key].length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (waiting && (event.key in editKeys || printable)) {
      event.preventDefault();
      focusConsole();
      if (printable) {
        call('web_type', null, ['string'], [event.key]);
      } else {
        call('web_key', null, ['number'], [editKeys[event.key]]);
      }
      return;
    }
    if (event.key === 'Enter' && event.target.id === controls.selector) {
      event.preventDefault();
      call('web_press', 'number', ['string'], [controls.start]);
    }
  }, true);
  document.addEventListener('paste', (event) => {
    if (!running || call('web_read_pending', 'number', [], []) !== 1) return;
    event.preventDefault();
    call('web_type', null, ['string'], [event.clipboardData.getData('text/plain')]);
  });

  // ---- Downloads ----
  function offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The 24-bit BMP the core writes, as canvas pixels.
  function bmpToCanvas(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const offset = view.getUint32(10, true);
    const width = view.getInt32(18, true);
    const height = view.getInt32(22, true);
    const rows = Math.abs(height);
    const stride = Math.floor((width * 3 + 3) / 4) * 4;
    const image = new ImageData(width, rows);
    for (let y = 0; y < rows; ++y) {
      const from = offset + (height > 0 ? rows - 1 - y : y) * stride;
      for (let x = 0; x < width; ++x) {
        const to = (y * width + x) * 4;
        image.data[to] = bytes[from + x * 3 + 2];
        image.data[to + 1] = bytes[from + x * 3 + 1];
        image.data[to + 2] = bytes[from + x * 3];
        image.data[to + 3] = 255;
      }
    }
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = rows;
    canvas.getContext('2d').putImageData(image, 0, 0);
    return canvas;
  }

  document.getElementById('saveBmp').addEventListener('click', () => {
    offer(new Blob([Module.FS.readFile(texts.pictureFile)], {type: 'image/bmp'}), texts.pictureFile);
  });
  document.getElementById('savePng').addEventListener('click', () => {
    bmpToCanvas(Module.FS.readFile(texts.pictureFile))
        .toBlob((blob) => offer(blob, texts.pictureName + '.png'), 'image/png');
  });
  document.getElementById('saveLog').addEventListener('click', () => {
    // The log's bytes as the desktop writes them (Windows-1252).
    offer(new Blob([Module.FS.readFile(texts.logFile)], {type: 'text/plain;charset=windows-1252'}),
          texts.logFile);
  });

  return {openWindow, addControl, drawTerminal, drawArea, state, focusConsole, closed,
          reading: () => reading, waits: () => waits, running: () => running,
          close: () => call('web_close', null, [], []),
          // A terminal's kept rows (also after the run ended).
          terminalText: (name) => {
            for (const [index, canvas] of terminals) {
              if (canvas.id === name) {
                return callC('web_terminal_text', 'string', ['number'], [index]);
              }
            }
            return null;
          }};
})();
