'use strict';
// Screenshots of the fixture pages for looking at the style sheet:
//   node screenshots.js <output folder>
// Writes calc/quiz pages before and after evaluation at desktop and phone width, and prints every
// axe finding (all impacts) so that small flaws show up as well.
const fs = require('node:fs');
const path = require('node:path');
const h = require('./lib/harness');

const SIZES = { desktop: { width: 1280, height: 800 }, phone: { width: 390, height: 844 } };

async function main() {
  const out = path.resolve(process.argv[2] || 'screenshots');
  fs.mkdirSync(out, { recursive: true });
  const browser = await h.launch();
  try {
    const pages = {
      calc: h.stagePage(browser, h.fixture('calc.html')),
      quiz: h.stagePage(browser, h.fixture('quiz.html'), { extra: [path.join(h.paths.fixtures, 'anteil.svg')] }),
    };
    for (const [name, file] of Object.entries(pages)) {
      for (const [size, viewport] of Object.entries(SIZES)) {
        for (const scheme of ['light', 'dark']) {
          const page = await h.openPage(browser, null, { viewport });
          await page.emulateMedia({ colorScheme: scheme });
          await page.goto(h.fileUrl(file));
          const tag = `${name}-${size}${scheme === 'dark' ? '-dark' : ''}`;
          await page.screenshot({ path: path.join(out, `${tag}.png`), fullPage: true });
          if (name === 'calc') {
            const c = await page.evaluate(() => $5c);
            await page.fill('#txt5c', String(c));
            await page.fill('#txt5y', '1,5');
          } else {
            await page.check('#lumo-q0 li:nth-child(2) input');
            await page.check('#lumo-q0 li:nth-child(3) input');
          }
          await page.click('#btnSave');
          await page.waitForTimeout(400); // let the colour transitions end
          await page.screenshot({ path: path.join(out, `${tag}-done.png`), fullPage: true });
          if (name === 'quiz') {
            await page.click('#lumo-q-next');
            await page.screenshot({ path: path.join(out, `${tag}-done-q2.png`), fullPage: true });
          }
          if (scheme === 'light') {
            for (const v of await h.axeViolations(page, ['minor', 'moderate', 'serious', 'critical'])) console.log(`${tag}: ${v}`);
          }
          if (page.errors.length) console.log(`${tag}: ${page.errors.join('\n')}`);
          await page.close();
        }
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`screenshots in ${out}`);
}

main().catch((e) => { console.error(e); process.exit(1); });
