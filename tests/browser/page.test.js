'use strict';
// Hand-written pages in the shape of generated exercise pages (fixtures/), run on the framework.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { exportPage } = require('./lib/documents');
const { REALISTIC_CALC } = require('./lib/cases');
const h = require('./lib/harness');

const GUID = '3F2504E0-4F89-41D3-9A0C-0305E82C3301';
const PHONE = { width: 390, height: 844 };
let browser;
before(async () => { browser = await h.launch(); });
after(async () => { if (browser) await browser.close(); });

// Records lumo:result events and every POST the page sends, from before the page's own scripts run.
async function watch(page) {
  page.posts = [];
  page.on('request', (r) => { if (r.method() === 'POST') page.posts.push(r.url()); });
  await page.addInitScript(() => {
    window.lumoResults = [];
    document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
  });
}

async function calcPage({ embed = false, lang = 'de', viewport, clock = false } = {}) {
  let html = h.fixture('calc.html');
  if (lang !== 'de') html = html.replace('<html lang="de">', `<html lang="${lang}">`).replace('lumopluginde.js', `lumoplugin${lang}.js`);
  const file = h.stagePage(browser, html, { embed });
  return h.openPage(browser, h.fileUrl(file), {
    viewport,
    beforeLoad: async (p) => { await watch(p); if (clock) await p.clock.setFixedTime(clock); },
  });
}

async function quizPage(opts = {}) {
  const file = h.stagePage(browser, h.fixture('quiz.html'), { extra: [path.join(h.paths.fixtures, 'anteil.svg')], ...opts });
  return h.openPage(browser, h.fileUrl(file), { viewport: opts.viewport, beforeLoad: watch });
}

const values = (page) => page.evaluate(() => ({ a: $5a, b: $5b, c: $5c, x: lumo.toFixedStr($5x, 2), y: $5y, text: lumo.toFixedStr($5y, 2) }));
const resultForm = (page) => page.evaluate(() => {
  const f = document.forms.result.elements;
  return { guid: f.exerciseGUID.value, time: f.exerciseTime.value, result: f.exerciseResult.value };
});

// Grading with an empty field asks first; Enter on the focused "Auswerten" grades.
async function gradeAnyway(page) {
  await page.waitForSelector('dialog.lumo-ask[open]');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Auswerten');
  await page.keyboard.press('Enter');
}

async function finish(page) {
  assert.deepEqual(page.errors, [], 'no console errors');
  await page.close();
}

for (const embed of [false, true]) {
  test(`calc page ${embed ? 'embedding' : 'linking'} the framework shows the exercise with labelled fields`, async () => {
    const page = await calcPage({ embed });
    const r = await page.evaluate(() => ({
      fields: [...document.querySelectorAll('#exercise .solfld')].map((f) => f.getAttribute('aria-label')),
      focus: document.activeElement.id, status: document.getElementById('lumo-status').getAttribute('role'),
      jquery: typeof window.jQuery, text: document.getElementById('exercise').textContent,
      want: [`Berechne ${$5a} + ${$5b}`, lumo.toFixedStr($5x, 2)],
    }));
    // Each field is named by the text before it in its paragraph or table row.
    assert.deepEqual(r.fields, r.want);
    assert.equal(r.focus, 'txt5c', 'a page of an older export still puts the focus into its first field itself');
    assert.equal(r.status, 'status');
    assert.equal(r.jquery, embed ? 'undefined' : 'function', 'only the linking page carries jQuery');
    assert.match(r.text, /^Berechne \d\d \+ \d\d = /);
    assert.deepEqual(await h.axeViolations(page), []);
    await finish(page);
  });
}

