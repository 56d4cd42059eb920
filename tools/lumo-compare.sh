#!/usr/bin/env bash
# Runs two builds of the lumo tool over the same odd documents and wrong
# calls and compares what they do byte for byte: standard output, standard
# error, exit status and every file they write. A reshaping of the tool
# must leave all of it as it was.
#   bash tools/lumo-compare.sh BEFORE_BIN AFTER_BIN [--no-worksheet]
# Each BIN is a folder holding lumo with what it finds beside itself (RC5/,
# lumotmpl.dll, lumocheck, lumosheet): a copy of an earlier build/bin, and
# build/bin. Prints each difference and fails when there is one.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "Aufruf: bash tools/lumo-compare.sh VORHER_BIN NACHHER_BIN [--no-worksheet]" >&2
    exit 2
fi
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
sheets=1
[ "${3:-}" = --no-worksheet ] && sheets=0
for tool in sqlite3 unzip; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt" >&2; exit 2; }
done

guids='s/[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}/GUID/g'
root=$(mktemp -d)
# LUMO_COMPARE_KEEP=FOLDER keeps what both runs did there, to look at.
trap '[ -n "${LUMO_COMPARE_KEEP:-}" ] && cp -a "$root/." "$LUMO_COMPARE_KEEP/"; rm -rf "$root"' EXIT
export LUMO_SHEET_TIME_LIMIT=${LUMO_SHEET_TIME_LIMIT:-60}

head_calc="CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255),
 headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), headCopyright TEXT(255),
 headContentLanguage TEXT(255), headIncludes BOOLEAN NOT NULL DEFAULT TRUE, headVersion INTEGER NOT NULL DEFAULT 1,
 headDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP);"
exercise="CREATE TABLE exercise (exerciseGUID TEXT(36) PRIMARY KEY NOT NULL, exerciseId INTEGER NOT NULL DEFAULT 0,
 exerciseText TEXT, exerciseCode TEXT, exerciseImage TEXT(255), exerciseLB INTEGER NOT NULL DEFAULT 0);"
head_quiz="CREATE TABLE head (headGUID TEXT(36) PRIMARY KEY NOT NULL, headTitle TEXT(255), headDescription TEXT(255),
 headPageTopic TEXT(255), headAudience TEXT(255), headPageType TEXT(255), headAuthor TEXT(255), headCopyright TEXT(255),
 headIncludes BOOLEAN NOT NULL DEFAULT TRUE, headContentLanguage TEXT(255), headVersion INTEGER, headDate DATE);"
body="CREATE TABLE body (bodyGUID TEXT(36) PRIMARY KEY NOT NULL, bodyId INTEGER NOT NULL DEFAULT 0,
 bodyQuestion TEXT(512), bodyImage TEXT(512)"
for n in 1 2 3 4 5 6 7 8 9 10; do
    body+=", bodyResponse$n TEXT(512), bodyGuelty$n BOOLEAN NOT NULL DEFAULT FALSE"
done
body_old="$body, bodyResponses INTEGER NOT NULL DEFAULT 4);"
body+=", bodyResponses INTEGER NOT NULL DEFAULT 4, bodyImageAlt TEXT(512), bodyKind INTEGER NOT NULL DEFAULT 0);"

