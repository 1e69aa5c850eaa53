// SPDX-License-Identifier: GPL-3.0-or-later
// The page on the devices and for the readers it is made for, each with
// program 0 (a = 1, b = -2, c = -3, the standard scale) whose terminals must
// be the native replay's: a tablet's on-screen keyboard and input method and
// a finger on the report; keys typed ahead of the program, in separate tasks
// and all in one; the marker of output below a report scrolled back; axe-core, the announcements, the terminals' names and
// text and the Tab order for screen readers; help, copying, the warning
// before leaving a dialogue; and the service worker: a new build's files
// replacing the old, a reload without the server, and Chromium's verdict on
// installing.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {launch, serve} from './serve.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const terminals = ['term', 'term1', 'term2', 'term3', 'term4'];
const answers = ['1', '-2', '-3', '1'];
const script = ['@start 0', ...answers, '@click 525 560', '@ende'];

export async function deviceTests({pageDir, server, native, work, check}) {
  // The native replay of the program, with what the page is held to.
  const dir = path.join(work, 'devices');
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'program0.txt'), script.join('\n') + '\n');
  execFileSync(native, ['--replay', 'program0.txt', '--out', 'out', '--seed', '1'], {cwd: dir});
  const expected = Object.fromEntries(terminals.map(
      (t) => [t, fs.readFileSync(path.join(dir, 'out', `${t}.txt`), 'utf8')]));

  const browser = await launch();
  const url = (s) => `${s.url}index.html?seed=1`;

  async function open(context, viewport, address = url(server)) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.errors = errors;
    if (viewport) await page.setViewport(viewport);
    // What has the focus when the page has loaded: a reader that finds no
    // focused widget then reads the whole page aloud.
    await page.evaluateOnNewDocument(() => addEventListener('load', () => {
      const at = document.activeElement;
      globalThis.focusAtLoad = at && at.closest && at.closest('#page') ? at.id || at.className : '';
    }));
    await page.goto(address);
    await page.waitForFunction(() => typeof tambrixUi !== 'undefined' && tambrixUi.waits() > 0,
                               {timeout: 60000});
    return page;
  }
  const reading = (page) => page.waitForFunction(() => tambrixUi.reading(), {timeout: 60000});
  // The program's last wait: for one event, after its report.
  const done = (page) => page.waitForFunction(
      () => !tambrixUi.reading() && tambrixUi.terminalText('term').includes('Integralwert'),
      {timeout: 20000});
  async function finish(page, what) {
    await page.evaluate(() => tambrixUi.close());
    await page.waitForFunction(() => !tambrixUi.running(), {timeout: 60000});
    for (const t of terminals) {
      const shown = await page.evaluate((name) => tambrixUi.terminalText(name), t);
      check(`${shown}\n` === expected[t], `${what}: ${t} differs from the native replay's`);
    }
    check(page.errors.length === 0, `${what}: errors on the page: ${page.errors.join('; ')}`);
  }
  // Program 0's last wait takes the click; then the event loop waits.
  async function clickArea(page, x, y, tap) {
    const before = await page.evaluate(() => tambrixUi.waits());
    // Window pixel (x, y) on the area, whatever its scale.
    const at = await page.evaluate((wx, wy) => {
      const area = document.getElementById('area');
      const box = area.getBoundingClientRect();
      const ax = wx - parseInt(area.style.left, 10);
      const ay = wy - parseInt(area.style.top, 10);
      return {x: box.left + (ax + 0.5) * box.width / area.width,
              y: box.top + (ay + 0.5) * box.height / area.height};
    }, x, y);
    if (tap) await page.touchscreen.tap(at.x, at.y);
    else await page.mouse.click(at.x, at.y);
    await page.waitForFunction((count) => tambrixUi.waits() > count, {timeout: 60000}, before);
  }
  async function axe(page, what) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(async () => {
      const r = await axe.run(document);
      return {violations: r.violations.map((v) => `${v.id} (${v.nodes.length})`), passes: r.passes.length};
    });
    check(result.passes > 0 && result.violations.length === 0,
          `${what}: axe-core finds ${result.violations.join(', ')} (${result.passes} rules pass)`);
    return result.passes;
  }

  // A part that throws (a wait that never ends) fails and the rest go on.
  async function part(what, run) {
    try {
      await run();
    } catch (error) {
      check(false, `${what}: ${error.message.split('\n')[0]}`);
    }
  }

  // ---- A tablet: START tapped, every answer as an on-screen keyboard or
  // an input method delivers it, a finger on the report ----
  await part('tablet', async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context, {width: 768, height: 1024, isMobile: true, hasTouch: true});
    await page.tap('#btStart');
    await reading(page);
    check(await page.evaluate(() => document.activeElement.classList.contains('console-input')),
          'tablet: START does not put the focus in the console\'s text field');
    const cdp = await page.createCDPSession();
    for (const answer of answers) {
      if (answer.startsWith('-')) {
        // An input method composes the answer, then commits it.
        for (let i = 1; i <= answer.length; ++i) {
          await cdp.send('Input.imeSetComposition', {text: answer.slice(0, i), selectionStart: i, selectionEnd: i});
        }
        await cdp.send('Input.insertText', {text: answer});
      } else {
        for (const ch of answer) await page.keyboard.sendCharacter(ch);
      }
      await page.keyboard.press('Enter');
    }
    await done(page);
    // A swipe down brings earlier rows of the report: one for each row's height.
    const report = await page.evaluate(() => {
      const canvas = document.querySelector('#term canvas');
      const box = canvas.getBoundingClientRect();
      return {x: box.left + box.width / 3, y: box.top + box.height / 4, right: box.right,
              bottom: box.bottom, row: 24 * box.height / canvas.height, scale: box.width / canvas.width};
    });
    const top = await page.evaluate(() => tambrixUi.terminalTop('term'));
    await page.touchscreen.touchStart(report.x, report.y);
    for (let step = 1; step <= 20; ++step) await page.touchscreen.touchMove(report.x, report.y + step * 18);
    await page.touchscreen.touchEnd();
    const swiped = await page.evaluate(() => tambrixUi.terminalTop('term'));
    check(swiped === top - Math.trunc(360 / report.row),
          `tablet: a swipe of 360 px moved the report from row ${top} to ${swiped}, not by ${Math.trunc(360 / report.row)} rows`);
    // A tap on the scroll bar below the thumb (now a few pixels above the
    // bar's foot): a page (4 rows) on.
    await page.touchscreen.tap(report.right - 7 * report.scale, report.bottom - 1);
    const paged = await page.evaluate(() => tambrixUi.terminalTop('term'));
    check(paged === swiped + 4, `tablet: a tap below the thumb moved the report from row ${swiped} to ${paged}`);
    await page.screenshot({path: path.join(dir, 'tablet.png')});
    await clickArea(page, 525, 560, true);
    await page.tap('#btEnde');
    await finish(page, 'tablet');
    await context.close();
  });

  // ---- Keys typed ahead of the program: 0 ms between them, and all of them
  // in one task, where the program cannot read in between ----
  for (const burst of [false, true]) {
    const what = burst ? 'keys in one task' : 'keys 0 ms apart';
    await part(what, async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await page.click('#btStart');
    await reading(page);
    if (burst) {
      await page.evaluate((typed) => {
        const field = document.activeElement;
        for (const ch of typed) {
          if (ch === '\n') {
            field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
          } else {
            field.value = ch;
            field.dispatchEvent(new InputEvent('input', {inputType: 'insertText', data: ch, bubbles: true}));
          }
        }
      }, answers.join('\n') + '\n');
    } else {
      await page.keyboard.type(answers.join('\n') + '\n', {delay: 0});
    }
    await done(page);
    await clickArea(page, 525, 560, false);
    await page.click('#btEnde');
    await finish(page, what);
    await context.close();
    });
  }

  // ---- The report scrolled back: output that arrives below is marked
  // ("▼ neu" at the rows' lower right, the core's picture), and a click on
  // the marker brings it into view ----
  await part('marker', async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await page.click('#btStart');
    await reading(page);
    await page.keyboard.type(answers.slice(0, 3).join('\n') + '\n');
    await page.waitForFunction(() => tambrixUi.reading() && tambrixUi.terminalText('term').includes('c= -3'),
                               {timeout: 20000});
    // The marker's pixels in the report's picture, and where it stands.
    const marker = () => page.evaluate(() => {
      const canvas = document.querySelector('#term canvas');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      let right = 0;
      let bottom = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== 0xC0 || data[i + 1] !== 0x50 || data[i + 2] !== 0x00) continue;
        ++count;
        right = Math.max(right, (i / 4) % canvas.width);
        bottom = Math.max(bottom, Math.floor(i / 4 / canvas.width));
      }
      const box = canvas.getBoundingClientRect();
      const scale = box.width / canvas.width;
      return {count, x: box.left + (right - 4) * scale, y: box.top + (bottom - 4) * scale,
              middle: {x: box.left + box.width / 2, y: box.top + box.height / 2}};
    });
    const before = await marker();
    check(before.count === 0, 'marker: shown before any output was missed');
    await page.mouse.move(before.middle.x, before.middle.y);
    await page.mouse.wheel({deltaY: -100});
    const back = await page.evaluate(() => tambrixUi.terminalTop('term'));
    await page.keyboard.type(answers[3] + '\n');
    await done(page);
    const shown = await marker();
    check(shown.count > 0, 'marker: the report scrolled back does not mark the output below');
    await page.screenshot({path: path.join(dir, 'marker.png')});
    check(await page.evaluate(() => tambrixUi.terminalTop('term')) === back,
          'marker: the report scrolled back did not stay where it was');
    await page.mouse.click(shown.x, shown.y);
    check((await marker()).count === 0, 'marker: a click on it leaves it');
    check(await page.evaluate(() => tambrixUi.terminalTop('term')) > back,
          'marker: a click on it does not bring the new output into view');
    await clickArea(page, 525, 560, false);
    await page.click('#btEnde');
    await finish(page, 'marker');
    await context.close();
  });

  // ---- A tablet upright and across, at twice the pixels: every control a
  // pupil taps is at least 24 by 24 CSS pixels (WCAG 2.2's target size),
  // and a tap anywhere in that square reaches it ----
  await part('tablet targets', async () => {
    const context = await browser.createBrowserContext();
    for (const [width, height] of [[768, 1024], [1024, 768]]) {
      const page = await open(context, {width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      const targets = await page.evaluate(() => {
        const controls = [...document.querySelectorAll('#udwahl, .updown .arrows button, button.control, ' +
                                                       '.console-input, #area, #bar button')];
        return controls.map((element) => {
          element.scrollIntoView({block: 'center', inline: 'center'});
          const box = element.getBoundingClientRect();
          const x = box.left + box.width / 2;
          const y = box.top + box.height / 2;
          // The 24-pixel square around its middle, at its corners and edges.
          let reached = true;
          for (const dx of [-11.5, 0, 11.5]) {
            for (const dy of [-11.5, 0, 11.5]) {
              const hit = document.elementFromPoint(x + dx, y + dy);
              reached = reached && hit !== null && (hit === element || element.contains(hit));
            }
          }
          return {name: element.id || element.className || element.textContent, width: box.width,
                  height: box.height, reached};
        });
      });
      check(targets.length >= 15, `tablet ${width}x${height}: only ${targets.length} controls found`);
      for (const t of targets) {
        check(t.width >= 24 && t.height >= 24 && t.reached,
              `tablet ${width}x${height}: ${t.name} is ${t.width.toFixed(1)} x ${t.height.toFixed(1)} CSS pixels` +
              (t.reached ? '' : ', a tap beside its middle misses it'));
      }
      await page.close();
    }
    await context.close();
  });

  // ---- Screen readers: no axe-core violation after start-up and after the
  // program; the questions, the answers and the results announced; every
  // terminal named, with its text; the window's Tab order ----
  await part('screen readers', async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await axe(page, 'after start-up');
    const atLoad = await page.evaluate(() => globalThis.focusAtLoad);
    check(atLoad !== '', 'when the page has loaded, nothing in it has the focus');
    // The keyboard starts at the selector; Tab goes on from there.
    const order = [await page.evaluate(() => document.activeElement.id)];
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.className));
    }
    const tabOrder = ['udwahl', 'btStart', 'btgrafik', 'btEnde', 'term2-reader', 'term1-reader',
                      'term-reader', 'term4-reader', 'area', 'console-input', 'helpButton'];
    check(order.join() === tabOrder.join(), `Tab order ${order.join()}, not ${tabOrder.join()}`);
    await page.click('#btStart');
    await reading(page);
    await page.keyboard.type(answers.join('\n') + '\n');
    await done(page);
    await axe(page, 'after program 0');
    // The announcements in spoken form: the questions, the results, the
    // program's last wait; no number as shown.
    const log = await page.evaluate(() => document.getElementById('spoken').textContent);
    for (const said of ['a eingeben', 'b eingeben', 'c eingeben', 'Massstab?',
                        'S, x 1, y minus 4. N, x 3, y 0. N, x minus 1, y 0', 'Integralwert 2160,05',
                        'Programm beendet. Enter oder Klick zum Fortfahren']) {
      check(log.includes(said), `the announcements lack "${said}"`);
    }
    for (const shown of ['S( 1.00', '2160.05', 'a*x']) {
      check(!log.includes(shown), `the announcements say "${shown}" as shown`);
    }
    // Each terminal is named and holds its text for readers, the core's
    // spoken form; the console is its field, which says no question waits.
    const named = await page.evaluate(() => tambrixSystem.voices.map((voice) => {
      const field = voice.terminal === 'term3' ? document.querySelector('.console-input')
                                               : document.getElementById(voice.terminal + '-reader');
      // The console: program 0 still waits for its last event.
      return {terminal: voice.terminal, name: field.getAttribute('aria-label') === voice.name,
              text: voice.terminal === 'term3' ? field.placeholder === ''
                                               : field.value === tambrixUi.readerText(voice.terminal)};
    }));
    for (const n of named) check(n.name && n.text, `${n.terminal}: name ${n.name}, text in the page ${n.text}`);
    check(await page.evaluate(() => document.getElementById('term1-reader').value.includes('S, x 1, y minus 4')),
          'the results\' text for readers is not in spoken form');
    check(await page.evaluate(() => document.getElementById('udwahl').getAttribute('aria-valuetext')) ===
          '0, Quadratische Funktion', 'the selector\'s value is not heard with its program');

    // Help: F1 and the "?" button open it, Escape closes it.
    const helpOpen = () => page.evaluate(() => document.getElementById('help').open);
    await page.keyboard.press('F1');
    check(await helpOpen(), 'F1 does not open the help');
    check((await page.evaluate(() => document.getElementById('help').textContent)).includes('Massstab?'),
          'the help lacks its text');
    await page.keyboard.press('Escape');
    check(!(await helpOpen()), 'Escape does not close the help');
    await page.click('#helpButton');
    check(await helpOpen(), 'the ? button does not open the help');
    await page.keyboard.press('Escape');

    // Copying: everything the report holds, and the rows selected in it.
    await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write',
                                                                     'clipboard-sanitized-write']);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    const reportText = await page.evaluate(() => tambrixUi.terminalText('term'));
    await page.click('#copyAll');
    check((await clipboard()) === reportText, 'Alles kopieren does not give the report\'s text');
    const rows = await page.evaluate(() => {
      const box = document.querySelector('#term canvas').getBoundingClientRect();
      return {left: box.left + 3, top: box.top + 3, right: box.left + 600, row: 24 * box.height / 100};
    });
    await page.mouse.move(rows.left, rows.top + rows.row / 2);
    await page.mouse.down();
    await page.mouse.move(rows.right, rows.top + rows.row * 1.5, {steps: 4});
    await page.mouse.up();
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    const lastRows = reportText.split('\n').slice(-4);
    const copied = (await clipboard()).split('\n').map((row) => row.trimEnd()).join('\n');
    check(copied.startsWith(lastRows[0]) && copied.includes(lastRows[1].slice(0, 20)),
          `Ctrl+C gives "${copied}", not the first two rows in view`);
    // The keyboard's cross-hair over program 0's parabola traces it: Enter
    // clicks where the trace starts, below the picture's middle (which ends
    // program 0's last wait); PageDown jumps to the vertex, heard once the
    // keys rest, the cross-hair on its pixel; Escape frees the cross-hair
    // there, two long steps right and Enter read out the point 20 pixels on.
    await page.focus('#area');
    check(await page.evaluate(() => !document.getElementById('crossHair').hidden),
          'the picture with the focus shows no cross-hair');
    const pressed = async (key) => {
      const before = await page.evaluate(() => tambrixUi.waits());
      await page.keyboard.press(key);
      await page.waitForFunction((count) => tambrixUi.waits() > count, {timeout: 60000}, before);
    };
    const heard = (said, what) => page.waitForFunction(
        (text) => document.getElementById('spoken').lastElementChild?.textContent === text,
        {timeout: 5000}, said).catch(() => check(false, `${what}: "${said}" is not heard`));
    // The picture's pixel the cross-hair is shown on: its box reaches an
    // arm's length up and left of it.
    const crossHairAt = () => page.evaluate(() => {
      const box = document.getElementById('crossHair').getBoundingClientRect();
      const area = document.getElementById('area');
      const shown = area.getBoundingClientRect();
      const arm = tambrixSystem.constants.crossHairArm;
      return {x: Math.round((box.left - shown.left) * area.width / shown.width) + arm,
              y: Math.round((box.top - shown.top) * area.height / shown.height) + arm};
    });
    await pressed('Enter');
    await page.keyboard.press('PageDown');
    await heard('Kurve f, x 1, y minus 4, Tiefpunkt', 'PageDown to the vertex');
    // (1 / -4) at 20 pixels a unit from the origin's (475, 310).
    const vertex = await crossHairAt();
    check(vertex.x === 495 && vertex.y === 390,
          `the cross-hair shows the vertex at (${vertex.x}, ${vertex.y}), not (495, 390)`);
    await page.keyboard.press('Escape');
    await heard('freies Fadenkreuz, x 1, y minus 4', 'Escape');
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.up('Shift');
    // Resting, the cross-hair says where it stands.
    await heard('x 2, y minus 4', 'the free cross-hair');
    await pressed('Enter');
    const point = await page.evaluate(() => tambrixUi.terminalText('term4'));
    check(point.trim() === 'P(2.00/-4.00)', `the cross-hair clicked ${JSON.stringify(point)}, not P(2.00/-4.00)`);
    check((await page.evaluate(() => document.getElementById('spoken').textContent)).includes('P, x 2, y minus 4'),
          'the clicked point is not announced');
    check(await page.evaluate(() => document.querySelector('.console-input').placeholder) ===
          await page.evaluate(() => tambrixSystem.texts.noQuestion),
          'the console does not say that no question waits');
    await page.click('#btEnde');
    await page.waitForFunction(() => !tambrixUi.running());
    check(page.errors.length === 0, `screen reader page: ${page.errors.join('; ')}`);
    await context.close();
  });

  // ---- Leaving while a question waits asks first ----
  await part('leaving', async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await page.click('#btStart');
    await reading(page);
    await page.keyboard.type('1');
    const asked = new Promise((resolve) => page.once('dialog', (dialog) => {
      resolve(dialog.type());
      dialog.dismiss();
    }));
    await page.evaluate(() => setTimeout(() => location.reload(), 0));
    const type = await Promise.race([asked, new Promise((r) => setTimeout(() => r('none'), 5000))]);
    check(type === 'beforeunload', `leaving a dialogue asks ${type}, not beforeunload`);
    await context.close();
  });

  // ---- Offline: after the first visit the page starts from its service
  // worker with the server gone; a new build's files replace the old ones;
  // Chromium finds it installable ----
  await part('offline', async () => {
    // The page's folder as a web space, where a new build is put.
    const site = path.join(dir, 'site');
    fs.cpSync(pageDir, site, {recursive: true, filter: (from) => !from.endsWith('/cmake')});
    const own = await serve(site);
    // Chromium installs nothing from an incognito context: the browser's own.
    const context = browser.defaultBrowserContext();
    const page = await open(context, null, url(own));
    const controlled = () => page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) resolve();
      else navigator.serviceWorker.addEventListener('controllerchange', resolve);
    })));
    await controlled();
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `not installable: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
    const [first] = await page.evaluate(() => caches.keys());

    // A new build: another script, and the worker's version with it.
    const mark = '// the next build';
    for (const file of ['ui/main.js', 'sw.js']) fs.rmSync(path.join(site, `${file}.gz`), {force: true});
    fs.appendFileSync(path.join(site, 'ui', 'main.js'), `\n${mark}\n`);
    const worker = path.join(site, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(first, `${first}-next`));
    await page.reload();
    await page.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    }, {timeout: 30000}, `${first}-next`);
    const kept = await page.evaluate(async () =>
      (await (await caches.match('ui/main.js', {ignoreSearch: true})).text()));
    check(kept.includes(mark), 'the new build\'s script is not what the service worker keeps');

    await own.stop();
    await page.reload();
    await page.waitForFunction(() => tambrixUi.waits() > 0, {timeout: 60000});
    await page.click('#btStart');
    await reading(page);
    await page.keyboard.type(answers.join('\n') + '\n');
    await done(page);
    await clickArea(page, 525, 560, false);
    await page.click('#btEnde');
    await finish(page, 'offline');
    await page.close();
  });
  await browser.close();
}
