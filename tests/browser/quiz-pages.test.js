'use strict';
// LumoQuiz pages made by the real `lumo export` from documents written with the sqlite3 shell:
// linking (framework files beside the page) and embedding, scored right, partly right and wrong.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const h = require('./lib/harness');

const GUID = '7C9E6679-7425-40DE-944B-E07FC1F90AE7';
const PHONE = { width: 390, height: 844 };
const DESKTOP = { width: 1280, height: 800 };
const SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="60"><rect width="240" height="60" fill="#9cf"/>' +
  '<line x1="10" y1="30" x2="230" y2="30" stroke="#036" stroke-width="3"/></svg>';

// The questions of the fixture document; `right` lists the correct responses (0-based).
const QUESTIONS = [
  { text: 'Welche Zahlen sind ≤ 3?', responses: ['1', '5', '3', '√9'], right: [0, 2, 3], count: 4, image: true },
  { text: 'Wie viel ist √16?', responses: ['4', '8', '16'], right: [0], count: 4 },
  { text: 'Welche Wörter schreibt man mit „ß"?', responses: ['Straße', 'Fluss', 'Grüße'], right: [0, 2], count: 3 },
];

const sq = (s) => `'${String(s).replace(/'/g, "''")}'`;
const HEAD_TABLE = 'CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), ' +
  'headDescription TEXT(255), headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), ' +
  'headAuthor TEXT(255), headCopyright TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, ' +
  'headContentLanguage TEXT(255), headVersion INTEGER, headDate DATE)';
const BODY_TABLE = 'CREATE TABLE body (bodyGUID TEXT(36) PRIMARY KEY NOT NULL, bodyId INTEGER NOT NULL DEFAULT 0, ' +
  'bodyQuestion TEXT(512), bodyImage TEXT(512), ' +
  Array.from({ length: 10 }, (_, i) => `bodyResponse${i + 1} TEXT(512),${i < 9 ? '  ' : ' '}bodyGuelty${i + 1} BOOLEAN NOT NULL DEFAULT FALSE, `).join('') +
  'bodyResponses INTEGER NOT NULL DEFAULT 4)';

// Writes the fixture document (and its picture) into dir; includes decides whether the page embeds the framework.
function writeDocument(dir, includes) {
  const image = path.join(dir, 'bilder', 'zahlenstrahl.svg');
  fs.mkdirSync(path.dirname(image), { recursive: true });
  fs.writeFileSync(image, SVG);
  const sql = [HEAD_TABLE, BODY_TABLE,
    'INSERT INTO head VALUES (' + [GUID, 'Zahlen & Wörter', 'Drei Fragen zum Üben', 'Mathematik', 'Klasse 6', 'Übung',
      'A. Müller', '(c) Schule'].map(sq).join(',') + `,${includes ? 1 : 0},'de',2,'2024-05-06')`];
  QUESTIONS.forEach((q, i) => {
    const cols = ['bodyGUID', 'bodyId', 'bodyQuestion', 'bodyImage', 'bodyResponses'];
    const vals = [sq(`Q${i + 1}`), i + 1, sq(q.text), q.image ? sq(image) : 'NULL', q.count];
    q.responses.forEach((r, j) => { cols.push(`bodyResponse${j + 1}`, `bodyGuelty${j + 1}`); vals.push(sq(r), q.right.includes(j) ? 1 : 0); });
    sql.push(`INSERT INTO body (${cols.join(',')}) VALUES (${vals.join(',')})`);
  });
  const doc = path.join(dir, 'Zahlen und Wörter.lumoquiz');
  execFileSync('sqlite3', [doc], { input: sql.join(';\n') + ';\n' });
  return doc;
}

function lumo(...args) {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  return spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8' });
}

let browser;
const pages = {};
before(async () => {
  browser = await h.launch();
  for (const variant of ['linked', 'embedded']) {
    const dir = h.tempDir(`lumo-quiz-${variant}-`);
    browser.staged.push(dir);
    const doc = writeDocument(dir, variant === 'embedded');
    const out = path.join(dir, 'web', 'quiz.html');
    fs.mkdirSync(path.dirname(out));
    const run = lumo('export', doc, '-o', out);
    assert.equal(run.status, 0, run.stderr);
    assert.equal(run.stderr, '');
    pages[variant] = out;
  }
});
after(async () => { if (browser) await browser.close(); });

