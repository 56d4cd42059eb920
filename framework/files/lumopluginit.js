/* lumo language plugin: Italiano */
if (window.lumo) Object.assign(lumo.ms, {
  lang: "it",
  cDecimal: ",",
  result: "Risultato: %1 su 100 punti",
  time: "Tempo: %1 s",
  question: "Domanda %1 di %2",
  questions: "Domande",
  back: "Indietro",
  next: "Avanti",
  save: "Invia la soluzione",
  reload: "Ricarica la pagina",
  answer: "Risposta %1",
  right: "giusto",
  wrong: "sbagliato",
  expected: "risposta corretta: %1",
  qright: "Risposta corretta",
  qwrong: "Risposta sbagliata",
  image: "Immagine della domanda %1",
  shown: "giusto: %1",
  cGroup: ".",
  again: "Nuovo esercizio",
  againQuiz: "Ancora",
  go: "Correggi",
  stay: "Indietro",
  empty: ["Ancora 1 campo vuoto. Correggere lo stesso?", "Ancora %1 campi vuoti. Correggere lo stesso?"],
  unseen: ["Non hai ancora visto 1 domanda. Correggere lo stesso?", "Non hai ancora visto %1 domande. Correggere lo stesso?"],
  hit: "giustamente segnato",
  pass: "giustamente non segnato",
  missed: "avresti dovuto segnarlo",
  extra: "non avresti dovuto segnarlo",
  tf: ["Vero", "Falso"],
  yours: "La tua risposta",
  choose: "scegli",
  words: function (n) {
    var O = "zero uno due tre quattro cinque sei sette otto nove dieci undici dodici tredici quattordici quindici sedici diciassette diciotto diciannove".split(" "),
      T = ",,venti,trenta,quaranta,cinquanta,sessanta,settanta,ottanta,novanta".split(","), p = [];
    function h(n) {
      var c = Math.floor(n / 100), r = n % 100, d = Math.floor(r / 10), u = r % 10, s = c ? (c > 1 ? O[c] : "") + "cento" : "";
      if (d === 8) s = s.slice(0, -1);
      return s + (r < 20 ? (r ? O[r] : "") : (u === 1 || u === 8 ? T[d].slice(0, -1) : T[d]) + (u ? O[u] : ""));
    }
    // Thousands are written together with what follows; a final "tre" of a compound takes its accent.
    function g(n) {
      var k = Math.floor(n / 1000), r = n % 1000;
      return ((k ? (k > 1 ? h(k) + "mila" : "mille") : "") + (r ? h(r) : "")).replace(/(.)tre$/, "$1tré");
    }
    if (!isFinite(n) || Math.abs(n) >= 1e15) return String(n);
    if (n < 0) return "meno " + this.words(-n);
    if (!n) return O[0];
    [[1e12, "un bilione", " bilioni"], [1e9, "un miliardo", " miliardi"], [1e6, "un milione", " milioni"]].forEach(function (b) {
      var q = Math.floor(n / b[0]);
      n -= q * b[0];
      if (q) p.push(q > 1 ? g(q) + b[2] : b[1]);
    });
    if (n) p.push(g(n));
    return p.join(" ");
  }
});
