// Questions read from GIFT, Aiken and spreadsheet tables, what is skipped and
// why, the errors of texts that cannot be read, the GIFT written for a
// document (golden file) and read back, and the questions appended to a real
// document file.
#include "QuestionDescriptions.h"
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/LumoError.h"
#include "quiz/GiftWriter.h"
#include "quiz/HtmlText.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionRecord.h"
#include "quiz/QuestionSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using namespace Qt::StringLiterals;
using Format = QuestionImport::Format;

using QuestionDescriptions::describe;

// One parametrized read case. The input text is read with an explicit format. Questions holds the
// expected describe() strings. Lines holds the source line of each taken question, in the same
// order. Skipped holds the full reasons for everything not taken.
struct Case
{
    // Also the gtest instance name, through the lambda of the instantiation below. So each name
    // must be unique and made only of letters, digits and underscores.
    const char *name;
    Format format;
    // Kept as char16_t so that characters such as "€", "ü" or a no-break space are given exactly;
    // QString::fromUtf16 turns it into the input.
    const char16_t *text;
    QStringList questions;
    QList<int> lines;
    // Compared as whole sentences from SkippedText, each "Zeile n: " followed by the reason, so
    // both the wording and the line are checked.
    QStringList skipped;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << c.name;
}

// The tail of the reason for kinds the import refuses; the cases put the kind's name in front of
// it, as in "Freitextfrage" + OnlyChoices.
const QString OnlyChoices = QStringLiteral(": LumoQuiz übernimmt diese Art von Fragen nicht.");

class QuestionImportRead : public ::testing::TestWithParam<Case>
{
};

// Whole lists are compared, so an extra, missing or reordered question, line or reason fails the
// case.
TEST_P(QuestionImportRead, TakesTheQuestionsAndNamesTheSkippedOnes)
{
    const Case &c = GetParam();
    // The format is passed explicitly, so these cases test the readers and not the format
    // detection.
    const QuestionImport::Result result = QuestionImport::Read(QString::fromUtf16(c.text), c.format);
    EXPECT_EQ(describe(result.questions), c.questions);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(describe(result.skipped), c.skipped);
}

