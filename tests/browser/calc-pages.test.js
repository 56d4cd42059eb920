'use strict';
// LumoCalc pages made by the real `lumo export` from a document written with the sqlite3 shell: three
// variants (whole numbers, decimals, a table with a field of fixed length), linking and embedding.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const h = require('./lib/harness');
const { writeCalc } = require('./lib/documents');

const GUID = 'C2D4E6F8-1A3B-4C5D-8E7F-90A1B2C3D4E5';
const CRLF = '\r\n';

const VARIANTS = [
  { id: 1, text: 'Berechne {$a} + {$b} = {?c}', code: ['$a = Zufall(10,99)', '$b = Zufall(10,99)', '$c = $a + $b'] },
  { id: 2, text: 'Teile {$a} durch {$b} (zwei Nachkommastellen): {?c,2}', code: ['$a = Zufall(10,99)', '$b = Zufall(3,9)', '$c = $a / $b'] },
  { id: 3, text: `Verdopple die Zahl:${CRLF}||Zahl | Doppelt|${CRLF}| {$a} |{?c,0,6}||${CRLF}Ende`, code: ['$a = Zufall(100,999)', '$c = $a * 2'] },
];

function writeDocument(dir, includes) {
  return writeCalc(path.join(dir, 'rechnen.lumocalc'), VARIANTS, {
    guid: GUID, title: 'Rechnen üben', description: 'Drei Varianten', includes,
  });
}

const lumo = (...args) => spawnSync(path.join(h.paths.bin, 'lumo'), args, { encoding: 'utf8' });

let browser;
const pages = {};
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
  for (const variant of ['linked', 'embedded']) {
    const dir = h.tempDir(`lumo-calc-${variant}-`);
    browser.staged.push(dir);
    const out = path.join(dir, 'web', 'rechnen.html');
    fs.mkdirSync(path.dirname(out));
    const run = lumo('export', writeDocument(dir, variant === 'embedded'), '-o', out);
    assert.equal(run.status, 0, run.stderr);
    pages[variant] = out;
  }
});
after(async () => { if (browser) await browser.close(); });

async function open(variant) {
  return h.openPage(browser, h.fileUrl(pages[variant]), {
    beforeLoad: (p) => p.addInitScript(() => {
      window.lumoResults = [];
      document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
    }),
  });
}

// The shown variant and the page's own values: every variant's numbers are drawn when the page loads.
const state = (page) => page.evaluate(() => {
  const field = document.querySelector('#exercise .solfld');
  const n = field.id.slice(3, 4);
  return {
    n: +n, maxlength: field.maxLength, size: field.size, fields: document.querySelectorAll('#exercise .solfld').length,
    text: document.getElementById('exercise').textContent,
    cells: [...document.querySelectorAll('#exercise table.mxgrid td')].map((td) => td.textContent),
    a: window[`$${n}a`], b: window[`$${n}b`], c: window[`$${n}c`],
    right: n === '2' ? lumo.toFixedStr(window.$2c, 2) : String(window[`$${n}c`]),
    draws: [window.$1a, window.$1b, window.$2a, window.$2b, window.$3a],
  };
});

async function send(page, typed) {
  await page.fill('#exercise .solfld', typed);
  await page.press('#exercise .solfld', 'Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  return page.evaluate(() => {
    const m = document.querySelector('#exercise .solfld + span');
    return { score: window.lumoResults[0].score, mark: m.textContent, right: m.classList.contains('exr'), url: location.href };
  });
}

// Opens the page until every variant has been shown; checks each one's look on the way.
async function eachVariant(variant, check) {
  const seen = new Set();
  for (let i = 0; i < 60 && seen.size < VARIANTS.length; i++) {
    const page = await open(variant);
    const s = await state(page);
    if (!seen.has(s.n)) { seen.add(s.n); await check(page, s); }
    assert.deepEqual(page.errors, [], 'no console errors');
    await page.close();
  }
  assert.equal(seen.size, VARIANTS.length, 'every variant comes up');
}

test('the linking calc page gets the framework files beside it from lumo export', () => {
  const names = fs.readdirSync(path.dirname(pages.linked));
  for (const n of h.frameworkFiles()) assert.ok(names.includes(n), `${n} beside the page`);
  assert.ok(names.some((n) => /^jquery.*\.js$/.test(n)), 'jQuery beside the page');
  assert.deepEqual(fs.readdirSync(path.dirname(pages.embedded)), ['rechnen.html']);
});

for (const variant of ['linked', 'embedded']) {
  test(`${variant} calc page shows each variant with its numbers, field lengths and table`, async () => {
    await eachVariant(variant, async (page, s) => {
      assert.equal(s.fields, 1);
      if (s.n === 1) {
        assert.equal(s.text, `Berechne ${s.a} + ${s.b} = `);
        // No length limit; the width is room for the whole number with a sign and one more character.
        assert.equal(s.maxlength, -1);
        assert.equal(s.size, String(s.c).length + 2);
      } else if (s.n === 2) {
        assert.equal(s.text, `Teile ${s.a} durch ${s.b} (zwei Nachkommastellen): `);
        assert.equal(s.maxlength, -1);
        assert.equal(s.size, String(Math.floor(s.c)).length + 5);
      } else {
        assert.deepEqual(s.cells, ['Zahl', 'Doppelt', String(s.a), '']);
        assert.equal(s.maxlength, -1);
        assert.equal(s.size, 6);
      }
      assert.deepEqual(await h.axeViolations(page), []);
    });
  });

  test(`${variant} calc page scores the page's own right answers 100`, async () => {
    await eachVariant(variant, async (page, s) => {
      const url = page.url();
      const r = await send(page, s.right);
      assert.deepEqual(r, { score: 100, mark: 'R', right: true, url }, `variant ${s.n}`);
      assert.deepEqual(await h.axeViolations(page), []);
    });
  });

  test(`${variant} calc page scores wrong answers 0 and shows the expected value with a decimal comma`, async () => {
    await eachVariant(variant, async (page, s) => {
      const wrong = s.n === 2 ? String(s.c + 1).replace('.', ',') : String(s.c + 1);
      const r = await send(page, wrong);
      assert.equal(r.score, 0, `variant ${s.n}`);
      assert.equal(r.right, false);
      if (s.n === 2) {
        assert.match(r.mark, /^richtig: \d+,\d\d$/);
        assert.equal(r.mark, `richtig: ${(Math.round(s.c * 100) / 100).toFixed(2).replace('.', ',')}`);
      } else {
        assert.equal(r.mark, `richtig: ${s.c}`);
      }
      assert.deepEqual(await h.axeViolations(page), []);
    });
  });
}

test('reloading the calc page draws new numbers', async () => {
  const page = await open('embedded');
  const first = (await state(page)).draws;
  const seen = new Set([JSON.stringify(first)]);
  for (let i = 0; i < 3; i++) {
    await page.reload({ waitUntil: 'load' });
    const s = await state(page);
    for (const d of s.draws) assert.ok(Number.isInteger(d), 'whole numbers');
    seen.add(JSON.stringify(s.draws));
  }
  assert.equal(seen.size, 4, 'each load has its own numbers');
  assert.deepEqual(page.errors, []);
  await page.close();
});