async function open(variant, viewport) {
  return h.openPage(browser, h.fileUrl(pages[variant]), {
    viewport,
    beforeLoad: (p) => p.addInitScript(() => {
      window.lumoResults = [];
      document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
    }),
  });
}

// Ticks the given responses of every question through the page's own controls, then sends.
async function answer(page, choices) {
  for (let i = 0; i < choices.length; i++) {
    for (const j of choices[i]) await page.click(`#lumo-q${i} li:nth-child(${j + 1}) label`);
    if (i < choices.length - 1) await page.click('#lumo-q-next');
  }
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  return page.evaluate(() => ({
    score: window.lumoResults[0].score, guid: window.lumoResults[0].guid,
    form: document.forms.result.elements.exerciseResult.value,
    verdicts: [...document.querySelectorAll('.lumo-verdict')].map((v) => v.classList.contains('exr')),
  }));
}

async function finish(page) {
  assert.deepEqual(page.errors, [], 'no console errors');
  await page.close();
}

test('the linking page has the framework files and the picture beside it', () => {
  const dir = path.dirname(pages.linked);
  const names = fs.readdirSync(dir).sort();
  for (const n of h.frameworkFiles()) assert.ok(names.includes(n), `${n} beside the page`);
  assert.ok(names.some((n) => /^jquery.*\.js$/.test(n)), 'jQuery beside the page');
  assert.ok(names.includes('zahlenstrahl.svg'));
  const embedded = fs.readdirSync(path.dirname(pages.embedded));
  assert.deepEqual(embedded.sort(), ['quiz.html', 'zahlenstrahl.svg']);
});

for (const variant of ['linked', 'embedded']) {
  test(`${variant} quiz page shows the questions as written, with the picture`, async () => {
    const page = await open(variant, DESKTOP);
    const r = await page.evaluate(() => ({
      pos: document.getElementById('lumo-q-pos').textContent,
      legends: [...document.querySelectorAll('.lumo-q legend')].map((l) => l.textContent),
      responses: [...document.querySelectorAll('.lumo-q')].map((q) => [...q.querySelectorAll('li label')].map((l) => l.textContent)),
      image: (() => { const i = document.querySelector('#lumo-q0 img'); return i && { ok: i.complete && i.naturalWidth > 0, alt: i.alt }; })(),
      h1: document.querySelector('h1').textContent,
      title: document.title,
    }));
    assert.equal(r.pos, 'Frage 1 von 3');
    assert.deepEqual(r.legends, QUESTIONS.map((q) => q.text));
    assert.deepEqual(r.responses, QUESTIONS.map((q) => q.responses));
    assert.deepEqual(r.image, { ok: true, alt: 'Bild zu Frage 1' });
    assert.equal(r.h1, 'Zahlen & Wörter');
    assert.equal(r.title, 'Zahlen & Wörter');
    assert.deepEqual(await h.axeViolations(page), []);
    await finish(page);
  });

  test(`${variant} quiz page scores right answers 100`, async () => {
    const page = await open(variant);
    const r = await answer(page, QUESTIONS.map((q) => q.right));
    assert.deepEqual(r, { score: 100, guid: GUID, form: '100', verdicts: [true, true, true] });
    assert.deepEqual(await h.axeViolations(page), []);
    await finish(page);
  });

  test(`${variant} quiz page scores partly right 33 and wrong 0`, async () => {
    let page = await open(variant);
    // Question 1 right; question 2 one right and one wrong box; question 3 a correct box missing.
    let r = await answer(page, [[0, 2, 3], [0, 1], [0]]);
    assert.equal(r.score, 33);
    assert.deepEqual(r.verdicts, [true, false, false]);
    await finish(page);
    page = await open(variant);
    r = await answer(page, [[1], [], [1]]);
    assert.equal(r.score, 0);
    assert.equal(r.form, '0');
    assert.deepEqual(r.verdicts, [false, false, false]);
    await finish(page);
  });

  test(`${variant} quiz page: Enter never navigates`, async () => {
    const page = await open(variant);
    let loads = 0;
    page.on('load', () => { loads++; });
    await page.evaluate(() => { window.stillHere = true; });
    const url = page.url();
    // Enter on every check box of every question and in the result form; the paging buttons only page.
    for (let i = 0; i < QUESTIONS.length; i++) {
      const boxes = await page.$$(`#lumo-q${i} input[type=checkbox]`);
      for (const box of boxes) { await box.focus(); await page.keyboard.press('Enter'); }
      if (i < QUESTIONS.length - 1) { await page.focus('#lumo-q-next'); await page.keyboard.press('Enter'); }
    }
    assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 3 von 3');
    assert.equal(await page.evaluate(() => window.lumoResults.length), 0, 'Enter does not evaluate');
    await page.focus('#btnSave');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.lumoResults.length === 1);
    await page.keyboard.press('Enter');
    assert.equal(page.url(), url);
    assert.equal(loads, 0);
    assert.equal(await page.evaluate(() => window.stillHere), true);
    await finish(page);
  });
}