# The same documents, made afresh for each binary in a folder of the same
# name, so that paths in messages are the same.
make_documents() {
    local d=$1
    mkdir -p "$d/bilder" "$d/nur-lesen"
    printf '\x89PNG\r\n\x1a\n0000' > "$d/bilder/a.png"
    printf 'GIF89a0000' > "$d/bilder/b.gif"
    printf 'kein Bild' > "$d/bilder/c.txt"
    local hc="INSERT INTO head VALUES ('11111111-2222-3333-4444-555555555555','Rechnen','Plus','Mathe','Klasse 3','Test','A. B.','(c)','de',1,3,'2024-01-02 03:04:05');"
    local hq="INSERT INTO head VALUES ('11111111-2222-3333-4444-555555555555','Fragen','Quiz','Erdkunde','Klasse 5','Test','C. D.','','0','de',2,'2024-02-03');"
    sqlite3 "$d/rechnen.lumocalc" "$head_calc $exercise $hc
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',1,'Was ist {\$a} + {\$b}? [\$c]','\$a = Zufall(1,9)
\$b = Zufall(1,9)
\$c = \$a + \$b','bilder/a.png',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000002',2,'Zeige a.png: {\$x} [\$y]','\$x = 2
\$y = \$x * 3','bilder/fehlt.png',1);"
    sqlite3 "$d/gleiche-ids.lumocalc" "$head_calc $exercise $hc
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000002',5,'Zwei {\$a} [\$a]','\$a = 2','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',5,'Eins {\$a} [\$a]','\$a = 1','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000003',5,'Drei [\$a]','\$a = 3','',0);"
    sqlite3 "$d/nullen.lumocalc" "$head_calc $exercise
        INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,headAudience,headPageType,headAuthor,
          headCopyright,headContentLanguage,headDate) VALUES ('11111111-2222-3333-4444-555555555555',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'2024-01-01');
        INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,exerciseImage) VALUES
          ('AAAAAAAA-0000-0000-0000-000000000001',1,NULL,NULL,NULL);"
    sqlite3 "$d/ohne-spalten.lumocalc" "CREATE TABLE head (headGUID TEXT PRIMARY KEY NOT NULL, headTitle TEXT);
        INSERT INTO head VALUES ('11111111-2222-3333-4444-555555555555','Alt');
        CREATE TABLE exercise (exerciseGUID TEXT PRIMARY KEY NOT NULL, exerciseId INTEGER, exerciseText TEXT, exerciseCode TEXT);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',1,'Alt {\$a} [\$a]','\$a = 4');"
    sqlite3 "$d/zaehler.lumocalc" "$head_calc $exercise $hc
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',12,'Zwölf [\$a]','\$a = 12','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000002',2.7,'Komma [\$a]','\$a = 2.7','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000003','viele','Text [\$a]','\$a = 1','',0);"
    sqlite3 "$d/zeilenenden.lumocalc" "$head_calc $exercise $hc
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',1,
          'Eins' || char(13,10) || 'Zwei' || char(10) || 'Drei' || char(13) || '[\$c]',
          '\$a = 1' || char(13,10) || '\$b = 2' || char(10) || '\$c = \$a + \$b' || char(13),'',1);"
    sqlite3 "$d/fehler.lumocalc" "$head_calc $exercise $hc
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000001',1,'Gut [\$a]','\$a = 1','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000002',2,'Schlecht [\$a]','\$a = Zufall(1','',0);
        INSERT INTO exercise VALUES ('AAAAAAAA-0000-0000-0000-000000000003',3,'Ungerechnet [\$q]','\$a = 1','',0);"
    sqlite3 "$d/leer.lumocalc" "$head_calc $exercise $hc"
    sqlite3 "$d/fragen.lumoquiz" "$head_quiz $body $hq
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2,bodyResponses)
          VALUES ('Q1',1,'Hauptstadt von Österreich?','bilder/a.png','Wien',1,'Graz',0,2);
        INSERT INTO body (bodyGUID,bodyId,bodyKind,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2)
          VALUES ('Q2',2,1,'Die Sonne ist ein Planet.',2,'Wahr',0,'Falsch',1);
        INSERT INTO body (bodyGUID,bodyId,bodyKind,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1)
          VALUES ('Q3',3,3,'Pi?',1,'3,14 ± 0,01',1);
        INSERT INTO body (bodyGUID,bodyId,bodyKind,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2)
          VALUES ('Q4',4,4,'Wer macht was?',2,'Hund -> bellt',1,'-> quakt',0);
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponses)
          VALUES ('Q5',5,'Fehlendes Bild','bilder/fehlt.png','ja',1,1);"
    sqlite3 "$d/gleiche-ids.lumoquiz" "$head_quiz $body $hq
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q2',3,'Zwei','b',1,1);
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q1',3,'Eins','a',1,1);"
    sqlite3 "$d/nullen.lumoquiz" "$head_quiz $body
        INSERT INTO head (headGUID) VALUES ('11111111-2222-3333-4444-555555555555');
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1) VALUES ('Q1',1,NULL,NULL,NULL);"
    sqlite3 "$d/ohne-spalten.lumoquiz" "$head_quiz $body_old $hq
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q1',1,'Alt','a',1,1);"
    sqlite3 "$d/zaehler.lumoquiz" "$head_quiz $body $hq
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q1',1,'Zwölf','a',1,12);
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q2',2,'Komma','a',1,2.7);
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q3',3,'Viele','a',1,'viele');"
    sqlite3 "$d/zeilenenden.lumoquiz" "$head_quiz $body $hq
        INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponse2,bodyResponses) VALUES
          ('Q1',1,'Eins' || char(13,10) || 'Zwei' || char(10) || 'Drei' || char(13),'a' || char(10) || 'b',1,'c' || char(13,10),2);"
    sqlite3 "$d/zukunft.lumoquiz" "$head_quiz $body $hq
        INSERT INTO body (bodyGUID,bodyId,bodyKind,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('Q1',1,9,'Künftig','a',1,1);"
    sqlite3 "$d/leer.lumoquiz" "$head_quiz $body"
    cp "$d/rechnen.lumocalc" "$d/nur-lesen/rechnen.lumocalc"
    cp "$d/fragen.lumoquiz" "$d/nur-lesen/fragen.lumoquiz"
    chmod 0444 "$d/nur-lesen/"*
    chmod 0555 "$d/nur-lesen"
    : > "$d/null-bytes.lumocalc"
    printf 'kein SQLite' > "$d/text.lumoquiz"
    printf 'Text' > "$d/notiz.txt"
    sqlite3 "$d/vertauscht.lumocalc" "$head_quiz $body $hq"
    printf 'Frage eins {=a ~b}\n\nFrage zwei {T}\r\n\r\nOhne Antwort\n\n::T:: Titel {=x ~y ~%%50%%z}\n' > "$d/bank.gift"
    printf 'Frage {=a\nKaputt {\n' > "$d/kaputt.gift"
    printf 'Was?\r\nA. eins\r\nB. zwei\r\nANSWER: A\r\n' > "$d/bank.aiken"
    printf 'Fehlt' > "$d/leer.gift"
}

