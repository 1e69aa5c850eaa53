// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start-up and idle figures in headless Chromium, each as min /
// median / max over several loads of a fresh browser context (nothing
// cached, no service worker):
//   ready     navigation start to the first wait for the user (the panel
//             and the start-up figure on screen, input taken)
//   wasm      ... to the end of tambrix.wasm's download
//   runtime   ... to the compiled and instantiated module
//   startup   runtime to ready: the system's start-up with its figure
//   longest   the longest task on the page's main thread until ready
//   idle      CPU time of the page's process per second while it waits,
//             against about:blank's
//
//   node bench/web/page-figures.mjs PAGE_DIR [--runs N] [--cpu RATE] [--net MBIT] [--seed N]
//
// --cpu slows the CPU RATE times, --net limits the download to MBIT Mbit/s
// (with 20 ms latency). Needs tests/web's node modules (npm ci there).
import {launch, serve} from '../../tests/web/serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const value = Number(args[at + 1]);
  args.splice(at, 2);
  return value;
};
const runs = option('--runs', 7);
const cpu = option('--cpu', 1);
const net = option('--net', 0);
const seed = option('--seed', 1);
const [pageDir] = args;
if (!pageDir) {
  console.error('usage: node bench/web/page-figures.mjs PAGE_DIR [--runs N] [--cpu RATE] [--net MBIT] [--seed N]');
  process.exit(2);
}

const server = await serve(pageDir);
const browser = await launch();

async function throttle(page) {
  if (cpu !== 1) await page.emulateCPUThrottling(cpu);
  if (net > 0) {
    await page.emulateNetworkConditions({download: net * 1e6 / 8, upload: net * 1e6 / 8, latency: 20});
  }
}

// CPU milliseconds per second of the renderer over `seconds`.
async function cpuPerSecond(page, seconds) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskTime = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskTime();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await taskTime();
  await cdp.detach();
  return (after - before) * 1000 / seconds;
}

// The longest task on the page's main thread, in ms.
function longestTask(events) {
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
      .map((e) => `${e.pid}:${e.tid}`));
  let longest = 0;
  for (const e of events) {
    if (e.name === 'RunTask' && e.ph === 'X' && main.has(`${e.pid}:${e.tid}`)) longest = Math.max(longest, e.dur / 1000);
  }
  return longest;
}

const figures = {ready: [], wasm: [], runtime: [], startup: [], longest: [], idle: [], blank: []};
for (let run = 0; run < runs; ++run) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await throttle(page);
  await page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline']});
  await page.goto(`${server.url}index.html?seed=${seed}`);
  await page.waitForFunction(() => performance.getEntriesByName('tambrix-ready').length > 0,
                             {timeout: 120000, polling: 5});
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  figures.longest.push(longestTask(trace.traceEvents));
  const marks = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
    const wasm = performance.getEntriesByType('resource').find((e) => e.name.includes('tambrix.wasm'));
    return {ready: at('tambrix-ready'), runtime: at('tambrix-runtime'),
            wasm: wasm ? wasm.responseEnd : NaN};
  });
  figures.ready.push(marks.ready);
  figures.wasm.push(marks.wasm);
  figures.runtime.push(marks.runtime);
  figures.startup.push(marks.ready - marks.runtime);
  if (run < 3) {
    // Once the service worker has kept the files.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    figures.idle.push(await cpuPerSecond(page, 5));
    const blank = await context.newPage();
    await throttle(blank);
    await blank.goto('about:blank');
    figures.blank.push(await cpuPerSecond(blank, 5));
  }
  await context.close();
}
await browser.close();
await server.stop();

const row = (name, values, unit) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const f = (v) => v.toFixed(1).padStart(8);
  console.log(`${name.padEnd(10)}${f(sorted[0])}${f(median)}${f(sorted[sorted.length - 1])}  ${unit}`);
};
console.log(`page figures: ${runs} loads, CPU ${cpu}x${net > 0 ? `, ${net} Mbit/s` : ''}`);
console.log(`${''.padEnd(10)}${'min'.padStart(8)}${'median'.padStart(8)}${'max'.padStart(8)}`);
row('ready', figures.ready, 'ms after navigation start');
row('wasm', figures.wasm, 'ms: tambrix.wasm downloaded');
row('runtime', figures.runtime, 'ms: module compiled and instantiated');
row('startup', figures.startup, 'ms: start-up to the first wait');
row('longest', figures.longest, 'ms: longest task until ready');
row('idle', figures.idle, 'ms CPU per s while waiting');
row('blank', figures.blank, 'ms CPU per s on about:blank');
