# Reads the layer order from docs/ARCHITECTURE.md (the fenced block marked
# "layers", the top floor first, folders of one floor on one line) and then
# lines "FILE:LINE:TEXT" of includes, as git grep prints them. Prints every
# include that reaches a folder above its own floor, or another folder of the
# same floor, and exits 1 when there was one.
FNR == NR {
    if ($0 ~ /^```layers/) { inblock = 1; next }
    if (inblock && $0 ~ /^```/) { inblock = 0; next }
    if (inblock && NF) {
        floors++
        for (i = 1; i <= NF; i++) floor[$i] = floors
    }
    next
}
{
    if (!floors) { print "Keine Schichten in docs/ARCHITECTURE.md gefunden." > "/dev/stderr"; exit 2 }
    split($0, part, ":")
    file = part[1]; line = part[2]
    split(file, dirs, "/")
    from = dirs[1]
    if (!(from in floor)) next
    if (!match($0, /#[ \t]*include[ \t]*"[^"]+"/)) next
    inc = substr($0, RSTART, RLENGTH)
    sub(/^#[ \t]*include[ \t]*"/, "", inc); sub(/"$/, "", inc)
    split(inc, idirs, "/")
    to = idirs[1]
    if (!(to in floor) || to == from) next
    # Floors are numbered from the top: a smaller number stands higher.
    if (floor[to] < floor[from]) { print file ":" line ": " inc " (" to " steht über " from ")"; bad++ }
    else if (floor[to] == floor[from]) { print file ":" line ": " inc " (" to " und " from " stehen nebeneinander)"; bad++ }
}
END {
    if (bad) { print bad " Includes laufen nach oben oder zur Seite." > "/dev/stderr"; exit 1 }
    if (floors) print "Schichten: jedes Include läuft nach unten."
}
