'use strict';
// A LumoQuiz page as a teacher makes it: typed into the program's own window and exported through it
// (lumo_quiz_page_maker), opened in Chromium and scored.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const h = require('./lib/harness');

// The maker's questions: the correct responses (0-based) and the number of responses.
const QUESTIONS = [
  { text: 'Welche Form hat keine Ecken?', right: [0], count: 3 },
  { text: 'Welche Formen haben vier gleich lange Seiten?', right: [0, 1], count: 4 },
  { text: 'Wie viele Ecken hat ein Dreieck?', right: [1], count: 3 },
];

let browser;
let pagePath;
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  const dir = h.tempDir('lumo-quiz-window-');
  const runtime = path.join(dir, 'run');
  fs.mkdirSync(runtime, { mode: 0o700 });
  const maker = path.join(h.paths.bin, '..', 'tests', 'bin', 'lumo_quiz_page_maker');
  const run = spawnSync(maker, [path.join(dir, 'test')], {
    encoding: 'utf8', timeout: 120000,
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: runtime },
  });
  assert.equal(run.status, 0, run.stderr);
  pagePath = run.stdout.trim();
  browser = await h.launch();
  browser.staged.push(dir);
});
after(async () => { if (browser) await browser.close(); });

async function open() {
  return h.openPage(browser, h.fileUrl(pagePath), {
    beforeLoad: (p) => p.addInitScript(() => {
      window.lumoResults = [];
      document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
    }),
  });
}

async function answer(page, choices) {
  for (let i = 0; i < choices.length; i++) {
    for (const j of choices[i]) await page.click(`#lumo-q${i} li:nth-child(${j + 1}) label`);
    if (i < choices.length - 1) await page.click('#lumo-q-next');
  }
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  return page.evaluate(() => ({
    score: window.lumoResults[0].score,
    verdicts: [...document.querySelectorAll('.lumo-verdict')].map((v) => v.classList.contains('exr')),
  }));
}

test('the page exported by the window shows its questions and pictures and scores them', async () => {
  const names = fs.readdirSync(path.dirname(pagePath));
  for (const n of h.frameworkFiles()) assert.ok(names.includes(n), `${n} beside the page`);
  for (const n of ['kreis.png', 'quadrat.png', 'dreieck.png']) assert.ok(names.includes(n), `${n} beside the page`);

  let page = await open();
  const shown = await page.evaluate(() => ({
    title: document.title,
    legends: [...document.querySelectorAll('.lumo-q legend')].map((l) => l.textContent),
    counts: [...document.querySelectorAll('.lumo-q')].map((q) => q.querySelectorAll('li').length),
    pictures: [...document.querySelectorAll('.lumo-q img')].map((i) => i.complete && i.naturalWidth > 0),
  }));
  assert.equal(shown.title, 'Formen erkennen');
  assert.deepEqual(shown.legends, QUESTIONS.map((q) => q.text));
  assert.deepEqual(shown.counts, QUESTIONS.map((q) => q.count));
  assert.deepEqual(shown.pictures, [true, true, true]);
  assert.deepEqual(await h.axeViolations(page), []);
  let r = await answer(page, QUESTIONS.map((q) => q.right));
  assert.deepEqual(r, { score: 100, verdicts: [true, true, true] });
  assert.deepEqual(page.errors, []);
  await page.close();

  page = await open();
  r = await answer(page, [[0], [0], [0]]);
  assert.deepEqual(r, { score: 33, verdicts: [true, false, false] });
  await page.close();
});
