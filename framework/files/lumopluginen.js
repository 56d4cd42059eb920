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
  choice: "wrong choice",
  qright: "Answered correctly",
  qwrong: "Answered incorrectly",
  image: "Picture for question %1"
});
