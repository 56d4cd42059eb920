'use strict';
// LumoQuiz's questions to and from a learning platform's question bank, checked against a GIFT parser that
// nobody here wrote (gift-pegjs): every file `lumo export -o x.gift` writes parses to the document's questions,
// responses and weights, and every sample that `lumo import` reads is stored as gift-pegjs reads it.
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
  const d = h.tempDir('lumo-gift-');
  dirs.push(d);
  return d;
}

function lumo(args, input) {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  return spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8', input });
}

// The grades learning platforms offer for a response, in percent.
const GRADES = [100, 90, 83.33333, 80, 75, 70, 66.66667, 60, 50, 40, 33.33333, 30, 25, 20, 16.66667, 14.28571,
  12.5, 11.11111, 10, 5, 0];

// The text an HTML fragment shows, as the quiz page would show it: tags dropped, line breaks kept.
function htmlToPlain(html) {
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };
  return html.replace(/\s+/g, ' ')
    .replace(/<img\b[^>]*>/gi, '')
    .replace(/<br\s*\/?>|<\/(?:p|div|li|h[1-6]|tr)\s*>/gi, '\n')
    .replace(/<[^>]*>/g, '')
    .replace(/&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);/g, (m, name) => {
      if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10));
      return entities[name] ?? m;
    })
    .replace(/ *\n */g, '\n').replace(/\n{3,}/g, '\n\n').trim();
}
const shown = (t) => (t.format === 'html' ? htmlToPlain(t.text) : t.text);

// What gift-pegjs reads: the questions as LumoQuiz would hold them, and how many it cannot take.
function reference(text) {
  const questions = parse(text.replace(/^\ufeff/, '')).filter((q) => q.type !== 'Category');
  const taken = [];
  let skipped = 0;
  // The other kinds as their response columns keep them: "Wahr"/"Falsch", accepted answers, "3,14 ± 0,01", "a -> 1".
  const german = (n) => String(n).replace('-', '\u2212').replace('.', ',');
  const value = (c) => (c.type === 'high-low' ? `${german((c.numberLow + c.numberHigh) / 2)} ± ${german((c.numberHigh - c.numberLow) / 2)}`
    : c.range ? `${german(c.number)} ± ${german(c.range)}` : german(c.number));
  const full = (c) => c.isCorrect && (c.weight === null || c.weight === 100);
  for (const q of questions) {
    const text = shown(q.stem) || q.title;
    if (q.type === 'TF') taken.push({ text, responses: ['Wahr', 'Falsch'], right: [q.isTrue, !q.isTrue] });
    else if (q.type === 'Short') {
      const answers = q.choices.filter(full).map((c) => shown(c.text));
      taken.push({ text, responses: answers, right: answers.map(() => true) });
    } else if (q.type === 'Numerical') {
      const answers = (Array.isArray(q.choices) ? q.choices.filter(full).map((c) => c.text) : [q.choices]).map(value);
      taken.push({ text, responses: answers, right: answers.map(() => true) });
    } else if (q.type === 'Matching') {
      taken.push({ text, responses: q.matchPairs.map((p) => `${p.subquestion.text ? `${shown(p.subquestion)} ` : ''}-> ${p.subanswer}`),
        right: q.matchPairs.map((p) => !!p.subquestion.text) });
    } else if (q.type !== 'MC' || q.choices.length > 10) skipped += 1;
    else {
      // An answer marked "=" makes a question of one right answer, which only full marks are; else every
      // positive weight is one of several right ones.
      const single = q.choices.some((c) => c.isCorrect);
      taken.push({
        text,
        responses: q.choices.map((c) => shown(c.text).replace(/\n/g, ' ')),
        right: q.choices.map((c) => (single ? full(c) : (c.weight ?? 0) > 0)),
      });
    }
  }
  return { taken, skipped };
}

// The questions of a document file, read with the sqlite3 shell.
function stored(doc) {
  const columns = ['bodyQuestion', 'bodyImage', 'bodyResponses'];
  for (let i = 1; i <= 10; i++) columns.push(`bodyResponse${i}`, `bodyGuelty${i}`);
  const rows = JSON.parse(execFileSync('sqlite3', ['-json', doc, `SELECT ${columns.join(',')} FROM body ORDER BY bodyId`],
    { encoding: 'utf8' }) || '[]');
  return rows.map((r) => {
    const responses = [];
    const right = [];
    for (let i = 1; i <= r.bodyResponses; i++) { responses.push(r[`bodyResponse${i}`]); right.push(r[`bodyGuelty${i}`] === 1); }
    return { text: r.bodyQuestion.replace(/\r\n/g, '\n'), image: r.bodyImage, responses, right };
  });
}

