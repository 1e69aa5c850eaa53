// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layout: the window's pixels at a whole number of device pixels
// each, as large as the page's width allows (only a screen narrower than the
// panel in device pixels takes a fraction), and on a touch screen the row of
// controls in a bar of its own.
import {controls, page} from './state.js';

// ---- Touch: on a screen tapped with a finger the row of controls (the
// selector with its label, and the buttons) stands in a bar of its own
// above the panel, at the page's size: drawn with the panel (at half size
// on an upright tablet) they would be smaller than a fingertip. The Tab
// order stays; the bar shows them left to right as the panel does. ----
const controlsBar = document.getElementById('controls');
const touch = matchMedia('(pointer: coarse)');
let moved = [];  // the elements in the bar, with their style in the panel
export function placeControls() {
  if (touch.matches === (moved.length > 0)) return;
  if (touch.matches) {
    const names = [controls.selector, ...controls.tabOrder.filter((n) => n !== controls.selector)];
    const inBar = [page.selectorLabel, ...names.map((n) => page.elements.get(n))].filter((e) => e);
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
      page.client.prepend(element);
    }
    moved = [];
  }
  controlsBar.hidden = moved.length === 0;
  page.client.classList.toggle('touch', moved.length > 0);
}
touch.addEventListener('change', () => {
  placeControls();
  layout();
});

function bounds() {
  let left = Infinity;
  let right = 0;
  let bottom = 0;
  // The controls, terminals, labels and the area; a rule, and the blanks a
  // label ends in, may be cut at the right.
  for (const element of page.client.children) {
    if (element.classList.contains('sr-only') || element.classList.contains('hline')) continue;
    const x = parseInt(element.style.left, 10) || 0;
    const y = parseInt(element.style.top, 10) || 0;
    left = Math.min(left, x);
    if (page.labels.includes(element)) continue;
    right = Math.max(right, x + (element.offsetWidth || parseInt(element.style.width, 10) || 0));
    bottom = Math.max(bottom, y + (element.offsetHeight || parseInt(element.style.height, 10) || 0));
  }
  if (!isFinite(left)) return {left: 0, right: page.windowWidth, bottom: page.windowHeight};
  return {left: Math.max(0, left - 4), right: Math.min(page.windowWidth, right + 4), bottom: bottom + 8};
}

export function layout() {
  const {left, right, bottom} = bounds();
  const dpr = window.devicePixelRatio || 1;
  const width = right - left;
  const room = document.documentElement.clientWidth;
  const whole = Math.floor(room * dpr / width + 1e-6);
  const scale = whole >= 1 ? whole / dpr : room / width;
  page.scale = scale;
  const client = page.client;
  client.classList.toggle('fraction', whole < 1);
  // The client's corner on a device pixel, the content centred.
  const offset = Math.max(0, Math.floor((room * dpr - width * scale * dpr) / 2)) / dpr;
  const barHeight = controlsBar.hidden ? 0 : controlsBar.offsetHeight;
  client.style.width = page.windowWidth + 'px';
  client.style.height = bottom + 'px';
  client.style.top = barHeight + 'px';
  client.style.transform = `translate(${offset - left * scale}px, 0) scale(${scale})`;
  client.style.setProperty('--scale', scale);
  page.root.style.height = barHeight + Math.ceil(bottom * scale) + 'px';
  controlsBar.style.marginLeft = offset + 'px';
  // The bar below shows once the panel and the area stand: it never moves
  // under the pupil's eyes.
  const bar = document.getElementById('bar');
  if (page.area) {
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
