// The npm GIFT parser gift-pegjs (from the browser tests' packages) as a
// whole process beside lumo import: reads FILE as UTF-8, parses it and
// prints how many multiple-choice questions it holds.
//   node gift-pegjs-process.mjs FILE
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const file = process.argv[2];
if (!file) {
    console.error('usage: node gift-pegjs-process.mjs FILE');
    process.exit(2);
}
const require = createRequire(fileURLToPath(new URL('../../tests/browser/package.json', import.meta.url)));
const { parse } = require('gift-pegjs');
const questions = parse(readFileSync(file, 'utf8'));
console.log(`${questions.filter((q) => q.type === 'MC').length} Fragen`);
