// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless Chromium, used as a pupil uses it: replay scripts
// are played by clicking the page's buttons, typing into the selector and the
// console and clicking into the window. At the end the drawing area's canvas
// must hold the native replay's screen.bmp pixel for pixel, and the
// terminals its term*.txt; the "Bild speichern (BMP)" download must be that
// screen.bmp byte for byte, the PNG download show its pixels, and the
// worksheet the page offers (HTML and Braille) be the native replay's
// --report. Before the run ends, the samples of the curve's tone must be the
// native --sound file's, and "Kurve anhören" and Space in the area must play
// it and say what it was.
// Then the page on other devices and for other readers (devices.mjs): a
// tablet's on-screen keyboard and touch, keys typed ahead, screen readers,
// help, copying, leaving, and starting offline.
//
//   node browser-test.mjs PAGE_DIR NATIVE_TAMBRIX WORK [--screenshot FILE] SCRIPT...
//
// Each SCRIPT runs with seed 1 (?seed=1 on the page's address). Chromium is
// the one on the PATH unless CHROMIUM names another. --screenshot saves the
// page of the first script before its closing @ende.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {deviceTests} from './devices.mjs';
import {launch, serve} from './serve.mjs';

const args = process.argv.slice(2);
let screenshot = null;
const shotAt = args.indexOf('--screenshot');
if (shotAt >= 0) {
  screenshot = path.resolve(args[shotAt + 1]);
  args.splice(shotAt, 2);
}
const [pageDir, nativeBinary, workDir, ...scripts] = args;
if (!pageDir || !nativeBinary || !workDir || scripts.length === 0) {
  console.error('usage: node browser-test.mjs PAGE_DIR NATIVE_TAMBRIX WORK [--screenshot FILE] SCRIPT...');
  process.exit(2);
}
const work = path.resolve(workDir);
fs.rmSync(work, {recursive: true, force: true});
fs.mkdirSync(work, {recursive: true});

// The page's folder served as a teacher's web space would.
const server = await serve(pageDir);
const base = `${server.url}index.html?seed=1`;
const browser = await launch({args: ['--window-size=1100,1000']});

// The 24-bit BMP's pixels as 0xRRGGBB numbers, rows from the top.
function bmpPixels(bytes) {
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  const offset = bytes.readUInt32LE(10);
  const stride = Math.floor((width * 3 + 3) / 4) * 4;
  const rows = Math.abs(height);
  const pixels = new Array(width * rows);
  for (let y = 0; y < rows; ++y) {
    const from = offset + (height > 0 ? rows - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const p = from + x * 3;
      pixels[y * width + x] = (bytes[p + 2] << 16) | (bytes[p + 1] << 8) | bytes[p];
    }
  }
  return {width, height: rows, pixels};
}

