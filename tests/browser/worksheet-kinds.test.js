'use strict';
// The worksheet of a quiz of every kind, made by the real `lumo worksheet`: tick boxes for multiple choice and
// "Wahr"/"Falsch", a line for short answers and numbers, matching as a numbered and a lettered column; the key
// names the accepted answers, and each letter on it is the right item's in the sheet's own column.
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync, execFileSync } = require('node:child_process');
const h = require('./lib/harness');
const { writeQuiz } = require('./lib/documents');

const dir = h.tempDir('lumo-worksheet-kinds-');
after(() => fs.rmSync(dir, { recursive: true, force: true }));

const QUESTIONS = [
  { kind: 0, text: 'Welche Zahlen sind gerade?', responses: ['3', '4'], right: [1] },
  { kind: 1, text: 'Die Sonne ist ein Planet.', responses: ['Wahr', 'Falsch'], right: [1] },
  { kind: 2, text: 'Hauptstadt von Frankreich?', responses: ['Paris', 'Lutetia'], right: [0, 1] },
  { kind: 3, text: 'Pi auf zwei Stellen?', responses: ['3,14 ± 0,01', '−1'], right: [0, 1] },
  { kind: 4, text: 'Wer macht was?', responses: ['Hund -> bellt', 'Katze -> miaut', '-> quakt'], right: [0, 1] },
];

const pages = (pdf) => execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f').filter((p) => p.trim());

test('every kind on the sheet and its key', () => {
  // Without a description, the sheet's instruction is its own.
  const doc = writeQuiz(path.join(dir, 'arten.lumoquiz'), QUESTIONS, { description: '' });
  const pdf = path.join(dir, 'arten.pdf');
  const run = spawnSync(path.join(h.paths.bin, 'lumo'), ['worksheet', doc, '-o', pdf, '--seed', '7'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const [sheet, key] = pages(pdf);
  assert.match(sheet, /schreibe die Antwort auf die Linie oder ordne zu/);
  for (const q of QUESTIONS) assert.ok(sheet.includes(q.text), `${q.text} on the sheet`);
  // Nothing of the answers on the sheet but the choices and the matching's columns.
  assert.ok(!/Paris|3,14/.test(sheet), sheet);
  assert.match(sheet, /Wahr/);
  assert.match(sheet, /Falsch/);
  const letters = {};
  for (const m of sheet.matchAll(/([A-C])\) (bellt|miaut|quakt)/g)) letters[m[2]] = m[1];
  assert.deepEqual(Object.keys(letters).sort(), ['bellt', 'miaut', 'quakt'], sheet);
  assert.match(sheet, /1\. Hund/);
  assert.match(sheet, /2\. Katze/);

  assert.match(key, /X +4/);
  assert.match(key, /X +Falsch/);
  assert.match(key, /Paris \/ Lutetia/);
  assert.match(key, /3,14 \/ −1/);
  assert.match(key, new RegExp(`1\\. Hund +${letters.bellt}\\b`));
  assert.match(key, new RegExp(`2\\. Katze +${letters.miaut}\\b`));
});
