'use strict';
// Worksheets made by the real `lumo worksheet` against the page's own grading in Chromium: for the same
// seed, every value printed on a sheet is the value the page draws, and every answer on the key is one the
// page's Solution accepts (and a wrong one it refuses); the quiz key ticks exactly what the page counts as
// right. pdftotext and pdfinfo read the PDF.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync, execFileSync } = require('node:child_process');
const h = require('./lib/harness');
const { writeCalc, writeQuiz } = require('./lib/documents');
const { REALISTIC_CALC } = require('./lib/cases');

const SHEET_JS = fs.readFileSync(path.join(h.paths.source, 'worksheet', 'engine', 'sheet.js'), 'utf8');
// A 4x4 PNG, so the quiz has a picture that is no drawing.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGNQLbkCRwzEcQBGghbREj2WbQAAAABJRU5ErkJggg==', 'base64');

// A teacher's exercise: money, percentages, a table, rounding, number words.
const VARIANTS = REALISTIC_CALC;
const QUESTIONS = [
  { text: 'Welcher Teil ist blau?', responses: ['alles', 'die Hälfte', 'nichts'], right: [0], image: 'blau.png' },
  { text: 'Welche Zahlen sind gerade?', responses: ['3', '4', '7', '10'], right: [1, 3] },
];

const lumo = (...args) => spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8' });
const pdfPages = (pdf) => execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f').filter((p) => p.trim());
const pdfInfo = (pdf) => Object.fromEntries(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).split('\n')
  .map((l) => /^([^:]+):\s*(.*)$/.exec(l)).filter(Boolean).map((m) => [m[1], m[2]]));
const numbers = (text) => text.match(/\d+(?:,\d+)?/g) || [];

let browser;
let dir;
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
  dir = h.tempDir('lumo-worksheet-');
  browser.staged.push(dir);
  fs.writeFileSync(path.join(dir, 'blau.png'), PNG);
});
after(async () => { if (browser) await browser.close(); });

// The page of the document as `lumo export` writes it, opened with the sheet's seeded generator.
async function seededPage(doc, seed) {
  const html = path.join(dir, path.basename(doc).replace(/\.\w+$/, '.html'));
  const run = lumo('export', doc, '-o', html, '--force');
  assert.equal(run.status, 0, run.stderr);
  return h.openPage(browser, h.fileUrl(html), {
    // As the worksheet program injects it; playwright wraps an init script in a function of its own.
    beforeLoad: (p) => p.addInitScript({ content: `${SHEET_JS}\nwindow.lumoSheet = lumoSheet;\nlumoSheet.seed(${seed});` }),
  });
}

function sheet(doc, pdf, ...options) {
  const run = lumo('worksheet', doc, '-o', pdf, ...options);
  assert.equal(run.status, 0, run.stderr);
  const info = pdfInfo(pdf);
  assert.match(info['Page size'], /\(A4\)$/);
  const pages = pdfPages(pdf);
  assert.equal(pages.length, +info.Pages);
  return pages;
}

// The answers of one row of the key: "(1) 1780   (2) 445,5", or a single answer.
function keyAnswers(keyPage, row) {
  const line = keyPage.split('\n').find((l) => l.trim().startsWith(row + ' '));
  assert.ok(line, `row ${row} in\n${keyPage}`);
  const rest = line.trim().slice(row.length).trim();
  const numbered = [...rest.matchAll(/\((\d+)\)\s+(.*?)(?=\s{2,}\(\d+\)|$)/g)].map((m) => m[2].trim());
  return numbered.length ? numbered : [rest];
}

for (const { name, copies, seed, embed } of [
  { name: 'one copy per variant', copies: null, seed: 4711, embed: true },
  { name: 'six copies, linked framework', copies: 6, seed: 1, embed: false },
]) {
  test(`calc sheet, ${name}: values are the page's and its Solution accepts the key`, async () => {
    const doc = writeCalc(path.join(dir, `rechnen-${seed}.lumocalc`), VARIANTS, { title: 'Rechnen üben', includes: embed });
    const pdf = path.join(dir, `rechnen-${seed}.pdf`);
    const pages = sheet(doc, pdf, '--seed', String(seed), ...(copies ? ['--copies', String(copies)] : []));
    const count = copies || VARIANTS.length;
    assert.equal(pages.length, count + 1);
    const key = pages[count];
    assert.match(key, /Lösungsblatt: Rechnen üben/);

    const page = await seededPage(doc, seed);
    for (let k = 0; k < count; k++) {
      const drawn = await page.evaluate((n) => {
        const i = lumoSheet.draw(n);
        return { i, text: document.getElementById('exercise').textContent, fields: document.querySelectorAll('#exercise input.solfld').length };
      }, k);
      assert.equal(drawn.i, k % VARIANTS.length, 'variants in document order');
      const shown = numbers(pages[k]);
      for (const value of numbers(drawn.text)) assert.ok(shown.includes(value), `copy ${k + 1}: ${value} in\n${pages[k]}`);
      const answers = keyAnswers(key, count > 1 ? `Blatt ${k + 1}` : 'Aufgabe');
      assert.equal(answers.length, drawn.fields, `copy ${k + 1}: one answer per field`);
      // Typed into the page's fields, the key's answers score full marks; one changed answer does not.
      const score = (typed) => page.evaluate(({ i, typed }) => {
        document.querySelectorAll('#exercise input.solfld').forEach((el, j) => { el.value = typed[j]; });
        return exes[i].Solution();
      }, { i: drawn.i, typed });
      assert.equal(await score(answers), 100, `copy ${k + 1}: ${answers.join(' | ')}`);
      assert.ok(await score(answers.map((a, j) => (j ? a : a + '1'))) < 100, `copy ${k + 1}: a wrong answer is refused`);
    }
    await h.closeClean(page);
  });
}