test('Enter moves on to the next answer field, in the last one it evaluates in place and fills the result form', async () => {
  const page = await calcPage();
  const url = page.url();
  const v = await values(page);
  await page.fill('#txt5y', `  ${v.text.replace(',', '.')} `);
  await page.fill('#txt5c', String(v.c + 1));
  await page.press('#txt5c', 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'txt5y', 'Enter in the first field goes to the second');
  assert.equal(await page.evaluate(() => window.lumoResults.length), 0, 'and hands nothing in');
  await page.press('#txt5y', 'Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(page.url(), url, 'the page stays');
  const r = await page.evaluate(() => ({
    event: window.lumoResults[0],
    marks: ['res5c', 'res5y'].map((id) => [document.getElementById(id).className.trim(), document.getElementById(id).textContent]),
    locked: [...document.querySelectorAll('.solfld')].map((f) => f.readOnly),
    invalid: [...document.querySelectorAll('.solfld')].map((f) => f.getAttribute('aria-invalid')),
    label: document.getElementById('txt5c').getAttribute('aria-label'),
    status: document.getElementById('lumo-status').textContent,
  }));
  assert.deepEqual(r.marks, [['exf', `richtig: ${v.c}`], ['exr', 'R']]);
  assert.equal(r.event.score, 50);
  assert.equal(r.event.guid, GUID);
  assert.ok(Number.isInteger(r.event.time) && r.event.time >= 0);
  assert.deepEqual(await resultForm(page), { guid: GUID, time: String(r.event.time), result: '50' });
  assert.deepEqual(r.locked, [true, true]);
  assert.deepEqual(r.invalid, ['true', 'false']);
  assert.equal(r.label, `Berechne ${v.a} + ${v.b}: falsch, richtige Antwort: ${v.c}`);
  assert.match(r.status, /^Ergebnis: 50 von 100 Punkten/);

  // A second Enter or a click on the button neither evaluates again nor leaves the page.
  await page.press('#txt5y', 'Enter');
  await page.click('#btnSave', { force: true });
  assert.equal(await page.evaluate(() => window.lumoResults.length), 1);
  assert.equal(page.url(), url);
  assert.deepEqual(page.posts, [], 'nothing is sent from a file');
  assert.deepEqual(await h.axeViolations(page), []);
  await finish(page);
});

test('Enter in the only field of a form does not submit it', async () => {
  const html = h.fixture('calc.html').replace(/<\/p><p>Teile durch 4.*?<p>Viel Erfolg!/, '</p><p>')
    .replace(/n5=document.getElementById\('res5y'\);[\s\S]*?\r\n}\r\n(return)/, '$1').replace('r=r+50', 'r=r+100');
  const page = await h.openPage(browser, h.fileUrl(h.stagePage(browser, html)), { beforeLoad: watch });
  const url = page.url();
  assert.equal(await page.locator('#frmExercise input').count(), 1);
  await page.fill('#txt5c', String(await page.evaluate(() => $5c)));
  await page.press('#txt5c', 'Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.equal(page.url(), url);
  assert.equal((await resultForm(page)).result, '100');
  await finish(page);
});

test('the button sends the score with the whole seconds since the exercise was shown', async () => {
  const shown = new Date('2026-03-02T08:00:00Z').getTime();
  const page = await calcPage({ clock: shown });
  const v = await values(page);
  await page.fill('#txt5c', String(v.c));
  await page.fill('#txt5y', v.text);
  await page.clock.setFixedTime(shown + 42_700);
  await page.click('#btnSave');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.deepEqual(await page.evaluate(() => window.lumoResults[0]), { score: 100, time: 42, guid: GUID });
  assert.deepEqual(await resultForm(page), { guid: GUID, time: '42', result: '100' });
  assert.equal(await page.getAttribute('#btnSave', 'aria-disabled'), 'true');
  await finish(page);
});

test('over http the result form is posted to its action in the background', async () => {
  const dir = path.dirname(h.stagePage(browser, h.fixture('calc.html')));
  const server = await h.serveFolder(dir);
  try {
    const page = await h.openPage(browser, `${server.url}index.html`, { beforeLoad: watch });
    const v = await values(page);
    await page.fill('#txt5c', String(v.c));
    await page.press('#txt5y', 'Enter');
    await gradeAnyway(page);
    assert.ok(await h.until(() => server.posts.length > 0), 'the result arrives');
    const post = server.posts[0];
    assert.equal(post.path, '/speichern');
    assert.match(post.type, /^application\/x-www-form-urlencoded/);
    assert.deepEqual(Object.fromEntries(post.body), {
      exerciseGUID: GUID, exerciseTime: (await resultForm(page)).time, exerciseResult: '50',
    });
    assert.equal(server.posts.length, 1);
    assert.equal(page.url(), `${server.url}index.html`);
    await finish(page);
  } finally {
    await server.close();
  }
});

test('an English page uses its plugin for texts and the decimal point', async () => {
  const page = await calcPage({ lang: 'en', embed: true });
  const v = await values(page);
  assert.match(v.text, /^\d+\.\d\d$/);
  await page.fill('#txt5c', String(v.c));
  await page.press('#txt5y', 'Enter');
  await page.waitForSelector('dialog.lumo-ask[open]');
  assert.equal(await page.textContent('dialog.lumo-ask p'), '1 field is still empty. Check anyway?');
  await page.click('dialog.lumo-ask button:text("Check")');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  const r = await page.evaluate(() => ({
    button: document.getElementById('btnSave').value, reload: document.querySelector('#menu a').textContent,
    expected: document.getElementById('res5y').textContent, status: document.getElementById('lumo-status').textContent,
    label: document.getElementById('txt5y').getAttribute('aria-label'),
  }));
  assert.equal(r.button, 'Submit solution');
  assert.equal(r.reload, 'Reload page');
  assert.equal(r.expected, `correct: ${v.text}`);
  assert.match(r.status, /^Score: 50 of 100 points/);
  assert.equal(r.label, `${v.x}: wrong, correct answer: ${v.text}`);
  await finish(page);
});

test('calc page works and passes axe on a phone-sized screen', async () => {
  const page = await calcPage({ viewport: PHONE });
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'no sideways scrolling');
  assert.deepEqual(await h.axeViolations(page), []);
  await page.fill('#txt5c', '1');
  await page.press('#txt5y', 'Enter');
  await page.waitForSelector('dialog.lumo-ask[open]');
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the question fits');
  assert.deepEqual(await h.axeViolations(page), []);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  assert.deepEqual(await h.axeViolations(page), []);
  await finish(page);
});

