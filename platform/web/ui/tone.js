// SPDX-License-Identifier: GPL-3.0-or-later
// The curve as a tone: the core renders the samples, Web Audio plays them
// as they are; what was played is said once it has ended (at once where
// there is nothing to play or no way to play it).
import {call} from './bridge.js';
import {showStatus, spoken} from './status.js';
import {constants} from './state.js';

let context = null;  // made at the first tone: browsers allow it after a key or click
let playing = null;  // the tone's source while it plays

function tell(said) {
  spoken(said);
  showStatus(said);
}

export function playTone() {
  const at = call('web_tone', 'number', [], []);
  if (at === null) return;
  const size = call('web_file_size', 'number', [], []);
  const said = call('web_tone_said', 'string', ['number'], [1]);
  const saidUnplayed = call('web_tone_said', 'string', ['number'], [0]);
  if (playing) {
    playing.onended = null;
    playing.stop();
    playing = null;
  }
  if (size === 0) {
    tell(said);
    return;
  }
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) {
    tell(saidUnplayed);
    return;
  }
  if (!context) context = new Context();
  // 16-bit samples, little-endian as the module's memory is.
  const samples = new Int16Array(Module.HEAPU8.slice(at, at + size).buffer);
  const buffer = context.createBuffer(1, samples.length, constants.toneRate);
  const channel = buffer.getChannelData(0);
  for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.onended = () => {
    if (playing !== source) return;
    playing = null;
    tell(said);
  };
  playing = source;
  // A context the browser keeps suspended plays nothing: that is said.
  context.resume().then(() => source.start(), () => {
    if (playing !== source) return;
    playing = null;
    tell(saidUnplayed);
  });
}

document.getElementById('hearCurve').addEventListener('click', playTone);