// ---------------------------------------------------------------------------------------------- export

const PICTURE = 'bilder\\zahlen strahl.svg';
const QUESTIONS = [
  { text: 'Welche Zahl ist gerade?', responses: ['3', '4', '5'], right: [1] },
  { text: 'Welche Zahlen sind Primzahlen?', responses: ['2', '3', '4', '9'], right: [0, 1] },
  { text: 'Was ergibt {a} ~ b = c # d: e \\ f?', responses: ['x = 1', '~y', '#z', 'a:b', '{c}'], right: [1, 3] },
  { text: 'Zeile eins\r\nZeile <b>zwei</b> & drei', responses: ['a < b', 'b > a', '[x]', '%50'], right: [0, 1, 2] },
  { text: 'Wo liegt 3?', responses: ['links', 'rechts'], right: [1], image: PICTURE, alt: 'Ein "Strahl"' },
  { text: 'Keine Antwort ist richtig.', responses: ['a', 'b'], right: [] },
  { text: 'Alle sind richtig.', responses: ['a', 'b', 'c'], right: [0, 1, 2] },
  { text: 'Nur eine Antwort', responses: ['ja'], right: [0] },
  { text: 'Zehn Antworten', responses: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10'], right: [0, 4, 9] },
];

test('every GIFT file lumo writes parses to the same questions, responses and weights', () => {
  const dir = folder();
  const doc = writeQuiz(path.join(dir, 'fragen.lumoquiz'), QUESTIONS);
  const out = path.join(dir, 'fragen.gift');
  const r = lumo(['export', doc, '-o', out]);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /9 Fragen als GIFT/);
  assert.match(r.stdout, /zahlen strahl\.svg/, 'the closing lines name the picture to upload');

  const parsed = parse(fs.readFileSync(out, 'utf8'));
  assert.equal(parsed.length, QUESTIONS.length);
  parsed.forEach((q, i) => {
    const want = QUESTIONS[i];
    const label = `question ${i + 1}`;
    assert.equal(q.type, 'MC', label);
    assert.ok(q.title, `${label} has a title`);
    assert.equal(shown(q.stem), want.text.replace(/\r\n/g, '\n'), label);
    assert.deepEqual(q.choices.map((c) => shown(c.text)), want.responses, label);
    const right = q.choices.map((c) => c.isCorrect || (c.weight ?? 0) > 0);
    assert.deepEqual(right, want.responses.map((_, j) => want.right.includes(j)), label);

    // Full marks for exactly the right ticks, nothing for ticking every box, grades a platform offers.
    const weights = q.choices.map((c) => (c.isCorrect ? 100 : c.weight ?? 0));
    for (const w of weights) assert.ok(GRADES.includes(Math.abs(w)), `${label}: weight ${w}`);
    if (want.right.length > 0) {
      const full = weights.filter((w, j) => right[j]).reduce((a, b) => a + b, 0);
      assert.ok(Math.abs(full - 100) < 0.001, `${label}: the right ticks give ${full}`);
      if (want.right.length < want.responses.length) {
        const all = weights.reduce((a, b) => a + b, 0);
        assert.ok(q.choices.some((c) => c.isCorrect) || all <= 0.001, `${label}: ticking every box gives ${all}`);
      }
    }
  });
  assert.match(parsed[4].stem.text, /<img src="@@PLUGINFILE@@\/zahlen%20strahl\.svg" alt="Ein &quot;Strahl&quot;">/);
});

test('a GIFT file lumo wrote is imported again as the same questions', () => {
  const dir = folder();
  const doc = writeQuiz(path.join(dir, 'fragen.lumoquiz'), QUESTIONS);
  const out = path.join(dir, 'fragen.gift');
  assert.equal(lumo(['export', doc, '-o', out]).status, 0);
  const again = path.join(dir, 'wieder.lumoquiz');
  const r = lumo(['import', again, out]);
  assert.equal(r.status, 0, r.stderr);
  const back = stored(again);
  assert.deepEqual(back.map((q) => q.text), QUESTIONS.map((q) => q.text.replace(/\r\n/g, '\n')));
  back.forEach((q, i) => {
    assert.deepEqual(q.responses, QUESTIONS[i].responses);
    assert.deepEqual(q.right, QUESTIONS[i].responses.map((_, j) => QUESTIONS[i].right.includes(j)));
  });
  // A picture is taken from the file's folder, by its whole path.
  assert.equal(back[4].image, path.join(fs.realpathSync(dir), 'zahlen strahl.svg'));
});

