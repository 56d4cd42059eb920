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
  choice: "scelta sbagliata",
  qright: "Risposta corretta",
  qwrong: "Risposta sbagliata",
  image: "Immagine della domanda %1"
});
