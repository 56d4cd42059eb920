'use strict';
// The question kinds on pages made by the real `lumo export`: true or false, short answers, numbers with a
// tolerance and matching beside multiple choice, each an equal share of the score; answered with the mouse, by
// keyboard alone and on a phone, checked with axe in both schemes.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const h = require('./lib/harness');
const docs = require('./lib/documents');

const PHONE = { width: 390, height: 844 };
const DESKTOP = { width: 1280, height: 800 };

// The response columns as the program writes each kind (see docs/ARCHITECTURE.md).
const QUESTIONS = [
  { kind: 0, text: 'Welche Zahlen sind gerade?', responses: ['2', '3', '4'], right: [0, 2] },
  { kind: 1, text: 'Die Sonne ist ein Planet.', responses: ['Wahr', 'Falsch'], right: [1] },
  { kind: 2, text: 'Hauptstadt von Frankreich?', responses: ['Paris', 'Lutetia'], right: [0, 1] },
  { kind: 3, text: 'Pi auf zwei Stellen?', responses: ['3,14 ± 0,01', '−1'], right: [0, 1] },
  { kind: 4, text: 'Wer macht was?', responses: ['Hund -> bellt', 'Katze -> miaut', 'Kuh -> muht', '-> quakt'], right: [0, 1, 2] },
  { kind: 258, text: 'Zeichen von Natrium?', responses: ['Na'], right: [0] },
];

// What a learner gives per question: checks (0-based responses) for multiple choice, 'Wahr'/'Falsch', a typed text,
// or for matching the chosen right item per left item.
const RIGHT = [[0, 2], 'Falsch', 'Paris', '3,14', ['bellt', 'miaut', 'muht'], 'Na'];
const CASES = [
  { name: 'all right', answers: RIGHT, score: 100, verdicts: [1, 1, 1, 1, 1, 1] },
  { name: 'blanks and case do not count where the author says so', score: 100, verdicts: [1, 1, 1, 1, 1, 1],
    answers: [[0, 2], 'Falsch', '  pArIs ', '3.15', ['bellt', 'miaut', 'muht'], ' Na '] },
  { name: 'the second accepted answer and the tolerance', score: 100, verdicts: [1, 1, 1, 1, 1, 1],
    answers: [[0, 2], 'Falsch', 'Lutetia', '3,13', ['bellt', 'miaut', 'muht'], 'Na'] },
  { name: 'a negative number with the minus sign', score: 100, verdicts: [1, 1, 1, 1, 1, 1],
    answers: [[0, 2], 'Falsch', 'Paris', '-1,0', ['bellt', 'miaut', 'muht'], 'Na'] },
  { name: 'matching by its share of right pairs', score: Math.round(100 * (5 + 1 / 3) / 6), verdicts: [1, 1, 1, 1, 0, 1],
    answers: [[0, 2], 'Falsch', 'Paris', '3,14', ['bellt', 'quakt', ''], 'Na'] },
  { name: 'each kind wrong', score: 0, verdicts: [0, 0, 0, 0, 0, 0],
    answers: [[0], 'Wahr', 'Marseille', '3,151', ['miaut', 'bellt', 'quakt'], 'na'] },
  { name: 'nothing given', score: 0, verdicts: [0, 0, 0, 0, 0, 0], answers: [[], null, '', '', ['', '', ''], ''] },
];

let browser;
const pages = {};
before(async () => {
  browser = await h.launch();
  pages.linked = docs.exportPage(browser, 'quiz', QUESTIONS, { includes: false });
  pages.embedded = docs.exportPage(browser, 'quiz', QUESTIONS, { includes: true });
});
after(async () => { if (browser) await browser.close(); });

const open = (variant, viewport = DESKTOP) => h.openRecordingResults(browser, h.fileUrl(pages[variant]), { viewport });