test('quiz page fits a phone and a desktop screen (screenshots)', async () => {
  const shots = process.env.LUMO_SCREENSHOT_DIR;
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await open('linked', viewport);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${name}: no sideways scrolling`);
    assert.deepEqual(await h.axeViolations(page), []);
    if (shots) await page.screenshot({ path: path.join(shots, `quiz-${name}.png`), fullPage: true });
    await answer(page, [[0, 2, 3], [1], [0, 2]]);
    if (shots) await page.screenshot({ path: path.join(shots, `quiz-${name}-scored.png`), fullPage: true });
    assert.deepEqual(await h.axeViolations(page), []);
    await finish(page);
  }
});

test('quotes, backslashes, markup and line feeds of texts reach the page as written, in export and preview', async () => {
  const dir = h.tempDir('lumo-quiz-texts-');
  browser.staged.push(dir);
  const text = 'Ist "C:\\neu\\tab" <b>richtig</b> & \'gut\'?\nZweite Zeile \\n';
  const responses = ['a\\b', '"x" </script>', 'ü ≠ √2'];
  const lit = (s) => `'${s.replace(/'/g, "''").replace(/\n/g, "' || char(10) || '")}'`;
  const doc = path.join(dir, 'texte.lumoquiz');
  const image = path.join(dir, 'bild #1.svg');
  fs.writeFileSync(image, SVG);
  execFileSync('sqlite3', [doc], {
    input: [HEAD_TABLE, BODY_TABLE,
      `INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2,bodyResponse3,bodyGuelty3,bodyResponses) ` +
      `VALUES ('T',1,${lit(text)},${lit(image)},${responses.map((r, i) => `${lit(r)},${i === 1 ? 1 : 0}`).join(',')},3)`].join(';\n') + ';\n',
  });
  for (const preview of [false, true]) {
    const out = path.join(dir, preview ? 'vorschau.html' : 'seite.html');
    const run = lumo('export', doc, '-o', out, ...(preview ? ['--preview'] : []));
    assert.equal(run.status, 0, run.stderr);
    const page = await h.openPage(browser, h.fileUrl(out), {
      beforeLoad: (p) => p.addInitScript(() => {
        window.lumoResults = [];
        document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
      }),
    });
    const r = await page.evaluate(() => ({
      legend: document.querySelector('.lumo-q legend').textContent,
      responses: [...document.querySelectorAll('.lumo-q li label')].map((l) => l.textContent),
      image: document.querySelector('.lumo-q img').naturalWidth > 0,
      lang: document.documentElement.lang,
    }));
    assert.deepEqual(r, { legend: text, responses, image: true, lang: 'de' }, preview ? 'preview' : 'export');
    assert.deepEqual(await answer(page, [[1]]), { score: 100, guid: '', form: '100', verdicts: [true] });
    assert.deepEqual(page.errors, [], 'no console errors');
    await page.close();
  }
});
