'use strict';
// The lumo framework functions, run in Chromium on a blank page that links the framework files.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./lib/harness');
const { GROUPS_ENDING_IN_ONE, EXACT_DECIMALS, ANSWERS, WORDS } = require('./lib/cases');

let browser;
before(async () => { browser = await h.launch(); });
after(async () => { if (browser) await browser.close(); });

const PICTURE = 'bild "1".svg';
const SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60"><rect width="120" height="60" fill="#9cf"/></svg>';

async function blank(lang = 'de', body = '') {
  return h.openPage(browser, h.blankPage(browser, lang, body, { [PICTURE]: SVG }));
}

async function done(page) {
  assert.deepEqual(page.errors, [], 'no console errors');
  await page.close();
}

test('numToWord writes German number words', async () => {
  const cases = [
    [0, 'null'], [1, 'eins'], [2, 'zwei'], [6, 'sechs'], [7, 'sieben'], [11, 'elf'], [12, 'zwölf'], [16, 'sechzehn'],
    [17, 'siebzehn'], [19, 'neunzehn'], [20, 'zwanzig'], [21, 'einundzwanzig'], [30, 'dreißig'], [31, 'einunddreißig'],
    [67, 'siebenundsechzig'], [70, 'siebzig'], [99, 'neunundneunzig'], [100, 'einhundert'], [101, 'einhunderteins'],
    [111, 'einhundertelf'], [121, 'einhunderteinundzwanzig'], [200, 'zweihundert'], [999, 'neunhundertneunundneunzig'],
    [1000, 'eintausend'], [1001, 'eintausendeins'], [2021, 'zweitausendeinundzwanzig'], [10000, 'zehntausend'],
    [21000, 'einundzwanzigtausend'], [100000, 'einhunderttausend'], [101001, 'einhunderteintausendeins'],
    [999999, 'neunhundertneunundneunzigtausendneunhundertneunundneunzig'],
    [1000000, 'eine Million'], [1000001, 'eine Million eins'], [1002000, 'eine Million zweitausend'],
    [2000000, 'zwei Millionen'], [21000000, 'einundzwanzig Millionen'], [101000000, 'einhunderteine Millionen'],
    [1000000000, 'eine Milliarde'], [2000000001, 'zwei Milliarden eins'],
    [1001001001, 'eine Milliarde eine Million eintausendeins'],
    [999999999999, 'neunhundertneunundneunzig Milliarden neunhundertneunundneunzig Millionen ' +
      'neunhundertneunundneunzigtausendneunhundertneunundneunzig'],
    [-1, 'minus eins'], [-21, 'minus einundzwanzig'], [-1000000, 'minus eine Million'],
    [-999999999999, 'minus neunhundertneunundneunzig Milliarden neunhundertneunundneunzig Millionen ' +
      'neunhundertneunundneunzigtausendneunhundertneunundneunzig'],
    ['42', 'zweiundvierzig'],
  ];
  const page = await blank();
  const got = await page.evaluate((c) => c.map(([n]) => lumo.numToWord(n)), cases);
  cases.forEach(([n, want], i) => assert.equal(got[i], want, `numToWord(${n})`));
  await done(page);
});

test('numToWord writes "eine" for a group that ends in 1 before Million, Milliarde and Billion', async () => {
  const page = await blank();
  const got = await page.evaluate((c) => c.map(([n]) => lumo.numToWord(n)), GROUPS_ENDING_IN_ONE);
  GROUPS_ENDING_IN_ONE.forEach(([n, want], i) => assert.equal(got[i], want, `numToWord(${n})`));
  await done(page);
});

