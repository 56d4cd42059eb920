'use strict';
// What a screen reader, a phone and a printer make of pages made by the real `lumo export`: the fields'
// names in Chromium's accessibility tree, the quiz pictures' descriptions, a long word on a 390 px screen,
// print in the dark scheme, and axe in both schemes before and after grading.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./lib/harness');
const { exportPage } = require('./lib/documents');
const { REALISTIC_CALC, REALISTIC_QUIZ } = require('./lib/cases');

const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40"><rect width="80" height="40" fill="#9cf"/></svg>';

let browser;
before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
});
after(async () => { if (browser) await browser.close(); });

const open = (file, b = browser) => h.openRecordingResults(b, h.fileUrl(file));
const finish = h.closeClean;

async function grade(page) {
  await page.click('#btnSave');
  if (await page.locator('dialog.lumo-ask[open]').count()) await page.locator('dialog.lumo-ask button').first().click();
  await page.waitForFunction(() => window.lumoResults.length === 1);
}

// The names Chromium gives the page's nodes of a role, from its accessibility tree.
async function axNames(page, role) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored && n.role && n.role.value === role).map((n) => (n.name ? n.name.value : ''));
}

test('a screen reader names each field by the text before it and the unit after it', async () => {
  const [heft, jacke, einkauf] = REALISTIC_CALC;
  const cases = [
    [heft, (v) => [`Ein Heft kostet ${v.p.toFixed(2).replace('.', ',')} €. Wie viel kosten ${v.n} Hefte? Antwort (€)`]],
    [jacke, (v) => [`kostet ${v.p} €. Im Schlussverkauf gibt es ${v.r} % Rabatt. Rabatt (€)`, 'Neuer Preis (€)']],
    [einkauf, (v) => [`Äpfel ${v.a} kg (€)`, `Birnen ${v.b} kg (€)`]],
    [{ text: '{?a} + {?b} = 10', code: ['$a = 4', '$b = 6'] }, () => ['Antwort 1', 'Antwort 2']],
  ];
  for (const [variant, names] of cases) {
    const page = await open(exportPage(browser, 'calc', [variant]));
    const v = await page.evaluate(() => Object.fromEntries(Object.keys(window).filter((k) => /^\$1/.test(k)).map((k) => [k.slice(2), window[k]])));
    assert.deepEqual(await axNames(page, 'textbox'), names(v), variant.text);
    await finish(page);
  }
});

test('after grading a field is named with its verdict and the right answer', async () => {
  const page = await open(exportPage(browser, 'calc', [{ text: 'Preis: {?p,2} €', code: ['$p = 12.5'] }]));
  await page.fill('#txt1p', '12,4');
  await grade(page);
  assert.deepEqual(await axNames(page, 'textbox'), ['Preis (€): falsch, richtige Antwort: 12,50']);
  assert.equal(await page.textContent('#res1p'), 'richtig: 12,50');
  await finish(page);
});

test('quiz pictures carry the author\'s description, "Bild zu Frage N" without one, and a missing picture is hidden', async () => {
  const pictures = h.tempDir('lumo-pictures-');
  browser.staged.push(pictures);
  const picture = (name) => { const f = path.join(pictures, name); fs.writeFileSync(f, SVG); return f; };
  const questions = (alts) => [
    { text: 'Wie viel ist blau?', responses: ['ein Viertel', 'drei Viertel'], right: [1], image: picture('kreis.svg'), alt: alts[0] },
    { text: 'Welche Form?', responses: ['Kreis', 'Quadrat'], right: [1], image: picture('form.svg'), alt: alts[1] },
    { text: 'Und hier?', responses: ['ja', 'nein'], right: [0], image: picture('fehlt.svg'), alt: alts[2] },
  ];
  const cases = [
    [['Ein Kreis, drei Viertel "blau" & <hell>', '  ', 'Fehlt'], ['Ein Kreis, drei Viertel "blau" & <hell>', 'Bild zu Frage 2']],
    [[undefined, undefined, undefined], ['Bild zu Frage 1', 'Bild zu Frage 2']],
  ];
  for (const [alts, want] of cases) {
    const file = exportPage(browser, 'quiz', questions(alts));
    fs.rmSync(path.join(path.dirname(file), 'fehlt.svg'));
    const page = await open(file);
    await page.waitForFunction(() => document.querySelector('#lumo-q2 img').hidden);
    const r = await page.evaluate(() => [...document.querySelectorAll('.lumo-qimg')].map((i) => [i.alt, i.hidden]));
    assert.deepEqual(r, [[want[0], false], [want[1], false], [alts[2] || 'Bild zu Frage 3', true]], JSON.stringify(alts));
    await page.click('#lumo-q-next');
    const shown = await page.evaluate(() => document.querySelector('#lumo-q1 img').complete);
    assert.ok(shown);
    assert.deepEqual(await axNames(page, 'image'), [want[1]], 'the shown picture is named by its description');
    // Only the missing picture failed to load.
    page.errors.splice(0, page.errors.length, ...page.errors.filter((e) => !/fehlt\.svg|ERR_FILE_NOT_FOUND/.test(e)));
    await finish(page);
  }
});

