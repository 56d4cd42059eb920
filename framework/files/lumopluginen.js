/* lumo language plugin: English */
if (window.lumo) Object.assign(lumo.ms, {
  lang: "en",
  cDecimal: ".",
  result: "Score: %1 of 100 points",
  time: "Time: %1 s",
  question: "Question %1 of %2",
  questions: "Questions",
  back: "Back",
  next: "Next",
  save: "Submit solution",
  reload: "Reload page",
  answer: "Answer %1",
  right: "right",
  wrong: "wrong",
  expected: "correct answer: %1",
  qright: "Answered correctly",
  qwrong: "Answered incorrectly",
  image: "Picture for question %1",
  shown: "correct: %1",
  cGroup: ",",
  again: "New exercise",
  againQuiz: "Try again",
  go: "Check",
  stay: "Back",
  empty: ["1 field is still empty. Check anyway?", "%1 fields are still empty. Check anyway?"],
  unseen: ["You have not looked at 1 question yet. Check anyway?", "You have not looked at %1 questions yet. Check anyway?"],
  hit: "rightly ticked",
  pass: "rightly not ticked",
  missed: "you should have ticked this",
  extra: "you should not have ticked this",
  tf: ["True", "False"],
  yours: "Your answer",
  choose: "please choose",
  words: function (n) {
    var O = "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen".split(" "),
      T = ",,twenty,thirty,forty,fifty,sixty,seventy,eighty,ninety".split(","), p = [];
    function h(n) {
      var c = Math.floor(n / 100), r = n % 100, s = c ? O[c] + " hundred" : "";
      return r ? (s ? s + " " : "") + (r < 20 ? O[r] : T[Math.floor(r / 10)] + (r % 10 ? "-" + O[r % 10] : "")) : s;
    }
    if (!isFinite(n) || Math.abs(n) >= 1e15) return String(n);
    if (n < 0) return "minus " + this.words(-n);
    if (!n) return O[0];
    [[1e12, " trillion"], [1e9, " billion"], [1e6, " million"], [1e3, " thousand"], [1, ""]].forEach(function (b) {
      var q = Math.floor(n / b[0]);
      n -= q * b[0];
      if (q) p.push(h(q) + b[1]);
    });
    return p.join(" ");
  }
});