// ---------------------------------------------------------------------------------------------- import

const ELEVEN = Array.from({ length: 11 }, (_, i) => `~Antwort ${i + 1}`).join(' ');
const SAMPLES = [
  { name: 'escapes', text: '::Zeichen:: Was ist \\{x\\} \\= 2 \\~ 3 \\# 4 \\: 5? {=a\\=b ~c\\~d ~e\\#f ~g\\:h ~\\{i\\}}\n' },
  { name: 'several right answers', text: 'Welche sind gerade? {~%50%2 ~%50%4 ~%-100%5}\n\nUnd jetzt? {~%33.33333%a ~%33.33333%b ~%33.33333%c ~%-100%d}\n' },
  { name: 'blank lines', text: '\n\n\nErste {=a ~b}\n\n\n\nZweite {\n  =c\n  ~d\n}\n\n\n' },
  { name: 'Windows line ends', text: 'Erste Frage {\r\n=ja\r\n~nein\r\n}\r\n\r\nZweite\r\nZeile {=x ~y}\r\n' },
  { name: 'byte-order mark', text: '\ufeffMit Marke {=ja ~nein}\n' },
  { name: 'eleven responses', text: `Zu viele {=richtig ${ELEVEN.slice(0, ELEVEN.lastIndexOf(' ~'))}}\n\nGenug {=a ~b}\n` },
  { name: 'numeric and other kinds', text: 'Wie viel ist 2+2? {#4}\n\nPi? {#3.14:0.01}\n\nWahr? {T}\n\nName? {=Anna =Berta}\n\nAufsatz {}\n\nPaare {=a -> 1 =b -> 2}\n\nEchte {=ok ~nein}\n' },
  { name: 'comments', text: '// Kommentar am Anfang\n// [tag:mathe]\nFrage eins {=a ~b}\n\n// noch einer\nFrage zwei {~c =d} // danach\n' },
  { name: 'titles', text: '::Titel 1::Mit Titel {=a ~b}\n\n::Nur Titel::{=c ~d}\n' },
  { name: 'feedback and a gap', text: 'Die Sonne ist ein {=Stern#Gut! ~Planet#Nein. ####Sterne leuchten selbst.} am Himmel.\n' },
  { name: 'html and markdown', text: '[html]<p>Welche <b>Zahl</b> &amp; mehr?</p><p>Zweite Zeile</p> {=[html]<i>vier</i> ~drei &lt; vier}\n\n[markdown]Was ist **fett**? {=ja ~nein}\n' },
  { name: 'a category', text: '$CATEGORY: $course$/Mathe\n\nIn Kategorie {=a ~b}\n' },
];

for (const sample of SAMPLES) {
  test(`import of GIFT (${sample.name}) stores what gift-pegjs reads`, () => {
    const dir = folder();
    const file = path.join(dir, 'fragen.gift');
    fs.writeFileSync(file, sample.text);
    const doc = path.join(dir, 'neu.lumoquiz');
    const r = lumo(['import', doc, file]);
    const want = reference(sample.text);
    // 0 all taken, 1 some skipped, 2 nothing to take.
    assert.equal(r.status, want.taken.length === 0 ? 2 : want.skipped > 0 ? 1 : 0, r.stderr);
    const skippedLines = (r.stdout.split(/übersprungen:\n/)[1] || '').split('\n').filter((l) => /^ {2}Zeile \d+: /.test(l));
    assert.equal(skippedLines.length, want.skipped, r.stdout);
    const got = stored(doc).map(({ text, responses, right }) => ({ text, responses, right }));
    assert.deepEqual(got, want.taken);
  });
}