test('compare accepts blanks, either decimal mark and a sign, rounding the expected value', async () => {
  const cases = [
    [2.5, '2,5', 1, true], [2.5, '2.5', 1, true], [2.5, '  2,50 ', 2, true], [2.5, '2,4', 1, false],
    [-3.25, '-3,25', 2, true], [-3.25, '- 3,25', 2, true], [-2.5, '\u22122,5', 1, true], [3.25, '+3,25', 2, true],
    [3.25, '-3,25', 2, false], [3.256, '3,26', 2, true], [3.256, '3,25', 2, false], [1.005, '1,01', 2, true],
    [1.005, '1,00', 2, false], [3.14159, '3,1416', 4, true], [3.14159, '3,14', 2, true], [12, '12', 1, true],
    [12, '12,0', 1, true], [12, '12,', 1, true], [0.5, ',5', 1, true], [0.5, '0,5 €', 1, false], [1, '', 1, false],
    [1, 'abc', 1, false], [1, '1,2,3', 1, false], [1000, '1.000', 1, true], [1234.5, '1 234,5', 1, true],
    [-0.04, '0', 1, true], [2.5, '2,5', '1', true], [2.46, '2,5', 1, true], [2.44, '2,5', 1, false],
    ['x', '1', 1, false], [3, 3, 1, true], [0.1 + 0.2, '0,3', 2, true], [1e-7, '0', 2, true],
  ];
  const page = await blank();
  const got = await page.evaluate((c) => c.map(([e, t, d]) => lumo.compare(e, t, d)), cases);
  cases.forEach(([e, t, d, want], i) => assert.equal(got[i], want, `compare(${e}, ${JSON.stringify(t)}, ${d})`));
  await done(page);
});

test('compare takes an answer as right only when it is the expected value rounded to the decimals', async () => {
  const cases = EXACT_DECIMALS.flatMap(([e, d, right, wrong]) => [...right.map((t) => [e, d, t, true]), ...wrong.map((t) => [e, d, t, false])]);
  const page = await blank();
  const got = await page.evaluate((c) => c.map(([e, d, t]) => lumo.compare(e, t, d)), cases);
  cases.forEach(([e, d, t, want], i) => assert.equal(got[i], want, `compare(${e}, ${JSON.stringify(t)}, ${d})`));
  await done(page);
});

test('values ending in 5 round away from zero once the binary error is gone', async () => {
  const page = await blank();
  const r = await page.evaluate(() => ({
    shown: [lumo.toFixedStr(23 / 80 * 100, 1), lumo.toFixedStr(1.5 * 0.15, 2), lumo.toFixedStr(-1.5 * 0.15, 2), lumo.toFixedStr(1.13 * 100, 0),
      lumo.toFixedStr(2.675, 2), lumo.toFixedStr(1.005, 2), lumo.toFixedStr(0.285, 2)],
    compared: [lumo.compare(23 / 80 * 100, '28,8', 1), lumo.compare(23 / 80 * 100, '28,7', 1), lumo.compare(1.5 * 0.15, '0,23', 2)],
  }));
  assert.deepEqual(r.shown, ['28,8', '0,23', '-0,23', '113', '2,68', '1,01', '0,29']);
  assert.deepEqual(r.compared, [true, false, true]);
  await done(page);
});

test('amounts times 0.15 and 1.19 round to the cent as exact decimal arithmetic does', async () => {
  // Every amount from 1,00 to 99,99; the right cents from whole numbers: amount in cents times the factor in
  // hundredths, plus a half cent, divided down.
  for (const [factor, hundredths] of [[0.15, 15n], [1.19, 119n]]) {
    const want = [];
    for (let k = 100n; k < 10000n; k++) {
      const cents = (k * hundredths + 50n) / 100n;
      want.push(`${cents / 100n},${String(cents % 100n).padStart(2, '0')}`);
    }
    const page = await blank();
    const got = await page.evaluate((f) => {
      const out = [];
      for (let k = 100; k < 10000; k++) {
        const v = (k / 100) * f, s = lumo.toFixedStr(v, 2);
        out.push(lumo.compare(v, s, 2) ? s : `${s} (not accepted)`);
      }
      return out;
    }, factor);
    const wrong = got.map((s, i) => [i + 100, s, want[i]]).filter(([, s, w]) => s !== w);
    assert.deepEqual(wrong.slice(0, 10), [], `${wrong.length} amounts times ${factor} are rounded wrongly`);
    await done(page);
  }
});

