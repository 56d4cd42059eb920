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
  choice: "mauvais choix",
  qright: "Bonne réponse",
  qwrong: "Mauvaise réponse",
  image: "Image de la question %1"
});