test('standard input, the format named, a bad question that costs only itself, and bad input that changes nothing', () => {
  const dir = folder();
  const doc = path.join(dir, 'neu.lumoquiz');
  let r = lumo(['import', doc, '-', '--format', 'gift'], 'Von der Eingabe {=a ~b}\n');
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^1 Frage aus GIFT/);

  r = lumo(['import', doc, '-'], 'Gut {=a ~b}\n\nKaputt {=a ~b\n\nNoch eine {=c ~d}\n');
  assert.equal(r.status, 1, r.stderr);
  assert.match(r.stdout, /^2 Fragen aus GIFT/);
  assert.match(r.stdout, /\n {2}Zeile 3: .*„\{“/);
  assert.equal(stored(doc).length, 3);
  const before = fs.readFileSync(doc);

  r = lumo(['import', doc, '-'], '$CATEGORY: Leer\n\n// nur ein Kommentar\n');
  assert.equal(r.status, 2);
  assert.match(r.stderr, /Der Text enthält keine Fragen/);
  assert.deepEqual(fs.readFileSync(doc), before, 'the document is unchanged');

  r = lumo(['import', doc, '-', '--format', 'csv'], 'x');
  assert.equal(r.status, 2);
  assert.match(r.stderr, /Aufruf: lumo import/);
});

test('lumo import takes pictures only from the file\'s folder and names every other with its line', () => {
  const dir = folder();
  fs.mkdirSync(path.join(dir, 'bank', 'unter'), { recursive: true });
  fs.mkdirSync(path.join(dir, 'privat'));
  fs.writeFileSync(path.join(dir, 'bank', 'unter', 'bild.png'), 'png');
  fs.writeFileSync(path.join(dir, 'privat', 'x.png'), 'geheim');
  fs.symlinkSync(path.join(dir, 'privat', 'x.png'), path.join(dir, 'bank', 'link.png'));
  const file = path.join(dir, 'bank', 'fragen.gift');
  fs.writeFileSync(file, [
    '// Bilder', '',
    '[html]<img src="../../privat/x.png"> Eins {=a ~b}', '',
    '[html]<img src="https\\://example.org/x.png"> Zwei {=a ~b}', '',
    `[html]<img src="${path.join(dir, 'privat', 'x.png')}"> Drei {=a ~b}`, '',
    '[html]<img src="link.png"> Vier {=a ~b}', '',
    '[html]<img src="unter/bild.png"> Fünf {=a ~b}', '',
  ].join('\n'));
  const doc = path.join(dir, 'neu.lumoquiz');
  const r = lumo(['import', doc, file]);
  assert.equal(r.status, 0, r.stderr);
  const outside = (name) => `Das Bild „${name}“ liegt außerhalb des Ordners der Datei und wird nicht übernommen.`;
  assert.deepEqual(r.stdout.split('Hinweise:\n')[1].split('\n').filter((l) => l), [
    `  Zeile 3: ${outside('../../privat/x.png')}`,
    '  Zeile 5: Das Bild „https://example.org/x.png“ ist eine Internetadresse und wird nicht übernommen.',
    `  Zeile 7: ${outside(path.join(dir, 'privat', 'x.png'))}`,
    `  Zeile 9: ${outside('link.png')}`,
  ]);
  assert.deepEqual(stored(doc).map((q) => q.image),
    ['', '', '', '', path.join(fs.realpathSync(dir), 'bank', 'unter', 'bild.png')]);
});

test('lumo import refuses a pipe at once, and reads UTF-16 and damaged UTF-8 with their lines named', () => {
  const dir = folder();
  const pipe = path.join(dir, 'pipe');
  execFileSync('mkfifo', [pipe]);
  const doc = path.join(dir, 'neu.lumoquiz');
  let r = spawnSync(path.join(h.paths.bin, 'lumo'), ['import', doc, pipe], { encoding: 'utf8', timeout: 10000 });
  assert.equal(r.status, 2, `${r.error || ''} ${r.stderr}`);
  assert.equal(r.stderr, `lumo import: „${pipe}“ ist keine Datei, sondern eine Pipe.\n`);
  assert.ok(!fs.existsSync(doc));

  const utf16 = path.join(dir, 'fragen16.txt');
  fs.writeFileSync(utf16, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('Grüße?\t*ja\tnein\r\n', 'utf16le')]));
  r = lumo(['import', doc, utf16]);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(stored(doc).map((q) => [q.text, ...q.responses]), [['Grüße?', 'ja', 'nein']]);

  const damaged = path.join(dir, 'kaputt.gift');
  fs.writeFileSync(damaged, Buffer.concat([Buffer.from('Grüße {=a ~b}\n\nKaput'), Buffer.from([0xff]), Buffer.from(' {=c ~d}\n')]));
  r = lumo(['import', doc, damaged]);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /Hinweise:\n {2}Zeile 3: Bytes, die kein UTF-8 sind, stehen im Text als „\ufffd“\.\n/);
  assert.deepEqual(stored(doc).map((q) => q.text), ['Grüße?', 'Grüße', 'Kaput\ufffd']);
});
