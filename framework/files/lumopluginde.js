/* lumo language plugin: Deutsch */
if (window.lumo) Object.assign(lumo.ms, {
  lang: "de",
  cDecimal: ",",
  result: "Ergebnis: %1 von 100 Punkten",
  time: "Zeit: %1 s",
  question: "Frage %1 von %2",
  questions: "Fragen",
  back: "Zurück",
  next: "Weiter",
  save: "Lösung senden",
  reload: "Seite neu laden",
  answer: "Antwort %1",
  right: "richtig",
  wrong: "falsch",
  expected: "richtige Antwort: %1",
  choice: "Auswahl falsch",
  qright: "Richtig beantwortet",
  qwrong: "Falsch beantwortet",
  image: "Bild zu Frage %1"
});