// The cases pin down derived values. A GIFT range "1..4" becomes its midpoint with half its width,
// (1+4)/2 ± (4−1)/2 = "2,5 ± 1,5". Lines of one question are joined with a space, and an answer
// block inside the text leaves "_____". Without "=", every positive weight is right, as in "~%50%A
// ~%50%B". An eleventh response skips the question, which names the limit of ten.
const Case readCases[] = {
    {"gift_one_and_several_right", Format::Gift,
     u"// Kommentar\n::T1:: Welche Zahl ist gerade? {=4 ~3 ~5}\n\n::T2::Wähle {~%50%A ~%50%B ~%-100%C}\n",
     {u"Welche Zahl ist gerade?|*4|3|5"_s, u"Wähle|*A|*B|C"_s}, {2, 4}, {}},
    {"gift_escapes_and_feedback", Format::Gift,
     u"Was ist \\{x\\} \\= 2 \\~ 3 \\# 4 \\: 5 \\\\ 6? {\n  =a\\=b#Gut\n  ~c\\~d#Nein\n  ####Allgemein\n}\n",
     {u"Was ist {x} = 2 ~ 3 # 4 : 5 \\ 6?|*a=b|c~d"_s}, {1}, {}},
    {"gift_lines_joined_gap_and_title_for_text", Format::Gift,
     u"Die Sonne\nist ein {=Stern ~Planet} am Himmel.\n\n\n\n::Nur Titel::{=ja ~nein}\n",
     {u"Die Sonne ist ein _____ am Himmel.|*Stern|Planet"_s, u"Nur Titel|*ja|nein"_s}, {1, 6}, {}},
    {"gift_crlf_and_bom", Format::Gift, u"\uFEFFEins {\r\n=a\r\n~b\r\n}\r\n\r\nZwei {=c ~d}\r\n",
     {u"Eins|*a|b"_s, u"Zwei|*c|d"_s}, {1, 6}, {}},
    {"gift_html_markdown_plain", Format::Gift,
     u"[html]<p>Welche <b>Zahl</b> &amp; mehr?</p><p>Zweite&nbsp;Zeile</p>"
     u"<img src=\"@@PLUGINFILE@@/mein%20bild.png\" alt=\"Ein &quot;Bild&quot;\"> {=<i>vier</i> ~drei &lt; vier}\n\n"
     u"[markdown]Was ist **fett**? {=ja ~nein}\n\n[plain]<b>roh</b> {=a ~b}\n",
     {u"Welche Zahl & mehr?\nZweite\u00A0Zeile [mein bild.png|Ein \"Bild\"]|*vier|drei < vier"_s,
      u"Was ist **fett**?|*ja|nein"_s, u"<b>roh</b>|*a|b"_s},
     {1, 3, 5}, {}},
    // What a page would not show differently is written once: control
    // characters go, runs of blanks and of blank lines shrink, an empty
    // response goes with its tick; a no-break space stays.
    {"table_damaged_blanks", Format::Table,
     u"Eine\u000CFrage\u001B  mit  Steuerzeichen und\u00A0Abstand?\u0007;*  eins  ;;*;zwei\u007F\n",
     {u"EineFrage mit Steuerzeichen und\u00A0Abstand?|*eins|zwei"_s}, {1}, {}},
    {"gift_other_kinds", Format::Gift,
     u"A {#4}\n\nB {#3.14:0.01}\n\nC {T}\n\nD {FALSE#nein}\n\nE {=Anna =Berta}\n\nF {Anna}\n\nG {}\n\n"
     u"H {=a -> 1 =b -> 2}\n\nNur Text ohne Antworten\n\n$CATEGORY: mathe\n\nI {=ok ~nein}\n",
     {u"(3) A|*4"_s, u"(3) B|*3,14 ± 0,01"_s, u"(1) C|*Wahr|Falsch"_s, u"(1) D|Wahr|*Falsch"_s, u"(2) E|*Anna|*Berta"_s,
      u"(4) H|*a -> 1|*b -> 2"_s, u"I|*ok|nein"_s},
     {1, 3, 5, 7, 9, 15, 21},
     {u"Zeile 11: Antworten ohne „=“ oder „~“"_s + OnlyChoices, u"Zeile 13: Freitextfrage"_s + OnlyChoices,
      u"Zeile 17: Die Frage hat keine Antworten in „{ }“."_s}},
    {"gift_kinds_in_their_forms", Format::Gift,
     u"Bereich {#1..4}\n\nMehrere {# =56 =56.0:0.1 =%50%55 ~57}\n\nNegativ {#-1.5:0.25#Rückmeldung}\n\n"
     u"Wahr {TRUE}\n\nFalsch {F}\n\nStadt {=Paris =paris =%50%Pariss}\n\n"
     u"Tiere {\n=Hund -> bellt\n=Katze -> miaut\n= -> quakt\n}\n\nEin Paar {=a -> 1 = -> 2}\n\nKaputt {#3,5}\n\n"
     u"Ohne volle Antwort {=%50%halb}\n",
     {u"(3) Bereich|*2,5 ± 1,5"_s, u"(3) Mehrere|*56|*56 ± 0,1"_s, u"(3) Negativ|*−1,5 ± 0,25"_s,
      u"(1) Wahr|*Wahr|Falsch"_s, u"(1) Falsch|Wahr|*Falsch"_s, u"(2) Stadt|*Paris|*paris"_s,
      u"(4) Tiere|*Hund -> bellt|*Katze -> miaut|-> quakt"_s},
     {1, 3, 5, 7, 9, 11, 13},
     {u"Zeile 19: Eine Zuordnung braucht mindestens zwei Paare."_s, u"Zeile 21: Die Zahl „3,5“ lässt sich nicht lesen."_s,
      u"Zeile 23: Keine akzeptierte Antwort."_s}},
    {"gift_ten_and_eleven_responses", Format::Gift,
     u"Zehn {=1 ~2 ~3 ~4 ~5 ~6 ~7 ~8 ~9 ~10}\n\nElf {=1 ~2 ~3 ~4 ~5 ~6 ~7 ~8 ~9 ~10 ~11}\n",
     {u"Zehn|*1|2|3|4|5|6|7|8|9|10"_s}, {1},
     {u"Zeile 3: Die Frage hat 11 Antworten; LumoQuiz nimmt höchstens 10."_s}},
    {"aiken", Format::Aiken,
     u"Welche Stadt liegt an der Donau?\nA. Wien\nB) Hamburg\nC. Köln\nANSWER: A\n"
     u"Welche Zahlen sind gerade?\r\nA) 2\r\nB) 3\r\nC) 4\r\nANSWER: A, C\r\n\r\n"
     u"Elf?\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nG. 7\nH. 8\nI. 9\nJ. 10\nK. 11\nANSWER: K\n",
     {u"Welche Stadt liegt an der Donau?|*Wien|Hamburg|Köln"_s, u"Welche Zahlen sind gerade?|*2|3|*4"_s}, {1, 6},
     {u"Zeile 12: Die Frage hat 11 Antworten; LumoQuiz nimmt höchstens 10."_s}},
    {"table_tabs_with_head", Format::Table,
     u"Frage\tAntwort 1\tAntwort 2\n2+2?\t*4\t5\t\t\n\n3+3?\t5\t* 6\t*sechs\n",
     {u"2+2?|*4|5"_s, u"3+3?|5|*6|*sechs"_s}, {2, 4}, {u"Zeile 1: Die Kopfzeile der Tabelle."_s}},
    {"table_semicolons_quoted", Format::Table,
     u"\"Welche; davon?\";\"*a \"\"b\"\"\";c\r\n\"Zwei\r\nZeilen\";*x;\"y\r\nz\"\r\nOhne Antworten;;\r\n",
     {u"Welche; davon?|*a \"b\"|c"_s, u"Zwei\nZeilen|*x|y z"_s}, {1, 2},
     {u"Zeile 5: Die Frage hat keine Antworten."_s}},
    // A question that cannot be read costs only itself: it is named with
    // the line of its fault, and the others are taken.
    {"gift_unclosed_brace", Format::Gift, u"Gut {=a ~b}\n\nKaputt {=a\n~b\n\nNoch {=c ~d}\n",
     {u"Gut|*a|b"_s, u"Noch|*c|d"_s}, {1, 6}, {u"Zeile 3: Die Klammer „{“ wird nicht mit „}“ geschlossen."_s}},
    {"gift_unclosed_title", Format::Gift, u"\n::Titel ohne Ende {=a ~b}\n\nGut {=c ~d}\n", {u"Gut|*c|d"_s}, {4},
     {u"Zeile 2: Der Titel nach „::“ wird nicht mit „::“ geschlossen."_s}},
    {"gift_brace_among_answers", Format::Gift, u"A {=a\n~b {c}\n\nGut {=c ~d}\n", {u"Gut|*c|d"_s}, {4},
     {u"Zeile 2: „{“ steht zwischen den Antworten; im Text schreiben Sie „\\{“."_s}},
    {"gift_second_braces", Format::Gift, u"A {=a ~b}\nB {=c ~d}\n\nGut {=e ~f}\n", {u"Gut|*e|f"_s}, {4},
     {u"Zeile 2: Eine zweite Klammer „{“ in derselben Frage; trennen Sie Fragen durch eine Leerzeile."_s}},
    {"gift_weights", Format::Gift, u"A {=a ~%x%b}\n\nB {=a\n~%150%b}\n\nC {=a ~%50 b}\n\nGut {=c ~d}\n",
     {u"Gut|*c|d"_s}, {8},
     {u"Zeile 1: Das Gewicht „%x%“ ist keine Zahl von -100 bis 100."_s,
      u"Zeile 4: Das Gewicht „%150%“ ist keine Zahl von -100 bis 100."_s,
      u"Zeile 6: Das Gewicht nach „%“ wird nicht mit „%“ geschlossen."_s}},
    {"gift_answer_without_text_and_tilde_equals", Format::Gift, u"A {=a ~ #nur Rückmeldung}\n\nB {~=a ~b}\n\nGut {=c ~d}\n",
     {u"Gut|*c|d"_s}, {5},
     {u"Zeile 1: Eine Antwort hat keinen Text."_s,
      u"Zeile 3: „~=“ ist kein Zeichen einer Antwort: Eine richtige Antwort beginnt mit „=“, eine falsche mit „~“."_s}},
    {"gift_escaped_brace_and_final_backslash", Format::Gift, u"A {=a ~b\\}\n\nGut {=c ~d}\n\nB {=c ~d}\\\n\n// Ende\n",
     {u"Gut|*c|d"_s}, {3},
     {u"Zeile 1: Die Klammer „{“ wird nicht mit „}“ geschlossen. „\\}“ mit dem „\\“ davor ist eine Klammer des Textes."_s,
      u"Zeile 5: Die Datei endet mit einem „\\“, dem kein Zeichen folgt; ein „\\“ im Text wird „\\\\“ geschrieben."_s}},
    // A blank line ends a question as it does on the platforms; the rest of
    // a broken one up to its "}" is no question of its own.
    {"gift_blank_line_before_brace_and_stray_brace", Format::Gift,
     u"Gut {=a ~b}\n\nKaputt {\n=a\n~b\n\n}\n\nStreu }\n\nNoch {=c ~d}\n", {u"Gut|*a|b"_s, u"Noch|*c|d"_s}, {1, 11},
     {u"Zeile 3: Die Klammer „{“ wird erst nach einer Leerzeile mit „}“ geschlossen; eine Leerzeile trennt die Fragen."_s,
      u"Zeile 9: Vor der Klammer „}“ steht kein „{“; im Text schreiben Sie „\\}“."_s}},
    {"gift_question_after_the_late_brace", Format::Gift, u"Kaputt {=a\n\n// dazwischen\n\n~b} Gut {=c ~d}\n",
     {u"Gut|*c|d"_s}, {5},
     {u"Zeile 1: Die Klammer „{“ wird erst nach einer Leerzeile mit „}“ geschlossen; eine Leerzeile trennt die Fragen."_s}},
    {"aiken_faults", Format::Aiken,
     u"A. ohne Frage\nANSWER: A\n\nFrage\nA. x\nB. y\nANSWER: C\n\nFrage\nA. x\nNächste Frage\nA. y\nANSWER: A\n\n"
     u"ANSWER: B\nLetzte\nA. x\n",
     {u"Nächste Frage|*y"_s}, {11},
     {u"Zeile 1: Eine Option ohne Frage davor."_s, u"Zeile 7: „C“ ist keine Option der Frage."_s,
      u"Zeile 9: Der Frage fehlt die Zeile „ANSWER: …“."_s, u"Zeile 15: „ANSWER:“ steht vor den Optionen einer Frage."_s,
      u"Zeile 16: Der Frage fehlt die Zeile „ANSWER: …“."_s}},
    {"table_unclosed_quote", Format::Table, u"a;*b\n\"offen;c\nd;*e;f\n", {u"a|*b"_s, u"d|*e|f"_s}, {1, 3},
     {u"Zeile 2: Das Anführungszeichen einer Zelle wird nicht geschlossen."_s}},
};

