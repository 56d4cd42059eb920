'use strict';
// Pictures of one file name from different folders, names that differ only in letter case and names some
// file systems refuse, in pages made by the real `lumo export`: each question and each variant shows its
// own picture, told apart by its width.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./lib/harness');
const { exportPage } = require('./lib/documents');

const svg = (width) => `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="20">` +
  `<rect width="${width}" height="20" fill="#9cf"/></svg>`;

let browser;
let pictures;
// Writes a picture of the given width below the pictures' folder; returns its path.
const picture = (name, width) => {
  const file = path.join(pictures, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, svg(width));
  return file;
};

before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  browser = await h.launch();
  pictures = h.tempDir('lumo-twins-');
  browser.staged.push(pictures);
});
after(async () => { if (browser) await browser.close(); });

// The natural widths of the pictures in the page's #exercise, once all have loaded.
const widths = (page, selector) => page.evaluate(async (sel) => {
  const images = [...document.querySelectorAll(sel)];
  await Promise.all(images.map((i) => (i.complete ? null : new Promise((done) => { i.onload = i.onerror = done; }))));
  return images.map((i) => i.naturalWidth);
}, selector);

test('each question shows its own picture, twins and case twins apart, one file per picture', async () => {
  const a = picture('a/x.svg', 30);
  const questions = [
    { text: 'Eins?', responses: ['ja', 'nein'], right: [0], image: a },
    { text: 'Zwei?', responses: ['ja', 'nein'], right: [0], image: picture('b/x.svg', 70) },
    { text: 'Drei?', responses: ['ja', 'nein'], right: [0], image: picture('c/X.svg', 50) },
    { text: 'Vier?', responses: ['ja', 'nein'], right: [0], image: picture('d:e.svg', 90) },
    { text: 'Fünf?', responses: ['ja', 'nein'], right: [0], image: a },
  ];
  const file = exportPage(browser, 'quiz', questions);
  const beside = fs.readdirSync(path.dirname(file)).filter((n) => n.endsWith('.svg')).sort();
  assert.deepEqual(beside, ['X-3.svg', 'd_e.svg', 'x-2.svg', 'x.svg']);
  const page = await h.openPage(browser, h.fileUrl(file));
  assert.deepEqual(await widths(page, '.lumo-qimg'), [30, 70, 50, 90, 30]);
  await h.closeClean(page);
});

test('each variant of a calc page shows its own picture by the name its text gives', async () => {
  const variants = [
    { text: '<img src="x.svg" alt="Bild eins"> {$a}', code: ['$a = 1'], image: picture('eins/x.svg', 40) },
    { text: "<img src='x.svg' alt='Bild zwei'> {$a}", code: ['$a = 2'], image: picture('zwei/x.svg', 80) },
    { text: '<img src="d:e.svg" alt="Bild drei"> {$a}', code: ['$a = 3'], image: picture('d:e.svg', 90) },
  ];
  const file = exportPage(browser, 'calc', variants);
  const page = await h.openPage(browser, h.fileUrl(file));
  // The page has shuffled its variants; each is known by its picture's description.
  const shown = {};
  for (let i = 0; i < variants.length; i++) {
    const alt = await page.evaluate((n) => {
      document.getElementById('exercise').innerHTML = exes[n].ToHTML();
      return document.querySelector('#exercise img').alt;
    }, i);
    [shown[alt]] = await widths(page, '#exercise img');
  }
  assert.deepEqual(shown, { 'Bild eins': 40, 'Bild zwei': 80, 'Bild drei': 90 });
  await h.closeClean(page);
});