calc_docs=(rechnen gleiche-ids nullen ohne-spalten zaehler zeilenenden fehler leer)
quiz_docs=(fragen gleiche-ids nullen ohne-spalten zaehler zeilenenden zukunft leer)
verbs=(export script check worksheet import encode decode pack list unpack)

# The calls, one per line: a name (file names of the results) and the
# arguments; @ is replaced by nothing and separates nothing, it only keeps
# an empty argument ("") visible to the reader.
calls() {
    local c q v
    for c in "${calc_docs[@]}"; do
        echo "script-c-$c script $c.lumocalc"
        echo "script-pv-c-$c script $c.lumocalc --preview"
        echo "script-pv2-c-$c script --preview $c.lumocalc --variant 2"
        echo "export-c-$c export $c.lumocalc -o seiten/c-$c.html"
        echo "export-beside-c-$c export $c.lumocalc"
        echo "export-again-c-$c export $c.lumocalc"
        echo "export-force-c-$c export $c.lumocalc --force"
        echo "export-pv-c-$c export $c.lumocalc --preview --variant 1 -o seiten/pv-c-$c.html"
        echo "scorm-c-$c export $c.lumocalc --scorm -o pakete/c-$c.zip"
        echo "scorm04-c-$c export $c.lumocalc --scorm 2004 -o pakete/c04-$c.zip"
        echo "check-c-$c check $c.lumocalc"
        echo "gift-c-$c export $c.lumocalc -o c-$c.gift"
    done
    for q in "${quiz_docs[@]}"; do
        echo "script-q-$q script $q.lumoquiz"
        echo "script-pv-q-$q script $q.lumoquiz --preview"
        echo "export-q-$q export $q.lumoquiz -o seiten/q-$q.html"
        echo "export-beside-q-$q export $q.lumoquiz"
        echo "export-again-q-$q export $q.lumoquiz"
        echo "export-pv-q-$q export $q.lumoquiz --preview --force -o seiten/pv-q-$q.html"
        echo "export-var-q-$q export $q.lumoquiz --preview --variant 1"
        echo "scorm-q-$q export --scorm=2004 $q.lumoquiz -o pakete/"
        echo "check-q-$q check $q.lumoquiz"
        echo "gift-q-$q export $q.lumoquiz -o q-$q.gift"
        echo "gift-again-q-$q export $q.lumoquiz -o q-$q.gift"
        echo "gift-force-q-$q export $q.lumoquiz --force -o q-$q.GIFT"
    done
    for v in null-bytes.lumocalc text.lumoquiz notiz.txt vertauscht.lumocalc fehlt.lumocalc fehlt.lumoquiz nur-lesen/rechnen.lumocalc nur-lesen/fragen.lumoquiz; do
        local n=${v//\//_}
        echo "script-x-$n script $v"
        echo "export-x-$n export $v"
        echo "scorm-x-$n export $v --scorm"
        echo "check-x-$n check $v"
        echo "import-x-$n import $v bank.gift"
    done
    echo "scorm-many export rechnen.lumocalc fragen.lumoquiz zaehler.lumocalc --scorm 1.2 -o pakete/viele/"
    echo "scorm-many-default export rechnen.lumocalc fragen.lumoquiz --scorm"
    echo "scorm-many-file export rechnen.lumocalc fragen.lumoquiz --scorm -o eins.zip"
    echo "scorm-same export rechnen.lumocalc ./rechnen.lumocalc --scorm -o pakete/gleich/"
    echo "scorm-same-case export rechnen.lumocalc RECHNEN.lumocalc --scorm -o pakete/fall/"
    echo "scorm-version export rechnen.lumocalc --scorm 3"
    echo "scorm-version-eq export rechnen.lumocalc --scorm=abc"
    echo "scorm-version-empty export rechnen.lumocalc --scorm="
    echo "scorm-preview export rechnen.lumocalc --scorm --preview"
    echo "scorm-variant export rechnen.lumocalc --variant 2 --scorm"
    echo "scorm-unknown export rechnen.lumocalc --scorm --bunt"
    echo "scorm-nodoc export --scorm"
    echo "scorm-o-missing export rechnen.lumocalc --scorm -o"
    echo "scorm-o-twice export rechnen.lumocalc --scorm -o a.zip -o b.zip"
    echo "scorm-version-doc export --scorm rechnen.lumocalc"
    echo "scorm-output export --output pakete/out.zip rechnen.lumocalc --scorm --force"
    echo "scorm-again export rechnen.lumocalc --scorm -o pakete/c-rechnen.zip"
    echo "scorm-force export rechnen.lumocalc --scorm -o pakete/c-rechnen.zip --force"
    echo "scorm-dash export - --scorm"
    echo "import-new import neu.lumoquiz bank.gift"
    echo "import-again import neu.lumoquiz bank.gift"
    echo "import-aiken import neu2.lumoquiz bank.aiken --format aiken"
    echo "import-aiken-guess import neu3.lumoquiz bank.aiken"
    echo "import-table import neu4.lumoquiz bank.aiken --format table"
    echo "import-existing import fragen.lumoquiz bank.gift"
    echo "import-nothing import neu5.lumoquiz leer.gift"
    echo "import-broken import neu5.lumoquiz kaputt.gift"
    echo "import-calc import rechnen.lumocalc bank.gift"
    echo "import-txt import notiz.txt bank.gift"
    echo "import-format-bad import neu6.lumoquiz bank.gift --format moodle"
    echo "import-format-missing import neu6.lumoquiz bank.gift --format"
    echo "import-missing-file import neu6.lumoquiz fehlt.gift"
    echo "import-one import neu6.lumoquiz"
    echo "import-none import"
    echo "import-three import a.lumoquiz b.gift c.gift"
    echo "import-unknown import a.lumoquiz b.gift --bunt"
    echo "import-dash-dash import -- a.lumoquiz b.gift"
    echo "import-readonly import zukunft.lumoquiz bank.gift"
    echo "import-o import neu7.lumoquiz bank.gift -o x"
    echo "export-o-missing export rechnen.lumocalc -o"
    echo "export-o-twice export rechnen.lumocalc -o a.html -o b.html"
    echo "export-o-empty export rechnen.lumocalc -o @"
    echo "export-output export rechnen.lumocalc --output seiten/lang.html"
    echo "export-variant-nopv export rechnen.lumocalc --variant 1"
    echo "export-variant-0 export rechnen.lumocalc --preview --variant 0"
    echo "export-variant-x export rechnen.lumocalc --preview --variant x"
    echo "export-variant-missing export rechnen.lumocalc --preview --variant"
    echo "export-variant-9 export rechnen.lumocalc --preview --variant 9 -o seiten/v9.html"
    echo "export-variant-big export rechnen.lumocalc --preview --variant 99999999999"
    echo "export-two export rechnen.lumocalc fragen.lumoquiz"
    echo "export-two-quiz export fragen.lumoquiz rechnen.lumocalc"
    echo "export-none export"
    echo "export-unknown export rechnen.lumocalc --bunt"
    echo "export-unknown-quiz export fragen.lumoquiz --bunt"
    echo "export-dash export -"
    echo "export-dash-dash export -- rechnen.lumocalc"
    echo "export-o-doc export -o fragen.lumoquiz rechnen.lumocalc"
    echo "export-o-quizdoc export -o rechnen.lumocalc fragen.lumoquiz --force"
    echo "export-variant-doc export --variant fragen.lumoquiz rechnen.lumocalc"
    echo "export-pv-order export --variant 2 --preview rechnen.lumocalc -o seiten/order.html"
    echo "export-stdout export rechnen.lumocalc -o /dev/stdout"
    echo "export-quiz-stdout export fragen.lumoquiz -o /dev/stdout"
    echo "export-nofolder export rechnen.lumocalc -o fehlt/x.html"
    echo "export-readonly-folder export rechnen.lumocalc -o nur-lesen/x.html"
    echo "export-gift-upper export fragen.lumoquiz -o Q.Gift"
    echo "script-o script rechnen.lumocalc -o x.html"
    echo "script-force script rechnen.lumocalc --force"
    echo "script-quiz-variant script fragen.lumoquiz --variant 1"
    echo "script-quiz-force script fragen.lumoquiz --force"
    echo "script-two script rechnen.lumocalc rechnen.lumocalc"
    echo "script-none script"
    echo "script-variant-only script rechnen.lumocalc --variant 2"
    echo "check-two check rechnen.lumocalc fehler.lumocalc"
    echo "check-preview check rechnen.lumocalc --preview"
    echo "check-none check"
    echo "check-o check rechnen.lumocalc -o x"
    echo "encode-script encode --script notiz.txt"
    echo "encode-two encode notiz.txt notiz.txt"
    echo "encode-unknown encode --bunt"
    echo "encode-dashdash encode -- --script"
    echo "encode-dashdash2 encode -- notiz.txt"
    echo "decode-script decode --script notiz.txt"
    echo "decode-file decode notiz.txt"
    echo "decode-missing decode fehlt.txt"
    echo "list-none list"
    echo "list-l list -l"
    echo "pack-none pack"
    echo "unpack-none unpack"
    echo "help-none"
    echo "help help"
    echo "help-long --help"
    echo "help-short -h"
    echo "unknown-verb bunt"
    for v in "${verbs[@]}"; do
        echo "help-$v $v --help"
        echo "h-$v $v -h"
        echo "help-word-$v help $v"
    done
    if [ "$sheets" = 1 ]; then
        echo "sheet-c worksheet rechnen.lumocalc --seed 7 -o blaetter/c.pdf"
        echo "sheet-q worksheet fragen.lumoquiz --no-key -o blaetter/q.pdf"
        echo "sheet-many worksheet rechnen.lumocalc fragen.lumoquiz gleiche-ids.lumocalc --seed 3 --copies 2 --space 0 -o blaetter/viele/"
        echo "sheet-leer worksheet leer.lumocalc --seed 1 -o blaetter/leer.pdf"
    fi
    echo "sheet-again worksheet rechnen.lumocalc --seed 7 -o blaetter/c.pdf"
    echo "sheet-none worksheet"
    echo "sheet-copies-0 worksheet rechnen.lumocalc --copies 0"
    echo "sheet-copies-41 worksheet rechnen.lumocalc --copies 41"
    echo "sheet-copies-x worksheet rechnen.lumocalc --copies x"
    echo "sheet-copies-missing worksheet rechnen.lumocalc --copies"
    echo "sheet-seed-x worksheet rechnen.lumocalc --seed x"
    echo "sheet-seed-neg worksheet rechnen.lumocalc --seed -1"
    echo "sheet-seed-missing worksheet rechnen.lumocalc --seed"
    echo "sheet-space-31 worksheet rechnen.lumocalc --space 31"
    echo "sheet-space-missing worksheet rechnen.lumocalc --space"
    echo "sheet-o-missing worksheet rechnen.lumocalc -o"
    echo "sheet-output worksheet rechnen.lumocalc --output x.pdf"
    echo "sheet-unknown worksheet rechnen.lumocalc --bunt"
    echo "sheet-txt worksheet notiz.txt --seed 1 -o blaetter/t.pdf"
    echo "sheet-same worksheet rechnen.lumocalc rechnen.lumocalc --seed 1 -o blaetter/gleich/"
    echo "sheet-nofolder worksheet rechnen.lumocalc --seed 1 -o fehlt/x.pdf"
    echo "sheet-bad worksheet null-bytes.lumocalc text.lumoquiz --seed 1 -o blaetter/schlecht/"
}

# Runs every call with one binary in $root/work and keeps what it did under
# $root/$name: the outputs of each call, then every file of the folder.
run_all() {
    local bin=$1 name=$2 line id args a
    rm -rf "$root/work"
    mkdir -p "$root/work/seiten" "$root/work/pakete" "$root/work/blaetter" "$root/$name"
    make_documents "$root/work"
    while read -r id rest; do
        args=()
        for a in $rest; do
            [ "$a" = @ ] && a=""
            args+=("$a")
        done
        (cd "$root/work" && "$bin/lumo" "${args[@]}" < /dev/null > "$root/$name/$id.out" 2> "$root/$name/$id.err"
         echo $? > "$root/$name/$id.rc")
    done < <(calls)
    chmod -R u+w "$root/work"
    (cd "$root/work" && find . -type f | LC_ALL=C sort) > "$root/$name/files.list"
    while read -r f; do
        local flat=${f#./}
        flat=files__${flat//\//__}
        case "$f" in
        *.lumocalc | *.lumoquiz)
            # New rows get new GUIDs; everything else must match.
            if sqlite3 "$root/work/$f" .dump > "$root/$name/$flat.sql" 2>/dev/null; then
                sed -E -i "$guids" "$root/$name/$flat.sql"
            else
                cp "$root/work/$f" "$root/$name/$flat"
            fi
            ;;
        *.pdf)
            # The printer stamps the time into the file: its text and pages count.
            if command -v pdftotext >/dev/null; then
                pdftotext -layout "$root/work/$f" "$root/$name/$flat.txt" 2>/dev/null
            fi
            ;;
        *.zip | *.ZIP)
            (cd "$root/work" && unzip -Z1 "$f" > "$root/$name/$flat.entries" 2>&1
             while read -r entry; do
                 printf '== %s\n' "$entry"
                 # A document without head row gets a new identifier each time.
                 unzip -p "$f" "$entry" | sed -E "$guids" | sha256sum
             done < "$root/$name/$flat.entries" > "$root/$name/$flat.content")
            cp "$root/work/$f" "$root/$name/$flat"
            ;;
        *)
            cp "$root/work/$f" "$root/$name/$flat"
            ;;
        esac
    done < "$root/$name/files.list"
    # The seeds printed by a worksheet call without --seed differ by design;
    # every call here names one.
}