// The name field becomes the test's suffix, so a duplicate or a name with other characters would
// be refused when the suite is set up.
INSTANTIATE_TEST_SUITE_P(Formats, QuestionImportRead, ::testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionImport, DetectsTheFormatFromTheContent)
{
    // Nullopt means Detect sees no known format in the text, which Read then reports as a text
    // without questions.
    const struct { const char16_t *text; std::optional<Format> format; } cases[] = {
        {u"Frage?\nA. x\nB. y\nANSWER: A\n", Format::Aiken},
        {u"Frage?\n(A) x\nANSWER: A\n", std::nullopt},
        {u"a\t*b\tc\nd\te\n", Format::Table},
        {u"Frage {=a ~b}\n", Format::Gift},
        {u"Frage\t{=a ~b}\nZweite ohne Tab {=c ~d}\n", Format::Gift},
        {u"a;*b;c\nd;e\n", Format::Table},
        {u"Frage \\{nur Text\\}\n", std::nullopt},
        {u"// Kommentar {=a ~b}\nText\n", std::nullopt},
        {u"Irgendein Text\n", std::nullopt},
    };
    // The expectations show the rules Detect follows. "(A) x" is no Aiken option, while "A." is. A
    // line without a tab keeps a text with braces GIFT. Braces that are escaped or inside a "//"
    // comment make nothing GIFT.
    for (const auto &c : cases)
        EXPECT_EQ(QuestionImport::Detect(QString::fromUtf16(c.text)), c.format) << QString::fromUtf16(c.text).toStdString();
}

