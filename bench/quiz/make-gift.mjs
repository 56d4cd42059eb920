// A GIFT file of N multiple-choice questions (titles, comments, feedback,
// weights, [html]), the same kinds the C++ benchmark generates.
//   node make-gift.mjs N FILE
import { writeFileSync } from 'node:fs';

const [count, file] = process.argv.slice(2);
const n = Number(count);
if (!Number.isInteger(n) || n < 1 || !file) {
    console.error('usage: node make-gift.mjs N FILE');
    process.exit(2);
}
const parts = [];
for (let i = 1; i <= n; i++) {
    if (i % 10 === 0) parts.push(`// Gruppe ${i}\n`);
    if (i % 7 === 0)
        parts.push(`::F${i}::[html]<p>Wie viel ist <b>${i} + 1</b>?</p> {=${i + 1} ~${i} ~%-50%null}\n\n`);
    else if (i % 5 === 0)
        parts.push(`Welche Zahlen sind größer als ${i}? {~%50%${i + 1} ~%50%${i + 2} ~${i - 1}}\n\n`);
    else
        parts.push(`::F${i}:: Welche Zahl folgt auf ${i}? Überlegen Sie gründlich. {\n  =${i + 1}#Richtig\n  ~${i + 2}\n  ~${i - 1}\n}\n\n`);
}
writeFileSync(file, parts.join(''));