// Gives the answers through the page's own controls, question by question, then sends; skips the question asking
// about empty fields.
async function answer(page, answers) {
  for (let i = 0; i < answers.length; i++) {
    const a = answers[i], q = `#lumo-q${i}`;
    if (QUESTIONS[i].kind === 0) for (const j of a) await page.click(`${q} li:nth-child(${j + 1}) label`);
    else if (QUESTIONS[i].kind === 1) { if (a) await page.click(`${q} label:has-text("${a}")`); }
    else if (QUESTIONS[i].kind === 4) {
      for (let j = 0; j < a.length; j++) if (a[j]) await page.selectOption(`${q} select >> nth=${j}`, { label: a[j] });
    } else await page.fill(`${q} input`, a);
    if (i < answers.length - 1) await page.click('#lumo-q-next');
  }
  await page.click('#btnSave');
  const ask = await page.$('dialog.lumo-ask');
  if (ask) await page.click('dialog.lumo-ask button >> nth=0');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  return page.evaluate(() => ({
    score: window.lumoResults[0].score,
    verdicts: [...document.querySelectorAll('.lumo-verdict')].map((v) => (v.classList.contains('exr') ? 1 : 0)),
    marks: [...document.querySelectorAll('.lumo-mark.exf')].map((m) => m.textContent),
  }));
}

for (const c of CASES) {
  test(`kinds: ${c.name}`, async () => {
    const page = await open('linked');
    const r = await answer(page, c.answers);
    assert.equal(r.score, c.score);
    assert.deepEqual(r.verdicts, c.verdicts);
    await h.closeClean(page);
  });
}

test('a wrong answer shows "richtig: …" with an accepted answer', async () => {
  const page = await open('embedded');
  const r = await answer(page, CASES.find((c) => c.name === 'each kind wrong').answers);
  // Multiple choice keeps its phrases per response; the other kinds name what was right.
  assert.deepEqual(r.marks.filter((m) => m.startsWith('richtig:')),
    ['richtig: Falsch', 'richtig: Paris', 'richtig: 3,14', 'richtig: bellt', 'richtig: miaut', 'richtig: muht', 'richtig: Na']);
  // The cross comes from the style sheet, before the text.
  const cross = await page.evaluate(() => getComputedStyle(document.querySelector('#lumo-q1 .lumo-mark.exf'), '::before').content);
  assert.match(cross, /\u2717/);
  assert.deepEqual(await h.axeViolations(page), []);
  await h.closeClean(page);
});

test('numbers are compared in decimal, read as the framework reads typed numbers', async () => {
  const page = await open('linked');
  const rows = [
    ['3,15', '3.14:0.01', true], ['3,13', '3.14:0.01', true], ['3,1500', '3.14:0.01', true], ['3,151', '3.14:0.01', false],
    ['3.14', '3.14:0', true], ['3,1', '3.14:0', false], ['+3,14', '3.14:0', true], ['\u22123,14', '-3.14:0', true],
    ['-0', '0:0', true], [',5', '0.5:0', true], ['56,0', '56:0', true], ['abc', '56:0', false], ['', '56:0', false],
    ['5 6', '56:0', false], ['0,3', '0.1:0.2', true], ['0,30001', '0.1:0.2', false],
    // Binary numbers would put 1234567890.15 just outside 1234567890.14 ± 0.01.
    ['1234567890,15', '1234567890.14:0.01', true], ['1234567890,151', '1234567890.14:0.01', false],
    ['−1234567890,13', '-1234567890.14:0.01', true],
    // The minus forms and groups that LumoCalc's fields read are read here too.
    ['\u20133,14', '-3.14:0', true], ['\u20103,14', '-3.14:0', true], ['1.234,5', '1234.5:0', true],
    ['1 234,5', '1234.5:0', true], ['1.234.567', '1234567:0', true], ['1.23,4', '1234:0', false],
  ];
  const got = await page.evaluate((rs) => rs.map(([t, v]) => lumo.mcq.within(lumo.mcq.typedDecimal(t), v)), rows);
  assert.deepEqual(got, rows.map((r) => r[2]), rows.map((r) => r.slice(0, 2).join(' in ')).join(', '));
  await h.closeClean(page);
});

