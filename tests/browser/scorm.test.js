'use strict';
// Packages for learning platforms made by the real `lumo export --scorm`, unpacked and launched in a frame
// set whose top page provides the platform's runtime (scorm-again, SCORM 1.2 and 2004): right answers land
// in its data model as 100 and passed, wrong ones as the lower score and failed; leaving the page finishes
// the session. Without a runtime, or with one that throws, the page works as a plain page.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync, execFileSync } = require('node:child_process');
const h = require('./lib/harness');
const { writeCalc, writeQuiz } = require('./lib/documents');

// The platform: its runtime in the top page, the package two frames down, so that the page has to look
// past its own parent. ?api=1.2|2004|throwing|failing|none
const LMS = `<!doctype html><html lang="de"><head><meta charset="utf-8"><title>Plattform</title>
<script src="scorm12.js"></script><script src="scorm2004.js"></script>
<script>
var q = new URLSearchParams(location.search), kind = q.get('api'), calls = window.calls = [];
function record(api, names) { names.forEach(function (n) { api.on(n, function () { calls.push(n); }); }); return api; }
// The session time is write-only in the data model: it is read as it is set.
function times(api, name) { api.on(name, function (element, value) { window.sessionTime = value; }); return api; }
if (kind === '1.2') window.API = times(record(new Scorm12API({}), ['LMSInitialize', 'LMSCommit', 'LMSFinish']), 'LMSSetValue.cmi.core.session_time');
if (kind === '2004') window.API_1484_11 = times(record(new Scorm2004API({}), ['Initialize', 'Commit', 'Terminate']), 'SetValue.cmi.session_time');
function broken(answer) {
  var api = {};
  ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish', 'LMSGetLastError', 'LMSGetErrorString',
    'Initialize', 'GetValue', 'SetValue', 'Commit', 'Terminate', 'GetLastError', 'GetErrorString'].forEach(function (n) {
    api[n] = function () { calls.push(n); return answer(n); };
  });
  return api;
}
if (kind === 'throwing') window.API = window.API_1484_11 = broken(function () { throw new Error('Plattform kaputt'); });
// Initialises, then refuses every value with error 101.
if (kind === 'failing') window.API = window.API_1484_11 = broken(function (n) { return /Initialize$/.test(n) ? 'true' : /Error$/.test(n) ? '101' : 'false'; });
</script></head><body><script>
var f = document.createElement('iframe');
f.id = 'kurs'; f.title = 'Kurs'; f.src = 'frame.html?src=' + encodeURIComponent(q.get('src'));
document.body.appendChild(f);
</script></body></html>`;
const FRAME = `<!doctype html><html lang="de"><head><meta charset="utf-8"><title>Rahmen</title></head><body>
<script>
var f = document.createElement('iframe');
f.id = 'sco'; f.title = 'Aufgabe'; f.src = new URLSearchParams(location.search).get('src');
document.body.appendChild(f);
</script>
</body></html>`;

// Three fields or questions: all right gives 100, one right of three 33 (failed, below 50).
const DOCUMENTS = {
  calc: {
    write: (file) => writeCalc(file, [{ text: '3 + 4 = {?a}\r\n2 * 6 = {?b}\r\n10 - 1 = {?c}', code: ['$a = 3 + 4', '$b = 2 * 6', '$c = 10 - 1'] }],
      { title: 'Rechnen & Üben' }),
    async answer(frame, right) {
      const values = right ? ['7', '12', '9'] : ['7', '13', '8'];
      for (const [i, f] of ['a', 'b', 'c'].entries()) await frame.fill(`#txt1${f}`, values[i]);
      await frame.click('#btnSave');
    },
  },
  quiz: {
    write: (file) => writeQuiz(file, [
      { text: 'Wie viel ist 2 + 2?', responses: ['4', '5'], right: [0] },
      { text: 'Welche Zahl ist gerade?', responses: ['3', '8'], right: [1] },
      { text: 'Ist 9 eine Quadratzahl?', responses: ['ja', 'nein'], right: [0] },
    ], { title: 'Quiz & Üben' }),
    async answer(frame, right) {
      const choices = right ? [0, 1, 0] : [0, 0, 1];
      for (let i = 0; i < choices.length; i++) {
        await frame.click(`#lumo-q${i} li:nth-child(${choices[i] + 1}) label`);
        if (i < choices.length - 1) await frame.click('#lumo-q-next');
      }
      await frame.click('#btnSave');
    },
  },
};
const VERSIONS = ['1.2', '2004'];

let browser, server, root;
const packages = {};

