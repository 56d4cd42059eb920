// Speed of the npm library "he" (encodeEverything, decimal) on the text of
// lumo_code_bench: the same generator, checked by the same checksum.
//   npm ci && node he-bench.mjs [UNITS]   (default: all 32 Mi units = 64 MiB)
// With fewer units the text is the benchmark text's first UNITS units and
// the result is extrapolated to the whole text.
import he from 'he';

import { checksum, makeText } from './bench-text.mjs';

const TextUnits = 32 * 1024 * 1024;

const text = makeText(TextUnits);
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
