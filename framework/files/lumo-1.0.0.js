/* lumo 1.0.0 - runtime of the Lumo exercise pages. No dependencies, works from file:// and http(s). */
var lumo = (function (w, d) {
  'use strict';
  // Texts of the page; a language plugin replaces them (German is the fallback).
  var ms = {
    lang: 'de', cDecimal: ',',
    result: 'Ergebnis: %1 von 100 Punkten', time: 'Zeit: %1 s',
    question: 'Frage %1 von %2', questions: 'Fragen', back: 'Zurück', next: 'Weiter',
    save: 'Lösung senden', reload: 'Seite neu laden', answer: 'Antwort %1',
    right: 'richtig', wrong: 'falsch', expected: 'richtige Antwort: %1',
    qright: 'Richtig beantwortet', qwrong: 'Falsch beantwortet', image: 'Bild zu Frage %1',
    shown: 'richtig: %1', cGroup: '.', minus: '-', again: 'Neue Aufgabe', againQuiz: 'Nochmal', go: 'Auswerten', stay: 'Zurück',
    empty: ['Noch 1 Feld ist leer. Trotzdem auswerten?', 'Noch %1 Felder sind leer. Trotzdem auswerten?'],
    unseen: ['Noch 1 Frage hast du nicht angesehen. Trotzdem auswerten?', 'Noch %1 Fragen hast du nicht angesehen. Trotzdem auswerten?'],
    hit: 'richtig angekreuzt', pass: 'richtig nicht angekreuzt', missed: 'hättest du ankreuzen müssen', extra: 'hättest du nicht ankreuzen sollen',
    tf: ['Wahr', 'Falsch'], yours: 'Deine Antwort', choose: 'bitte wählen'
  };
  var t0 = Date.now(), evaluated = false, resultSet = false;

  function $(id) { return d.getElementById(id); }
  function fmt(s) { var a = arguments; return String(s).replace(/%(\d)/g, function (m, i) { return a[i]; }); }
  function esc(s) { return String(s).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;'); }

  // Decimal shifts through the shortest number text avoid the binary drift of v * 10^e (1.005 stays 1.005).
  function shift(v, e) { var p = String(v).split('e'); return +(p[0] + 'e' + (+(p[1] || 0) + e)); }
  // As a teacher rounds: the binary error goes first (15 significant digits: 28.749999999999996 is 28.75),
  // then halves away from zero.
  function round(v, e) { v = +(+v).toPrecision(15); var r = shift(Math.round(shift(Math.abs(v), e)), -e); return v < 0 && r ? -r : r; }
  function decimals(v) {
    var m = /(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(String(v));
    return Math.max(0, (m[1] ? m[1].length : 0) - (+m[2] || 0));
  }
  function places(x) {
    var n = parseInt(String(x).replace(/\s+/g, ''), 10) || 0;
    return Math.max(-20, Math.min(20, n));
  }

  function getRandomNumber(a, b) {
    a = +a; b = +b;
    if (a > b) { var t = a; a = b; b = t; }
    var k = Math.min(15, Math.max(decimals(a), decimals(b))), lo = Math.round(shift(a, k)), hi = Math.round(shift(b, k));
    return shift(lo + Math.floor(Math.random() * (hi - lo + 1)), -k);
  }
  function getRandomArray() { return arguments[Math.floor(Math.random() * arguments.length)]; }
  function getRest(a, b) { return a % b; }

  // Every shown value: rounded to 15 significant digits (the binary noise of 1.13 * 100 goes), trailing zeros
  // dropped, written out without exponent; integer parts of five or more digits grouped as the page's language
  // writes them (four-digit numbers, years mostly, never).
  function parts(v) {
    var s = (+v).toPrecision(15), neg = s.charAt(0) === '-', m = /^-?(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(s);
    var all = m[1] + (m[2] || ''), at = m[1].length + (+m[3] || 0), whole, frac;
    if (at <= 0) { whole = '0'; frac = new Array(1 - at).join('0') + all; }
    else if (at >= all.length) { whole = all + new Array(at - all.length + 1).join('0'); frac = ''; }
    else { whole = all.slice(0, at); frac = all.slice(at); }
    whole = whole.replace(/^0+(?=\d)/, ''); frac = frac.replace(/0+$/, '');
    return { neg: neg && (whole !== '0' || frac !== ''), whole: whole, frac: frac };
  }
  function shown(p, n) {
    var whole = p.whole.length > 4 ? p.whole.replace(/\B(?=(\d{3})+$)/g, ms.cGroup) : p.whole, frac = p.frac;
    if (n != null) while (frac.length < n) frac += '0';
    return (p.neg ? ms.minus : '') + whole + (frac ? ms.cDecimal + frac : '');
  }
  var NUMERIC = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?\s*$/i;
  // A value placeholder without decimals: a number (or a text holding only a number) as shown value, other texts
  // as they are.
  function numStr(v) {
    if (typeof v === 'number' ? !isFinite(v) : !NUMERIC.test(v)) return String(v);
    return shown(parts(v));
  }
  function toFixedStr(v, n) {
    v = +v; n = places(n);
    if (!isFinite(v)) return String(v);
    var r = round(v, n);
    return shown(parts(isFinite(r) ? r : v), Math.max(0, n));
  }

  // What a learner typed, read as a number: sign (also the dashes autocorrection writes), blanks, a decimal mark
  // "," or ".", thousands in groups of three separated by blanks or by the other mark. One mark that could be
  // either ("1.234", "1,234": 1 to 3 digits before, exactly 3 after) is the decimal mark when it is the page's own
  // or when the field asks for 3 decimals or more, else a thousands separator. Gives the value and the typed
  // decimals without trailing zeros, or null.
  var SIGN = '+\\-\u2010\u2011\u2012\u2013\u2212\ufe63\uff0d', MINUS = new RegExp('[' + SIGN.slice(2) + ']');
  function reading(typed, n) {
    var m = new RegExp('^([' + SIGN + ']?)\\s*(\\d[\\d.,\\s]*|[.,]\\d+)$').exec(String(typed == null ? '' : typed).trim());
    if (!m) return null;
    var body = m[2], dot = body.lastIndexOf('.'), comma = body.lastIndexOf(','), blank = /\s/.test(body), dec = '', grp = '';
    if (dot >= 0 && comma >= 0) { dec = dot > comma ? '.' : ','; grp = dot > comma ? ',' : '.'; }
    else if (dot >= 0 || comma >= 0) {
      var c = dot >= 0 ? '.' : ',', k = body.split(c).length - 1, after = body.slice(body.lastIndexOf(c) + 1);
      if (k > 1) grp = c;
      else if (!blank && c !== ms.cDecimal && places(n) < 3 && /^[1-9]\d{0,2}$/.test(body.slice(0, body.indexOf(c))) && /^\d{3}$/.test(after)) grp = c;
      else dec = c;
    }
    var at = dec ? body.lastIndexOf(dec) : body.length, whole = body.slice(0, at), frac = dec ? body.slice(at + 1) : '';
    if (!/^\d*$/.test(frac) || (blank && grp)) return null;
    var sep = blank ? '\\s' : grp ? '\\' + grp : '';
    if (sep ? !new RegExp('^\\d{1,3}(' + sep + '\\d{3})+$').test(whole) : !/^\d*$/.test(whole)) return null;
    whole = whole.replace(/\D/g, ''); frac = frac.replace(/0+$/, '');
    if (!whole && !frac) return null;
    var v = +((whole || '0') + '.' + (frac || '0'));
    return { value: MINUS.test(m[1]) ? -v : v, places: frac.length };
  }
  function readNumber(typed, n) { var r = reading(typed, n); return r ? r.value : NaN; }

  // The typed value itself must equal the expected value rounded to n decimals: "1,76" is not 1,8, and "1,673"
  // (more decimals than asked) is not 1,67.
  function compare(expected, typed, n) {
    expected = +expected; n = places(n);
    var r = reading(typed, n);
    if (!r || !isFinite(expected) || r.places > Math.max(0, n)) return false;
    return round(expected, n) === r.value;
  }

  // A whole-number field: the typed text read as a number ("113,0" is 113), against the expected value rounded;
  // a text or number word is compared as words.
  function number(v) { return typeof v === 'number' ? v : String(v).trim() && isFinite(v) ? +v : NaN; }
  function compareWhole(expected, typed) {
    var x = number(expected), r;
    if (isNaN(x)) return words(expected) === words(typed);
    r = reading(typed, 0);
    return !!r && isFinite(x) && r.places === 0 && round(x, 0) === r.value;
  }
  // Number words match without regard to case, blanks and hyphens, "and", and a leading "ein" before hundert or tausend.
  function words(s) {
    return String(s == null ? '' : s).toLowerCase().replace(/\u00df/g, 'ss').replace(/(^|[\s-])and(?=[\s-])/g, ' ')
      .replace(/[\s\u2010-\u2014-]+/g, '').replace(/(^|[nde])ein(?=hundert|tausend)/g, '$1');
  }
  // The right answer of a whole-number field: rounded and shown as every value; a text as it is.
  function wholeStr(v) {
    var x = number(v);
    return isFinite(x) ? toFixedStr(x, 0) : String(v);
  }
  // The field's width, a hint only (no field limits what is typed): room for the right answer and a sign, the
  // same for a negative value as for its positive.
  function fieldSize(v, n) {
    var x = number(v);
    if (!isFinite(x)) return String(v).length + 5;
    return (places(n) > 0 ? toFixedStr(Math.abs(x), n) : wholeStr(Math.abs(x))).length + 2;
  }
  // One keyboard for every field in every draw, and one with a minus: the number pads of phones (iOS "numeric"
  // and "decimal") have none, so a pad chosen by the drawn value would give the sign away or block the answer.
  function inputMode() { return 'text'; }

  var ONES = 'null eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn neunzehn'.split(' '),
    TENS = ',,zwanzig,dreißig,vierzig,fünfzig,sechzig,siebzig,achtzig,neunzig'.split(','),
    BIG = [[1e12, 'eine Billion', 'Billionen'], [1e9, 'eine Milliarde', 'Milliarden'], [1e6, 'eine Million', 'Millionen']];
  function unit(n) { return n === 1 ? 'ein' : ONES[n]; }
  function upTo999(n) {
    var h = Math.floor(n / 100), r = n % 100, u = r % 10, s = h ? unit(h) + 'hundert' : '';
    if (r) s += r < 20 ? ONES[r] : (u ? unit(u) + 'und' : '') + TENS[Math.floor(r / 10)];
    return s;
  }
  function numToWord(n) { return ms.words ? ms.words(Math.round(+n)) : germanWord(n); }
  function germanWord(n) {
    n = Math.round(+n);
    if (!isFinite(n) || Math.abs(n) >= 1e15) return String(n);
    if (n < 0) return 'minus ' + germanWord(-n);
    if (!n) return ONES[0];
    var parts = [];
    BIG.forEach(function (b) {
      var q = Math.floor(n / b[0]);
      n -= q * b[0];
      // Before a feminine noun the group ends in "eine": einhunderteine Millionen.
      if (q) parts.push(q === 1 ? b[1] : upTo999(q).replace(/eins$/, 'eine') + ' ' + b[2]);
    });
    var k = Math.floor(n / 1000), s = (k ? upTo999(k).replace(/eins$/, 'ein') + 'tausend' : '') + (n % 1000 ? upTo999(n % 1000) : '');
    if (s) parts.push(s);
    return parts.join(' ');
  }

  if (!Array.prototype.shuffle) {
    Object.defineProperty(Array.prototype, 'shuffle', {
      configurable: true, writable: true,
      value: function () {
        for (var i = this.length - 1; i > 0; i--) {
          var j = Math.floor(Math.random() * (i + 1)), t = this[i];
          this[i] = this[j]; this[j] = t;
        }
        return this;
      }
    });
  }

  /* The quiz: one question per page. Multiple choice (kind 0) ticks boxes scored by the trial code; true or false (1)
     offers two choices, the right one from the trial code too; short answers (2) and numbers (3) take a typed answer,
     matching (4) a choice per left item. Every question is an equal share of the score. */
  var mcq = (function () {
    var pages = [], trial = [], cur = 0, pre = 'lumo-q', seen = [];
    function Question(text, n) { this.text = text; this.count = n; this.image = ''; this.alt = ''; this.responses = []; this.kind = 0; this.cs = 0; }
    Question.prototype.addResponse = function (t) { this.responses.push(t); };
    // A matching pair; an empty left item makes the right one an extra choice that matches nothing.
    Question.prototype.addPair = function (l, r) { this.responses.push([l, r]); };
    function shown(q) { var n = parseInt(q.count, 10), l = q.responses.length; return n > 0 && n < l ? n : l; }
    // The trial code lists one octal number per question, separated by "8"; response 1 is the highest bit.
    function solution(i) {
      var q = pages[i], v = trial[i] || 0, l = q ? q.responses.length : 0, out = [];
      if (q && q.kind === 1) return [(v & 2) === 2, (v & 1) === 1];
      for (var j = 0; q && j < shown(q); j++) out.push(((v >> (l - 1 - j)) & 1) === 1);
      return out;
    }
    // The text of a page text (the script carries them as HTML).
    var box;
    function plain(h) { box = box || d.createElement('textarea'); box.innerHTML = h; return box.value; }
    // Blanks at the ends and runs of blanks never count; case only where the author says so.
    function same(a, b, cs) {
      function n(s) { s = String(s).replace(/[\s\u00a0]+/g, ' ').trim(); if (s.normalize) s = s.normalize('NFC'); return cs ? s : s.toLowerCase(); }
      return n(a) === n(b);
    }
    // A decimal text as sign, digits and number of decimals ("-3.140" gives -3140 and 3); null when it is none.
    function dec(s) {
      var m = /^(-?)(\d*)(?:\.(\d*))?$/.exec(s);
      return m && (m[2] + (m[3] || '')) ? { neg: m[1] === '-', digits: m[2] + (m[3] || ''), places: (m[3] || '').length } : null;
    }
    // The typed answer as a decimal text, read as the framework's compare reads a typed number: the candidate (the last
    // separator a decimal one, or every separator a group) that compare takes as this very value.
    function typedDecimal(t) {
      t = String(t == null ? '' : t).trim();
      var m = /^([+\-\u2212\u2013\u2010]?)[\s\u00a0\u202f]*([\d\s\u00a0\u202f.,]*\d[\d.,]*)$/.exec(t);
      if (!m) return null;
      var body = m[2].replace(/[\s\u00a0\u202f]/g, ''), sign = m[1] && m[1] !== '+' ? '-' : '', last = Math.max(body.lastIndexOf('.'), body.lastIndexOf(','));
      var cands = [body.replace(/[.,]/g, '')];
      if (last >= 0) cands.unshift(body.slice(0, last).replace(/[.,]/g, '') + '.' + body.slice(last + 1));
      for (var k = 0; k < cands.length; k++) {
        var c = cands[k], p = (c.split('.')[1] || '').length;
        if (compare(sign + c, t, p)) return sign + c;
      }
      return null;
    }
    // Scaled to the same number of decimals, compared as whole numbers: 3,15 lies within 3,14 ± 0,01 exactly.
    var Int = w.BigInt || Number;
    function scaled(x, p) { return Int((x.neg ? '-' : '') + x.digits + Array(p - x.places + 1).join('0')); }
    function within(typed, value) {
      var parts = String(value).split(':'), v = dec(parts[0]), tol = dec(parts[1] || '0'), x = typed == null ? null : dec(typed);
      if (!x || !v || !tol) return false;
      var p = Math.max(x.places, v.places, tol.places), a = scaled(x, p), b = scaled(v, p), e = scaled(tol, p);
      return (a > b ? a - b : b - a) <= e;
    }
    function shownValue(value) {
      var v = String(value).split(':')[0];
      return (v.charAt(0) === '-' ? '\u2212' + v.slice(1) : v).replace('.', ms.cDecimal);
    }
    // The right items of a matching question, each once, in random order.
    function rights(q) {
      var out = [];
      q.responses.forEach(function (p) { if (out.indexOf(p[1]) < 0) out.push(p[1]); });
      return out.shuffle();
    }
    function nav(id) { return $(pre + '-' + id); }
    function show(i) {
      if (!pages.length) return;
      cur = Math.max(0, Math.min(pages.length - 1, i));
      seen[cur] = 1;
      pages.forEach(function (q, k) { var s = $(pre + k); if (s) s.hidden = k !== cur; });
      var p = nav('pos'), b = nav('back'), f = nav('next');
      if (p) p.textContent = fmt(ms.question, cur + 1, pages.length);
      if (b) b.setAttribute('aria-disabled', cur === 0);
      if (f) f.setAttribute('aria-disabled', cur === pages.length - 1);
    }
    function mark(id) { return '<span class="lumo-mark" id="' + id + 'm" hidden></span>'; }
    function field(id, label, attrs) {
      return '<p class="lumo-typed"><label for="' + id + '">' + esc(label) + '</label> <input type="text" class="solfld" id="' + id +
        '" autocomplete="off" spellcheck="false" autocapitalize="off" enterkeyhint="next" aria-describedby="' + id + 'm"' + attrs + '>' + mark(id) + '</p>';
    }
    function body(q, i) {
      var h = '', id = pre + i + 'r';
      if (q.kind === 1) {
        ms.tf.forEach(function (t, j) {
          h += '<li><label><input type="radio" name="' + pre + i + '" aria-describedby="' + id + j + 'm"><span>' + esc(t) + '</span></label>' + mark(id + j) + '</li>';
        });
        return '<ul class="lumo-resp">' + h + '</ul>';
      }
      if (q.kind === 2) return field(id + 0, ms.yours, '');
      // Text, not a number pad: the pads of phones lack a minus or a decimal separator.
      if (q.kind === 3) return field(id + 0, ms.yours, ' inputmode="text" class="solfld lumo-num"');
      if (q.kind === 4) {
        var opts = '<option value="">' + esc(ms.choose) + '</option>';
        q.order = rights(q);
        q.order.forEach(function (r, k) { opts += '<option value="' + (k + 1) + '">' + r + '</option>'; });
        q.responses.forEach(function (p, j) {
          if (p[0]) h += '<li><label for="' + id + j + '">' + p[0] + '</label><select id="' + id + j + '" aria-describedby="' + id + j + 'm">' + opts + '</select>' + mark(id + j) + '</li>';
        });
        return '<ul class="lumo-resp lumo-pairs">' + h + '</ul>';
      }
      for (var j = 0; j < shown(q); j++) {
        h += '<li><label><input type="checkbox" name="' + id + j + '" aria-describedby="' + id + j + 'm"><span>' +
          q.responses[j] + '</span></label>' + mark(id + j) + '</li>';
      }
      return '<ul class="lumo-resp">' + h + '</ul>';
    }
    function render() {
      var host = $('exercise');
      if (!host) return;
      var h = '<div class="lumo-mcq">';
      pages.forEach(function (q, i) {
        h += '<fieldset class="lumo-q" id="' + pre + i + '"><legend>' + q.text + '</legend>';
        // The author's description is HTML text already; a picture that does not load is hidden, not shown broken.
        if (q.image) h += '<img class="lumo-qimg" src="' + esc(q.image) + '" alt="' + (q.alt || esc(fmt(ms.image, i + 1))) + '" onerror="this.hidden=true">';
        h += '<p class="lumo-verdict" id="' + pre + i + 'v" hidden></p>' + body(q, i) + '</fieldset>';
      });
      if (pages.length) {
        h += '<nav class="lumo-nav" aria-label="' + esc(ms.questions) + '"><button type="button" id="' + pre + '-back">' + esc(ms.back) +
          '</button><span id="' + pre + '-pos" aria-live="polite"></span><button type="button" id="' + pre + '-next">' + esc(ms.next) +
          '</button></nav><p class="lumo-marks" id="' + pre + '-marks" hidden></p>';
      }
      host.innerHTML = h + '</div>';
      seen = [];
      host.querySelectorAll('.lumo-nav button').forEach(function (b) {
        b.addEventListener('click', function () {
          if (b.getAttribute('aria-disabled') !== 'true') show(cur + (b.id === pre + '-next' ? 1 : -1));
        });
      });
      // Enter in a typed answer goes on to the next question; on the last one it hands the quiz in.
      host.querySelectorAll('.lumo-typed input').forEach(function (el) {
        el.addEventListener('keydown', function (e) {
          if (e.key !== 'Enter' || e.isComposing) return;
          e.preventDefault(); e.stopPropagation();
          if (el.readOnly) return;
          if (cur < pages.length - 1) { show(cur + 1); focusPage(); } else if ($('btnSave')) $('btnSave').click();
        });
      });
      // A choice made stays after grading, as ticks do.
      host.querySelectorAll('select').forEach(function (el) {
        el.addEventListener('change', function () { if (el.getAttribute('aria-disabled') === 'true') el.value = el.lumoValue; });
      });
    }
    function focusPage() { var el = $(pre + cur) && $(pre + cur).querySelector('input,select'); if (el) el.focus(); }
    function setMark(el, ok, text) { el.hidden = false; el.className = el.className.replace(/ ?ex[rf]\b/g, '') + (ok ? ' exr' : ' exf'); el.textContent = text; }
    // The share of question i that was answered right (0 to 1), with the marks shown beside the answers.
    function grade(q, i) {
      var sec = $(pre + i), id = pre + i + 'r', right = 0, all = 0;
      function answer(el, ok, want) {
        all++; if (ok) right++;
        if (el) el.setAttribute('aria-invalid', !ok);
        var m = $((el ? el.id || id + '0' : id + '0') + 'm');
        if (m) setMark(m, ok, ok ? ms.right : fmt(ms.shown, want));
      }
      if (q.kind === 2 || q.kind === 3) {
        var el = $(id + 0), t = el ? el.value : '', ok = q.responses.some(function (r) {
          return q.kind === 2 ? same(t, plain(r), q.cs) : within(typedDecimal(t), r);
        });
        if (el) el.parentNode.classList.toggle('lumo-miss', !ok);
        answer(el, ok, q.responses.length ? (q.kind === 2 ? plain(q.responses[0]) : shownValue(q.responses[0])) : '');
      } else if (q.kind === 4) {
        q.responses.forEach(function (p, j) {
          var s = $(id + j);
          if (!p[0] || !s) return;
          var ok = s.value !== '' && q.order[s.value - 1] === p[1];
          s.lumoValue = s.value;
          s.setAttribute('aria-disabled', 'true');
          s.parentNode.classList.toggle('lumo-miss', !ok);
          answer(s, ok, plain(p[1]));
        });
      } else {
        var items = sec ? sec.querySelectorAll('li') : [], sol = solution(i), ok1 = true, tf = q.kind === 1;
        // One phrase per response says whether it was ticked and whether that was right.
        sol.forEach(function (c, j) {
          var li = items[j], b = li && li.querySelector('input'), ticked = !!(b && b.checked), hit = ticked === c;
          ok1 = ok1 && (tf ? !ticked || c : hit);
          if (li && !tf) {
            li.classList.toggle('lumo-miss', !hit);
            li.classList.toggle('lumo-right', c);
            setMark(li.querySelector('.lumo-mark'), hit, ticked ? (c ? ms.hit : ms.extra) : (c ? ms.missed : ms.pass));
          }
        });
        if (tf) {
          var chosen = [].map.call(items, function (li) { return li.querySelector('input').checked; }).indexOf(true);
          ok1 = chosen >= 0 && sol[chosen];
          var k = chosen >= 0 ? chosen : sol.indexOf(true);
          if (items[k]) {
            items[k].classList.toggle('lumo-miss', !ok1);
            setMark(items[k].querySelector('.lumo-mark'), ok1, ok1 ? ms.right : fmt(ms.shown, ms.tf[sol.indexOf(true)]));
          }
        }
        all = 1; right = ok1 ? 1 : 0;
      }
      return all ? right / all : 0;
    }
    function checkResult() {
      var total = 0, marks = nav('marks');
      if (marks) marks.innerHTML = '';
      pages.forEach(function (q, i) {
        var share = grade(q, i), ok = share === 1;
        total += share;
        if ($(pre + i)) setMark($(pre + i + 'v'), ok, ok ? ms.qright : ms.qwrong);
        if (marks) {
          var b = d.createElement('button');
          b.type = 'button'; b.className = ok ? 'exr' : 'exf'; b.textContent = i + 1;
          b.setAttribute('aria-label', fmt(ms.question, i + 1, pages.length) + ': ' + (ok ? ms.qright : ms.qwrong));
          b.onclick = function () { show(i); };
          marks.appendChild(b);
          marks.hidden = false;
        }
      });
      return pages.length ? Math.round(100 * total / pages.length) : 0;
    }
    return {
      Question: Question,
      addPage: function (q) { pages.push(q); },
      setTrial: function (code) { trial = String(code).split('8').map(function (s) { return parseInt(s, 8) || 0; }); },
      solution: solution,
      // What the key of a worksheet names as right: for typed answers and matching the accepted texts.
      answers: function (i) {
        var q = pages[i];
        if (!q) return [];
        if (q.kind === 2) return q.responses.map(plain);
        if (q.kind === 3) return q.responses.map(shownValue);
        if (q.kind === 4) return q.responses.filter(function (p) { return p[0]; }).map(function (p) { return [plain(p[0]), plain(p[1])]; });
        return solution(i);
      },
      page: function (i) { return pages[i]; },
      plain: plain,
      moveFirst: function () { render(); show(0); },
      unseen: function () { return pages.length - seen.filter(Boolean).length; },
      // Back from the question before grading: to the first question not yet seen.
      showUnseen: function () {
        for (var i = 0; seen[i]; i++);
        show(i);
        focusPage();
      },
      // Shows the question an answer field stands on.
      reveal: function (el) { pages.forEach(function (q, i) { var s = $(pre + i); if (s && s.contains(el)) show(i); }); },
      count: function () { return pages.length; },
      show: show,
      within: within,
      typedDecimal: typedDecimal,
      checkResult: checkResult
    };
  })();

  /* Page wiring */
  function form(name) { var f = d.forms[name] || $(name); return f && f.tagName === 'FORM' ? f : null; }
  function field(f, name) { return f && f.elements[name]; }
  function isTextField(el) { return el.tagName === 'INPUT' && !/^(checkbox|radio|button|submit|reset|image|hidden)$/.test(el.type); }
  function answerFields(text) {
    var f = form('frmExercise'), all = f ? [].slice.call(f.querySelectorAll('input:not([type=button]):not([type=submit])')) : [];
    return all.filter(function (el) { return isTextField(el) === text; });
  }

  // Grading with empty fields or unseen questions asks first, inside the page.
  function evaluate(sure) {
    if (evaluated || typeof w.showSolution !== 'function') return;
    var empty = answerFields(true).filter(function (el) { return !el.value.trim(); }), n = empty.length || mcq.unseen();
    if (!sure && n) {
      return ask(fmt((empty.length ? ms.empty : ms.unseen)[n > 1 ? 1 : 0], n), function () {
        if (empty.length) { mcq.reveal(empty[0]); empty[0].focus(); } else mcq.showUnseen();
      });
    }
    evaluated = true;
    w.showSolution();
  }
  function ask(text, back) {
    var dlg = d.createElement('dialog');
    dlg.className = 'lumo-ask';
    dlg.setAttribute('aria-labelledby', 'lumo-ask');
    dlg.innerHTML = '<p id="lumo-ask">' + esc(text) + '</p><button type="button">' + esc(ms.go) + '</button> <button type="button">' + esc(ms.stay) + '</button>';
    d.body.appendChild(dlg);
    var bs = dlg.querySelectorAll('button');
    dlg.addEventListener('close', function () {
      dlg.remove();
      if (dlg.returnValue === 'go') evaluate(true); else back();
    });
    bs[0].onclick = function () { dlg.close('go'); };
    bs[1].onclick = function () { dlg.close(); };
    dlg.showModal();
  }

  // Each field is named by the text before it in its paragraph or table row and the unit after it.
  var UNIT = /^[\s\u00a0]*([^\s\u00a0\d.,:;!?()=+*<>\u2013-][^\s\u00a0,:;!?()]{0,5})(?=$|[\s\u00a0.,:;!?)])/;
  function fieldName(el, i) {
    var box = el.closest('tr') || el.closest('p') || el.parentNode, before = '', after = null, cut = false, n,
      walk = d.createTreeWalker(box, 5);
    while ((n = walk.nextNode())) {
      if (n === el) after = '';
      else if (n.nodeType === 3) { if (after === null) before += n.nodeValue; else after += n.nodeValue; }
      else if (n.classList.contains('solfld')) { if (after !== null) break; before = ''; cut = true; }
      else if (/^(TD|TH|BR)$/.test(n.tagName)) { if (after === null) before += ' '; else break; }
    }
    if (cut) before = before.replace(UNIT, '');
    before = before.replace(/[\s\u00a0]+/g, ' ').replace(/^[\s.,:;!?)]+|[\s:=]+$/g, '');
    if (before.length > 60) before = before.slice(-60).replace(/^\S*\s/, '');
    if (!/[0-9A-Za-z\u00c0-\uffff]/.test(before)) before = '';
    var unit = UNIT.exec(after || ''), stop = /^(und|oder|mal|ist|and|or|is|et|ou|est|es|y|o|e)$/i;
    return (before || fmt(ms.answer, i + 1)) + (unit && !stop.test(unit[1]) ? ' (' + unit[1] + ')' : '');
  }
  // A table wider than its box (only on the smallest screens, or with very many columns) shows at which side it
  // has more; one without a field gets the focus so that it scrolls by keyboard too.
  function tables() {
    [].forEach.call(d.querySelectorAll('#exercise .mxgrid'), function (t) {
      function edge() {
        var wide = t.scrollWidth - t.clientWidth > 1;
        t.classList.toggle('lumo-more-right', wide && t.scrollLeft + t.clientWidth < t.scrollWidth - 1);
        t.classList.toggle('lumo-more-left', wide && t.scrollLeft > 1);
        if (wide && !t.querySelector('input')) t.tabIndex = 0; else t.removeAttribute('tabindex');
      }
      if (!t.lumoEdge) { t.lumoEdge = edge; t.addEventListener('scroll', edge, { passive: true }); }
      edge();
    });
  }
  // A field and the unit after it ("12,50 €") stay on one line; the field's mark goes after the unit, so that it
  // wraps below them where the line is short.
  function keepUnit(el) {
    var m = el.id && $('res' + el.id.slice(3)), t = (m && m.previousSibling === el ? m : el).nextSibling,
      u = t && t.nodeType === 3 && /^\u00a0[^\s\u00a0]+/.exec(t.nodeValue), keep;
    if (!u || el.parentNode.className === 'lumo-keep') return;
    if (u[0].length < t.nodeValue.length) t.splitText(u[0].length);
    keep = d.createElement('span');
    keep.className = 'lumo-keep';
    el.parentNode.insertBefore(keep, el);
    keep.appendChild(el);
    keep.appendChild(t);
    if (m) keep.parentNode.insertBefore(m, keep.nextSibling);
  }
  function prepare() {
    answerFields(true).forEach(function (el, i) {
      keepUnit(el);
      if (el.size > 0 && el.getAttribute('size')) el.style.setProperty('--lumo-size', el.size);
      // No autocorrection either: it turns "-" into a dash and "1.5" into a link or a date.
      el.autocomplete = 'off'; el.spellcheck = false; el.setAttribute('autocapitalize', 'off'); el.setAttribute('autocorrect', 'off');
      if (!el.labels.length) el.setAttribute('aria-label', el.lumoName = fieldName(el, i));
    });
  }

  function setResult(score) {
    if (resultSet) return;
    resultSet = evaluated = true;
    score = Math.max(0, Math.min(100, Math.round(+score) || 0));
    var f = form('result'), secs = Math.max(0, Math.floor((Date.now() - t0) / 1000)), g = field(f, 'exerciseGUID'),
      res = field(f, 'exerciseResult'), tm = field(f, 'exerciseTime'), btn = $('btnSave'), st = $('lumo-status');
    if (res) res.value = score;
    if (tm) tm.value = secs;
    // Ticks stay readable: locked through aria-disabled (clicks are refused in init), not greyed out by disabled.
    answerFields(false).forEach(function (el) { el.setAttribute('aria-disabled', 'true'); });
    answerFields(true).forEach(function (el, i) {
      var m = el.id && $('res' + el.id.slice(3));
      el.readOnly = true;
      if (m && /\bex[rf]\b/.test(m.className)) {
        var ok = /\bexr\b/.test(m.className), want = m.textContent;
        el.setAttribute('aria-invalid', !ok);
        if (!el.labels.length) el.setAttribute('aria-label', (el.lumoName || fmt(ms.answer, i + 1)) + ': ' + (ok ? ms.right : ms.wrong + ', ' + fmt(ms.expected, want)));
        if (ok) { m.setAttribute('role', 'img'); m.setAttribute('aria-label', ms.right); } else m.textContent = fmt(ms.shown, want);
      }
    });
    if (btn) {
      btn.setAttribute('aria-disabled', 'true');
      if (!$('lumo-again')) {
        var again = d.createElement('button');
        again.type = 'button'; again.id = 'lumo-again'; again.textContent = mcq.count() ? ms.againQuiz : ms.again;
        again.onclick = restart;
        btn.parentNode.insertBefore(again, btn.nextSibling);
      }
    }
    if (d.body) d.body.classList.add('lumo-done');
    tables();
    if (st) st.textContent = fmt(ms.result, score) + ' \u00b7 ' + fmt(ms.time, secs);
    d.dispatchEvent(new CustomEvent('lumo:result', { detail: { score: score, time: secs, guid: g ? g.value : '' } }));
    if (f && /^https?:$/.test(location.protocol) && w.fetch) {
      w.fetch(f.action, { method: 'POST', body: new URLSearchParams(new FormData(f)), credentials: 'same-origin' })['catch'](function () {});
    }
  }

  // Starts again without reloading: the quiz unticked, the exercise with new numbers (its script runs anew).
  function restart() {
    var f = form('result'), a = $('lumo-again'), btn = $('btnSave'), st = $('lumo-status'), el;
    if (mcq.count()) mcq.moveFirst();
    else {
      var old = [].filter.call(d.scripts, function (s) { return /function showSolution/.test(s.text); }).pop(), s = d.createElement('script');
      if (old) { s.text = old.text; old.parentNode.replaceChild(s, old); }
      if (typeof w.showExercise === 'function') w.showExercise();
    }
    evaluated = resultSet = false;
    ['exerciseResult', 'exerciseTime'].forEach(function (n) { if (field(f, n)) field(f, n).value = 0; });
    if (btn) btn.removeAttribute('aria-disabled');
    if (st) st.textContent = '';
    d.body.classList.remove('lumo-done');
    prepare();
    tables();
    t0 = Date.now();
    el = answerFields(true)[0] || answerFields(false)[0] || btn;
    if (el) el.focus();
    if (a) a.remove();
  }

  function init() {
    var root = d.documentElement, ex = form('frmExercise'), rf = form('result'), btn = $('btnSave'), menu = $('menu');
    if (!root.lang) root.lang = ms.lang;
    if (menu) {
      menu.setAttribute('role', 'navigation');
      if (menu.querySelector('a')) menu.querySelector('a').textContent = ms.reload;
    }
    // Landmarks: the headings and both forms become the page's main region.
    var parts = [].slice.call(d.querySelectorAll('body > h1, body > h2, body > h3, body > form'));
    if (parts.length && !d.querySelector('main')) {
      var main = d.createElement('main');
      parts[0].parentNode.insertBefore(main, parts[0]);
      parts.forEach(function (el) { main.appendChild(el); });
    }
    d.querySelectorAll('h1,h2,h3').forEach(function (h) { if (!/[^\s;]/.test(h.textContent)) h.hidden = true; });
    [ex, rf].forEach(function (f) { if (f) f.addEventListener('submit', function (e) { e.preventDefault(); if (f === ex) evaluate(); }); });
    if (ex) {
      // Enter moves on to the next answer field; only the last one hands the exercise in.
      ex.addEventListener('keydown', function (e) {
        if (e.key !== 'Enter' || e.isComposing || e.target.tagName !== 'INPUT') return;
        e.preventDefault();
        if (!isTextField(e.target)) return;
        var all = answerFields(true), i = all.indexOf(e.target);
        if (i >= 0 && i < all.length - 1) { all[i + 1].focus(); all[i + 1].select(); } else evaluate();
      });
      ex.addEventListener('click', function (e) {
        if (e.target.getAttribute && e.target.getAttribute('aria-disabled') === 'true' && e.target.tagName === 'INPUT') e.preventDefault();
      });
    }
    if (btn) {
      btn.value = ms.save;
      btn.addEventListener('click', function () { if (btn.getAttribute('aria-disabled') !== 'true') evaluate(); });
      if (!$('lumo-status')) {
        var st = d.createElement('span');
        st.id = 'lumo-status'; st.className = 'lumo-status'; st.setAttribute('role', 'status');
        btn.parentNode.appendChild(st);
      }
    }
    if (typeof w.showExercise === 'function') w.showExercise();
    t0 = Date.now();
    prepare();
    tables();
    w.addEventListener('resize', tables);
  }

  // The page starts once it is parsed (its exercise script at the end of the body has run), before the scripts it
  // defers (the linked jQuery, which the framework does not use) and before DOMContentLoaded.
  if (d.readyState === 'loading') d.addEventListener('readystatechange', function start() {
    d.removeEventListener('readystatechange', start);
    init();
  }); else setTimeout(init);

  return {
    version: '1.0.0', ms: ms, mcq: mcq,
    getRandomNumber: getRandomNumber, getRandomArray: getRandomArray, getRest: getRest,
    numToWord: numToWord, toFixedStr: toFixedStr, numStr: numStr, compare: compare, readNumber: readNumber, setResult: setResult,
    compareWhole: compareWhole, words: words, wholeStr: wholeStr, fieldSize: fieldSize, inputMode: inputMode
  };
})(window, document);
