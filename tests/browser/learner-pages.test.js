'use strict';
// Pages made by the real `lumo export`, worked as a learner works them: on a phone, with Enter, with
// decimals typed in many ways, with number words in the text, in the dark scheme, and reading the
// quiz feedback as text.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const h = require('./lib/harness');
const { exportPage } = require('./lib/documents');
const { GROUPS_ENDING_IN_ONE, EXACT_DECIMALS } = require('./lib/cases');

const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

const SUM = [{
  text: 'Schreibe {$a} ab: {?a}, dann {$b}: {?b}. Zusammen: {?c}',
  code: ['$a = Zufall(10,99)', '$b = Zufall(10,99)', '$c = $a + $b'],
}];
const QUIZ = [
  { text: 'Welche Zahlen sind gerade?', responses: ['3', '4', '7', '10'], right: [1, 3] },
  { text: 'Wie viel ist 3 · 4?', responses: ['12', '7', '34'], right: [0] },
];

let browser;
const pages = {};
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
  pages.sum = exportPage(browser, 'calc', SUM);
  pages.quiz = exportPage(browser, 'quiz', QUIZ);
});
after(async () => { if (browser) await browser.close(); });

function watch(page) {
  return page.addInitScript(() => {
    window.lumoResults = [];
    document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
  });
}

async function open(file, b = browser) {
  return h.openPage(b, h.fileUrl(file), { beforeLoad: watch });
}

async function finish(page) {
  assert.deepEqual(page.errors, [], 'no console errors');
  await page.close();
}

const results = (page) => page.evaluate(() => window.lumoResults.length);

// Hands the page in by its button; with empty fields or unseen questions the page asks first, and
// "Auswerten" grades anyway.
async function grade(page, { tap = false } = {}) {
  await (tap ? page.tap('#btnSave') : page.click('#btnSave'));
  if (await page.locator('dialog.lumo-ask[open]').count()) {
    const go = page.locator('dialog.lumo-ask button').first();
    await (tap ? go.tap() : go.click());
  }
  await page.waitForFunction(() => window.lumoResults.length === 1);
}
const focused = (page) => page.evaluate(() => document.activeElement.id);

test('on a phone the exported pages are 390 px wide, do not scroll sideways and keep their text size', async () => {
  const phone = await h.launch(PHONE);
  try {
    const layout = (page) => page.evaluate(() => ({
      width: document.documentElement.clientWidth, inner: window.innerWidth, scale: window.visualViewport.scale,
      sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      body: getComputedStyle(document.body).fontSize, h1: getComputedStyle(document.querySelector('h1')).fontSize,
    }));
    const want = { width: 390, inner: 390, scale: 1, sideways: false, body: '16px', h1: '23.2px' };
    for (const file of [pages.sum, pages.quiz]) {
      const page = await open(file, phone);
      assert.deepEqual(await layout(page), want, file);
      if (file === pages.sum) {
        assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.solfld')).fontSize), '16px');
      } else {
        await page.tap('#lumo-q0 li:nth-child(2) label');
      }
      await grade(page, { tap: true });
      assert.deepEqual(await layout(page), want, `${file}, evaluated`);
      assert.deepEqual(await h.axeViolations(page), []);
      await finish(page);
    }
    // The same page without its viewport line is laid out for a desktop and shrunk: what the line prevents.
    const bare = pages.sum.replace(/\.html$/, '-bare.html');
    fs.writeFileSync(bare, fs.readFileSync(pages.sum, 'utf8').replace(/<meta name="viewport"[^>]*>\r\n/, ''));
    const page = await open(bare, phone);
    assert.ok((await layout(page)).width > 900);
    await finish(page);
  } finally {
    await phone.close();
  }
});

