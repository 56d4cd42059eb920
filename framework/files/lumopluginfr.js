/* lumo language plugin: Français */
if (window.lumo) Object.assign(lumo.ms, {
  lang: "fr",
  cDecimal: ",",
  result: "Résultat\u00a0: %1 sur 100 points",
  time: "Temps\u00a0: %1 s",
  question: "Question %1 sur %2",
  questions: "Questions",
  back: "Précédente",
  next: "Suivante",
  save: "Envoyer la solution",
  reload: "Recharger la page",
  answer: "Réponse %1",
  right: "juste",
  wrong: "faux",
  expected: "bonne réponse\u00a0: %1",
  qright: "Bonne réponse",
  qwrong: "Mauvaise réponse",
  image: "Image de la question %1",
  shown: "juste\u00a0: %1",
  cGroup: "\u202f",
  again: "Nouvel exercice",
  againQuiz: "Recommencer",
  go: "Corriger",
  stay: "Retour",
  empty: ["Encore 1 champ vide. Corriger quand même\u00a0?", "Encore %1 champs vides. Corriger quand même\u00a0?"],
  unseen: ["Tu n'as pas encore vu 1 question. Corriger quand même\u00a0?", "Tu n'as pas encore vu %1 questions. Corriger quand même\u00a0?"],
  hit: "bien coché",
  pass: "bien laissé vide",
  missed: "tu aurais dû cocher",
  extra: "tu n'aurais pas dû cocher",
  tf: ["Vrai", "Faux"],
  yours: "Ta réponse",
  choose: "choisis",
  words: function (n) {
    var O = "zéro un deux trois quatre cinq six sept huit neuf dix onze douze treize quatorze quinze seize".split(" "),
      T = ",,vingt,trente,quarante,cinquante,soixante,,quatre-vingt".split(","), p = [];
    function t(n) {
      var d = Math.floor(n / 10), u = n % 10;
      if (n < 17) return O[n];
      if (n < 20) return "dix-" + O[u];
      if (d === 7 || d === 9) { d--; u += 10; }
      return u ? T[d] + ((u === 1 || u === 11) && d < 8 ? " et " : "-") + t(u) : T[d] + (d === 8 ? "s" : "");
    }
    function h(n) {
      var c = Math.floor(n / 100), r = n % 100, s = c ? (c > 1 ? O[c] + " " : "") + "cent" + (c > 1 && !r ? "s" : "") : "";
      return r ? (s ? s + " " : "") + t(r) : s;
    }
    if (!isFinite(n) || Math.abs(n) >= 1e15) return String(n);
    if (n < 0) return "moins " + this.words(-n);
    if (!n) return O[0];
    [[1e12, "billion"], [1e9, "milliard"], [1e6, "million"], [1e3, "mille"], [1, ""]].forEach(function (b) {
      var q = Math.floor(n / b[0]);
      n -= q * b[0];
      // "mille" takes no "un" and no plural; before it "cents" and "vingts" lose their "s".
      if (q) p.push(b[0] === 1 ? h(q) : b[0] === 1e3 ? (q > 1 ? h(q).replace(/(cent|vingt)s$/, "$1") + " " : "") + "mille" : h(q) + " " + b[1] + (q > 1 ? "s" : ""));
    });
    return p.join(" ");
  }
});
