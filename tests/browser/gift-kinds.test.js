'use strict';
// The question kinds through GIFT both ways, checked against a parser nobody here wrote (gift-pegjs): what
// `lumo export -o x.gift` writes of each kind parses as that kind with the same answers, and `lumo import` reads
// the file back into the same rows.
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { parse } = require('gift-pegjs');
const h = require('./lib/harness');
const { writeQuiz } = require('./lib/documents');

const dirs = [];
after(() => { for (const d of dirs) fs.rmSync(d, { recursive: true, force: true }); });
function folder() {
  const d = h.tempDir('lumo-gift-kinds-');
  dirs.push(d);
  return d;
}
function lumo(args) {
  return spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8' });
}

// Each kind as the response columns hold it, and what gift-pegjs must read of it.
const CASES = [
  { q: { kind: 1, text: 'Die Erde ist rund.', responses: ['Wahr', 'Falsch'], right: [0] },
    read: { type: 'TF', isTrue: true } },
  { q: { kind: 1, text: 'Die Sonne ist ein Planet.', responses: ['Wahr', 'Falsch'], right: [1] },
    read: { type: 'TF', isTrue: false } },
  { q: { kind: 2, text: 'Hauptstadt von Frankreich?', responses: ['Paris', 'paris', 'Lutèce {alt}'], right: [0, 1, 2] },
    read: { type: 'Short', answers: ['Paris', 'paris', 'Lutèce {alt}'] } },
  { q: { kind: 258, text: 'Zeichen von Natrium?', responses: ['Na'], right: [0] },
    read: { type: 'Short', answers: ['Na'] } },
  { q: { kind: 3, text: 'Pi auf zwei Stellen?', responses: ['3,14 ± 0,01'], right: [0] },
    read: { type: 'Numerical', values: [[3.14, 0.01]] } },
  { q: { kind: 3, text: 'Wie alt?', responses: ['56', '56 ± 0,1', '−1,5'], right: [0, 1, 2] },
    read: { type: 'Numerical', values: [[56, 0], [56, 0.1], [-1.5, 0]] } },
  { q: { kind: 4, text: 'Wer macht was?', responses: ['Hund -> bellt', 'Katze -> miaut', '-> quakt'], right: [0, 1] },
    read: { type: 'Matching', pairs: [['Hund', 'bellt'], ['Katze', 'miaut'], ['', 'quakt']] } },
  { q: { kind: 4, text: 'A & <B>?', responses: ['x < y -> kleiner', 'x = y -> gleich'], right: [0, 1] },
    read: { type: 'Matching', pairs: [['x < y', 'kleiner'], ['x = y', 'gleich']] } },
];

const plain = (t) => (t.format === 'html' ? t.text.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&') : t.text);

function readBack(q) {
  switch (q.type) {
    case 'TF': return { type: q.type, isTrue: q.isTrue };
    case 'Short': return { type: q.type, answers: q.choices.map((c) => plain(c.text)) };
    case 'Numerical': {
      const cs = Array.isArray(q.choices) ? q.choices.map((c) => c.text) : [q.choices];
      return { type: q.type, values: cs.map((c) => [c.number, c.range || 0]) };
    }
    case 'Matching': return { type: q.type, pairs: q.matchPairs.map((p) => [plain(p.subquestion), p.subanswer]) };
    default: return { type: q.type };
  }
}

test('every kind exported as GIFT reads back in gift-pegjs as the same kind and answers, and imports whole', () => {
  const dir = folder();
  const doc = writeQuiz(path.join(dir, 'arten.lumoquiz'), CASES.map((c) => c.q));
  const out = path.join(dir, 'arten.gift');
  const run = lumo(['export', doc, '-o', out]);
  assert.equal(run.status, 0, run.stderr);
  const text = fs.readFileSync(out, 'utf8');
  const parsed = parse(text).filter((q) => q.type !== 'Category');
  assert.deepEqual(parsed.map(readBack), CASES.map((c) => c.read), text);
  assert.deepEqual(parsed.map((q) => plain(q.stem)), CASES.map((c) => c.q.text));

  // Imported again, the rows are those written (the case flag is LumoQuiz's own and comes back unset).
  const again = path.join(dir, 'wieder.lumoquiz');
  const imp = lumo(['import', again, out]);
  assert.equal(imp.status, 0, imp.stderr);
  const rows = execFileSync('sqlite3', [again, 'SELECT bodyKind, bodyResponses, ' +
    Array.from({ length: 3 }, (_, i) => `ifnull(bodyResponse${i + 1},''), bodyGuelty${i + 1}`).join(', ') +
    ' FROM body ORDER BY bodyId'], { encoding: 'utf8' }).trim().split('\n');
  const expected = CASES.map(({ q }) => [q.kind === 258 ? 2 : q.kind, q.responses.length,
    ...[0, 1, 2].flatMap((i) => [q.responses[i] ?? '', q.right.includes(i) ? 1 : 0])].join('|'));
  assert.deepEqual(rows, expected);
});

test('GIFT of the kinds as teachers write it imports whole', () => {
  const dir = folder();
  const file = path.join(dir, 'bank.gift');
  fs.writeFileSync(file, [
    '::TF1::Wasser ist nass. {T}', '::TF2::Eis ist heiß. {FALSE}',
    '::SA::Hauptstadt? {=Paris =paris =%50%Pariss}',
    '::N1::Wie viele? {#56}', '::N2::Pi? {#3.14:0.01}', '::N3::Zwischen 1 und 5? {#1..5}', '::N4::Wie viele? {# =56 =56.0:0.1}',
    '::M::Tiere {\n=Hund -> bellt\n=Katze -> miaut\n= -> Ablenker\n}',
  ].join('\n\n') + '\n');
  const doc = path.join(dir, 'bank.lumoquiz');
  const run = lumo(['import', doc, file]);
  assert.equal(run.status, 0, run.stderr);
  assert.match(run.stdout, /^8 Fragen/);
  const rows = execFileSync('sqlite3', [doc, "SELECT bodyKind || ':' || bodyResponse1 || '|' || ifnull(bodyResponse2,'') || '|' || " +
    "ifnull(bodyResponse3,'') FROM body ORDER BY bodyId"], { encoding: 'utf8' }).trim().split('\n');
  assert.deepEqual(rows, ['1:Wahr|Falsch|', '1:Wahr|Falsch|', '2:Paris|paris|', '3:56||', '3:3,14 ± 0,01||', '3:3 ± 2||',
    '3:56|56 ± 0,1|', '4:Hund -> bellt|Katze -> miaut|-> Ablenker']);
});