// Only a text without a single question fails, with a sentence that
// says what it holds.
TEST(QuestionImport, TextWithoutQuestionsFailsWithASentence)
{
    // The sentence for a text in which no format is recognized at all.
    const QString unknown = u"Der Text enthält keine Fragen in einem bekannten Format (GIFT, Aiken, Moodle-XML oder "
                            u"eine Tabelle mit Tabulator oder Semikolon)."_s;
    // The sentence for a text that is GIFT but holds nothing with answers. The same sentence comes
    // when GIFT is forced on plain descriptions.
    const QString onlyGift = u"Der Text enthält keine Fragen, nur Kategorien, Kommentare oder Beschreibungen ohne "
                             u"Antworten in „{ }“."_s;
    // Empty and blank-only texts get the short sentence, even with Table forced, so blanks alone
    // never count as an unknown format.
    const struct { std::optional<Format> format; const char16_t *text; QString description; } cases[] = {
        {std::nullopt, u"nichts Bekanntes", unknown},
        {std::nullopt, u"", u"Der Text enthält keine Fragen."_s},
        {Format::Table, u" \r\n\t\n", u"Der Text enthält keine Fragen."_s},
        {std::nullopt, u"$CATEGORY: $course$/Mathe\n\n$CATEGORY: Deutsch\n", onlyGift},
        {std::nullopt, u"// Nur ein {Kommentar}\n::Titel:: Eine Beschreibung\n", onlyGift},
        {Format::Gift, u"Nur Beschreibungen\n\nund noch eine\n", onlyGift},
    };
    for (const auto &c : cases) {
        try {
            QuestionImport::Read(QString::fromUtf16(c.text), c.format);
            // ADD_FAILURE instead of FAIL, so one case that does not throw does not stop the
            // remaining cases from running.
            ADD_FAILURE() << "no error for " << QString::fromUtf16(c.text).toStdString();
        } catch (const LumoError &error) {
            EXPECT_EQ(error.number(), LumoErrors::BadFileFormat);
            EXPECT_EQ(error.description(), c.description);
            // The leading space and trailing dot match the Read segment of the source exactly.
            // "QuestionImport.ReadFile" or a longer class name ending in the same text would not
            // match.
            EXPECT_TRUE(error.source().contains(QLatin1String(" QuestionImport.Read.")));
        }
    }
}