test('on a 390 px phone a 90-character word wraps, and numbers keep their units', async () => {
  const word = 'Donaudampfschifffahrtselektrizitätenhauptbetriebswerkbauunterbeamtengesellschaftsverwaltung';
  assert.ok(word.length >= 90);
  const phone = await h.launch(PHONE);
  try {
    for (const [kind, content] of [
      ['calc', [{ text: `${word}: {$p,2} € für {$n} kg\r\nWie viel? {?s,2} €`, code: ['$p = 2.5', '$n = 3', '$s = $p * $n'] }]],
      ['quiz', [{ text: `${word}?`, responses: [word, 'nein'], right: [0] }]],
    ]) {
      const page = await open(exportPage(phone, kind, content), phone);
      const r = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
        text: document.getElementById('exercise').textContent,
      }));
      assert.ok(r.width <= r.client, `${kind}: ${r.width} px wide on a ${r.client} px screen`);
      if (kind === 'calc') assert.match(r.text, /2,50\u00a0€ für 3\u00a0kg/);
      await grade(page);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
      await finish(page);
    }
  } finally {
    await phone.close();
  }
});

test('printed in the dark scheme the page has the light scheme\'s colours', async () => {
  const page = await open(exportPage(browser, 'calc', [{ text: 'Preis: {?p,2} € und {?q}', code: ['$p = 12.5', '$q = 3'] }]));
  await page.fill('#txt1p', '12,5');
  await page.fill('#txt1q', '4');
  await grade(page);
  const colours = () => page.evaluate(() => ['body', '#res1p', '#res1q', '#exercise'].map((s) => {
    const c = getComputedStyle(document.querySelector(s));
    return [c.color, c.backgroundColor];
  }));
  await page.emulateMedia({ media: 'print', colorScheme: 'light' });
  const light = await colours();
  await page.emulateMedia({ media: 'print', colorScheme: 'dark' });
  assert.deepEqual(await colours(), light);
  assert.deepEqual(light[2], ['rgb(159, 29, 29)', 'rgb(253, 228, 228)'], 'a wrong answer prints dark red on pale red');
  await finish(page);
});

test('a teacher\'s calc and quiz pages pass axe in both schemes, with the question open and after grading', async () => {
  for (const [kind, content] of [['calc', REALISTIC_CALC], ['quiz', REALISTIC_QUIZ]]) {
    const page = await open(exportPage(browser, kind, content));
    assert.deepEqual(await h.axeViolations(page), [], `${kind}, shown`);
    await page.click('#btnSave');
    await page.waitForSelector('dialog.lumo-ask[open]');
    assert.deepEqual(await h.axeViolations(page), [], `${kind}, asked`);
    await page.locator('dialog.lumo-ask button').first().click();
    await page.waitForFunction(() => window.lumoResults.length === 1);
    assert.deepEqual(await h.axeViolations(page), [], `${kind}, graded`);
    await finish(page);
  }
});