test('the kinds by keyboard alone: Tab, Space, arrows, typing and Enter', async () => {
  const page = await open('embedded');
  const key = (k) => page.keyboard.press(k);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.name || document.activeElement.tagName);
  // Multiple choice: tab into the boxes, tick the first and the third.
  await page.focus('#lumo-q0 input');
  await key('Space'); await key('Tab'); await key('Tab'); await key('Space');
  // On to the next question with the paging button.
  await page.focus('#lumo-q-next'); await key('Enter');
  // True or false: the radio group, "Falsch" by arrow.
  await page.focus('#lumo-q1 input'); await key('ArrowDown');
  await page.focus('#lumo-q-next'); await key('Enter');
  // Typed answers: Enter goes on to the next question and into its field.
  await page.focus('#lumo-q2 input'); await page.keyboard.type('Paris'); await key('Enter');
  assert.equal(await focused(), 'lumo-q3r0');
  await page.keyboard.type('3,14'); await key('Enter');
  // Matching: each drop-down by keyboard.
  assert.equal(await focused(), 'lumo-q4r0');
  for (const want of ['bellt', 'miaut', 'muht']) {
    const options = await page.evaluate(() => [...document.activeElement.options].map((o) => o.textContent));
    const steps = options.indexOf(want);
    for (let s = 0; s < steps; s++) await key('ArrowDown');
    await key('Tab');
  }
  await page.click('#lumo-q-next');
  await page.focus('#lumo-q5 input'); await page.keyboard.type('Na');
  // Enter in the last typed answer hands the quiz in.
  await key('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.evaluate(() => window.lumoResults[0].score), 100);
  await h.closeClean(page);
});

test('every field and drop-down is named, and an empty field is found before grading', async () => {
  const page = await open('linked');
  const names = await page.evaluate(() => [...document.querySelectorAll('#exercise input, #exercise select')]
    .map((el) => (el.labels && el.labels.length ? el.labels[0].textContent : el.getAttribute('aria-label') || '')));
  assert.ok(names.every((n) => n.trim()), JSON.stringify(names));
  assert.ok(names.includes('Hund') && names.includes('Deine Antwort'));
  assert.equal(await page.getAttribute('#lumo-q3 input', 'inputmode'), 'text');
  await page.click('#btnSave');
  await page.waitForSelector('dialog.lumo-ask');
  await page.click('dialog.lumo-ask button >> nth=1');
  await page.waitForSelector('dialog.lumo-ask', { state: 'detached' });
  // Back to the first empty field, on its own question.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'lumo-q2r0');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 3 von 6');
  await h.closeClean(page);
});

test('the kinds on a phone and a desktop, light and dark (screenshots)', async () => {
  const shots = process.env.LUMO_SCREENSHOT_DIR;
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await open('linked', viewport);
    for (let i = 0; i < QUESTIONS.length; i++) {
      await page.evaluate((k) => lumo.mcq.show(k), i);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${name} ${i}: no sideways scrolling`);
    }
    await page.evaluate(() => lumo.mcq.show(4));
    assert.deepEqual(await h.axeViolations(page), []);
    // The scheme's colours change with a short transition.
    const settle = () => page.waitForTimeout(400);
    if (shots) { await settle(); await page.screenshot({ path: path.join(shots, `kinds-${name}.png`), fullPage: true }); }
    await page.evaluate(() => lumo.mcq.show(0));
    await answer(page, CASES.find((c) => c.name === 'each kind wrong').answers);
    await page.evaluate(() => lumo.mcq.show(4));
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${name}: graded, no sideways scrolling`);
    assert.deepEqual(await h.axeViolations(page), []);
    if (shots) {
      await settle();
      await page.screenshot({ path: path.join(shots, `kinds-${name}-scored.png`), fullPage: true });
      await page.emulateMedia({ colorScheme: 'dark' });
      await settle();
      await page.screenshot({ path: path.join(shots, `kinds-${name}-scored-dark.png`), fullPage: true });
    }
    await h.closeClean(page);
  }
});

test('a page of 20 mixed questions with the framework embedded stays under 50 KB', () => {
  const fs = require('node:fs');
  const twenty = Array.from({ length: 20 }, (_, i) => QUESTIONS[i % QUESTIONS.length]);
  const file = docs.exportPage(browser, 'quiz', twenty, { includes: true });
  assert.ok(fs.statSync(file).size < 50 * 1024, `${fs.statSync(file).size} bytes`);
});