echo "Vorher:  $before/lumo"
start=$(date +%s.%N)
run_all "$before" before
middle=$(date +%s.%N)
echo "Nachher: $after/lumo"
run_all "$after" after
end=$(date +%s.%N)
awk -v s="$start" -v m="$middle" -v e="$end" \
    'BEGIN { printf "Zeit: vorher %.1f s, nachher %.1f s (nachher/vorher %.2f)\n", m - s, e - m, (e - m) / (m - s) }'

calls_total=$(calls | wc -l)
differences=0
while read -r f; do
    rel=${f#"$root/before/"}
    if [ ! -e "$root/after/$rel" ]; then
        echo "nur vorher: $rel"
        differences=$((differences + 1))
    elif ! cmp -s "$f" "$root/after/$rel"; then
        case "$rel" in
        # The archive's stored times may differ; its entries must not.
        *.zip | *.ZIP)
            if cmp -s "$f.content" "$root/after/$rel.content"; then
                continue
            fi
            ;;
        esac
        echo "verschieden: $rel"
        diff <(head -c 4000 "$f") <(head -c 4000 "$root/after/$rel") | head -20
        differences=$((differences + 1))
    fi
done < <(find "$root/before" -type f | LC_ALL=C sort)
while read -r f; do
    rel=${f#"$root/after/"}
    [ -e "$root/before/$rel" ] || { echo "nur nachher: $rel"; differences=$((differences + 1)); }
done < <(find "$root/after" -type f | LC_ALL=C sort)

files=$(wc -l < "$root/after/files.list")
if [ "$differences" -eq 0 ]; then
    echo "Gleich: $calls_total Aufrufe, $files Dateien (Ausgabe, Fehlerausgabe, Status, Dateien Byte für Byte)."
    exit 0
fi
echo "$differences Unterschiede bei $calls_total Aufrufen."
exit 1
