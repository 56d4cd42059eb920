#!/usr/bin/env bash
# lumo import beside the npm GIFT parser gift-pegjs as whole processes on the
# same GIFT file of COUNT questions (make-gift.mjs): start-up and reading
# count on both sides; lumo also writes every question into a new document
# and saves it, gift-pegjs only parses. The two run in turn, RUNS times
# each after one warm-up each; the medians of wall and CPU seconds and the
# peak memory are printed with gift-pegjs's median over lumo's.
#   bench/quiz/process-bench.sh [LUMO] [RUNS] [COUNT]   (defaults: build/bin/lumo, 5, 50000)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
lumo=$(realpath "${1:-$here/../../build/bin/lumo}")
runs=${2:-5}
count=${3:-50000}
[ -d "$here/../../tests/browser/node_modules/gift-pegjs" ] ||
    (cd "$here/../../tests/browser" && npm ci --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$here/make-gift.mjs" "$count" "$work/fragen.gift"

# "wall cpu peak-MB" of one run.
measure() {
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%.3f %.3f %.0f\n", $1, $2 + $3, $4 / 1024 }' "$work/time"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A new document each time; the shell becomes lumo, so its peak is lumo's.
lumo_import=(sh -c 'rm -f "$1" && exec "$0" import "$1" "$2"' "$lumo" "$work/bank.lumoquiz" "$work/fragen.gift")

a="$work/a"
b="$work/b"
: >"$a"
: >"$b"
measure "${lumo_import[@]}" >/dev/null
measure node "$here/gift-pegjs-process.mjs" "$work/fragen.gift" >/dev/null
for ((i = 0; i < runs; ++i)); do
    measure "${lumo_import[@]}" >>"$a"
    measure node "$here/gift-pegjs-process.mjs" "$work/fragen.gift" >>"$b"
done
taken=$(sqlite3 "$work/bank.lumoquiz" 'SELECT COUNT(*) FROM body')
echo "median of $runs runs, $count questions ($taken stored by lumo), $(nproc) cores, $(date -u +%Y-%m-%d)"
for side in a b; do
    f=${!side}
    printf '%s %s %s\n' "$(cut -d' ' -f1 "$f" | median)" "$(cut -d' ' -f2 "$f" | median)" "$(cut -d' ' -f3 "$f" | median)"
done | awk 'NR == 1 { aw = $1; ac = $2; am = $3 } NR == 2 { bw = $1; bc = $2; bm = $3 } END {
    printf "lumo import wall %6.3f s cpu %6.3f s peak %5d MB | gift-pegjs wall %6.3f s cpu %6.3f s peak %5d MB | gift-pegjs/lumo wall %4.2f cpu %4.2f\n",
        aw, ac, am, bw, bc, bm, bw / (aw > 0 ? aw : 0.001), bc / (ac > 0 ? ac : 0.001) }'
