/* lumo language plugin: Español */
if (window.lumo) Object.assign(lumo.ms, {
  lang: "es",
  cDecimal: ",",
  result: "Resultado: %1 de 100 puntos",
  time: "Tiempo: %1 s",
  question: "Pregunta %1 de %2",
  questions: "Preguntas",
  back: "Anterior",
  next: "Siguiente",
  save: "Enviar solución",
  reload: "Recargar la página",
  answer: "Respuesta %1",
  right: "correcto",
  wrong: "incorrecto",
  expected: "respuesta correcta: %1",
  choice: "elección incorrecta",
  qright: "Respuesta correcta",
  qwrong: "Respuesta incorrecta",
  image: "Imagen de la pregunta %1"
});
