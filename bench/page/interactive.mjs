// How soon exported pages are interactive on a slow phone: Chromium with its CPU slowed down four times
// (DevTools Emulation.setCPUThrottlingRate), a calc and a quiz page, each with the framework embedded and
// linked (jQuery beside it, as the page format links it). Two times from the start of the navigation:
// "ready" when the exercise is shown with the framework's status line in place (its fields take input),
// "quiet" when, besides, no long task (50 ms or more) of the load is still to come. Medians of RUNS loads,
// interleaved, with the ratios against the embedded page of the same run; with --baseline the pages of
// another build (say main's) are loaded in the same rounds and the ratios against them printed too.
//   node bench/page/interactive.mjs --bin build/bin [--baseline ../main/build/bin] [--runs 15] [--rate 4]
// Needs tests/browser/node_modules (playwright-core) and /usr/bin/chromium (LUMO_CHROMIUM for another).
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..', '..');
const require = createRequire(path.join(source, 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const bin = path.resolve(option('--bin', path.join(source, 'build', 'bin')));
const runs = Number(option('--runs', 15));
const rate = Number(option('--rate', 4));
const baseline = option('--baseline', null);
process.env.LUMO_BIN_DIR = bin;
process.env.LUMO_SOURCE_DIR = source;
const { writeCalc, writeQuiz } = require(path.join(source, 'tests', 'browser', 'lib', 'documents.js'));
const { REALISTIC_CALC, REALISTIC_QUIZ } = require(path.join(source, 'tests', 'browser', 'lib', 'cases.js'));

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumo-interactive-'));
function page(kind, includes, program = bin) {
  const folder = path.join(dir, `${kind}-${includes ? 'embedded' : 'linked'}-${program === bin ? 'new' : 'base'}`);
  fs.mkdirSync(folder);
  const doc = path.join(folder, `seite.lumo${kind}`);
  (kind === 'calc' ? writeCalc : writeQuiz)(doc, kind === 'calc' ? REALISTIC_CALC : REALISTIC_QUIZ, { includes });
  const out = path.join(folder, 'seite.html');
  const r = spawnSync(path.join(program, 'lumo'), ['export', doc, '-o', out], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`lumo export: ${r.stderr}`);
  return pathToFileURL(out).href;
}

// Runs in the page from its creation: when the exercise stands ready, and the long tasks of the load.
const PROBE = `
window.__lumoBench = { ready: 0, tasks: [] };
new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__lumoBench.tasks.push([e.startTime, e.startTime + e.duration]); })
  .observe({ type: 'longtask', buffered: true });
new MutationObserver((m, o) => {
  if (document.getElementById('lumo-status') && document.querySelector('#exercise input')) {
    window.__lumoBench.ready = performance.now(); o.disconnect();
  }
}).observe(document, { childList: true, subtree: true });`;

async function once(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await p.addInitScript({ content: PROBE });
  await p.goto(url, { waitUntil: 'load' });
  await p.waitForFunction(() => window.__lumoBench.ready > 0);
  await p.waitForTimeout(600); // long tasks still to come are reported meanwhile
  const r = await p.evaluate(() => window.__lumoBench);
  await context.close();
  const lastTask = r.tasks.filter(([start]) => start < r.ready + 500).reduce((m, [, end]) => Math.max(m, end), 0);
  return { ready: r.ready, quiet: Math.max(r.ready, lastTask) };
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const browser = await chromium.launch({ executablePath: process.env.LUMO_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--allow-file-access-from-files', '--no-sandbox'] });
try {
  const pages = {};
  for (const [who, program] of [['', bin], ...(baseline ? [['baseline ', path.resolve(baseline)]] : [])]) {
    for (const kind of ['calc', 'quiz']) {
      for (const includes of [true, false]) pages[`${who}${kind} ${includes ? 'embedded' : 'linked'}`] = page(kind, includes, program);
    }
  }
  const times = Object.fromEntries(Object.keys(pages).map((k) => [k, { ready: [], quiet: [] }]));
  for (let i = 0; i < runs + 1; i++) {
    for (const [name, url] of Object.entries(pages)) {
      const t = await once(browser, url);
      if (i > 0) for (const m of ['ready', 'quiet']) times[name][m].push(t[m]); // the first round warms the caches
    }
  }
  console.log(`interactive at ${rate}x CPU slowdown, median of ${runs} loads each, in ms; ratio against the embedded page of the same kind` +
    (baseline ? ' and against the baseline\'s page' : ''));
  const row = (name, base) => ['ready', 'quiet'].map((m) => {
    const v = median(times[name][m]), e = median(times[base][m]);
    const b = baseline && times[`baseline ${name}`] ? `  ${(v / median(times[`baseline ${name}`][m])).toFixed(2)}x base` : '';
    return `${m} ${v.toFixed(0).padStart(5)} ${(v / e).toFixed(2)}x${b}`;
  }).join('   ');
  for (const who of ['', ...(baseline ? ['baseline '] : [])]) {
    for (const kind of ['calc', 'quiz']) {
      for (const how of ['embedded', 'linked']) console.log(`${(who + kind).padEnd(13)} ${how.padEnd(9)} ${row(`${who}${kind} ${how}`, `${who}${kind} embedded`)}`);
    }
  }
  console.log(`quiz embedded / calc embedded (quiet): ${(median(times['quiz embedded'].quiet) / median(times['calc embedded'].quiet)).toFixed(2)}x`);
} finally {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