// Builds UTF-16 bytes led by the byte order mark FF FE for little-endian or FE FF for big-endian.
// Each QChar is one code unit, so a character outside the basic plane goes out as its two
// surrogates, and a lone surrogate can be written as well.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Splits a code unit into its bytes. For "€", U+20AC, low is 0xAC and high is 0x20, so
        // little-endian appends AC 20 and big-endian 20 AC.
        const char low = char(u & 0xFF), high = char(u >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

TEST(QuestionImport, DecodesUtf16Utf8AndWindows1252AndNamesTheDamagedLines)
{
    using Encoding = QuestionSource::Encoding;
    // CR LF line ends and a character needing a surrogate pair check that both survive decoding in
    // both byte orders.
    const QString gift = u"Grüße 😀 {\r\n=€\r\n~b}\r\n\r\nZwei {=c ~d}\n"_s;
    const struct { const char *name; QByteArray bytes; QString text; Encoding encoding; QList<int> damaged; } cases[] = {
        {"utf8", QByteArray("Gr\xC3\xBC\xC3\x9F" "e {=\xE2\x82\xAC}"), u"Grüße {=€}"_s, Encoding::Utf8, {}},
        {"utf8 with mark", QByteArray("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e"), u"Grüße"_s, Encoding::Utf8, {}},
        {"utf16 le", utf16(gift, true), gift, Encoding::Utf16LE, {}},
        {"utf16 be", utf16(gift, false), gift, Encoding::Utf16BE, {}},
        {"utf16 lone surrogate and half a unit", utf16(u"a\nb"_s + QChar(0xD800) + u"c"_s, true) + "x",
         u"a\nb\uFFFDc\uFFFD"_s, Encoding::Utf16LE, {2}},
        // A few bad bytes in a UTF-8 text: each ill-formed part one U+FFFD,
        // the lines counted with LF, CR LF and CR alike.
        {"utf8 with bad bytes", QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC eins\r\nzw\xFF" "ei\rdrei \xE2\x82\nvier \xC3\xB6\xC3\xBC \xC0\xAF"),
         u"äöü eins\r\nzw\uFFFDei\rdrei \uFFFD\nvier öü \uFFFD\uFFFD"_s, Encoding::Utf8, {2, 3, 4}},
        {"windows-1252", QByteArray("Gr\xFC\xDF" "e {=\x80 ~\x93x\x94}\n\xC4pfel \xE4\xF6"),
         u"Grüße {=€ ~“x”}\nÄpfel äö"_s, Encoding::Windows1252, {}},
        // One bad byte in plain ASCII is an old office file, not broken UTF-8.
        {"ascii and one high byte", QByteArray("Ma\xDF {=a ~b}"), u"Maß {=a ~b}"_s, Encoding::Windows1252, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Decode reports the text, the encoding it chose and the lines holding replacement
        // characters; all three are checked for every case.
        const QuestionSource::Decoded decoded = QuestionSource::Decode(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.damagedLines, c.damaged);
        // DecodeBytes must give the same text as Decode, so the two entry points cannot disagree
        // on any of these inputs.
        EXPECT_EQ(QuestionImport::DecodeBytes(c.bytes), c.text);
    }

    // The questions of a UTF-16 file, and the report of a damaged one.
    for (const bool littleEndian : {true, false}) {
        // The same text in either byte order must give the same questions, so nothing in reading
        // depends on the byte order once the mark is seen.
        const QuestionImport::Result read = QuestionImport::ReadBytes(utf16(gift, littleEndian));
        EXPECT_EQ(describe(read.questions), (QStringList{u"Grüße 😀|*€|b"_s, u"Zwei|*c|d"_s}));
        EXPECT_EQ(read.lines, (QList<int>{1, 5}));
    }
    const QuestionImport::Result damaged =
        QuestionImport::ReadBytes(QByteArray("Gr\xC3\xBC\xC3\x9F" "e {=a ~b}\n\nKaput\xFF {=c ~d\xFE}\n"));
    // The damaged question is still taken, with U+FFFD where the bad bytes were, rather than
    // skipped.
    EXPECT_EQ(describe(damaged.questions), (QStringList{u"Grüße|*a|b"_s, u"Kaput\uFFFD|*c|d\uFFFD"_s}));
    // One note per damaged line, not per bad byte.
    EXPECT_EQ(describe(damaged.notes),
              QStringList{u"Zeile 3: Bytes, die kein UTF-8 sind, stehen im Text als „\uFFFD“."_s});
}

// The pictures of a file come from its own folder and below only; every
// other is named with its line and not taken.
TEST(QuestionImport, TakesPicturesOnlyFromTheFilesFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The canonical path lets the expected stored paths match what the import resolves, even when
    // the temporary folder is reached through a symbolic link.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString bank = root + u"/bank"_s;
    ASSERT_TRUE(QDir().mkpath(bank + u"/unter"_s));
    ASSERT_TRUE(QDir().mkpath(root + u"/privat"_s));
    TestFiles::write(bank + u"/bild.png"_s, TestFiles::png("b"));
    TestFiles::write(bank + u"/unter/b 2.png"_s, TestFiles::png("u"));
    TestFiles::write(root + u"/privat/x.png"_s, TestFiles::png("x"));
    // A link inside the folder that points to a file outside it; the cases expect it refused, so
    // links are followed before the folder check.
    ASSERT_TRUE(QFile::link(root + u"/privat/x.png"_s, bank + u"/link.png"_s));
    // A link to the outside folder, so "ordner/x.png" only looks as if it lies below the file's
    // folder.
    ASSERT_TRUE(QFile::link(root + u"/privat"_s, bank + u"/ordner"_s));
    // A relative link that stays inside; the case for "innen.png" expects the stored path to be
    // the link's target "unter/b 2.png".
    ASSERT_TRUE(QFile::link(u"unter/b 2.png"_s, bank + u"/innen.png"_s));
    // 250 "n" plus ".png" is 254 bytes, one under the 255-byte limit, so this name is taken.
    const QString longName = QString(250, u'n') + u".png"_s;
    TestFiles::write(bank + u"/"_s + longName, TestFiles::png("l"));
    // The same 254 characters, but each "ä" takes two bytes in UTF-8: 500 + 4 = 504 bytes. The
    // limit is therefore counted in bytes, and the file is never written because it could not
    // exist.
    const QString tooLong = QString(250, u'ä') + u".png"_s;

    // An empty stored path with a note means the picture was refused. A missing file inside the
    // folder is stored by its path without a note. A percent-encoded name is named decoded in its
    // note, and a long "data:" address is shortened with "…".
    const struct { QString source; QString stored; QString note; } cases[] = {
        {u"bild.png"_s, bank + u"/bild.png"_s, {}},
        {u"@@PLUGINFILE@@/unter/b%202.png"_s, bank + u"/unter/b 2.png"_s, {}},
        {u"unter\\b 2.png"_s, bank + u"/unter/b 2.png"_s, {}},
        {u"./unter/../bild.png"_s, bank + u"/bild.png"_s, {}},
        {u"innen.png"_s, bank + u"/unter/b 2.png"_s, {}},
        {u"fehlt/noch.png"_s, bank + u"/fehlt/noch.png"_s, {}},
        {longName, bank + u"/"_s + longName, {}},
        {u"../privat/x.png"_s, {}, u"Das Bild „../privat/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"unter/../../privat/x.png"_s, {}, u"Das Bild „unter/../../privat/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"@@PLUGINFILE@@/..%2Fprivat%2Fx.png"_s, {}, u"Das Bild „../privat/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {root + u"/privat/x.png"_s, {}, u"Das Bild „"_s + root + u"/privat/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"C:\\privat\\x.png"_s, {}, u"Das Bild „C:\\privat\\x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"file:///etc/x.png"_s, {}, u"Das Bild „file:///etc/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"link.png"_s, {}, u"Das Bild „link.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"ordner/x.png"_s, {}, u"Das Bild „ordner/x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s},
        {u"https://example.org/a.png"_s, {}, u"Das Bild „https://example.org/a.png“ ist eine Internetadresse und wird nicht übernommen."_s},
        {u"http://example.org/a.png"_s, {}, u"Das Bild „http://example.org/a.png“ ist eine Internetadresse und wird nicht übernommen."_s},
        {u"//example.org/a.png"_s, {}, u"Das Bild „//example.org/a.png“ ist eine Internetadresse und wird nicht übernommen."_s},
        {u"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"_s, {},
         u"Das Bild „data:image/png;base64,iVBORw0KGgoAAAANSU…“ steht als Adresse „data:“ im Text und wird nicht übernommen."_s},
        {u"unter"_s, {}, u"Das Bild „unter“ ist keine Datei und wird nicht übernommen."_s},
        {tooLong, {}, u"Der Name des Bildes „"_s + tooLong + u"“ ist länger als die 255 Bytes, die ein Dateiname haben kann; das Bild wird nicht übernommen."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // As a GIFT file in the folder names it, on line 3.
        QString escaped = c.source;
        // The backslash is escaped first. Otherwise the backslashes added for ":", "=" and "#"
        // would be doubled again and the name would change.
        escaped.replace(u'\\', u"\\\\"_s).replace(u':', u"\\:"_s).replace(u'=', u"\\="_s).replace(u'#', u"\\#"_s);
        const QString gift = u"// Bilder\n\n[html]<p>Welches?</p><img src=\""_s + escaped + u"\" alt=\"Bild\"> {=a ~b}\n"_s;
        // The same file is rewritten for each case and read with ReadFile, so relative names
        // resolve against the bank folder.
        TestFiles::write(bank + u"/fragen.gift"_s, gift.toUtf8());
        const QuestionImport::Result result = QuestionImport::ReadFile(bank + u"/fragen.gift"_s);
        ASSERT_EQ(result.questions.size(), 1);
        EXPECT_EQ(result.questions.at(0).image, c.stored);
        // The description is kept only together with a taken picture; a refused picture leaves
        // both fields empty.
        EXPECT_EQ(result.questions.at(0).imageAlt, c.stored.isEmpty() ? QString() : u"Bild"_s);
        EXPECT_EQ(describe(result.notes), c.note.isEmpty() ? QStringList() : QStringList{u"Zeile 3: "_s + c.note});
    }

    // The first picture that may be taken is the question's; the others are named.
    TestFiles::write(bank + u"/zwei.gift"_s,
                     "[html]<img src=\"https\\://example.org/a.png\"><img src=\"bild.png\"><img src=\"unter/b 2.png\"> W? {=a ~b}\n");
    // The web picture is refused and does not count. So "bild.png", the second in the file,
    // becomes the question's picture, and only the third is named as one too many.
    const QuestionImport::Result two = QuestionImport::ReadFile(bank + u"/zwei.gift"_s);
    ASSERT_EQ(two.questions.size(), 1);
    EXPECT_EQ(two.questions.at(0).image, bank + u"/bild.png"_s);
    EXPECT_EQ(describe(two.notes),
              (QStringList{u"Zeile 1: Das Bild „https://example.org/a.png“ ist eine Internetadresse und wird nicht übernommen."_s,
                           u"Zeile 1: Die Frage hat schon ein Bild; das Bild „unter/b 2.png“ wird nicht übernommen."_s}));

    // A text of no file keeps a name inside as written, for the document's folder.
    const QuestionImport::Result clipboard =
        QuestionImport::Read(u"[html]<img src=\"unter/b.png\"> A {=a ~b}\n\n[html]<img src=\"../x.png\"> B {=a ~b}\n"_s);
    ASSERT_EQ(clipboard.questions.size(), 2);
    EXPECT_EQ(clipboard.questions.at(0).image, u"unter/b.png"_s);
    EXPECT_EQ(clipboard.questions.at(1).image, QString());
    EXPECT_EQ(describe(clipboard.notes),
              QStringList{u"Zeile 3: Das Bild „../x.png“ liegt außerhalb des Ordners der Datei und wird nicht übernommen."_s});
}

// A source that is no file (a pipe, a folder) is refused at once with a
// sentence, without waiting for a writer; a missing one is named.
TEST(QuestionImport, ReadsOnlyFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(u"pipe"_s);
    // mkfifo is POSIX, hence sys/stat.h; the pipe is readable and writable only by the owner and
    // is removed with the temporary folder.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct { QString path; QString description; } cases[] = {
        {pipe, u"„"_s + pipe + u"“ ist keine Datei, sondern eine Pipe."_s},
        {dir.path(), u"„"_s + dir.path() + u"“ ist keine Datei, sondern ein Ordner."_s},
        {dir.filePath(u"fehlt.gift"_s), u"Die Datei „"_s + dir.filePath(u"fehlt.gift"_s) + u"“ wurde nicht gefunden."_s},
    };
    for (const auto &c : cases) {
        // Each path must throw. A case that reads instead is reported, and the loop goes on to the
        // next.
        try {
            QuestionImport::ReadFile(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const LumoError &error) {
            EXPECT_EQ(error.description(), c.description);
        }
    }
}

TEST(QuestionImport, ListsQuestionsByTheirFirstWords)
{
    // The count's noun follows the number: singular only for exactly one.
    EXPECT_EQ(QuestionImport::CountText(1), u"1 Frage"_s);
    EXPECT_EQ(QuestionImport::CountText(12), u"12 Fragen"_s);
    // CR LF and runs of blanks fold into single spaces.
    EXPECT_EQ(QuestionImport::FirstWords(u"Kurz\r\nund  gut"_s), u"Kurz und gut"_s);
    // Words are taken whole while they fit: "Welche der folgenden Zahlen" is 27 characters, and
    // adding " ist" would make 31, over the limit of 30. So the text stops there, with "…" added.
    EXPECT_EQ(QuestionImport::FirstWords(u"Welche der folgenden Zahlen ist durch drei teilbar?"_s, 30),
              u"Welche der folgenden Zahlen…"_s);
}

TEST(HtmlText, ShowsWhatTheHtmlDisplays)
{
    // Entities are decoded once, decimal and hex alike. "&amp;amp;" leaves "&amp;", and an unknown
    // entity stays as written. Pictures leave the text and are listed with source and description.
    // The tag name is matched without case but exactly, so "imgx" is dropped without being listed.
    const struct { const char16_t *html; const char16_t *text; QStringList pictures; } cases[] = {
        {u"<p>Eins</p>\n<p>Zwei  <br/>drei</p>", u"Eins\nZwei\ndrei", {}},
        {u"a &lt;b&gt; &#228;&#x20AC; &unknown; &amp;amp;", u"a <b> ä€ &unknown; &amp;", {}},
        {u"<img alt='x' src=\"https://example.org/a.png\"><img src=bild.png alt=\"B &amp; C\">Text", u"Text",
         {u"https://example.org/a.png|x"_s, u"bild.png|B & C"_s}},
        {u"<IMG SRC=\"@@PLUGINFILE@@/mein%20bild.png\"/><imgx src=y.png>a", u"a", {u"mein bild.png|"_s}},
        // "<" that no ">" closes stays text, however many there are.
        {u"a < b <img src=c <br", u"a < b <img src=c <br", {}},
        {u"<p> x </p>\n\n<p></p><p> </p><br><br> y ", u"x\n\ny", {}},
    };
    for (const auto &c : cases) {
        QList<HtmlText::Picture> pictures;
        // ToPlain fills the list through the pointer while returning the shown text; a picture's
        // source arrives without the platform prefix and percent-decoded.
        EXPECT_EQ(HtmlText::ToPlain(QString::fromUtf16(c.html), &pictures), QString::fromUtf16(c.text));
        QStringList named;
        for (const auto &picture : pictures)
            named.append(picture.source + u'|' + picture.alt);
        EXPECT_EQ(named, c.pictures) << QString::fromUtf16(c.html).toStdString();
    }
    // The reverse direction: "<", "&" and '"' become entities, and a line end becomes "<br>", so
    // the text reads back as written.
    EXPECT_EQ(HtmlText::FromPlain(u"a < b & \"c\"\nd"_s), u"a &lt; b &amp; &quot;c&quot;<br>d"_s);
}

// Each test gets a fresh document built from the SQL file in its own temporary folder, so changes
// made by one test never reach another.
class QuestionBankDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("question_bank.lumoquiz"));
        QuizDocuments::writeFromSqlFile(path, QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/question_bank.sql"));
        model.OpenFile(path);
    }

    QTemporaryDir dir;
    QString path;
    // Declared after dir, so it is destroyed before the temporary folder is removed. The in-class
    // initializer has it constructed before SetUp opens the file.
    cModel model{DocumentKind::Quiz};
};

TEST_F(QuestionBankDocument, GiftOfTheQuestionsAsTheGoldenFile)
{
    const GiftWriter::Written written = GiftWriter::Write(QuestionRows::ReadAll(model));
    EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/question_bank.gift"),
                                         written.text.toUtf8()));
    // Only the picture's file name is listed, since that is the file to upload next to the GIFT
    // text.
    EXPECT_EQ(written.pictures, QStringList{u"zahlen strahl.png"_s});
    // The note uses CR LF line ends and indents each file name by two spaces.
    EXPECT_EQ(GiftWriter::PicturesNote(written.pictures),
              u"Laden Sie diese Bilder mit in die Fragensammlung hoch:\r\n  zahlen strahl.png"_s);
}