// The help's fruit stall: four columns, the fields in the last one, a sum below.
const FRUIT = [{
  text: 'Berechne die Preise.\r\n||Ware | Preis je kg | Menge | Preis|\r\n|Äpfel | {$p1,2} € | {$m1} kg | {?s1,2} €|\r\n' +
    '|Birnen | {$p2,2} € | {$m2} kg | {?s2,2} €||\r\nWie viel kostet alles zusammen? {?s,2} €',
  code: ['$p1 = Zufall(1.5,3.5)', '$m1 = Zufall(2,5)', '$p2 = ZufallAus(1.2, 1.75, 2.25)', '$m2 = Zufall(2,5)', '$s1 = $p1 * $m1',
    '$s2 = $p2 * $m2', '$s = $s1 + $s2'],
}];
test('on phones from 320 to 390 px a table with fields fits, before and after evaluation; a wider one shows that it scrolls', async () => {
  const file = exportPage(browser, 'calc', FRUIT);
  // Everything of a cell lies inside the cell, and every cell inside the table's box.
  const fits = (page) => page.evaluate(() => {
    const t = document.querySelector('.mxgrid'), box = t.getBoundingClientRect(), out = [];
    t.querySelectorAll('td').forEach((td) => {
      const c = td.getBoundingClientRect();
      if (c.right > box.right + 0.5) out.push(`cell ${td.textContent} beyond the table`);
      td.querySelectorAll('input, span').forEach((el) => {
        const r = el.getBoundingClientRect();
        if (r.left < c.left - 0.5 || r.right > c.right + 0.5) out.push(`${el.id || el.textContent} beyond its cell`);
      });
    });
    return { scrolls: t.scrollWidth > t.clientWidth, hint: t.className, out, sideways: document.documentElement.scrollWidth > innerWidth };
  });
  for (const width of [320, 360, 390]) {
    const phone = await h.launch({ ...PHONE, viewport: { width, height: 844 } });
    try {
      const page = await open(file, phone);
      assert.deepEqual(await fits(page), { scrolls: false, hint: 'mxgrid', out: [], sideways: false }, `${width} px`);
      for (const id of ['#txt1s1', '#txt1s2', '#txt1s']) {
        await page.tap(id);
        await page.keyboard.type('1.234,56');
      }
      await grade(page, { tap: true });
      assert.deepEqual(await fits(page), { scrolls: false, hint: 'mxgrid', out: [], sideways: false }, `${width} px, evaluated`);
      // The unit stays beside its field, on its line; the mark follows them.
      assert.deepEqual(await page.evaluate(() => ['s1', 's'].map((n) => {
        const f = document.getElementById(`txt1${n}`), box = f.parentNode, range = document.createRange();
        range.selectNodeContents(f.nextSibling);
        const unit = range.getBoundingClientRect(), field = f.getBoundingClientRect(), middle = (unit.top + unit.bottom) / 2;
        return [box.className, f.nextSibling.nodeValue, box.nextSibling.id, middle > field.top && middle < field.bottom];
      })), [['lumo-keep', '\u00a0€', 'res1s1', true], ['lumo-keep', '\u00a0€', 'res1s', true]]);
      // For looking at: LUMO_SCREENSHOTS=<folder> keeps a picture of each width.
      if (process.env.LUMO_SCREENSHOTS) await page.screenshot({ path: `${process.env.LUMO_SCREENSHOTS}/obst-${width}.png`, fullPage: true });
      assert.deepEqual(await h.axeViolations(page), []);
      await finish(page);
      // Six columns of long words cannot fit: the table fades at the side that has more and scrolls.
      const wide = await open(exportPage(phone, 'calc', [{
        text: '||Gesamtbetrag | Mehrwertsteuer | Nettobetrag | Bruttobetrag | Skontobetrag | Rechnungsbetrag|\r\n|{$a}|{$a}|{$a}|{$a}|{$a}|{$a}||',
        code: ['$a = 12345'],
      }]), phone);
      assert.deepEqual(await wide.evaluate(() => { const t = document.querySelector('.mxgrid'); return [t.scrollWidth > t.clientWidth, t.className, t.tabIndex]; }),
        [true, 'mxgrid lumo-more-right', 0]);
      await wide.evaluate(() => { const t = document.querySelector('.mxgrid'); t.scrollLeft = t.scrollWidth; });
      await wide.waitForFunction(() => document.querySelector('.mxgrid').className === 'mxgrid lumo-more-left');
      assert.deepEqual(await h.axeViolations(wide), []);
      await finish(wide);
    } finally {
      await phone.close();
    }
  }
});

test('Enter in the first of three fields moves on; only the last field evaluates; nothing navigates', async () => {
  const page = await open(pages.sum);
  let loads = 0;
  page.on('load', () => { loads++; });
  const url = page.url();
  const v = await page.evaluate(() => ({ a: $1a, b: $1b, c: $1c }));
  await page.evaluate(() => { window.stillHere = true; });
  assert.equal(await focused(page), '', 'nothing has the focus when the page opens: a screen reader starts at the title');
  await page.click('#txt1a');
  await page.keyboard.type(String(v.a));
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'txt1b');
  assert.equal(await results(page), 0, 'the first Enter hands nothing in');
  await page.keyboard.type(String(v.b));
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'txt1c');
  assert.equal(await results(page), 0);
  await page.keyboard.type(String(v.c));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.evaluate(() => window.lumoResults[0].score), 100);
  // Enter again anywhere changes nothing.
  await page.focus('#txt1a');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  assert.equal(await results(page), 1);
  assert.equal(page.url(), url);
  assert.equal(loads, 0);
  assert.equal(await page.evaluate(() => window.stillHere), true);
  await finish(page);
});