test('whole-number and number-word answers are marked as a teacher marks them, in de, en and fr', async () => {
  for (const [lang, rows] of Object.entries(ANSWERS)) {
    const page = await blank(lang);
    const got = await page.evaluate((rs) => rs.map(([expr, d, typed]) => {
      const v = new Function('lumo', `var Zahlwort = lumo.numToWord; return ${expr};`)(lumo);
      return typed.map(([t]) => (d > 0 ? lumo.compare(v, t, d) : lumo.compareWhole(v, t)));
    }), rows);
    rows.forEach(([expr, d, typed], i) => typed.forEach(([t, right], j) =>
      assert.equal(got[i][j], right, `${lang}: ${expr} with ${d} decimals, typed ${JSON.stringify(t)}`)));
    await done(page);
  }
});

test('whole-number fields show the rounded value with the page\'s group separator and get room and a keyboard for it', async () => {
  const page = await blank();
  const r = await page.evaluate(() => ({
    shown: [10450, 1234, -1234567.5, 7.5, 112.99999999999999, 'neunhundertsieben'].map(lumo.wholeStr),
    size: [[7], [10450], [-80], [80], ['neunhundertsieben'], [2.5, 2], [-2.5, 2], [-1234.5, 1]].map(([v, d]) => lumo.fieldSize(v, d)),
    mode: [[7, 0], [0, 0], [2.5, 2], [-1, 0], [-0.5, 1], ['acht', 0]].map(([v, d]) => lumo.inputMode(v, d)),
  }));
  assert.deepEqual(r.shown, ['10.450', '1234', '-1.234.568', '8', '113', 'neunhundertsieben']);
  // The width does not tell the sign.
  assert.deepEqual(r.size, [3, 8, 4, 4, 22, 6, 6, 8]);
  assert.deepEqual(r.mode, ['text', 'text', 'text', 'text', 'text', 'text']);
  await done(page);
});

test('numToWord writes the number words of the page\'s language', async () => {
  for (const [lang, cases] of Object.entries(WORDS)) {
    const page = await blank(lang);
    const got = await page.evaluate((c) => c.map(([n]) => lumo.numToWord(n)), cases);
    cases.forEach(([n, want], i) => assert.equal(got[i], want, `${lang} numToWord(${n})`));
    await done(page);
  }
});

test('toFixedStr rounds to the decimals given, also negative and as text', async () => {
  const cases = [
    [3.14159, 2, '3,14'], [2.5, 0, '3'], [-2.5, 0, '-3'], [1.005, 2, '1,01'], [1234.5678, '2', '1234,57'],
    [1234.5678, ' 2', '1234,57'], [1234.5678, -1, '1230'], [1250, -2, '1300'], [1249, -2, '1200'], [-1250, -2, '-1300'],
    [5, -1, '10'], [4, -1, '0'], [-0.001, 2, '0,00'], [7, 3, '7,000'], [0.1 + 0.2, 2, '0,30'], [12345, '- 3', '12.000'],
    [12345, '-3', '12.000'], [3.14159, '', '3'], [2, 'x', '2'], ['2,5', 1, 'NaN'], ['2.5', 1, '2,5'], [0.5, 0, '1'],
  ];
  const page = await blank();
  const got = await page.evaluate((c) => c.map(([v, d]) => lumo.toFixedStr(v, d)), cases);
  cases.forEach(([v, d, want], i) => assert.equal(got[i], want, `toFixedStr(${v}, ${JSON.stringify(d)})`));
  await done(page);
});

test('every language plugin sets the decimal mark and the page texts', async () => {
  const langs = { de: [',', 'Lösung senden', 'Frage 2 von 5'], en: ['.', 'Submit solution', 'Question 2 of 5'],
    fr: [',', 'Envoyer la solution', 'Question 2 sur 5'], it: [',', 'Invia la soluzione', 'Domanda 2 di 5'],
    es: [',', 'Enviar solución', 'Pregunta 2 de 5'] };
  for (const [lang, [dec, save, q]] of Object.entries(langs)) {
    const page = await blank(lang);
    const ms = await page.evaluate(() => ({ ...lumo.ms, fixed: lumo.toFixedStr(1.25, 2) }));
    assert.equal(ms.lang, lang);
    assert.equal(ms.cDecimal, dec, `${lang} decimal mark`);
    assert.equal(ms.save, save);
    assert.equal(ms.question.replace('%1', 2).replace('%2', 5), q);
    assert.equal(ms.fixed, `1${dec}25`);
    for (const key of ['result', 'time', 'back', 'next', 'reload', 'answer', 'right', 'wrong', 'expected', 'qright', 'qwrong', 'image',
      'shown', 'cGroup', 'again', 'againQuiz', 'go', 'stay', 'empty', 'unseen', 'hit', 'pass', 'missed', 'extra']) {
      assert.ok(ms[key], `${lang} has ${key}`);
    }
    await done(page);
  }
});