TEST_F(QuestionBankDocument, GiftReadBackGivesTheSameQuestions)
{
    const QList<Question> questions = QuestionRows::ReadAll(model);
    const QuestionImport::Result back = QuestionImport::Read(GiftWriter::Write(questions).text);
    EXPECT_EQ(back.format, Format::Gift);
    EXPECT_TRUE(back.skipped.isEmpty());
    // The braces, "=", "~", "#", ":" and "\" in the texts come back unchanged, so the writer
    // escapes all of them. A line break inside the text survives as "\n".
    EXPECT_EQ(describe(back.questions),
              (QStringList{u"Welche Stadt ist die Hauptstadt von Österreich?|*Wien|Graz|Linz"_s,
                           u"Welche Zahlen sind gerade: {2; 3; 4; 6}?|*2|3|*4|*6"_s,
                           u"Wo liegt 3 auf dem\nZahlenstrahl? [zahlen strahl.png|Ein Strahl von 0 bis 10]|*links von 5|rechts von 5 & <10"_s,
                           u"Gibt es hier eine richtige Antwort? Nein = keine ~ wirklich # keine|a:b|\\c"_s,
                           // A question without text takes its title.
                           u"Frage 5|*Nur diese"_s}));
}

// Texts of every character GIFT or HTML treat specially, written and read
// again: the same questions, responses, right ticks and pictures, with
// white space as the platforms show it (runs as one space).
TEST(GiftWriter, WhatItWritesReadsBackForAnyCharacters)
{
    // Every character GIFT or HTML treats specially, plus the tab, newline, ";" and "*" of tables
    // and some non-ASCII letters.
    const QString alphabet = QStringLiteral("ab Zä€~=#{}:\\<>&\"'[]%/-\n\t;*");
    // A fixed seed, so a failing question comes back the same on every run and can be traced.
    QRandomGenerator random(20261213);
    auto text = [&](int most) {
        QString out;
        // bounded(most) gives 0 to most−1, so a length runs from 1 to most.
        const int length = 1 + int(random.bounded(most));
        for (int i = 0; i < length; ++i)
            out += alphabet.at(random.bounded(int(alphabet.size())));
        // A text of blanks alone is no text.
        return out.trimmed().isEmpty() ? QStringLiteral("x") + out : out;
    };
    QList<Question> questions;
    for (int n = 0; n < 400; ++n) {
        Question question;
        // Questions are stored in the document's form and later compared through ShownText, the
        // form a reader sees.
        question.question = QuestionRecord::StoredText(text(30));
        // From one response up to every slot a question has.
        question.responseCount = 1 + int(random.bounded(Question::ResponseSlots));
        for (int slot = 0; slot < question.responseCount; ++slot) {
            QString response = text(12);
            // Responses are kept to one line before storing.
            response.replace(QLatin1Char('\n'), QLatin1Char(' '));
            question.responses[slot] = response;
            question.correct[slot] = random.bounded(2) == 1;
        }
        // About one question in four gets a picture. The name holds a backslash folder and GIFT's
        // special characters; only its title is expected back.
        if (random.bounded(4) == 0) {
            question.image = QStringLiteral("bilder\\Bild %1 #~.png").arg(n);
            // Simplified here because the description is compared exactly below, not after
            // simplifying.
            question.imageAlt = text(10).simplified();
        }
        questions.append(question);
    }
    const QuestionImport::Result back = QuestionImport::Read(GiftWriter::Write(questions).text, Format::Gift);
    // Prints the first skip reason, which shows the text the writer produced wrongly.
    ASSERT_TRUE(back.skipped.isEmpty()) << QuestionImport::SkippedText(back.skipped.value(0)).toStdString();
    // An assert, because the loop below indexes both lists by the same position.
    ASSERT_EQ(back.questions.size(), questions.size());
    for (qsizetype n = 0; n < questions.size(); ++n) {
        const Question &sent = questions.at(n);
        const Question &read = back.questions.at(n);
        SCOPED_TRACE(describe(sent).toStdString());
        // Compared after simplified(), because runs of white space count as one space on both
        // sides.
        EXPECT_EQ(QuestionRecord::ShownText(read.question).simplified(),
                  QuestionRecord::ShownText(sent.question).simplified());
        ASSERT_EQ(read.responseCount, sent.responseCount);
        for (int slot = 0; slot < sent.responseCount; ++slot) {
            EXPECT_EQ(read.responses[slot].simplified(), sent.responses[slot].simplified());
            // Ticks must match exactly, so no right or wrong answer is turned around by the
            // weights the writer chooses.
            EXPECT_EQ(read.correct[slot], sent.correct[slot]);
        }
        // The read question keeps only the title of the stored picture path.
        EXPECT_EQ(read.image, sent.image.isEmpty() ? QString() : QuestionRecord::GetFileTitle(sent.image));
        EXPECT_EQ(read.imageAlt, sent.imageAlt);
    }
}

