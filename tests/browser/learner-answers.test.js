'use strict';
// Answers on pages made by the real `lumo export`, marked as a teacher marks them: whole numbers read as
// numbers, decimals rounded exactly, number words in the page's language; every value placeholder filled;
// starting again without reloading.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./lib/harness');
const { exportPage } = require('./lib/documents');
const { ANSWERS } = require('./lib/cases');

// What a wrong field shows before the right answer, per plugin.
const SHOWN = { de: 'richtig: ', en: 'correct: ', fr: 'juste\u00a0: ' };

let browser;
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
});
after(async () => { if (browser) await browser.close(); });

const open = (file) => h.openRecordingResults(browser, h.fileUrl(file));
const finish = h.closeClean;

for (const [lang, rows] of Object.entries(ANSWERS)) {
  test(`${lang}: typed answers per kind of field score as a teacher marks them, and wrong ones show the right answer`, async () => {
    // One self-sizing field per row, typed into key by key as a learner does: no field may cut a written form.
    const file = exportPage(browser, 'calc', [{
      text: rows.map(([, d], i) => `{?e${i},${d}}`).join(' | '),
      code: rows.map(([expr], i) => `$e${i} = ${expr}`),
    }], { language: lang });
    const share = Math.floor(100000 / rows.length) / 1000;
    const rounds = Math.max(...rows.map(([, , typed]) => typed.length));
    for (let k = 0; k < rounds; k++) {
      const page = await open(file);
      const want = rows.map(([, , typed]) => typed[k % typed.length]);
      for (let i = 0; i < rows.length; i++) {
        await page.focus(`#txt1e${i}`);
        await page.keyboard.type(want[i][0]);
      }
      await page.click('#btnSave');
      await page.waitForFunction(() => window.lumoResults.length === 1);
      const got = await page.evaluate((n) => ({
        typed: Array.from({ length: n }, (_, i) => document.getElementById(`txt1e${i}`).value),
        score: window.lumoResults[0].score,
        marks: Array.from({ length: n }, (_, i) => {
          const m = document.getElementById(`res1e${i}`);
          return [m.classList.contains('exr'), m.textContent];
        }),
      }), rows.length);
      want.forEach(([typed, right], i) => {
        const what = `${rows[i][0]} with ${rows[i][1]} decimals, typed ${JSON.stringify(typed)}`;
        assert.equal(got.typed[i], typed, `${what}: the field keeps every character`);
        assert.equal(got.marks[i][0], right, what);
        if (!right) assert.equal(got.marks[i][1], SHOWN[lang] + rows[i][3], what);
      });
      assert.equal(got.score, Math.round(want.filter(([, right]) => right).length * share), `round ${k}`);
      await finish(page);
    }
  });
}

test('a value placeholder written twice is filled everywhere, each in its own form', async () => {
  const page = await open(exportPage(browser, 'calc', [{
    text: '{$a}/{$m} + {$b}/{$m} = {?s}/{$m}\r\n\r\n{$p} oder {$p,2} oder {$p}',
    code: ['$m = 10', '$a = 4', '$b = 2', '$s = $a + $b', '$p = 2.5'],
  }]));
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#exercise p')].map((p) => p.textContent)),
    ['4/10 + 2/10 = /10', '2,5 oder 2,50 oder 2,5']);
  await finish(page);
});

test('answer fields get no capitals, no suggestions, no spelling marks, no length limit, and a keyboard with a minus', async () => {
  const page = await open(exportPage(browser, 'calc', [{
    text: '{?w} {?n} {?d,2} {?m} {?f,2,8} {?x,1}',
    code: ['$w = Zahlwort(12)', '$n = 12', '$d = 1.25', '$m = -3', '$f = 0.5', '$x = -0.25'],
  }]));
  const fields = await page.evaluate(() => [...document.querySelectorAll('.solfld')].map((f) =>
    [f.id, f.getAttribute('autocapitalize'), f.getAttribute('autocorrect'), f.autocomplete, f.spellcheck, f.getAttribute('inputmode'),
      f.type, f.maxLength, f.size]));
  assert.deepEqual(fields, [
    ['txt1w', 'off', 'off', 'off', false, 'text', 'text', -1, 10], ['txt1n', 'off', 'off', 'off', false, 'text', 'text', -1, 4],
    ['txt1d', 'off', 'off', 'off', false, 'text', 'text', -1, 6], ['txt1m', 'off', 'off', 'off', false, 'text', 'text', -1, 3],
    ['txt1f', 'off', 'off', 'off', false, 'text', 'text', -1, 8], ['txt1x', 'off', 'off', 'off', false, 'text', 'text', -1, 5],
  ]);
  await finish(page);
});