test('Enter on the button evaluates, with the answers typed so far', async () => {
  const page = await open(pages.sum);
  const v = await page.evaluate(() => ({ a: $1a, b: $1b }));
  await page.focus('#txt1a');
  await page.keyboard.type(String(v.a));
  await page.keyboard.press('Enter');
  await page.keyboard.type(String(v.b));
  await page.focus('#btnSave');
  await page.keyboard.press('Enter');
  // One field is empty: the page asks, inside the page; "Zurück" (here Escape) goes back to that field.
  await page.waitForSelector('dialog.lumo-ask[open]');
  assert.equal(await page.textContent('dialog.lumo-ask p'), 'Noch 1 Feld ist leer. Trotzdem auswerten?');
  assert.deepEqual(await page.locator('dialog.lumo-ask button').allTextContents(), ['Auswerten', 'Zurück']);
  assert.deepEqual(await h.axeViolations(page), []);
  await page.keyboard.press('Escape');
  await page.waitForSelector('dialog.lumo-ask', { state: 'detached' });
  assert.equal(await focused(page), 'txt1c');
  assert.equal(await results(page), 0);
  await page.focus('#btnSave');
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog.lumo-ask[open]');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Zurück');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Auswerten');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.evaluate(() => window.lumoResults[0].score), 67);
  await finish(page);
});

test('decimals: an answer is right exactly when it is the expected value rounded to the field\'s decimals', async () => {
  // One field per row of the table, each with its own expected value and decimals; fixed at 24 characters,
  // as a self-sizing field would cut off the longer answers while they are typed.
  const variant = {
    text: EXACT_DECIMALS.map(([, d], i) => `{?e${i},${d},24}`).join(' '),
    code: EXACT_DECIMALS.map(([e], i) => `$e${i} = ${e === 0.1 + 0.2 ? '0.1 + 0.2' : e}`),
  };
  const file = exportPage(browser, 'calc', [variant]);
  // Round k types the k-th right or wrong answer of each row into its field.
  const typed = EXACT_DECIMALS.map(([, , right, wrong]) => [...right.map((t) => [t, true]), ...wrong.map((t) => [t, false])]);
  const rounds = Math.max(...typed.map((t) => t.length));
  for (let k = 0; k < rounds; k++) {
    const page = await open(file);
    const want = [];
    for (let i = 0; i < typed.length; i++) {
      const [t, right] = typed[i][k] || ['', false];
      await page.fill(`#txt1e${i}`, t);
      want.push([t, right]);
    }
    await grade(page);
    const marks = await page.evaluate((n) => Array.from({ length: n }, (_, i) => document.getElementById(`res1e${i}`).classList.contains('exr')), typed.length);
    want.forEach(([t, right], i) => {
      if (t) assert.equal(marks[i], right, `${EXACT_DECIMALS[i][0]} with ${EXACT_DECIMALS[i][1]} decimals, typed ${JSON.stringify(t)}`);
    });
    await finish(page);
  }
});

test('number words in the page text say "eine" before Million, Milliarde and Billion', async () => {
  const variant = {
    text: GROUPS_ENDING_IN_ONE.map((_, i) => `{$w${i}}`).join('#'),
    code: GROUPS_ENDING_IN_ONE.map(([n], i) => `$w${i} = Zahlwort(${n})`),
  };
  const page = await open(exportPage(browser, 'calc', [variant]));
  const words = (await page.textContent('#exercise')).split('#');
  assert.deepEqual(words, GROUPS_ENDING_IN_ONE.map(([, w]) => w));
  await finish(page);
});

