'use strict';
// Shared helpers for the browser tests: one headless Chromium per test file, pages staged in temp
// folders together with the framework files, console errors collected per page, axe-core checks.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const sourceDir = path.resolve(process.env.LUMO_SOURCE_DIR || path.join(__dirname, '..', '..', '..'));
const paths = {
  source: sourceDir,
  bin: process.env.LUMO_BIN_DIR ? path.resolve(process.env.LUMO_BIN_DIR) : '',
  framework: path.join(sourceDir, 'framework', 'files'),
  fixtures: path.join(__dirname, '..', 'fixtures'),
  jquery: process.env.LUMO_JQUERY_FILE || '/usr/share/javascript/jquery/jquery.min.js',
  chromium: process.env.LUMO_CHROMIUM || '/usr/bin/chromium',
};

const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Starts Chromium with a fresh profile; close() ends it and removes the profile and every staged folder.
// options go to the context, for example a phone: { viewport, isMobile: true, hasTouch: true }.
async function launch(options = {}) {
  const profile = tempDir('lumo-chromium-');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: paths.chromium, headless: true, args: CHROMIUM_ARGS, viewport: { width: 1280, height: 800 }, ...options,
  });
  const staged = [];
  return {
    context,
    staged,
    async close() {
      await context.close();
      for (const dir of [profile, ...staged]) fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Opens url in a new page. page.errors collects console errors, uncaught exceptions and failed loads.
async function openPage(browser, url, { viewport, beforeLoad } = {}) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure() ? r.failure().errorText : ''}`));
  page.errors = errors;
  if (viewport) await page.setViewportSize(viewport);
  if (beforeLoad) await beforeLoad(page);
  if (url) await page.goto(url, { waitUntil: 'load' });
  return page;
}

const fileUrl = (p) => pathToFileURL(p).href;

// Opens a page that hands its results to the surrounding page: window.lumoResults collects every
// lumo:result event from the start.
async function openRecordingResults(browser, url, options = {}) {
  return openPage(browser, url, {
    ...options,
    beforeLoad: (p) => p.addInitScript(() => {
      window.lumoResults = [];
      document.addEventListener('lumo:result', (e) => window.lumoResults.push(e.detail));
    }),
  });
}

// Closes a page after checking that it logged no error.
async function closeClean(page) {
  require('node:assert/strict').deepEqual(page.errors, [], 'no console errors');
  await page.close();
}

function frameworkFiles(dir = paths.framework) {
  return fs.readdirSync(dir).filter((n) => /^lumo/.test(n)).sort();
}

function readFramework(name, dir = paths.framework) {
  return fs.readFileSync(path.join(dir, name), 'utf8');
}

// Turns a page that links the framework into the form that embeds it: no jQuery line, script and
// plugin inline, the style sheet in a style block.
function embedFramework(html, dir = paths.framework) {
  return html
    .replace(/<script type="text\/javascript" src="jquery[^"]*"><\/script>\r\n/, '')
    .replace(/<script type="text\/javascript" src="(lumo[^"]*\.js)"><\/script>/g,
      (m, n) => `<script type="text/javascript">${readFramework(n, dir)}</script>`)
    .replace(/<link rel="stylesheet" type="text\/css" href="(lumo-[^"]*\.css)" \/>/,
      (m, n) => `<style type="text/css">\r\n${readFramework(n, dir)}\r\n</style>`);
}

// Writes html as index.html into a new folder beside the framework files, jQuery under the name
// the page links, and any extra files (images); returns the page's path.
function stagePage(browser, html, { embed = false, extra = [] } = {}) {
  const dir = tempDir('lumo-page-');
  if (browser) browser.staged.push(dir);
  for (const n of frameworkFiles()) fs.copyFileSync(path.join(paths.framework, n), path.join(dir, n));
  const jq = /src="(jquery[^"]*)"/.exec(html);
  if (jq && fs.existsSync(paths.jquery)) fs.copyFileSync(paths.jquery, path.join(dir, jq[1]));
  for (const f of extra) fs.copyFileSync(f, path.join(dir, path.basename(f)));
  const file = path.join(dir, 'index.html');
  fs.writeFileSync(file, embed ? embedFramework(html) : html);
  return file;
}

function fixture(name) {
  return fs.readFileSync(path.join(paths.fixtures, name), 'utf8');
}

// A blank page that links the framework script and one language plugin straight from the sources;
// files maps names to contents written beside it.
function blankPage(browser, lang = 'de', body = '', files = {}) {
  const dir = tempDir('lumo-blank-');
  if (browser) browser.staged.push(dir);
  for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), content);
  const file = path.join(dir, 'blank.html');
  fs.writeFileSync(file, `<!doctype html><html lang="${lang}"><head><meta charset="utf-8"><title>lumo</title>` +
    `<script src="${fileUrl(path.join(paths.framework, 'lumo-1.0.0.js'))}"></script>` +
    `<script src="${fileUrl(path.join(paths.framework, `lumoplugin${lang}.js`))}"></script></head><body>${body}</body></html>`);
  return fileUrl(file);
}

const axeSource = () => fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Runs axe-core on the page (without its own fetching of style sheets, which a file:// page refuses)
// in the light and in the dark colour scheme and returns the serious and critical violations as short
// texts. Reduced motion switches the transitions off, so colours are measured settled, not halfway.
// The page is left in the light scheme.
async function axeViolations(page, impacts = ['serious', 'critical'], schemes = ['light', 'dark']) {
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ content: axeSource() });
  const found = [];
  for (const scheme of schemes) {
    await page.emulateMedia({ colorScheme: scheme, reducedMotion: 'reduce' });
    const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'], preload: false })).violations
      .map((v) => ({ id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')) })));
    found.push(...violations.filter((v) => impacts.includes(v.impact))
      .map((v) => `${scheme}: ${v.impact} ${v.id}: ${v.help} @ ${v.nodes.join(', ')}`));
  }
  await page.emulateMedia({ colorScheme: 'light', reducedMotion: 'no-preference' });
  return found;
}

// A local HTTP server on the loopback address that serves a folder and records every POST.
async function serveFolder(dir) {
  const posts = [];
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'POST') {
      let body = '';
      req.setEncoding('utf8');
      req.on('data', (c) => { body += c; });
      req.on('end', () => {
        posts.push({ path: url.pathname, type: req.headers['content-type'], body: new URLSearchParams(body) });
        res.writeHead(204).end();
      });
      return;
    }
    if (url.pathname === '/favicon.ico') { res.writeHead(204).end(); return; }
    const file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ''));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    posts,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Waits until cond() holds, polling; for conditions outside the page such as a POST reaching a server.
async function until(cond, { tries = 200, interval = 50 } = {}) {
  for (let i = 0; i < tries; i++) {
    if (cond()) return true;
    await new Promise((r) => setTimeout(r, interval));
  }
  return cond();
}

module.exports = {
  paths, launch, openPage, openRecordingResults, closeClean, fileUrl, frameworkFiles, readFramework, embedFramework, stagePage, fixture, blankPage,
  axeViolations, serveFolder, until, tempDir,
};