test('getRandomNumber draws whole numbers or numbers on the finer decimal grid, bounds included', async () => {
  const page = await blank();
  const r = await page.evaluate(() => {
    const real = Math.random;
    const at = (x, f) => { Math.random = () => x; try { return f(); } finally { Math.random = real; } };
    const draw = (a, b) => Array.from({ length: 400 }, () => lumo.getRandomNumber(a, b));
    const top = 1 - Number.EPSILON;
    return {
      bounds: [[1, 6], [6, 1], [-5, 5], [0.5, 2.25], [-1.5, 1.5], [1, 2.5], [0.1, 0.3], ['2', '4']].map(([a, b]) =>
        [at(0, () => lumo.getRandomNumber(a, b)), at(top, () => lumo.getRandomNumber(a, b))]),
      dice: draw(1, 6), grid: draw(0.5, 2.25), tenths: draw(0.1, 0.3), mixed: draw(1, 2.5),
    };
  });
  assert.deepEqual(r.bounds, [[1, 6], [1, 6], [-5, 5], [0.5, 2.25], [-1.5, 1.5], [1, 2.5], [0.1, 0.3], [2, 4]]);
  assert.ok(r.dice.every((v) => Number.isInteger(v) && v >= 1 && v <= 6));
  assert.deepEqual([...new Set(r.dice)].sort(), [1, 2, 3, 4, 5, 6]);
  assert.ok(r.grid.every((v) => v >= 0.5 && v <= 2.25 && String(v).replace(/^\d+\.?/, '').length <= 2), 'hundredths');
  assert.deepEqual([...new Set(r.tenths)].sort(), [0.1, 0.2, 0.3], 'exact tenths, no binary residue');
  assert.ok(r.mixed.every((v) => v >= 1 && v <= 2.5 && Number.isInteger(Math.round(v * 10)) && String(v).length <= 3));
  await done(page);
});

test('getRandomArray picks one of its arguments, getRest gives the remainder', async () => {
  const page = await blank();
  const r = await page.evaluate(() => {
    const real = Math.random;
    const at = (x) => { Math.random = () => x; try { return lumo.getRandomArray(3, 5, 8); } finally { Math.random = real; } };
    return {
      first: at(0), last: at(1 - Number.EPSILON), many: Array.from({ length: 300 }, () => lumo.getRandomArray('a', 'b', 'c')),
      rest: [lumo.getRest(17, 5), lumo.getRest(-17, 5), lumo.getRest(7.5, 2), lumo.getRest(10, 5)],
    };
  });
  assert.equal(r.first, 3);
  assert.equal(r.last, 8);
  assert.deepEqual([...new Set(r.many)].sort(), ['a', 'b', 'c']);
  assert.deepEqual(r.rest, [2, -2, 1.5, 0]);
  await done(page);
});

test('shuffle reorders an array in place (Fisher-Yates) and is not enumerable', async () => {
  const page = await blank();
  const r = await page.evaluate(() => {
    const real = Math.random;
    Math.random = () => 0;
    const a = [1, 2, 3, 4];
    const same = a.shuffle() === a;
    Math.random = real;
    const seen = new Set();
    for (let i = 0; i < 600; i++) seen.add([1, 2, 3].shuffle().join(''));
    const keys = [];
    for (const k in [7, 8]) keys.push(k); // eslint-disable-line guard-for-in
    const big = Array.from({ length: 50 }, (_, i) => i).shuffle();
    return { a, same, perms: [...seen].sort(), keys, big: big.slice().sort((x, y) => x - y).join(), empty: [].shuffle().length };
  });
  assert.deepEqual(r.a, [2, 3, 4, 1]);
  assert.ok(r.same);
  assert.deepEqual(r.perms, ['123', '132', '213', '231', '312', '321']);
  assert.deepEqual(r.keys, ['0', '1']);
  assert.equal(r.big, Array.from({ length: 50 }, (_, i) => i).join());
  assert.equal(r.empty, 0);
  await done(page);
});

