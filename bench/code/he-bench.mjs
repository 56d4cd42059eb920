// Speed of the npm library "he" (encodeEverything, decimal) on the text of
// lumo_code_bench: the same generator, checked by the same checksum.
//   npm ci && node he-bench.mjs [UNITS]   (default: all 32 Mi units = 64 MiB)
// With fewer units the text is the benchmark text's first UNITS units and
// the result is extrapolated to the whole text.
import he from 'he';

const TextUnits = 32 * 1024 * 1024;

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

// xorshift32, as in CodeBench.cpp.
let state = 0x4C756D6F;
function next() {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
}
const pick = (list) => list[next() % list.length];

function makeText() {
    const parts = [];
    let length = 0;
    while (length < TextUnits) {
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
    return parts.join('').slice(0, TextUnits);
}

function checksum(text) {
    let hash = 2166136261;
    for (let i = 0; i < text.length; ++i) {
        hash ^= text.charCodeAt(i);
        hash = Math.imul(hash, 16777619) >>> 0;
    }
    return hash >>> 0;
}

const text = makeText();
const units = Math.min(Number(process.argv[2] ?? TextUnits), TextUnits);
const input = text.slice(0, units);
console.log(`text checksum (whole text): ${checksum(text)}`);

const options = { encodeEverything: true, decimal: true };
he.encode(input.slice(0, 65536), options); // warm up
// Timed by the process's CPU time (its garbage collector's threads
// included), as lumo_code_bench times by CPU time; wall time beside.
const cpuStart = process.cpuUsage();
const start = process.hrtime.bigint();
const encoded = he.encode(input, options);
const wall = Number(process.hrtime.bigint() - start) / 1e9;
const cpu = process.cpuUsage(cpuStart);
const seconds = (cpu.user + cpu.system) / 1e6;
const rate = units / seconds / 1e6;
console.log(`he.encode on ${units} units: ${seconds.toFixed(3)} s CPU, ${rate.toFixed(2)} MU/s ` +
            `(wall ${wall.toFixed(3)} s, ${(units / wall / 1e6).toFixed(2)} MU/s), ` +
            `output ${encoded.length} units (${(encoded.length / units).toFixed(3)} per unit)`);
if (units < TextUnits)
    console.log(`extrapolated to ${TextUnits} units: ${(seconds * TextUnits / units).toFixed(1)} s CPU`);