test('the subtitle separates audience and topic only when both are there', async () => {
  const cases = [
    [{ audience: 'Klasse 3', topic: 'Wiederholung' }, 'Klasse 3; Wiederholung', 'KLASSE 3; WIEDERHOLUNG'],
    [{ audience: '', topic: 'Wiederholung' }, 'Wiederholung', 'WIEDERHOLUNG'],
    [{ audience: 'Klasse 3', topic: '' }, 'Klasse 3', 'KLASSE 3'],
    [{ audience: '', topic: '' }, '', null],
  ];
  for (const [head, text, shown] of cases) {
    for (const kind of ['calc', 'quiz']) {
      const page = await open(exportPage(browser, kind, kind === 'quiz' ? QUIZ : SUM, head));
      const r = await page.evaluate(() => {
        const h2 = document.querySelector('h2');
        return { text: h2.textContent, shown: h2.hidden ? null : h2.innerText };
      });
      assert.deepEqual(r, { text, shown }, `${kind} ${JSON.stringify(head)}`);
      await finish(page);
    }
  }
});

test('the send button and the marks are readable in both colour schemes, before and after evaluation', async () => {
  for (const file of [pages.sum, pages.quiz]) {
    const page = await open(file);
    assert.deepEqual(await h.axeViolations(page), []);
    await page.emulateMedia({ colorScheme: 'dark', reducedMotion: 'reduce' });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('btnSave')).color), 'rgb(16, 21, 27)');
    await page.emulateMedia({ colorScheme: 'light' });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('btnSave')).color), 'rgb(255, 255, 255)');
    if (file === pages.quiz) await page.click('#lumo-q0 li:nth-child(1) label');
    else await page.fill('#txt1a', '1');
    await grade(page);
    assert.deepEqual(await h.axeViolations(page), []);
    // The start-again button, and in the quiz the marks of the questions, pass too.
    assert.equal(await page.locator('#lumo-again').count(), 1);
    await finish(page);
  }
});

test('quiz feedback gives each response one phrase: ticked or not, and whether that was right', async () => {
  const page = await open(pages.quiz);
  // Question 1: ticks 4 (right) and 7 (wrong), misses 10; question 2: ticks 12 only.
  await page.click('#lumo-q0 li:nth-child(2) label');
  await page.click('#lumo-q0 li:nth-child(3) label');
  await page.click('#lumo-q-next');
  await page.click('#lumo-q1 li:nth-child(1) label');
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(await page.evaluate(() => window.lumoResults[0].score), 50);
  const read = () => page.evaluate(() => [...document.querySelectorAll('.lumo-q')].map((q) => ({
    verdict: q.querySelector('.lumo-verdict').textContent,
    rows: [...q.querySelectorAll('li')].map((li) => {
      const box = li.querySelector('input');
      const said = box.getAttribute('aria-describedby').split(' ').map((id) => document.getElementById(id).textContent);
      // What a screen reader announces with the box is what the row shows as text.
      return [box.labels[0].textContent, box.checked, ...said.filter((t) => li.innerText.includes(t))];
    }),
    greyed: [...q.querySelectorAll('input')].some((b) => b.disabled),
  })));
  await page.click('#lumo-q-back');
  const questions = await read();
  assert.deepEqual(questions, [
    {
      verdict: 'Falsch beantwortet', greyed: false,
      rows: [
        ['3', false, 'richtig nicht angekreuzt'],
        ['4', true, 'richtig angekreuzt'],
        ['7', true, 'hättest du nicht ankreuzen sollen'],
        ['10', false, 'hättest du ankreuzen müssen'],
      ],
    },
    {
      verdict: 'Richtig beantwortet', greyed: false,
      rows: [
        ['12', true, 'richtig angekreuzt'],
        ['7', false, 'richtig nicht angekreuzt'],
        ['34', false, 'richtig nicht angekreuzt'],
      ],
    },
  ]);
  // The question navigation marks each question; a mark leads to its question.
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#lumo-q-marks button')]
    .map((b) => [b.textContent, b.className, b.getAttribute('aria-label')])), [
    ['1', 'exf', 'Frage 1 von 2: Falsch beantwortet'], ['2', 'exr', 'Frage 2 von 2: Richtig beantwortet']]);
  await page.click('#lumo-q-marks button:nth-child(2)');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 2 von 2');
  await page.click('#lumo-q-marks button:nth-child(1)');
  // The ticks are shown as ticked, not greyed out, and they stay as they were sent.
  const box = page.locator('#lumo-q0 li:nth-child(2) input');
  assert.equal(await box.evaluate((b) => getComputedStyle(b).opacity), '1');
  await page.click('#lumo-q0 li:nth-child(1) label', { force: true });
  await page.click('#lumo-q0 li:nth-child(2) label', { force: true });
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#lumo-q0 input')].map((b) => b.checked)), [false, true, true, false]);
  assert.deepEqual(await h.axeViolations(page), []);
  await finish(page);
});
