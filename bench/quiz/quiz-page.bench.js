'use strict';
// The page of 20 mixed questions (every kind) with the framework embedded, against 20 multiple-choice questions
// in the same run: its size, and when it is interactive (first question shown with its controls) on a 390 px phone
// with the CPU slowed down four times. Run from tests/browser's environment:
//   LUMO_BIN_DIR=build/bin LUMO_SOURCE_DIR=. LUMO_CHROMIUM=/usr/bin/chromium node bench/quiz/quiz-page.bench.js
const fs = require('node:fs');
const path = require('node:path');
const browserDir = path.join(__dirname, '..', '..', 'tests', 'browser');
const h = require(path.join(browserDir, 'lib', 'harness'));
const docs = require(path.join(browserDir, 'lib', 'documents'));

const KINDS = [
  { kind: 0, text: 'Welche Zahlen sind gerade und kleiner als zehn?', responses: ['3', '4', '7', '8'], right: [1, 3] },
  { kind: 1, text: 'Die Sonne ist ein Planet unseres Sonnensystems.', responses: ['Wahr', 'Falsch'], right: [1] },
  { kind: 2, text: 'Wie heißt die Hauptstadt von Frankreich?', responses: ['Paris', 'Lutetia'], right: [0, 1] },
  { kind: 3, text: 'Wie lautet Pi auf zwei Stellen gerundet?', responses: ['3,14 ± 0,01'], right: [0] },
  { kind: 4, text: 'Welches Tier macht welches Geräusch?', responses: ['Hund -> bellt', 'Katze -> miaut', 'Kuh -> muht', '-> quakt'], right: [0, 1, 2] },
];
const RUNS = 9;

async function interactive(browser, file) {
  const times = [];
  for (let r = 0; r < RUNS; r++) {
    const page = await h.openPage(browser, null, { viewport: { width: 390, height: 844 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.addInitScript(() => {
      (function poll() {
        const q = document.getElementById('lumo-q0');
        if (q && q.querySelector('input,select')) window.lumoReady = performance.now();
        else requestAnimationFrame(poll);
      })();
    });
    await page.goto(h.fileUrl(file), { waitUntil: 'load' });
    await page.waitForFunction(() => window.lumoReady !== undefined);
    times.push(await page.evaluate(() => window.lumoReady));
    await page.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

(async () => {
  const browser = await h.launch();
  try {
    const mixed = docs.exportPage(browser, 'quiz', Array.from({ length: 20 }, (_, i) => KINDS[i % KINDS.length]), { includes: true });
    const choice = docs.exportPage(browser, 'quiz', Array.from({ length: 20 }, () => KINDS[0]).map((q) => ({ ...q, kind: undefined })), { includes: true });
    const size = { mixed: fs.statSync(mixed).size, choice: fs.statSync(choice).size };
    const time = { mixed: await interactive(browser, mixed), choice: await interactive(browser, choice) };
    console.log(`page size: 20 mixed ${(size.mixed / 1024).toFixed(1)} KB, 20 multiple choice ${(size.choice / 1024).toFixed(1)} KB, ` +
      `ratio ${(size.mixed / size.choice).toFixed(2)} (limit 50 KB)`);
    console.log(`interactive at 4x CPU slowdown, 390 px (median of ${RUNS}): 20 mixed ${time.mixed.toFixed(0)} ms, ` +
      `20 multiple choice ${time.choice.toFixed(0)} ms, ratio ${(time.mixed / time.choice).toFixed(2)} (limit 250 ms)`);
  } finally {
    await browser.close();
  }
})();
