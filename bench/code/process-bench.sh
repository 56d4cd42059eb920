#!/usr/bin/env bash
# lumo encode/decode beside the npm library "he" (he-process.mjs) as whole
# processes: start-up, reading the file and writing the result (to /dev/null)
# count on both sides. The texts are the benchmark text as a 16 MiB UTF-8
# file (make-text.mjs) and a 16 MiB file of references made from it by lumo.
# The two commands run in turn, RUNS times each after one warm-up each; the
# medians of wall and CPU seconds (user + system) are printed with he's
# median over lumo's.
#   bench/code/process-bench.sh [LUMO] [RUNS]   (defaults: build/bin/lumo, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
lumo=$(realpath "${1:-$here/../../build/bin/lumo}")
runs=${2:-5}
[ -d "$here/node_modules/he" ] || (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$here/make-text.mjs" "$work/text.txt"
# The encoding is ASCII on one line; cut it after its last whole reference.
"$lumo" encode "$work/text.txt" >"$work/encoded.txt"
head -c $((16 * 1024 * 1024)) "$work/encoded.txt" | sed '$ s/[^;]*$//' >"$work/codes.txt"
rm "$work/encoded.txt"

TIMEFORMAT='%3R %3U %3S'
# "wall cpu" of one run.
measure() {
    local times
    times=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk -v t="$times" 'BEGIN { split(t, a, " "); printf "%.3f %.3f\n", a[1], a[2] + a[3] }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

compare() {
    local label=$1 verb=$2 file=$3
    local a="$work/a" b="$work/b"
    : >"$a"
    : >"$b"
    measure "$lumo" "$verb" "$file" >/dev/null
    measure node "$here/he-process.mjs" "$verb" "$file" >/dev/null
    for ((i = 0; i < runs; ++i)); do
        measure "$lumo" "$verb" "$file" >>"$a"
        measure node "$here/he-process.mjs" "$verb" "$file" >>"$b"
    done
    local aw ac bw bc
    aw=$(cut -d' ' -f1 "$a" | median)
    ac=$(cut -d' ' -f2 "$a" | median)
    bw=$(cut -d' ' -f1 "$b" | median)
    bc=$(cut -d' ' -f2 "$b" | median)
    awk -v l="$label" -v aw="$aw" -v ac="$ac" -v bw="$bw" -v bc="$bc" 'BEGIN {
        printf "%-16s lumo wall %6.3f s cpu %6.3f s | he wall %6.3f s cpu %6.3f s | he/lumo wall %5.1f cpu %5.1f\n",
            l, aw, ac, bw, bc, bw / (aw > 0 ? aw : 0.001), bc / (ac > 0 ? ac : 0.001) }'
}

echo "median of $runs runs, $(nproc) cores, $(date -u +%Y-%m-%d)"
compare "encode text" encode "$work/text.txt"
compare "decode text" decode "$work/text.txt"
compare "decode codes" decode "$work/codes.txt"