test('quiz sheet with a picture: the key ticks exactly the responses the page counts as right', async () => {
  const doc = writeQuiz(path.join(dir, 'quiz.lumoquiz'), QUESTIONS, { title: 'Formen' });
  const pdf = path.join(dir, 'quiz.pdf');
  const pages = sheet(doc, pdf, '--seed', '5');
  assert.equal(pages.length, 2);
  const images = execFileSync('pdfimages', ['-list', pdf], { encoding: 'utf8' }).split('\n').slice(2)
    .map((l) => l.trim().split(/\s+/)).filter((f) => f[2] === 'image').map((f) => +f[0]);
  assert.deepEqual(images, [1, 2], 'the picture on the sheet and on the key');
  assert.doesNotMatch(pages[0], /^\s*X\s/m);

  const page = await seededPage(doc, 5);
  const truth = await page.evaluate(() => [...document.querySelectorAll('#exercise fieldset.lumo-q')].map((q, i) => ({
    responses: [...q.querySelectorAll('li label span')].map((s) => s.textContent),
    right: lumo.mcq.solution(i),
  })));
  // The key page lists each question's responses, a tick before the right ones.
  const lines = pages[1].split('\n').map((l) => l.trim()).filter(Boolean);
  truth.forEach((q, i) => {
    const start = lines.findIndex((l) => l.startsWith(`${i + 1}. `));
    assert.ok(start >= 0, pages[1]);
    const ticked = q.responses.filter((r) => lines.slice(start + 1).some((l) => new RegExp(`^X\\s+${r}$`).test(l)));
    assert.deepEqual(ticked, q.responses.filter((r, j) => q.right[j]), `question ${i + 1}`);
  });
  await h.closeClean(page);
});

test('calc sheet: answer lines of one length, room to work under the task, negative numbers with a real minus', async () => {
  const doc = writeCalc(path.join(dir, 'minus.lumocalc'), [{
    text: 'Rechne: {$a} + {$b} = {?s}\r\n{$a} · {$b} = {?p}\r\n{$b} : 8 = {?q,3}',
    code: ['$a = Zufall(-90,-10)', '$b = Zufall(1000,9000)', '$s = $a + $b', '$p = $a * $b', '$q = $b / 8'],
  }], { title: 'Minus' });
  const pdf = path.join(dir, 'minus.pdf');
  const [task, key] = sheet(doc, pdf, '--seed', '77', '--space', '4');
  assert.match(task, /Rechne: −\d\d \+ \d{4} =/);
  assert.doesNotMatch(task, /-\d/, 'no hyphen before a number');
  assert.match(key, /\(2\)\s+−\d{1,3}\.\d{3}/, 'the negative product grouped, with a minus');

  const page = await seededPage(doc, 77);
  const built = await page.evaluate((css) => {
    lumoSheet.build({ copies: 2, key: true, seed: 77, space: 4, css });
    return {
      lines: [...document.querySelectorAll('.ws-line')].map((l) => Math.round(l.getBoundingClientRect().width)),
      rooms: [...document.querySelectorAll('.ws-room')].map((r) => r.querySelectorAll('.ws-rule').length),
    };
  }, fs.readFileSync(path.join(h.paths.source, 'worksheet', 'engine', 'sheet.css'), 'utf8'));
  assert.equal(built.lines.length, 6);
  assert.equal(new Set(built.lines).size, 1, `one length: ${built.lines}`);
  assert.deepEqual(built.rooms, [4, 4]);
  await h.closeClean(page);

  const wrong = lumo('worksheet', doc, '-o', pdf, '--space', '31');
  assert.equal(wrong.status, 2);
  assert.match(wrong.stderr, /Der Platz zum Rechnen ist eine Zahl von Zeilen von 0 bis 30\./);
});
