// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area: the core's screen picture, its description for readers,
// the clicks into the window, and the keyboard's cross-hair, which the core
// keeps and this draws.
import {call, input} from './bridge.js';
import {layout} from './layout.js';
import {elementAfterArea} from './panel.js';
import {canvasPixel, constants, page, place, run, texts} from './state.js';
import {spoken} from './status.js';

let areaText = null;   // the area's description for readers
let crossHair = null;  // the cross-hair over the picture
let crossHairRest = 0;

export function drawArea(x, y, rgba, width, height) {
  if (!page.area) {
    const area = document.createElement('canvas');
    area.id = 'area';
    area.dataset.stop = constants.focusArea;
    area.setAttribute('role', 'img');
    area.setAttribute('aria-label', texts.areaName);
    // Tab reaches the picture where the core's order puts it: its
    // cross-hair clicks as the mouse does.
    area.tabIndex = 0;
    areaText = document.createElement('div');
    areaText.id = 'area-description';
    areaText.className = 'sr-only';
    area.setAttribute('aria-describedby', areaText.id);
    crossHair = document.createElement('div');
    crossHair.id = 'crossHair';
    crossHair.style.setProperty('--arm', constants.crossHairArm + 'px');
    crossHair.hidden = true;
    page.client.insertBefore(area, elementAfterArea());
    page.client.append(areaText, crossHair);
    area.addEventListener('focus', showCrossHair);
    area.addEventListener('blur', () => { crossHair.hidden = true; });
    page.area = area;
  }
  const area = page.area;
  if (area.width !== width || area.height !== height) {
    area.width = width;
    area.height = height;
  }
  const moved = page.areaX !== x || page.areaY !== y || area.style.width !== width + 'px';
  page.areaX = x;
  page.areaY = y;
  place(area, x, y, width, height);
  area.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  if (moved) layout();
  if (!crossHair.hidden) showCrossHair();
}

export function areaDescription(text) {
  if (areaText) areaText.textContent = text;
}

// The cross-hair where the core has it. It inverts what it covers, so it
// shows on any picture.
function showCrossHair() {
  const x = call('web_cross_hair_x', 'number', [], []);
  const y = call('web_cross_hair_y', 'number', [], []);
  if (x === null || x < 0) return;
  const arm = constants.crossHairArm;
  place(crossHair, page.areaX + x - arm, page.areaY + y - arm, 0, 0);
  // At an edge (a traced point off the picture stands there) its arms end
  // at the picture's edge.
  const over = (n) => Math.max(0, n) + 'px';
  crossHair.style.clipPath = `inset(${over(arm - y)} ${over(x + arm + 1 - page.area.width)} ` +
                             `${over(y + arm + 1 - page.area.height)} ${over(arm - x)})`;
  crossHair.hidden = false;
}

// The cross-hair's keys, as the core's rule named them: an arrow moves it,
// Enter clicks there. Where it stands is said once the keys rest a moment.
export function crossHairKey(action, key, modifiers) {
  if (action === constants.keyActions.click) {
    input('web_cross_hair_click', 'number', [], []);
    return;
  }
  call('web_cross_hair_move', null, ['number', 'number'], [key, modifiers]);
  showCrossHair();
  clearTimeout(crossHairRest);
  crossHairRest = setTimeout(() => {
    const said = document.activeElement === page.area && call('web_cross_hair_said', 'string', [], []);
    if (said) spoken(said);
  }, constants.crossHairRestMs);
}

// ---- Clicks: anywhere in the window that no control takes ----
page.client.addEventListener('mousedown', (event) => {
  if (event.button !== 0 || !run.running) return;
  if (event.target.closest('button, input, section.terminal')) return;
  let at;
  if (event.target === page.area) {
    // The picture pixel under the pointer, at any scale.
    const pixel = canvasPixel(page.area, event);
    at = {x: page.areaX + pixel.x, y: page.areaY + pixel.y};
  } else {
    const box = page.client.getBoundingClientRect();
    at = {x: Math.floor((event.clientX - box.left) / page.scale),
          y: Math.floor((event.clientY - box.top) / page.scale)};
  }
  input('web_click', 'number', ['number', 'number'], [at.x, at.y]);
});
