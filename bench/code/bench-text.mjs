// The benchmark text of lumo_code_bench (CodeBench.cpp builds the same one):
// German prose with umlauts, character references, line breaks, lines of
// script code and now and then a character above the basic plane.

const Words = [
    'Die', 'Übung', 'für', 'Schüler', 'größer', 'Straße', 'über', 'Äpfel',
    'Öl', 'schön', 'müssen', 'Lösung', 'Aufgabe', 'Zahl', 'rechnen', 'Ergebnis',
    'und', 'der', 'das', 'ist', 'nicht', 'heißt', 'Prüfung', 'Bären',
    'Brücke', 'Mädchen', 'Käse', 'Fuß', 'weiß', 'Grüße', 'die', 'Lehrerin',
];
const Punctuation = [', ', '. ', '! ', '? '];
const References = ['&amp; ', '&#8364; ', '&quot;', '&auml;', '&#196;'];
const ScriptLines = [
    'document.write("Grüße an " + name + "!");\r\n',
    "var s = 'Äpfel & Birnen kosten 3 €';\r\n",
    'if (a < b) { alert("Falsch: \\"" + a + "\\"\\n"); }\r\n',
    "el.innerHTML = '<b>Übung</b> ' + n;\r\n",
];

// The first units UTF-16 units of the text.
export function makeText(units) {
    // xorshift32, as in CodeBench.cpp.
    let state = 0x4C756D6F;
    const next = () => {
        state ^= state << 13;
        state >>>= 0;
        state ^= state >>> 17;
        state ^= state << 5;
        state >>>= 0;
        return state;
    };
    const pick = (list) => list[next() % list.length];
    const parts = [];
    let length = 0;
    while (length < units) {
        const r = next() % 100;
        let piece;
        if (r < 80) piece = pick(Words) + ' ';
        else if (r < 87) piece = pick(Punctuation);
        else if (r < 91) piece = pick(References);
        else if (r < 94) piece = '\r\n';
        else if (r < 99) piece = pick(ScriptLines);
        else piece = '😀 ';
        parts.push(piece);
        length += piece.length;
    }
    return parts.join('').slice(0, units);
}

// FNV-1a over the UTF-16 units, as in CodeBench.cpp.
export function checksum(text) {
    let hash = 2166136261;
    for (let i = 0; i < text.length; ++i) {
        hash ^= text.charCodeAt(i);
        hash = Math.imul(hash, 16777619) >>> 0;
    }
    return hash >>> 0;
}
