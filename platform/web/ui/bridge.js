// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge to the core: calls of the program's exported functions, and
// the wait the system sleeps in until an input gives it what it waits for.
import {run} from './state.js';

// Calls an exported C function directly (ccall would wait for the sleeping
// main routine to resume): strings are copied into the module's memory and
// a string result is read back.
export function callC(name, returns, types, args) {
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

// The program has started (its functions can be called).
export const started = () => Boolean(globalThis.Module && Module.calledRun);

// A call while the run goes on; null otherwise.
export const call = (name, returns, types, args) =>
  (run.running && started() ? callC(name, returns, types, args) : null);

// ---- Waiting: the system sleeps until an input satisfies its wait ----
let resolveWait = null;  // lets the waiting system go on

export function nextInput() {
  return new Promise((resolve) => {
    resolveWait = resolve;
  });
}

// After every input: the system goes on at once when its wait is over.
export function wake() {
  if (resolveWait && (!run.running || call('web_wait_over', 'number', [], []) === 1)) {
    const resolve = resolveWait;
    resolveWait = null;
    resolve();
  }
}

// An input handed to the core, then the wait looked at.
export function input(name, returns, types, args) {
  const result = call(name, returns, types, args);
  wake();
  return result;
}
