// The npm library "he" as a whole process beside lumo encode/decode: reads
// FILE as UTF-8, converts it whole and writes the result to standard output.
//   node he-process.mjs encode|decode FILE
import { readFileSync, writeSync } from 'node:fs';
import he from 'he';

const [verb, file] = process.argv.slice(2);
if ((verb !== 'encode' && verb !== 'decode') || !file) {
    console.error('usage: node he-process.mjs encode|decode FILE');
    process.exit(2);
}
const text = readFileSync(file, 'utf8');
const result = verb === 'encode' ? he.encode(text, { encodeEverything: true, decimal: true }) : he.decode(text);
const bytes = Buffer.from(result, 'utf8');
for (let written = 0; written < bytes.length;)
    written += writeSync(1, bytes, written);
