// Writes the benchmark text as a UTF-8 file of at most BYTES bytes (default
// 16 MiB), cut before the character that would pass that size.
//   node make-text.mjs FILE [BYTES]
import { writeFileSync } from 'node:fs';

import { makeText } from './bench-text.mjs';

const [file, bytesArgument] = process.argv.slice(2);
if (!file) {
    console.error('usage: node make-text.mjs FILE [BYTES]');
    process.exit(2);
}
const bytes = Number(bytesArgument ?? 16 * 1024 * 1024);
// Most units are one byte, so this many units always reach the size.
let text = makeText(bytes);
let encoded = Buffer.from(text, 'utf8');
if (encoded.length > bytes) {
    let cut = bytes;
    while (cut > 0 && (encoded[cut] & 0xC0) === 0x80)
        --cut;
    encoded = encoded.subarray(0, cut);
}
writeFileSync(file, encoded);