TEST(GiftWriter, SharesOfFullMarksArePlatformGrades)
{
    // 100 divided into equal parts, rounded to at most five decimals with trailing zeros dropped.
    // For example, 3 gives 33.33333, 6 rounds up to 16.66667, and 8 gives 12.5.
    const QStringList shares{u"100"_s, u"50"_s, u"33.33333"_s, u"25"_s, u"20"_s,
                             u"16.66667"_s, u"14.28571"_s, u"12.5"_s, u"11.11111"_s, u"10"_s};
    for (int parts = 1; parts <= 10; ++parts)
        EXPECT_EQ(GiftWriter::Share(parts), shares.at(parts - 1));
}

TEST_F(QuestionBankDocument, AppendsAfterTheLastQuestionWithNewGuids)
{
    // Multiplying every bodyId by 7 makes the largest id differ from the row count, so the
    // expected ids show Append numbers after the largest existing id.
    QuizDocuments::execute(path, QStringLiteral("UPDATE body SET bodyId=bodyId*7"));
    model.OpenFile(path);
    const QuestionImport::Result result =
        QuestionImport::Read(u"Neu 1 {=a ~b}\n\n[html]Neu<br>2<img src=\"@@PLUGINFILE@@/x.png\" alt=\"X\"> {~c =d}\n"_s);
    // Append returns one new GUID per appended question, in the order given.
    const QStringList guids = QuestionImport::Append(model, result.questions);
    ASSERT_EQ(guids.size(), 2);
    EXPECT_NE(guids.at(0), guids.at(1));
    EXPECT_EQ(guids.at(0).size(), cModel::MaxLengthGuid);
    // The placeholders are bound to the two GUIDs. Ordering by bodyId makes the first row the
    // lower id.
    const auto ids = model.GetRecordset(QStringLiteral("SELECT bodyId FROM body WHERE bodyGUID IN (?,?) ORDER BY bodyId"),
                                        true, {guids.at(0), guids.at(1)});
    ids->MoveFirst();
    // One past the largest id after the multiplication, not the position 6 the row count would
    // give.
    EXPECT_EQ(ids->Value(QStringLiteral("bodyId")).toInt(), 36);
    ids->MoveNext();
    EXPECT_EQ(ids->Value(QStringLiteral("bodyId")).toInt(), 37);

    model.SaveFile(path);
    cModel reopened(DocumentKind::Quiz);
    reopened.OpenFile(path);
    const QList<Question> all = QuestionRows::ReadAll(reopened);
    // Seven questions: the five already stored plus the two appended, which follow them in order.
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(describe(all.at(5)), u"Neu 1|*a|b"_s);
    EXPECT_EQ(describe(all.at(6)), u"Neu\n2 [x.png|X]|c|*d"_s);
    // The text is stored with CR LF, while describe shows "\n" through ShownText.
    EXPECT_EQ(all.at(6).question, u"Neu\r\n2"_s) << "stored with the document's line ends";
    EXPECT_EQ(all.at(6).storedResponseCount, 2);
    // Appending nothing returns no GUIDs.
    EXPECT_EQ(QuestionImport::Append(reopened, {}), QStringList());
}

TEST(QuestionImport, AppendsToADocumentWithoutTheDescriptionColumn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.lumoquiz"));
    // The document is built with the column for picture descriptions dropped, so Append must write
    // rows without it.
    QuizDocuments::writeFromSql(path, QStringLiteral("ALTER TABLE body DROP COLUMN bodyImageAlt;\n"));
    cModel model(DocumentKind::Quiz);
    model.OpenFile(path);
    // The text is detected as a table, and its one question goes into the document whose body
    // table lacks bodyImageAlt.
    QuestionImport::Append(model, QuestionImport::Read(u"A;*b;c\n"_s).questions);
    EXPECT_EQ(describe(QuestionRows::ReadAll(model)), QStringList{u"A|*b|c"_s});
}

} // namespace

} // namespace lumo