before(async () => {
  assert.ok(h.paths.bin, 'LUMO_BIN_DIR names the build\'s bin folder');
  root = h.tempDir('lumo-scorm-');
  const dist = path.join(__dirname, 'node_modules', 'scorm-again', 'dist');
  fs.copyFileSync(path.join(dist, 'scorm12.js'), path.join(root, 'scorm12.js'));
  fs.copyFileSync(path.join(dist, 'scorm2004.js'), path.join(root, 'scorm2004.js'));
  fs.writeFileSync(path.join(root, 'lms.html'), LMS);
  fs.writeFileSync(path.join(root, 'frame.html'), FRAME);
  // One call makes every package of a version, into one folder.
  for (const kind of Object.keys(DOCUMENTS)) DOCUMENTS[kind].write(path.join(root, `${kind}.lumo${kind}`));
  for (const version of VERSIONS) {
    const out = path.join(root, `pakete-${version}`);
    const r = spawnSync(path.join(h.paths.bin, 'lumo'), ['export', ...Object.keys(DOCUMENTS).map((k) => path.join(root, `${k}.lumo${k}`)),
      '--scorm', version, '-o', out + '/'], { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    for (const kind of Object.keys(DOCUMENTS)) {
      const zip = path.join(out, `${kind}.zip`), dir = path.join(root, `${kind}-${version}`);
      execFileSync('unzip', ['-q', zip, '-d', dir]);
      packages[`${kind} ${version}`] = { zip, dir, launch: `${kind}-${version}/index.html` };
    }
  }
  server = await h.serveFolder(root);
  browser = await h.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

// The platform's top page with a package in its frames; returns the page and the package's frame.
// From another origin (the same server under another host name) the runtime is out of the page's reach.
async function launchIn(api, launch, { otherOrigin = false } = {}) {
  const src = (otherOrigin ? server.url.replace('127.0.0.1', 'localhost') : '/') + launch;
  const page = await h.openPage(browser, `${server.url}lms.html?api=${api}&src=${encodeURIComponent(src)}`);
  const frame = page.frames().find((f) => f.url().endsWith('/' + launch));
  assert.ok(frame, 'the package runs in the frame');
  await frame.waitForSelector('#btnSave');
  return { page, frame };
}

// What the runtime holds, read in the top page.
const dataModel = (page, version) => page.evaluate((v) => {
  if (v === '1.2') {
    const c = window.API.cmi.core;
    return { raw: c.score.raw, min: c.score.min, max: c.score.max, status: c.lesson_status, time: window.sessionTime, calls: window.calls };
  }
  const c = window.API_1484_11.cmi;
  return { raw: c.score.raw, min: c.score.min, max: c.score.max, scaled: c.score.scaled, completion: c.completion_status,
    success: c.success_status, time: window.sessionTime, calls: window.calls };
}, version);

for (const [name, pkg] of Object.entries({ calc: 'calc', quiz: 'quiz' })) {
  for (const version of VERSIONS) {
    test(`${name}, SCORM ${version}: the runtime records score, status and time, and the session ends with the page`, async () => {
      for (const right of [true, false]) {
        const { page, frame } = await launchIn(version, packages[`${pkg} ${version}`].launch);
        await DOCUMENTS[pkg].answer(frame, right);
        await frame.waitForFunction(() => document.body.classList.contains('lumo-done'));
        const score = right ? '100' : '33';
        let got = await dataModel(page, version);
        if (version === '1.2') {
          assert.deepEqual([got.raw, got.min, got.max, got.status], [score, '0', '100', right ? 'passed' : 'failed']);
          assert.match(got.time, /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
          assert.deepEqual(got.calls, ['LMSInitialize', 'LMSCommit']);
        } else {
          assert.deepEqual([got.raw, got.min, got.max, got.scaled, got.completion, got.success],
            [score, '0', '100', right ? '1' : '0.33', 'completed', right ? 'passed' : 'failed']);
          assert.match(got.time, /^PT\d+H\d+M\d+(\.\d+)?S$/);
          assert.deepEqual(got.calls, ['Initialize', 'Commit']);
        }
        // Leaving the page commits and finishes, once.
        await frame.evaluate(() => { location.href = 'about:blank'; });
        await page.waitForFunction(() => window.calls.length >= 4);
        got = await dataModel(page, version);
        assert.deepEqual(got.calls, version === '1.2' ? ['LMSInitialize', 'LMSCommit', 'LMSCommit', 'LMSFinish']
          : ['Initialize', 'Commit', 'Commit', 'Terminate']);
        await h.closeClean(page);
      }
    });
  }
}

for (const pkg of ['calc', 'quiz']) {
  test(`${pkg}: within one launch a worse attempt after starting again does not lower the reported result`, async () => {
    for (const version of VERSIONS) {
      const { page, frame } = await launchIn(version, packages[`${pkg} ${version}`].launch);
      await DOCUMENTS[pkg].answer(frame, true);
      await frame.waitForFunction(() => document.body.classList.contains('lumo-done'));
      await frame.click('#lumo-again');
      await DOCUMENTS[pkg].answer(frame, false);
      await frame.waitForFunction(() => document.body.classList.contains('lumo-done'));
      assert.match(await frame.textContent('#lumo-status'), /33/, 'the page shows the attempt itself');
      const got = await dataModel(page, version);
      if (version === '1.2') assert.deepEqual([got.raw, got.status], ['100', 'passed'], version);
      else assert.deepEqual([got.raw, got.scaled, got.success], ['100', '1', 'passed'], version);
      assert.deepEqual(got.calls, version === '1.2' ? ['LMSInitialize', 'LMSCommit', 'LMSCommit'] : ['Initialize', 'Commit', 'Commit']);
      await h.closeClean(page);
    }
  });
}

test('a package opened in a window of its own finds the platform through its opener', async () => {
  for (const version of VERSIONS) {
    const page = await h.openPage(browser, `${server.url}lms.html?api=${version}&src=about%3Ablank`);
    const [popup] = await Promise.all([page.waitForEvent('popup'),
      page.evaluate((u) => { window.open(u, 'kurs'); }, '/' + packages[`calc ${version}`].launch)]);
    const errors = [];
    popup.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    popup.on('pageerror', (e) => errors.push(e.message));
    await popup.waitForSelector('#btnSave');
    await DOCUMENTS.calc.answer(popup.mainFrame(), false);
    await popup.waitForFunction(() => document.body.classList.contains('lumo-done'));
    const got = await dataModel(page, version);
    assert.equal(got.raw, '33', version);
    assert.equal(version === '1.2' ? got.status : got.success, 'failed', version);
    await popup.close({ runBeforeUnload: false });
    await page.waitForFunction(() => window.calls.length >= 4);
    assert.deepEqual(errors, [], version);
    await h.closeClean(page);
  }
});

test('the manifest is well-formed and names every file of its zip and nothing else', async () => {
  const page = await h.openPage(browser, 'about:blank');
  for (const [what, pkg] of Object.entries(packages)) {
    const xml = fs.readFileSync(path.join(pkg.dir, 'imsmanifest.xml'), 'utf8');
    const parsed = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      const res = doc.getElementsByTagName('resource')[0];
      return {
        error: doc.getElementsByTagName('parsererror').length > 0,
        schema: doc.getElementsByTagName('schemaversion')[0].textContent,
        launch: res.getAttribute('href'),
        type: res.getAttribute('adlcp:scormtype') || res.getAttribute('adlcp:scormType'),
        files: [...doc.getElementsByTagName('file')].map((f) => decodeURIComponent(f.getAttribute('href'))),
        titles: [...doc.getElementsByTagName('title')].map((t) => t.textContent),
      };
    }, xml);
    assert.equal(parsed.error, false, what);
    assert.equal(parsed.schema, what.endsWith('2004') ? '2004 4th Edition' : '1.2', what);
    assert.equal(parsed.launch, 'index.html', what);
    assert.equal(parsed.type, 'sco', what);
    assert.equal(new Set(parsed.titles).size, 1, what);
    assert.match(parsed.titles[0], /^(Rechnen|Quiz) & Üben$/, what);
    const listed = execFileSync('unzip', ['-Z1', pkg.zip], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' } })
      .split('\n').filter(Boolean);
    // The schema files lie at the root beside the manifest and are no files of the page.
    const schemas = listed.filter((n) => n.endsWith('.xsd'));
    assert.deepEqual([...parsed.files].sort(), listed.filter((n) => n !== 'imsmanifest.xml' && !schemas.includes(n)).sort(), what);
    assert.ok(listed.includes('imsmanifest.xml'), what);
    const located = xml.match(/schemaLocation="([^"]*)"/)[1].split(/\s+/).filter((w) => w.endsWith('.xsd'));
    assert.ok(located.length >= 2, what);
    for (const file of located) assert.ok(schemas.includes(file), `${what}: ${file}`);
  }
  await page.close();
});

test('without a platform, with one that throws or refuses, or out of reach, the page works as a plain page and logs no error', async () => {
  for (const version of VERSIONS) {
    for (const pkg of ['calc', 'quiz']) {
      const launch = packages[`${pkg} ${version}`].launch;
      // Opened on its own, from the disk and from a server.
      for (const url of [h.fileUrl(path.join(root, launch)), server.url + launch]) {
        const page = await h.openRecordingResults(browser, url);
        await DOCUMENTS[pkg].answer(page.mainFrame(), true);
        await page.waitForFunction(() => window.lumoResults.length === 1);
        assert.equal(await page.evaluate(() => window.lumoResults[0].score), 100);
        await h.closeClean(page);
      }
      for (const api of ['none', 'throwing', 'failing', 'other origin']) {
        const { page, frame } = api === 'other origin' ? await launchIn(version, launch, { otherOrigin: true })
          : await launchIn(api, launch);
        await DOCUMENTS[pkg].answer(frame, true);
        await frame.waitForFunction(() => document.body.classList.contains('lumo-done'));
        assert.match(await frame.textContent('#lumo-status'), /100/, `${api} ${launch}`);
        await frame.evaluate(() => { location.href = 'about:blank'; });
        const calls = await page.evaluate(() => window.calls);
        if (api === 'failing') assert.ok(calls.includes(version === '1.2' ? 'LMSInitialize' : 'Initialize'), api);
        if (api === 'throwing') assert.ok(calls.length > 0, api);
        if (api === 'other origin') assert.deepEqual(calls, [], api);
        await h.closeClean(page);
      }
    }
  }
});