// Questions: [text, shown count, responses]; the trial code is built as the quiz page script does.
const QUIZ = [['Gerade Zahlen?', 4, ['3', '4', '7', '10']], ['Bild &amp; Text', 2, ['ja', 'nein', 'vielleicht']],
  ['Primzahlen?', 4, ['2', '9', '11', '15']]];
const QUIZ_TRIAL = '5848' + '12'; // flags 0101, 100, 1010

async function quizPage(lang = 'de') {
  const page = await blank(lang, '<form id="frmExercise" name="frmExercise"><div id="exercise"></div></form>');
  await page.evaluate(([quiz, trial, picture]) => {
    for (const [text, n, responses] of quiz) {
      const q = new lumo.mcq.Question(text, n);
      if (text.startsWith('Bild')) q.image = picture;
      responses.forEach((r) => q.addResponse(r));
      lumo.mcq.addPage(q);
    }
    lumo.mcq.setTrial(trial);
    lumo.mcq.moveFirst();
  }, [QUIZ, QUIZ_TRIAL, PICTURE]);
  return page;
}

test('setTrial decodes one octal number per question, response 1 as the highest bit', async () => {
  const cases = [
    ['282', [3, 2], [[false, true, false], [true, false]]],
    ['1777', [10], [Array(10).fill(true)]],
    ['0', [2], [[false, false]]],
    ['11', [4], [[true, false, false, true]]],
    ['0811', [1, 4], [[false], [true, false, false, true]]],
  ];
  for (const [code, sizes, want] of cases) {
    const page = await blank();
    const got = await page.evaluate(([c, s]) => {
      s.forEach((n) => { const q = new lumo.mcq.Question('q', 10); for (let i = 0; i < n; i++) q.addResponse('r' + i); lumo.mcq.addPage(q); });
      lumo.mcq.setTrial(c);
      return s.map((_, i) => lumo.mcq.solution(i));
    }, [code, sizes]);
    assert.deepEqual(got, want, `trial ${code}`);
    await done(page);
  }
  const page = await quizPage();
  assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((i) => lumo.mcq.solution(i))),
    [[false, true, false, true], [true, false], [true, false, true, false]], 'only the shown responses count');
  await done(page);
});

test('mcq shows one question per page with its first n responses, image above them', async () => {
  const page = await quizPage();
  const r = await page.evaluate(() => {
    const sec = [...document.querySelectorAll('.lumo-q')];
    return {
      hidden: sec.map((s) => s.hidden), counts: sec.map((s) => s.querySelectorAll('input[type=checkbox]').length),
      legend: sec[1].querySelector('legend').textContent, pos: document.getElementById('lumo-q-pos').textContent,
      order: [...sec[1].querySelectorAll('legend, img, ul')].map((e) => e.tagName), src: sec[1].querySelector('img').getAttribute('src'),
      labels: [...sec[0].querySelectorAll('label')].map((l) => l.textContent.trim()),
    };
  });
  assert.deepEqual(r.hidden, [false, true, true]);
  assert.deepEqual(r.counts, [4, 2, 4]);
  assert.equal(r.legend, 'Bild & Text');
  assert.equal(r.pos, 'Frage 1 von 3');
  assert.deepEqual(r.order, ['LEGEND', 'IMG', 'UL']);
  assert.equal(r.src, PICTURE);
  assert.ok(await page.evaluate(() => document.querySelector('#lumo-q1 img').complete), 'picture loads');
  assert.deepEqual(r.labels, ['3', '4', '7', '10']);
  await page.click('#lumo-q-next');
  await page.click('#lumo-q-next');
  await page.click('#lumo-q-next', { force: true });
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 3 von 3');
  assert.equal(await page.getAttribute('#lumo-q-next', 'aria-disabled'), 'true');
  await page.click('#lumo-q-back');
  assert.equal(await page.textContent('#lumo-q-pos'), 'Frage 2 von 3');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.lumo-q')].map((s) => s.hidden)), [true, false, true]);
  await done(page);
});

