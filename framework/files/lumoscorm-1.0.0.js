/* lumoscorm 1.0.0: hands the page's result to a learning platform's SCORM 1.2 or 2004 runtime */
(function (w, d) {
  'use strict';

  // The package says which runtime it was made for; a page without that mark looks for either.
  var me = d.currentScript, wanted = me && me.getAttribute('data-scorm'),
    kinds = wanted === '2004' ? ['2004'] : wanted === '1.2' ? ['1.2'] : ['2004', '1.2'],
    names = { '1.2': 'API', '2004': 'API_1484_11' },
    api = null, kind = '', open = false, done = false, t0 = Date.now(), best = -1;

  // A window of another origin refuses to be read: that is no runtime, nothing to report.
  function read(win, name) {
    try { return win && win[name] ? win[name] : null; } catch (e) { return null; }
  }
  function up(win) {
    try { return win.parent && win.parent !== win ? win.parent : null; } catch (e) { return null; }
  }
  // The runtime sits in this window or one of its parents, at most a few hundred levels up.
  function findIn(win, name) {
    for (var steps = 0; win && steps < 500; steps++, win = up(win)) {
      var found = read(win, name);
      if (found) return found;
    }
    return null;
  }
  function find() {
    var opener = null;
    try { opener = w.opener; } catch (e) { opener = null; }
    for (var i = 0; i < kinds.length; i++) {
      var found = findIn(w, names[kinds[i]]) || (opener ? findIn(opener, names[kinds[i]]) : null);
      if (found) { kind = kinds[i]; return found; }
    }
    return null;
  }

  // Every call is guarded: a runtime that throws or fails never stops the page.
  function call(name12, name2004, args) {
    if (!api) return '';
    var fn = api[kind === '1.2' ? name12 : name2004];
    if (typeof fn !== 'function') return '';
    try { var r = fn.apply(api, args || []); return r === undefined || r === null ? '' : String(r); } catch (e) { return ''; }
  }
  function ok(r) { return r === 'true' || r === true; }
  function get(key) { return call('LMSGetValue', 'GetValue', [key]); }
  function set(key, value) { return ok(call('LMSSetValue', 'SetValue', [key, String(value)])); }
  function commit() { return ok(call('LMSCommit', 'Commit', [''])); }

  function pad(n, size) { n = String(n); while (n.length < size) n = '0' + n; return n; }
  // SCORM 1.2: HHHH:MM:SS.SS; SCORM 2004: an ISO 8601 duration.
  function duration(ms) {
    var cs = Math.max(0, Math.round(ms / 10)), h = Math.floor(cs / 360000), m = Math.floor(cs / 6000) % 60,
      s = Math.floor(cs / 100) % 60, f = cs % 100;
    if (kind === '1.2') return pad(Math.min(h, 9999), 4) + ':' + pad(m, 2) + ':' + pad(s, 2) + '.' + pad(f, 2);
    return 'PT' + h + 'H' + m + 'M' + s + (f ? '.' + pad(f, 2) : '') + 'S';
  }
  function sessionTime() {
    set(kind === '1.2' ? 'cmi.core.session_time' : 'cmi.session_time', duration(Date.now() - t0));
  }

  function start() {
    api = find();
    if (!api) return;
    open = ok(call('LMSInitialize', 'Initialize', ['']));
    if (!open) { api = null; return; }
    t0 = Date.now();
    // The platform shows the exercise as begun until a result arrives.
    if (kind === '1.2') {
      if (get('cmi.core.lesson_status') === 'not attempted') set('cmi.core.lesson_status', 'incomplete');
    } else if (/^(unknown|not attempted|)$/.test(get('cmi.completion_status'))) {
      set('cmi.completion_status', 'incomplete');
    }
  }

  // The result is the page's score in per cent (lumo.setResult rounds and clamps it); passed from half. Within
  // one launch the best attempt counts: a worse one after "Neue Aufgabe" or "Nochmal" leaves score and status
  // as they are (a pass stays a pass), only the time goes on.
  function report(e) {
    if (!open || done) return;
    var score = Math.max(0, Math.min(100, Math.round(+(e && e.detail ? e.detail.score : 0)) || 0)),
      passed = score >= 50;
    if (score <= best) {
      sessionTime();
      commit();
      return;
    }
    best = score;
    if (kind === '1.2') {
      set('cmi.core.score.min', 0);
      set('cmi.core.score.max', 100);
      set('cmi.core.score.raw', score);
      set('cmi.core.lesson_status', passed ? 'passed' : 'failed');
    } else {
      set('cmi.score.min', 0);
      set('cmi.score.max', 100);
      set('cmi.score.raw', score);
      set('cmi.score.scaled', score / 100);
      set('cmi.completion_status', 'completed');
      set('cmi.success_status', passed ? 'passed' : 'failed');
    }
    sessionTime();
    commit();
  }

  function finish() {
    if (!open || done) return;
    done = true;
    sessionTime();
    commit();
    call('LMSFinish', 'Terminate', ['']);
  }

  start();
  d.addEventListener('lumo:result', report);
  // Browsers without pagehide only know unload; the others may skip unload when the page goes to their cache.
  w.addEventListener('onpagehide' in w ? 'pagehide' : 'unload', finish);
})(window, document);
