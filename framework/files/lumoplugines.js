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
  qright: "Respuesta correcta",
  qwrong: "Respuesta incorrecta",
  image: "Imagen de la pregunta %1",
  shown: "correcto: %1",
  cGroup: ".",
  again: "Nuevo ejercicio",
  againQuiz: "Otra vez",
  go: "Corregir",
  stay: "Volver",
  empty: ["Queda 1 campo vacío. ¿Corregir de todos modos?", "Quedan %1 campos vacíos. ¿Corregir de todos modos?"],
  unseen: ["No has visto 1 pregunta. ¿Corregir de todos modos?", "No has visto %1 preguntas. ¿Corregir de todos modos?"],
  hit: "bien marcado",
  pass: "bien sin marcar",
  missed: "tenías que marcarlo",
  extra: "no tenías que marcarlo",
  tf: ["Verdadero", "Falso"],
  yours: "Tu respuesta",
  choose: "elige",
  words: function (n) {
    var O = ("cero uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciséis diecisiete dieciocho diecinueve " +
      "veinte veintiuno veintidós veintitrés veinticuatro veinticinco veintiséis veintisiete veintiocho veintinueve").split(" "),
      T = ",,,treinta,cuarenta,cincuenta,sesenta,setenta,ochenta,noventa".split(","),
      C = ",ciento,doscientos,trescientos,cuatrocientos,quinientos,seiscientos,setecientos,ochocientos,novecientos".split(","), p = [];
    function h(n) {
      var c = Math.floor(n / 100), r = n % 100, s = c === 1 && !r ? "cien" : C[c];
      return r ? (s ? s + " " : "") + (r < 30 ? O[r] : T[Math.floor(r / 10)] + (r % 10 ? " y " + O[r % 10] : "")) : s;
    }
    // Before a noun "uno" becomes "un": veintiún mil, un millón.
    function a(s) { return s.replace(/veintiuno$/, "veintiún").replace(/uno$/, "un"); }
    function g(n) {
      var k = Math.floor(n / 1000), r = n % 1000;
      return [k ? (k > 1 ? a(h(k)) + " " : "") + "mil" : "", r ? h(r) : ""].filter(Boolean).join(" ");
    }
    if (!isFinite(n) || Math.abs(n) >= 1e15) return String(n);
    if (n < 0) return "menos " + this.words(-n);
    if (!n) return O[0];
    var b = Math.floor(n / 1e12), m = Math.floor(n / 1e6) % 1e6;
    if (b) p.push(b > 1 ? a(h(b)) + " billones" : "un billón");
    if (m) p.push(m > 1 ? a(g(m)) + " millones" : "un millón");
    if (n % 1e6) p.push(g(n % 1e6));
    return p.join(" ");
  }
});