test('checkResult counts a question right when exactly its correct responses are ticked', async () => {
  // ticks per question as indexes of the shown responses; expected score
  const cases = [
    [[[1, 3], [0], [0, 2]], 100],
    [[[1, 3], [1], [0, 2]], 67],
    [[[1], [0], [0, 2]], 67],
    [[[1, 3], [0, 1], [0]], 33],
    [[[], [], []], 0],
    [[[0, 1, 2, 3], [0, 1], [0, 1, 2, 3]], 0],
  ];
  for (const [ticks, want] of cases) {
    const page = await quizPage();
    const r = await page.evaluate((t) => {
      t.forEach((idx, q) => idx.forEach((i) => { document.querySelectorAll('#lumo-q' + q + ' input')[i].checked = true; }));
      const score = lumo.mcq.checkResult();
      return { score, marks: [...document.querySelectorAll('#lumo-q0 .lumo-mark')].map((m) => [m.className, m.textContent]) };
    }, ticks);
    assert.equal(r.score, want, JSON.stringify(ticks));
    if (want === 100) {
      assert.deepEqual(r.marks, [['lumo-mark exr', 'richtig nicht angekreuzt'], ['lumo-mark exr', 'richtig angekreuzt'],
        ['lumo-mark exr', 'richtig nicht angekreuzt'], ['lumo-mark exr', 'richtig angekreuzt']]);
    }
    await done(page);
  }
  const page = await blank('de', '<div id="exercise"></div>');
  assert.equal(await page.evaluate(() => { lumo.mcq.moveFirst(); return lumo.mcq.checkResult(); }), 0, 'no questions');
  await done(page);
});

test('mcq tells per response in one phrase, in the page language, whether its tick was right', async () => {
  const page = await quizPage('en');
  const marks = await page.evaluate(() => {
    document.querySelectorAll('#lumo-q0 input')[0].checked = true;
    lumo.mcq.checkResult();
    const described = (box) => box.getAttribute('aria-describedby').split(' ').map((id) => document.getElementById(id).textContent).join(' | ');
    return {
      items: [...document.querySelectorAll('#lumo-q0 li')].map((li) => [li.classList.contains('lumo-miss'), described(li.querySelector('input'))]),
      verdict: document.getElementById('lumo-q0v').textContent,
    };
  });
  // Solution of question 1: responses 2 and 4 are right; the learner ticked response 1 only.
  assert.deepEqual(marks.items, [
    [true, 'you should not have ticked this'], [true, 'you should have ticked this'],
    [false, 'rightly not ticked'], [true, 'you should have ticked this']]);
  assert.equal(marks.verdict, 'Answered incorrectly');
  await done(page);
});

test('a single question still tells its place, with both buttons inactive', async () => {
  const page = await blank('it', '<div id="exercise"></div>');
  const r = await page.evaluate(() => {
    const q = new lumo.mcq.Question('Sola', 0);
    q.addResponse('a');
    q.addResponse('b');
    lumo.mcq.addPage(q);
    lumo.mcq.setTrial('1');
    lumo.mcq.moveFirst();
    return {
      pos: document.getElementById('lumo-q-pos').textContent, boxes: document.querySelectorAll('#lumo-q0 input').length,
      buttons: ['back', 'next'].map((b) => [document.getElementById(`lumo-q-${b}`).textContent, document.getElementById(`lumo-q-${b}`).getAttribute('aria-disabled')]),
      score: (() => { document.querySelectorAll('#lumo-q0 input')[1].checked = true; return lumo.mcq.checkResult(); })(),
    };
  });
  assert.equal(r.pos, 'Domanda 1 di 1');
  assert.equal(r.boxes, 2, 'a count below 1 shows every response');
  assert.deepEqual(r.buttons, [['Indietro', 'true'], ['Avanti', 'true']]);
  assert.equal(r.score, 100);
  await done(page);
});
