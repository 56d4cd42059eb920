/* Turns a Lumo exercise page into a worksheet for printing. Runs inside the page: the values, the shown form of
   each answer and the right boxes all come from the page's own script, so sheet and key cannot differ from what
   the page accepts. seed() must run before the page's scripts (at document creation). */
var lumoSheet = (function (w, d) {
  'use strict';

  // mulberry32: small, fast and the same in every engine, so a seed gives the same sheet everywhere.
  function seed(s) {
    var a = s >>> 0;
    Math.random = function () {
      a = (a + 0x6d2b79f5) >>> 0;
      var t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  function esc(s) { return String(s).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;'); }
  function meta(name) { var m = d.querySelector('meta[name="' + name + '"]'); return m ? m.content.trim() : ''; }
  function calcScript() { return [].filter.call(d.scripts, function (s) { return /function showSolution/.test(s.text); }).pop(); }
  function isCalc() { return !!(w.exes && w.exes.length && calcScript()); }
  function isQuiz() { return !!(w.lumo && w.lumo.mcq && w.lumo.mcq.count()); }
  function fields() { return [].slice.call(d.querySelectorAll('#exercise input.solfld, #exercise input[type=text]')); }

  // Copy k of a calculation sheet: the page's script runs anew, as the page's "Neue Aufgabe" does, which draws
  // every variant's values again; variant k (in document order) is then shown. Returns that variant's index.
  function draw(k) {
    var old = calcScript(), s = d.createElement('script');
    s.text = old.text;
    old.parentNode.replaceChild(s, old);
    var i = k % w.exes.length;
    d.getElementById('exercise').innerHTML = w.exes[i].ToHTML();
    return i;
  }

  // The answer the page shows as right for each field of the shown variant: its own grading with empty fields.
  function answers(i) {
    var list = fields();
    list.forEach(function (el) { el.value = ''; });
    w.exes[i].Solution();
    return list.map(function (el) {
      var m = el.id && d.getElementById('res' + el.id.slice(3));
      return m && /\bexf\b/.test(m.className) ? m.textContent : '';
    });
  }

  // The shown exercise with a line for each answer field, numbered when there are several. Every line has the
  // same length: one that followed its answer would tell the number of digits.
  function paper(host) {
    var list = [].slice.call(host.querySelectorAll('input.solfld, input[type=text]')), many = list.length > 1;
    list.forEach(function (el, j) {
      var line = d.createElement('span'), mark = el.id && host.querySelector('#res' + CSS.escape(el.id.slice(3)));
      // The field's verdict has no place on paper.
      if (mark) mark.remove();
      line.className = 'ws-line';
      if (many) line.setAttribute('data-n', j + 1);
      el.parentNode.replaceChild(line, el);
    });
    return host.innerHTML;
  }

  function header(title, extra) {
    var about = [meta('audience'), meta('page-topic')].filter(Boolean).map(esc).join(' \u00b7 ');
    return '<header class="ws-head"><h1>' + title + '</h1>' + (about ? '<p class="ws-about">' + about + '</p>' : '') +
      (extra || '') + '</header>';
  }
  // The head's description is usually the instruction for the whole page.
  function instruction(fallback) {
    var h = d.querySelector('h3'), text = h && h.textContent.trim() ? h.innerHTML : fallback;
    return text ? '<p class="ws-hint">' + text + '</p>' : '';
  }
  function nameLine() {
    return '<p class="ws-name"><span>Name:</span><span class="ws-fill"></span><span>Datum:</span><span class="ws-fill ws-date"></span></p>';
  }
  function titleHtml() {
    var h = d.querySelector('h1');
    return h && h.textContent.trim() ? h.innerHTML : esc(d.title || 'Arbeitsblatt');
  }

  // Lines to work in under a task.
  function room(lines) {
    var h = '';
    for (var i = 0; i < lines; i++) h += '<div class="ws-rule"></div>';
    return h ? '<div class="ws-room" aria-hidden="true">' + h + '</div>' : '';
  }

  function calcSheet(opt) {
    var copies = Math.max(1, opt.copies | 0), title = titleHtml(), sheets = '', key = '', data = [],
      space = Math.max(0, Math.min(30, opt.space | 0));
    for (var k = 0; k < copies; k++) {
      var i = draw(k), host = d.createElement('div');
      host.innerHTML = d.getElementById('exercise').innerHTML;
      var text = host.textContent, body = paper(host), right = answers(i);
      data.push({ variant: i + 1, text: text, answers: right });
      var mark = copies > 1 ? 'Blatt ' + (k + 1) + ' von ' + copies : '';
      sheets += '<section class="ws-page">' + header(title, mark ? '<p class="ws-mark">' + mark + '</p>' : '') + nameLine() + instruction('') +
        '<div class="ws-task"><h2>Aufgabe</h2>' + body + '</div>' + room(space) + '</section>';
      key += '<tr><th scope="row">' + (copies > 1 ? 'Blatt ' + (k + 1) : 'Aufgabe') + '</th><td>' +
        right.map(function (a, j) {
          return '<span class="ws-answer">' + (right.length > 1 ? '(' + (j + 1) + ') ' : '') + (a === '' ? '(leer)' : esc(a)) + '</span>';
        }).join(' ') + '</td></tr>';
    }
    return {
      // The seed on the key lets the teacher make the same sheets again from the printout.
      sheet: sheets + (opt.key ? '<section class="ws-page ws-key">' +
        header('Lösungsblatt: ' + title, opt.seed != null ? '<p class="ws-mark">Startwert ' + esc(opt.seed) + '</p>' : '') +
        '<table class="ws-keytable"><thead><tr><th scope="col">' + (copies > 1 ? 'Blatt' : '') + '</th><th scope="col">Richtige Antworten</th></tr></thead><tbody>' +
        key + '</tbody></table></section>' : ''),
      copies: data
    };
  }

  function quizSheet(opt) {
    var mcq = w.lumo.mcq, title = titleHtml(), data = [], kinds = {};
    var LETTERS = 'ABCDEFGHIJ';
    // Short answers and numbers get a line to write on, the key names the accepted answers; matching lists the left
    // items numbered and the right items lettered, the key pairs them up.
    function typed(i, tick) {
      var answers = mcq.answers(i);
      return '<p class="ws-typed">' + (tick ? '<span class="ws-right">' + esc(answers.join(' / ')) + '</span>' :
        '<span class="ws-line ws-wide"></span>') + '</p>';
    }
    function matching(i, tick) {
      var page = mcq.page(i), order = page.order || [], pairs = mcq.answers(i), h = '<table class="ws-match"><tbody>';
      for (var r = 0; r < Math.max(pairs.length, order.length); r++) {
        var p = pairs[r], k = p ? order.map(function (x) { return w.lumo.mcq.plain(x); }).indexOf(p[1]) : -1;
        h += '<tr><td>' + (p ? (r + 1) + '. ' + esc(p[0]) + ' <span class="ws-letter' + (tick ? ' ws-right">' + (LETTERS.charAt(k) || '') : '">') +
          '</span>' : '') + '</td><td>' + (order[r] != null ? LETTERS.charAt(r) + ') ' + order[r] : '') + '</td></tr>';
      }
      return h + '</tbody></table>';
    }
    function questions(tick) {
      var h = '<ol class="ws-questions">';
      [].slice.call(d.querySelectorAll('#exercise fieldset.lumo-q')).forEach(function (q, i) {
        var right = mcq.solution(i), legend = q.querySelector('legend'), img = q.querySelector('img.lumo-qimg'),
          page = mcq.page(i), kind = page && page.kind || 0;
        kinds[kind] = 1;
        if (!tick) {
          var item = { question: legend ? legend.textContent : '', right: kind >= 2 ? [] : right };
          if (kind >= 2) item.answers = mcq.answers(i).map(function (a) { return typeof a === 'string' ? a : a[0] + ' \u2192 ' + a[1]; });
          data.push(item);
        }
        h += '<li class="ws-question"><div class="ws-qtext">' + (legend ? legend.innerHTML : '') + '</div>';
        if (img && img.getAttribute('src')) h += '<img class="ws-qimg" src="' + esc(img.getAttribute('src')) + '" alt="' + esc(img.alt) + '" onerror="this.remove()">';
        if (kind === 2 || kind === 3) h += typed(i, tick);
        else if (kind === 4) h += matching(i, tick);
        else {
          h += '<ul class="ws-boxes">';
          [].slice.call(q.querySelectorAll('li label span')).forEach(function (r, j) {
            var on = tick && right[j];
            // A plain X: every font has it, so the key never depends on the fonts installed.
            h += '<li' + (on ? ' class="ws-right"' : '') + '><span class="ws-box">' + (on ? 'X' : '') + '</span> ' + r.innerHTML + '</li>';
          });
          h += '</ul>';
        }
        h += '</li>';
      });
      return h + '</ol>';
    }
    var list = questions(false);
    // The instruction as the questions ask: ticks only for a quiz of choices.
    var only = Object.keys(kinds).every(function (k) { return k < 2; });
    var sheet = '<section class="ws-page">' + header(title) + nameLine() +
      instruction(only ? 'Kreuze alle richtigen Antworten an.' : 'Beantworte die Fragen: Kreuze an, schreibe die Antwort auf die Linie oder ordne zu.') +
      list + '</section>';
    if (opt.key) sheet += '<section class="ws-page ws-key">' + header('Lösungsblatt: ' + title) + questions(true) + '</section>';
    return { sheet: sheet, questions: data };
  }

  // Replaces the page by the sheet; the result (as JSON text) names what was drawn and the key.
  function build(opt) {
    opt = opt || {};
    var out;
    // Paper gets the typographic minus: "−3", not "-3" (the framework writes every shown value with it).
    if (w.lumo && w.lumo.ms) w.lumo.ms.minus = '\u2212';
    try {
      if (isCalc()) out = calcSheet(opt);
      else if (isQuiz()) out = quizSheet(opt);
      else return JSON.stringify({ error: 'Die Seite enthält keine Aufgabe.' });
    } catch (e) {
      return JSON.stringify({ error: 'Das Script der Aufgabe ist abgebrochen: ' + (e && e.message || e) });
    }
    [].slice.call(d.querySelectorAll('link[rel=stylesheet], style')).forEach(function (s) { s.remove(); });
    var style = d.createElement('style');
    style.textContent = opt.css || '';
    d.head.appendChild(style);
    d.body.className = 'ws';
    d.body.innerHTML = out.sheet;
    var res = { copies: out.copies || [], questions: out.questions || [] };
    return JSON.stringify(res);
  }

  // True once every picture of the sheet has loaded or failed.
  function ready() { return [].every.call(d.images, function (img) { return img.complete; }); }

  return { seed: seed, draw: draw, answers: answers, build: build, ready: ready, isCalc: isCalc };
})(window, document);