test('a field asks for the same keyboard in every draw, whatever the sign of its answer', async () => {
  const file = exportPage(browser, 'calc', [{
    text: '{$a} - {$b} = {?d}\r\n{$a} : {$b} = {?q,2}',
    code: ['$a = Zufall(1,20)', '$b = Zufall(1,20)', '$d = $a - $b', '$q = $d / 7'],
  }]);
  const seen = { modes: new Set(), negative: 0, positive: 0 };
  for (let k = 0; k < 24; k++) {
    const page = await open(file);
    const r = await page.evaluate(() => ({ d: $1d, modes: [...document.querySelectorAll('.solfld')].map((f) => f.inputMode) }));
    r.modes.forEach((m) => seen.modes.add(m));
    if (r.d < 0) seen.negative++; else seen.positive++;
    await finish(page);
  }
  assert.ok(seen.negative > 0 && seen.positive > 0, 'both signs were drawn');
  assert.deepEqual([...seen.modes], ['text']);
});

// Noisy binary values, large and small ones, negative ones: in the text, in a table, and as the shown right answer.
const SHOWN_VALUES = {
  de: ['113 | 0,3 | 1.656.427 | 2024 | -12.345,5 | 1.656.427 | 12.345,68 | 0,0000001', '1.656.427', 'richtig: 1.656.427', 'richtig: -12.345,50'],
  en: ['113 | 0.3 | 1,656,427 | 2024 | -12,345.5 | 1,656,427 | 12,345.68 | 0.0000001', '1,656,427', 'correct: 1,656,427', 'correct: -12,345.50'],
  fr: ['113 | 0,3 | 1\u202f656\u202f427 | 2024 | -12\u202f345,5 | 1\u202f656\u202f427 | 12\u202f345,68 | 0,0000001', '1\u202f656\u202f427',
    'juste\u00a0: 1\u202f656\u202f427', 'juste\u00a0: -12\u202f345,50'],
  es: ['113 | 0,3 | 1.656.427 | 2024 | -12.345,5 | 1.656.427 | 12.345,68 | 0,0000001', '1.656.427', null, null],
  it: ['113 | 0,3 | 1.656.427 | 2024 | -12.345,5 | 1.656.427 | 12.345,68 | 0,0000001', '1.656.427', null, null],
};
for (const [lang, [text, cell, whole, decimal]] of Object.entries(SHOWN_VALUES)) {
  test(`${lang}: every shown value is rounded to 15 digits and grouped as the language writes it`, async () => {
    const page = await open(exportPage(browser, 'calc', [{
      text: '{$a} | {$b} | {$c} | {$y} | {$n} | {$c,0} | {$m,2} | {$t}\r\n||{$c}|{?c}||\r\n{?n,2}',
      code: ['$a = 1.13 * 100', '$b = 0.1 + 0.2', '$c = 1656427', '$y = 2024', '$n = -12345.5', '$m = 12345.678', '$t = 0.0000001'],
    }], { language: lang }));
    const r = await page.evaluate(() => ({
      text: document.querySelector('#exercise p').textContent, cell: document.querySelector('.mxgrid td').textContent,
    }));
    assert.equal(r.text, text);
    assert.equal(r.cell, cell);
    if (whole) {
      await page.click('#btnSave');
      await page.click('dialog.lumo-ask button');
      await page.waitForFunction(() => window.lumoResults.length === 1);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('res1c').textContent, document.getElementById('res1n').textContent]),
        [whole, decimal]);
    }
    await finish(page);
  });
}

