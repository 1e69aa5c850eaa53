// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's scores of the page, served with its gzip copies, for a
// desktop and for a phone (Lighthouse's mobile throttling: a 4x slower CPU
// and a slow 4G network, simulated), each as min / median / max of several
// runs, with the figures behind the performance score.
//   node bench/web/lighthouse.mjs PAGE_DIR [--runs N]
// Needs tests/web's node modules with its development dependencies (npm ci
// there).
import {createRequire} from 'node:module';
import {launch, serve} from '../../tests/web/serve.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const lighthouse = (await import(require.resolve('lighthouse'))).default;
const desktopConfig = (await import(require.resolve('lighthouse/core/config/desktop-config.js'))).default;

const args = process.argv.slice(2);
const at = args.indexOf('--runs');
const runs = at >= 0 ? Number(args.splice(at, 2)[1]) : 3;
const [pageDir] = args;
if (!pageDir) {
  console.error('usage: node bench/web/lighthouse.mjs PAGE_DIR [--runs N]');
  process.exit(2);
}

const server = await serve(pageDir);
const browser = await launch({args: ['--remote-debugging-port=0']});
const port = Number(new URL(browser.wsEndpoint()).port);

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const audits = {'first-contentful-paint': 'FCP', 'largest-contentful-paint': 'LCP',
                'total-blocking-time': 'TBT', 'interactive': 'TTI', 'speed-index': 'SI',
                'cumulative-layout-shift': 'CLS'};
const row = (name, values, digits = 0) => {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(digits).padStart(8);
  console.log(`  ${name.padEnd(16)}${f(sorted[0])}${f(sorted[Math.floor(sorted.length / 2)])}` +
              `${f(sorted[sorted.length - 1])}`);
};
for (const [form, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
  const figures = {};
  const failed = new Set();
  for (let run = 0; run < runs; ++run) {
    const result = await lighthouse(`${server.url}index.html?seed=7`,
                                    {port, output: 'json', logLevel: 'error', onlyCategories: categories},
                                    config);
    const lhr = result.lhr;
    for (const c of categories) (figures[c] ||= []).push(100 * lhr.categories[c].score);
    for (const [id, name] of Object.entries(audits)) (figures[name] ||= []).push(lhr.audits[id].numericValue);
    for (const c of categories) {
      for (const ref of lhr.categories[c].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) failed.add(`${c}: ${ref.id}`);
      }
    }
  }
  console.log(`${form}: ${runs} runs${'min'.padStart(12)}${'median'.padStart(8)}${'max'.padStart(8)}`);
  for (const c of categories) row(c, figures[c]);
  for (const name of Object.values(audits)) row(`${name}${name === 'CLS' ? '' : ' ms'}`, figures[name], name === 'CLS' ? 3 : 0);
  if (failed.size) console.log(`  below full marks: ${[...failed].join(', ')}`);
}
await browser.close();
await server.stop();