test('quiz page is worked through by keyboard alone', async () => {
  const page = await quizPage();
  const focused = () => page.evaluate(() => {
    const a = document.activeElement;
    return a.type === 'checkbox' ? `box:${a.closest('label').textContent}` : a.id || a.tagName;
  });
  const tabTo = async (want) => {
    for (let i = 0; i < 12 && (await focused()) !== want; i++) await page.keyboard.press('Tab');
    assert.equal(await focused(), want);
  };
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 1 von 3');
  assert.deepEqual(await h.axeViolations(page), []);
  await tabTo('box:4');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter'); // neither submits nor evaluates from a check box
  await tabTo('box:10');
  await page.keyboard.press('Space');
  assert.ok(await page.evaluate(() => document.activeElement.matches(':focus-visible')
    && getComputedStyle(document.activeElement).outlineStyle !== 'none'), 'focus is visible');
  await tabTo('lumo-q-next');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 2 von 3');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'lumo-q-back');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'box:die Hälfte', 'the shown question comes first in tab order');
  await page.keyboard.press('Space'); // wrong
  await tabTo('lumo-q-next');
  await page.keyboard.press('Space');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 3 von 3');
  await tabTo('box:2');
  await page.keyboard.press('Space');
  await tabTo('box:11');
  await page.keyboard.press('Space');
  assert.equal(await page.evaluate(() => window.lumoResults.length), 0);
  await tabTo('btnSave');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.lumoResults.length === 1);
  const r = await page.evaluate(() => ({
    event: window.lumoResults[0], verdicts: [0, 1, 2].map((i) => document.getElementById(`lumo-q${i}v`).className),
    locked: [...document.querySelectorAll('.lumo-q input')].every((b) => b.getAttribute('aria-disabled') === 'true' && !b.disabled),
    status: document.getElementById('lumo-status').textContent,
  }));
  assert.equal(r.event.score, 67);
  assert.equal(r.event.guid, '9B1DEB4D-3B7D-4BAD-9BDD-2B0D7B3DCB6D');
  assert.deepEqual(r.verdicts, ['lumo-verdict exr', 'lumo-verdict exf', 'lumo-verdict exr']);
  assert.ok(r.locked, 'check boxes are locked, not greyed out');
  assert.match(r.status, /^Ergebnis: 67 von 100 Punkten/);
  assert.equal((await resultForm(page)).result, '67');
  // The questions can still be paged through to read the marks; the ticks no longer change.
  await page.click('#lumo-q-back');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 2 von 3');
  const ticks = () => page.evaluate(() => [...document.querySelectorAll('#lumo-q1 input')].map((b) => b.checked));
  const before = await ticks();
  await page.click('#lumo-q1 li:nth-child(1) label', { force: true });
  await page.focus('#lumo-q1 li:nth-child(2) input');
  await page.keyboard.press('Space');
  assert.deepEqual(await ticks(), before);
  assert.deepEqual(await h.axeViolations(page), []);
  assert.deepEqual(page.posts, []);
  await finish(page);
});

test('quiz page on a phone and in print', async () => {
  const page = await quizPage({ viewport: PHONE, embed: true });
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  assert.deepEqual(await h.axeViolations(page), []);
  await page.emulateMedia({ media: 'print' });
  const r = await page.evaluate(() => ({
    questions: [...document.querySelectorAll('.lumo-q')].map((q) => getComputedStyle(q).display),
    hiddenControls: ['#btnSave', '#menu', '.lumo-nav'].map((s) => getComputedStyle(document.querySelector(s)).display),
  }));
  assert.deepEqual(r.questions, ['block', 'block', 'block'], 'every question is printed');
  assert.deepEqual(r.hiddenControls, ['none', 'none', 'none']);
  await finish(page);
});

test('the embedded framework leaves room for ten variants in a 50 KB page', async () => {
  // A page as lumo export embeds it: the archive's compacted framework and ten variants of a teacher's exercise.
  const variants = Array.from({ length: 10 }, (_, i) => REALISTIC_CALC[i % REALISTIC_CALC.length]);
  const bytes = fs.statSync(exportPage(browser, 'calc', variants)).size;
  assert.ok(bytes < 50 * 1024, `the page has ${bytes} bytes`);
  const names = h.frameworkFiles();
  for (const lang of ['de', 'en', 'fr', 'it', 'es']) assert.ok(names.includes(`lumoplugin${lang}.js`));
  assert.deepEqual(names.filter((n) => /^lumo-/.test(n)), ['lumo-1.0.0.css', 'lumo-1.0.0.js']);
});
