'use strict';
// Random LumoCalc documents from a seeded generator over the exercise language: functions (and their
// typos), output and input placeholders, tables, quote marks, script ends, blocks. Every document that
// `lumo check` passes must give a page that loads, shows its exercise and evaluates it without a script
// error; the others must be refused with a message.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const h = require('./lib/harness');

const DOCUMENTS = 120;
const CRLF = '\r\n';
const sq = (s) => `'${String(s).replace(/'/g, "''").replace(/\r\n/g, "' || char(13) || char(10) || '")}'`;

// mulberry32: the same documents on every run.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
  const pick = (list) => list[int(0, list.length - 1)];
  return { next, int, pick, chance: (p) => next() < p };
}

const NAMES = ['a', 'b', 'c', 'x', 'Summe', 'n1'];
const CALLS = ['Zufall(1,9)', 'Zufall(2,20)', 'ZufallAus(1,2,3)', 'Runden(2.5)', 'Wurzel(16)', 'Potenz(2 , 3)',
  'Rest(17 , 5)', 'Zahlwort(12)', 'Absolut(-3)', 'Abrunden(2.7)', 'Aufrunden(2.1)', 'Log(10)', 'Sinus(1)'];
const TYPOS = ['Zufal(1,5)', 'Wurzl(9)', 'runden(2.5)', 'Potenz(2,', 'Math.nix(1)'];
const WORDS = ['Berechne', 'Er sagt "Hallo"', 'schon \\"zitiert\\"', '</script><b>fett</b>', 'Apostroph \'s',
  '<i>kursiv</i>', 'a & b', 'Preis: 5 €', '</SCRIPT >', 'x < y'];

function makeDocument(r) {
  const variants = [];
  const count = r.int(1, 3);
  for (let v = 0; v < count; v++) {
    const defined = [];
    const code = [];
    for (let i = r.int(0, 5); i > 0; i--) {
      const name = r.pick(NAMES);
      const used = defined.length && r.chance(0.5) ? `$${r.pick(defined)}` : null;
      let expression = r.chance(0.1) ? r.pick(TYPOS) : r.pick(CALLS);
      if (used) expression += r.chance(0.85) ? ` + ${used}` : `+${used}`;
      if (r.chance(0.05)) expression += ` * $${r.pick(NAMES)}`;
      code.push(`$${name} = ${expression}`);
      if (!defined.includes(name)) defined.push(name);
      if (r.chance(0.1)) code.push(`if ($${name} > 5) {`, `$${name} = $${name} - 1`, '}');
      if (r.chance(0.04)) code.push('$q = "</script>"');
    }
    const pieces = [];
    for (let i = r.int(1, 6); i > 0; i--) {
      const name = defined.length && r.chance(0.9) ? r.pick(defined) : r.pick(NAMES);
      switch (r.int(0, 5)) {
        case 0: pieces.push(`{$${name}}`); break;
        case 1: pieces.push(`{$${name},${r.int(0, 3)}}`); break;
        case 2: pieces.push(`{?${name}}`); break;
        case 3: pieces.push(`{?${name},${r.int(0, 2)},${r.int(0, 6)}}`); break;
        case 4: pieces.push(`${CRLF}||${r.pick(WORDS)} | {$${name}}|${CRLF}| x |{?${name},1}||${CRLF}`); break;
        default: pieces.push(r.pick(WORDS));
      }
      pieces.push(r.pick([' ', ' ', CRLF, CRLF + CRLF]));
    }
    variants.push({ id: v + 1, text: pieces.join(''), code: code.join(CRLF) });
  }
  return variants;
}

function writeDocument(file, variants) {
  const sql = [
    'CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255), ' +
      'headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), ' +
      'headCopyright TEXT(255), headContentLanguage TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, ' +
      'headVersion INTEGER NOT NULL DEFAULT 1, headDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)',
    'CREATE TABLE exercise (exerciseGUID TEXT(36) PRIMARY KEY NOT NULL, exerciseId INTEGER NOT NULL DEFAULT 0,' +
      'exerciseText TEXT, exerciseCode TEXT, exerciseImage TEXT(255), exerciseLB INTEGER NOT NULL DEFAULT 0)',
    'INSERT INTO head VALUES (' + ['D0C0D0C0-0000-4000-8000-000000000001', 'Zufall </title> "x"', '', '', '', '', '', '',
      'de'].map(sq).join(',') + ",1,1,'2024-05-06')",
    ...variants.map((v) => `INSERT INTO exercise VALUES ('V${v.id}',${v.id},${sq(v.text)},${sq(v.code)},'',0)`),
  ];
  execFileSync('sqlite3', [file], { input: sql.join(';\n') + ';\n' });
}

const lumo = (...args) => spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8' });

let browser;
let dir;
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
  dir = h.tempDir('lumo-calc-random-');
  browser.staged.push(dir);
});
after(async () => { if (browser) await browser.close(); });

test('a page whose document check passes runs without a script error', async (t) => {
  const r = generator(20240506);
  let passed = 0;
  for (let i = 0; i < DOCUMENTS; i++) {
    const variants = makeDocument(r);
    const doc = path.join(dir, `zufall${i}.lumocalc`);
    writeDocument(doc, variants);
    const check = lumo('check', doc);
    if (check.status !== 0) {
      assert.equal(check.status, 1, check.stderr);
      assert.match(check.stdout, /^Variante \d+: /m);
      continue;
    }
    passed++;
    const page = path.join(dir, `zufall${i}.html`);
    const exported = lumo('export', doc, '-o', page);
    assert.equal(exported.status, 0, exported.stderr);
    const html = fs.readFileSync(page, 'utf8');
    assert.equal(html.match(/<\/script/gi).length, html.match(/<script/gi).length, 'author text closes no script element');
    const p = await h.openPage(browser, h.fileUrl(page));
    await p.evaluate(() => window.showSolution());
    const title = await p.title();
    assert.deepEqual(p.errors, [], `document ${i}: ${JSON.stringify(variants)}`);
    assert.equal(title, 'Zufall </title> "x"');
    await p.close();
  }
  t.diagnostic(`${passed} of ${DOCUMENTS} documents passed the check`);
  // Both kinds must occur, or the generator tests nothing.
  assert.ok(passed >= 20 && passed <= DOCUMENTS - 20, `${passed} of ${DOCUMENTS} documents passed the check`);
});
