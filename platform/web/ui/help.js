// SPDX-License-Identifier: GPL-3.0-or-later
// The help: the system's help with the page's own ways after it, in a
// dialogue that F1 and the question mark open.
import {texts} from './state.js';

export const help = document.getElementById('help');
document.getElementById('helpText').innerHTML =
    texts.help.replace('%1', texts.pageFiles) + texts.pageHelp;
help.setAttribute('aria-label', texts.helpTitle.replace('%1', document.title));
document.getElementById('helpClose').addEventListener('click', () => help.close());
document.getElementById('helpButton').addEventListener('click', () => openHelp());

export function openHelp() {
  if (!help.open) help.showModal();
}