// An 8-bit RGB or RGBA PNG's pixels as 0xRRGGBB numbers, rows from the top.
function pngPixels(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('PNG: not 8-bit, or interlaced');
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error(`PNG: colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = (x + predicted) & 255;
    }
  }
  const pixels = new Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    pixels[i] = (rows[i * channels] << 16) | (rows[i * channels + 1] << 8) | rows[i * channels + 2];
  }
  return {width, height, pixels};
}

// A download is done once its file is there and keeps its size.
async function downloaded(file) {
  let last = -1;
  for (let i = 0; i < 100; ++i) {
    if (fs.existsSync(file)) {
      const size = fs.statSync(file).size;
      if (size > 0 && size === last) return true;
      last = size;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

// Waits until the system waits for the user again after an action.
async function settle(page, before) {
  await page.waitForFunction(
      (count) => !tambrixUi.running() || tambrixUi.waits() > count, {timeout: 60000}, before);
}

async function waits(page) {
  return page.evaluate(() => tambrixUi.waits());
}

// One script line as a pupil's action.
async function play(page, line) {
  const client = await (await page.$('#client')).boundingBox();
  const before = await waits(page);
  let match;
  if ((match = /^@start ?(.*)$/.exec(line))) {
    await page.click('#udwahl', {clickCount: 3});
    await page.keyboard.press('Backspace');
    if (match[1]) await page.keyboard.type(match[1]);
    await page.click('#btStart');
  } else if (line === '@clear') {
    await page.click('#btgrafik');
  } else if (line === '@ende') {
    await page.click('#btEnde');
  } else if ((match = /^@click (-?\d+) (-?\d+)$/.exec(line))) {
    await page.mouse.click(client.x + Number(match[1]) + 0.5, client.y + Number(match[2]) + 0.5);
  } else if (line === '@close') {
    await page.evaluate(() => tambrixUi.close());
  } else {
    const typed = line.startsWith('\\') ? line.slice(1) : line;
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
  }
  await settle(page, before);
}

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures += 1;
    console.log(`FAIL: ${what}`);
  }
  return ok;
}

// The tone of the curve on screen: the core's samples in the page are the
// native replay's tone.wav after its 44 bytes of header; the button and
// Space in the picture play them and then say what they were (at once,
// that there is no sound, where the browser has no output).
async function checkTone(page, name, nativeDir) {
  const wav = fs.readFileSync(path.join(nativeDir, 'tone.wav'));
  const samples = await page.evaluate(() => {
    const at = Module._web_tone();
    return Array.from(Module.HEAPU8.slice(at, at + Module._web_file_size()));
  });
  check(Buffer.from(samples).equals(wav.subarray(44)),
        `${name}: the page's ${samples.length / 2} tone samples are not the native tone.wav's`);
  if (!(await page.$('#area'))) return;
  const played = [['the button', () => page.click('#hearCurve')],
                  ['Space in the area', async () => {
                    await page.focus('#area');
                    await page.keyboard.press('Space');
                  }]];
  for (const [how, play] of played) {
    await page.evaluate(() => document.getElementById('spoken').replaceChildren());
    const before = await waits(page);
    await play();
    const said = await page.waitForFunction(() => {
      const texts = [...document.getElementById('spoken').children].map((p) => p.textContent);
      return texts.find((t) => /Ton der Kurve|Keine Kurve/.test(t));
    }, {timeout: 10000}).then((handle) => handle.jsonValue()).catch(() => null);
    check(said !== null && (samples.length > 0) === said.includes('Ton der Kurve'),
          `${name}: ${how} said ${said}`);
    check((await waits(page)) === before, `${name}: ${how} gave the system an input`);
  }
}

for (const script of scripts) {
  const name = path.basename(script, '.txt');
  const nativeDir = path.join(work, name, 'native');
  fs.mkdirSync(nativeDir, {recursive: true});
  try {
    execFileSync(path.resolve(nativeBinary), ['--replay', path.resolve(script), '--out', 'out', '--seed', '1',
                                              '--report', 'loesung.html', '--sound', 'tone.wav'],
                 {cwd: nativeDir, stdio: ['ignore', 'ignore', 'inherit']});
    if (script === scripts[0]) {
      execFileSync(path.resolve(nativeBinary),
                   ['--replay', path.resolve(script), '--out', 'out-aufgabe', '--seed', '1',
                    '--report', 'aufgabe.html', '--report-kind', 'aufgabe'],
                   {cwd: nativeDir, stdio: ['ignore', 'ignore', 'inherit']});
      execFileSync(path.resolve(nativeBinary),
                   ['--replay', path.resolve(script), '--out', 'out-brf', '--seed', '1',
                    '--report', 'loesung.brf'],
                   {cwd: nativeDir, stdio: ['ignore', 'ignore', 'inherit']});
    }
  } catch (error) {
    check(false, `${name}: the native replay ended with status ${error.status}`);
    continue;
  }

  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const downloads = path.join(work, name, 'downloads');
  fs.mkdirSync(downloads, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.goto(base);
  await page.waitForFunction(() => typeof tambrixUi !== 'undefined' && tambrixUi.waits() > 0,
                             {timeout: 60000});

  const lines = fs.readFileSync(script, 'utf8').split('\n').map((l) => l.replace(/\r+$/, ''));
  if (lines.length && lines[lines.length - 1] === '') lines.pop();
  const actions = lines.filter((line) => !line.startsWith('#'));
  let toneChecked = false;
  for (let i = 0; i < actions.length; ++i) {
    if (!(await page.evaluate(() => tambrixUi.running()))) break;
    // The picture for the README: the page as the pupil sees it before ENDE.
    if (screenshot && script === scripts[0] && i === actions.length - 1 && actions[i] === '@ende') {
      await page.screenshot({path: screenshot, clip: {x: 0, y: 0, width: 1080, height: 960}});
    }
    // The tone of the picture the run ends with.
    if (i === actions.length - 1 && (actions[i] === '@ende' || actions[i] === '@close')) {
      await checkTone(page, name, nativeDir);
      toneChecked = true;
    }
    await play(page, actions[i]);
  }
  // The end of the script closes the window, as in the replay.
  if (await page.evaluate(() => tambrixUi.running())) {
    if (!toneChecked) await checkTone(page, name, nativeDir);
    await page.evaluate(() => tambrixUi.close());
    await page.waitForFunction(() => !tambrixUi.running(), {timeout: 60000});
  }

  // The drawing area, pixel for pixel.
  const screen = bmpPixels(fs.readFileSync(path.join(nativeDir, 'out', 'screen.bmp')));
  const canvas = await page.evaluate(() => {
    const area = document.getElementById('area');
    const data = area.getContext('2d').getImageData(0, 0, area.width, area.height).data;
    const pixels = [];
    for (let i = 0; i < data.length; i += 4) pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return {width: area.width, height: area.height, pixels};
  });
  let differing = 0;
  if (check(canvas.width === screen.width && canvas.height === screen.height,
            `${name}: the area is ${canvas.width}x${canvas.height}, not ${screen.width}x${screen.height}`)) {
    for (let i = 0; i < screen.pixels.length; ++i) differing += canvas.pixels[i] !== screen.pixels[i];
    check(differing === 0, `${name}: ${differing} pixels of the area differ from the native screen.bmp`);
  }

  // The terminals' text.
  for (const terminal of ['term', 'term1', 'term2', 'term3', 'term4']) {
    const shown = await page.evaluate((t) => tambrixUi.terminalText(t), terminal);
    const nativeText = fs.readFileSync(path.join(nativeDir, 'out', `${terminal}.txt`), 'utf8');
    check(shown !== null && `${shown}\n` === nativeText, `${name}: ${terminal} differs from the native one`);
  }

  // The picture as the area shows it, offered as grafik.bmp and as grafik.png.
  const shown = path.join(nativeDir, 'out', 'screen.bmp');
  await page.click('#saveBmp');
  const file = path.join(downloads, 'grafik.bmp');
  check((await downloaded(file)) && fs.readFileSync(file).equals(fs.readFileSync(shown)),
        `${name}: the download grafik.bmp is not the native screen.bmp`);
  await page.click('#savePng');
  const png = path.join(downloads, 'grafik.png');
  const got = (await downloaded(png)) ? pngPixels(fs.readFileSync(png)) : null;
  check(got && got.width === screen.width && got.height === screen.height &&
            got.pixels.every((p, i) => p === screen.pixels[i]),
        `${name}: the download grafik.png does not show the native screen.bmp`);
  // The session's worksheet: the page's HTML is the native replay's (but for
  // the minute the session began), the solution sheet for every script, the
  // exercise sheet for the first; printing lays the same document into a
  // frame of its own.
  const sheets = [['loesung', 'loesung.html']];
  if (script === scripts[0]) sheets.push(['aufgabe', 'aufgabe.html']);
  const undated = (html) => html.replace(/Sitzung vom [^<]*/, 'Sitzung vom …');
  for (const [kind, nativeFile] of sheets) {
    await page.click('#worksheet');
    await page.click(`#sheet input[value=${kind}]`);
    await page.click('#sheetSave');
    const sheetFile = path.join(downloads, 'protokoll.html');
    const same = (await downloaded(sheetFile)) &&
        undated(fs.readFileSync(sheetFile, 'utf8')) ===
            undated(fs.readFileSync(path.join(nativeDir, nativeFile), 'utf8'));
    check(same, `${name}: the page's ${kind} sheet is not the native one`);
    fs.rmSync(sheetFile, {force: true});
  }
  if (script === scripts[0]) {
    // In Braille: the native replay's cells, byte for byte (but for the
    // session's date, the second line).
    await page.click('#worksheet');
    await page.click('#sheet input[value=loesung]');
    await page.click('#sheetBraille');
    const brfFile = path.join(downloads, 'protokoll.brf');
    const undatedBrf = (brf) => brf.replace(/\r\nSITZUNG VOM [^\r]*/, '\r\n<date>');
    const sameBrf = (await downloaded(brfFile)) &&
        undatedBrf(fs.readFileSync(brfFile, 'latin1')) ===
            undatedBrf(fs.readFileSync(path.join(nativeDir, 'loesung.brf'), 'latin1'));
    check(sameBrf, `${name}: the page's Braille sheet is not the native one`);
    fs.rmSync(brfFile, {force: true});
    await page.click('#worksheet');
    await page.click('#sheet input[value=loesung]');
    await page.click('#sheetPrint');
    const printed = await page.waitForFunction(() => {
      const frame = document.getElementById('sheetFrame');
      return frame && frame.contentDocument && frame.contentDocument.readyState === 'complete' &&
          frame.contentDocument.querySelector('h1')?.textContent;
    }, {timeout: 10000}).then((handle) => handle.jsonValue()).catch(() => null);
    check(printed !== null && printed.includes('Lösungsblatt'),
          `${name}: printing the worksheet laid no solution sheet into its frame (${printed})`);
  }
  check(errors.length === 0, `${name}: errors on the page: ${errors.join('; ')}`);
  console.log(`${name}: ${screen.width * screen.height - differing} of ${screen.width * screen.height} ` +
              'area pixels as the native replay');

  await page.close();
}

await browser.close();

await deviceTests({pageDir, server, native: path.resolve(nativeBinary), work, check});
await server.stop();
console.log(failures === 0 ? `browser-test: ${scripts.length} scripts as the native replay, devices as expected`
                           : `browser-test: ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
