'use strict';
// Exercise documents written with the sqlite3 shell, in the tables the wizards create, and pages made
// from them by the real `lumo export`.
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const h = require('./harness');

const CRLF = '\r\n';
// Line ends go in through char(): the sqlite3 shell does not keep a CR inside a literal.
const sq = (s) => `'${String(s).replace(/'/g, "''").replace(/\r\n/g, "' || char(13) || char(10) || '")}'`;

const HEAD = {
  guid: 'A1B2C3D4-E5F6-4789-8ABC-DEF012345678', title: 'Üben', description: 'Für zu Hause', topic: 'Mathematik',
  audience: 'Klasse 5', type: 'Übung', author: 'A. Müller', copyright: '(c) Schule', language: 'de', includes: true,
};

const CALC_TABLES = [
  'CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255), ' +
    'headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), ' +
    'headCopyright TEXT(255), headContentLanguage TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, ' +
    'headVersion INTEGER NOT NULL DEFAULT 1, headDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)',
  'CREATE TABLE exercise (exerciseGUID TEXT(36) PRIMARY KEY NOT NULL, exerciseId INTEGER NOT NULL DEFAULT 0,' +
    'exerciseText TEXT, exerciseCode TEXT, exerciseImage TEXT(255), exerciseLB INTEGER NOT NULL DEFAULT 0)',
];
const QUIZ_TABLES = [
  'CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255), ' +
    'headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), ' +
    'headCopyright TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, headContentLanguage TEXT(255), ' +
    'headVersion INTEGER, headDate DATE)',
  'CREATE TABLE body (bodyGUID TEXT(36) PRIMARY KEY NOT NULL, bodyId INTEGER NOT NULL DEFAULT 0, ' +
    'bodyQuestion TEXT(512), bodyImage TEXT(512), ' +
    Array.from({ length: 10 }, (_, i) => `bodyResponse${i + 1} TEXT(512), bodyGuelty${i + 1} BOOLEAN NOT NULL DEFAULT FALSE, `).join('') +
    'bodyResponses INTEGER NOT NULL DEFAULT 4)',
];

function run(doc, sql) {
  execFileSync('sqlite3', [doc], { input: sql.join(';\n') + ';\n' });
  return doc;
}

// variants: [{ text, code: [lines], image }], numbered from 1; image is the stored picture path.
function writeCalc(file, variants, head = {}) {
  const hd = { ...HEAD, ...head };
  return run(file, [...CALC_TABLES,
    'INSERT INTO head VALUES (' + [hd.guid, hd.title, hd.description, hd.topic, hd.audience, hd.type, hd.author,
      hd.copyright, hd.language].map(sq).join(',') + `,${hd.includes ? 1 : 0},1,'2024-05-06')`,
    ...variants.map((v, i) => `INSERT INTO exercise VALUES ('V${i + 1}',${i + 1},${sq(v.text)},${sq(v.code.join(CRLF))},${sq(v.image || '')},0)`)]);
}

// questions: [{ text, responses: [texts], right: [0-based indexes], image, alt, kind }], numbered from 1. A picture's
// description needs the column bodyImageAlt and a kind (0 multiple choice ... 4 matching) the column bodyKind, which
// documents of older versions lack: they are added only when a question has an alt or a kind.
function writeQuiz(file, questions, head = {}) {
  const hd = { ...HEAD, ...head };
  const withKind = questions.some((q) => q.kind !== undefined);
  const withAlt = withKind || questions.some((q) => q.alt !== undefined);
  return run(file, [...QUIZ_TABLES, ...(withAlt ? ['ALTER TABLE body ADD COLUMN bodyImageAlt TEXT(512)'] : []),
    ...(withKind ? ['ALTER TABLE body ADD COLUMN bodyKind INTEGER NOT NULL DEFAULT 0'] : []),
    'INSERT INTO head VALUES (' + [hd.guid, hd.title, hd.description, hd.topic, hd.audience, hd.type, hd.author,
      hd.copyright].map(sq).join(',') + `,${hd.includes ? 1 : 0},${sq(hd.language)},1,'2024-05-06')`,
    ...questions.map((q, i) => {
      const cols = ['bodyGUID', 'bodyId', 'bodyQuestion', 'bodyResponses'];
      const vals = [sq(`Q${i + 1}`), i + 1, sq(q.text), q.responses.length];
      q.responses.forEach((r, j) => { cols.push(`bodyResponse${j + 1}`, `bodyGuelty${j + 1}`); vals.push(sq(r), q.right.includes(j) ? 1 : 0); });
      if (q.image) { cols.push('bodyImage'); vals.push(sq(q.image)); }
      if (q.alt !== undefined) { cols.push('bodyImageAlt'); vals.push(sq(q.alt)); }
      if (q.kind !== undefined) { cols.push('bodyKind'); vals.push(q.kind); }
      return `INSERT INTO body (${cols.join(',')}) VALUES (${vals.join(',')})`;
    })]);
}

// Writes the document into a new folder and exports it there with `lumo export`; returns the page's path.
function exportPage(browser, kind, content, head = {}) {
  const dir = h.tempDir('lumo-learner-');
  if (browser) browser.staged.push(dir);
  const doc = path.join(dir, kind === 'quiz' ? 'seite.lumoquiz' : 'seite.lumocalc');
  (kind === 'quiz' ? writeQuiz : writeCalc)(doc, content, head);
  const out = path.join(dir, 'seite.html');
  const r = spawnSync(path.join(h.paths.bin, 'lumo'), ['export', doc, '-o', out], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`lumo export: ${r.stderr}`);
  return out;
}

module.exports = { HEAD, writeCalc, writeQuiz, exportPage };