test('"Neue Aufgabe" starts the exercise again with new numbers, without reloading', async () => {
  const file = exportPage(browser, 'calc', [{ text: 'Schreibe {$a} ab: {?a}', code: ['$a = Zufall(1,1000000)'] }]);
  const page = await open(file);
  let loads = 0;
  page.on('load', () => { loads++; });
  const first = await page.evaluate(() => $1a);
  await page.fill('#txt1a', String(first));
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.textContent('#lumo-again'), 'Neue Aufgabe');
  assert.deepEqual(await h.axeViolations(page), []);
  await page.click('#lumo-again');
  const again = await page.evaluate(() => ({
    a: $1a, shownA: lumo.numStr($1a), shown: document.getElementById('exercise').textContent, value: document.getElementById('txt1a').value,
    locked: document.getElementById('txt1a').readOnly, focus: document.activeElement.id, button: !!document.getElementById('lumo-again'),
    status: document.getElementById('lumo-status').textContent, done: document.body.classList.contains('lumo-done'),
    name: document.getElementById('txt1a').getAttribute('aria-label'),
  }));
  assert.notEqual(again.a, first, 'new numbers');
  assert.deepEqual({ ...again, a: 0, shownA: undefined }, {
    a: 0, shownA: undefined, shown: `Schreibe ${again.shownA}\u00a0ab: `, value: '', locked: false, focus: 'txt1a', button: false, status: '', done: false,
    name: `Schreibe ${again.shownA} ab`,
  });
  await page.keyboard.type(String(again.a + 1));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 2);
  assert.deepEqual(await page.evaluate(() => window.lumoResults.map((r) => r.score)), [100, 0]);
  assert.equal(await page.textContent('#res1a'), `richtig: ${await page.evaluate((x) => lumo.wholeStr(x), again.a)}`);
  assert.equal(loads, 0);
  await finish(page);
});

test('"Nochmal" starts the quiz again at the first question, unticked', async () => {
  const page = await open(exportPage(browser, 'quiz', [
    { text: 'Gerade?', responses: ['3', '4'], right: [1] },
    { text: 'Ungerade?', responses: ['5', '6'], right: [0] },
  ]));
  await page.click('#lumo-q0 li:nth-child(2) label');
  await page.click('#lumo-q-next');
  await page.click('#lumo-q1 li:nth-child(2) label');
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.textContent('#lumo-again'), 'Nochmal');
  await page.click('#lumo-again');
  const r = await page.evaluate(() => ({
    pos: document.getElementById('lumo-q-pos').textContent,
    ticked: [...document.querySelectorAll('.lumo-q input')].map((b) => b.checked || b.hasAttribute('aria-disabled')),
    marks: [...document.querySelectorAll('.lumo-mark, .lumo-verdict')].filter((m) => !m.hidden).length,
    nav: document.getElementById('lumo-q-marks').hidden, focus: document.activeElement.name,
  }));
  assert.deepEqual(r, { pos: 'Frage 1 von 2', ticked: [false, false, false, false], marks: 0, nav: true, focus: 'lumo-q0r0' });
  await page.click('#lumo-q0 li:nth-child(2) label');
  await page.click('#lumo-q-next');
  await page.click('#lumo-q1 li:nth-child(1) label');
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 2);
  assert.deepEqual(await page.evaluate(() => window.lumoResults.map((x) => x.score)), [50, 100]);
  await finish(page);
});

test('grading a quiz with unseen questions asks first; "Zurück" shows the first unseen one', async () => {
  const page = await open(exportPage(browser, 'quiz', [
    { text: 'Eins?', responses: ['a', 'b'], right: [0] },
    { text: 'Zwei?', responses: ['c', 'd'], right: [1] },
    { text: 'Drei?', responses: ['e', 'f'], right: [0] },
  ]));
  await page.click('#lumo-q0 li:nth-child(1) label');
  await page.click('#btnSave');
  await page.waitForSelector('dialog.lumo-ask[open]');
  assert.equal(await page.textContent('dialog.lumo-ask p'), 'Noch 2 Fragen hast du nicht angesehen. Trotzdem auswerten?');
  await page.click('dialog.lumo-ask button:text("Zurück")');
  await page.waitForSelector('dialog.lumo-ask', { state: 'detached' });
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 2 von 3');
  assert.equal(await page.evaluate(() => document.activeElement.name), 'lumo-q1r0');
  await page.click('#lumo-q1 li:nth-child(2) label');
  await page.click('#lumo-q-next');
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.evaluate(() => window.lumoResults[0].score), 67);
  await finish(page);
});
