// The messages the help quotes are messages the programs give: each quote
// of a message (<q class="meldung"> and the column "Meldung" of the tables
// of errors) is one that LumoCalc's status line gives for one of the
// variants below, or one that LumoQuiz's editor notes under one of the
// questions below. A quote that ends in ":" stands for the start of the
// message, "…" in a quote for any part of it.
#include "HelpTables.h"
#include "TestPaths.h"

#include "calc/VariantCheck.h"
#include "framework/cAssembly.h"
#include "quiz/QuestionNotes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumo {

namespace {

// One variant for LumoCalc's check: the task text with its placeholders, the code, and the status
// text that the variant is meant to draw out.
struct MessageCase
{
    const char16_t *text;
    // Code lines are joined with \r\n.
    const char16_t *code;
    const char16_t *message; // the message it is here for, as the status line gives it
};

// Each case drives one call of the check in calcMessages. A message newly quoted in the help needs
// a case here that makes the check give it, or the quote fails.
const MessageCase Cases[] = {
    {u"{$w}", u"$c = 9\r\n$w = Wurzel($c)", u"Zeile 2: Nach $c fehlt ein Leerzeichen: Wurzel($c )."},
    {u"{$d}", u"$a = 1\r\n$b = 2\r\n$d = $c + 1", u"Zeile 3: Die Variable $c wird im Code nicht berechnet."},
    {u"{$c}", u"$a = 1\r\n$c = $b + 1\r\n$x = 1\r\n$y = 2\r\n$b = 3",
     u"Zeile 2: Die Variable $b wird erst in Zeile 5 berechnet, hier aber schon verwendet."},
    {u"{$a}", u"$a = 1\r\n$=5", u"Zeile 2: Vor dem „=“ fehlt der Name der Variablen: $=5"},
    {u"{$a}", u"$a Zufall(1,10)", u"Zeile 1: Nach dem Namen der Variablen fehlt das „=“: $a Zufall(1,10)"},
    {u"{$a}", u"$a = zufall(1,10)",
     u"Zeile 1: Unbekannte Funktion oder Variable „zufall“ (Groß- und Kleinschreibung beachten)."},
    {u"{$a}", u"$a = Zufall(1,10", u"Zeile 1: Syntax-Fehler: Es fehlt eine schließende Klammer „)“."},
    {u"{$b}", u"$a = 2\r\n$b = Wurzel( $a ).toFixed(200)", u"Zeile 2: Ein Wert liegt außerhalb des erlaubten Bereichs …"},
    {u"{$b}", u"$a = 2\r\n$b = $a (3)", u"Zeile 2: „$a“ ist keine Funktion."},
    {u"{$a}", u"$a = 1\r\nwhile ( $a > 0 ) { $a = $a + 1 }", u"Das Script läuft länger als … s (Endlosschleife?)."},
    {u"{$a", u"$a = 1", u"Aufgabe: Syntax-Fehler in der Code-Zeile:"},
    {u"{$abcdefghijklmnopqrstuvwxyz}", u"$a = 1", u"Aufgabe: Variable zu lag:"},
    {u"{$a,x}", u"$a = 1", u"Aufgabe: Falscher Dezimalparameter: $a"},
    {u"{$z}", u"$a = 1", u"Aufgabe: Die Variable $z wird im Text verwendet, aber im Code nicht berechnet."},
    {u"{?c}", u"$a = 1", u"Aufgabe: Die Variable $c wird im Text verwendet, aber im Code nicht berechnet."},
    {u"{?a", u"$a = 1", u"Aufgabe: Syntax-Fehler im Eingabeplatzhalter:"},
    {u"{?abcdefghijklmnopqrstuvwxyz}", u"$a = 1", u"Aufgabe: Eingabeplatzhalter zu lag:"},
    {u"{?}", u"$a = 1", u"Aufgabe: Falscher Eingabeplatzhalter: {?}"},
    {u"{?a,1,2,3}", u"$a = 1", u"Aufgabe: Zu viele Parameter im Eingabeplatzhalter: …"},
    {u"{?a,x}", u"$a = 1", u"Aufgabe: Falscher Dezimalparameter: {?a,x}"},
    {u"{?a,1,x}", u"$a = 1", u"Aufgabe: Falscher Feldlängenparameter: {?a,1,x}"},
    {u"||a|b", u"$a = 1", u"Aufgabe: Tabellen-Anfang/Ende nicht gefunden."},
    {u"||||", u"$a = 1", u"Aufgabe: Falsche Tabellendefinition."},
    {u"|||a|b||", u"$a = 1", u"Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {u"", u"", u"Die Variante ist leer."},
    {u"{$u} {$f}", u"$a = 7\r\n$b = 3\r\n$u = 2 * ( $a + $b )\r\n$f = $a * $b",
     u"Variante in Ordnung: a = 7, b = 3, u = 20, f = 21"},
};

// Three rules are tried in turn: exact equality, a gap marked "…", and a prefix ending in ":".
bool quoteFits(const QString &quote, const QString &message)
{
    if (quote == message)
        return true;
    // "Das Script läuft länger als … s": the numbers may differ.
    const qsizetype gap = quote.indexOf(u'…');
    if (gap >= 0) {
        const QString head = quote.left(gap).trimmed();
        const QString tail = quote.mid(gap + 1).trimmed();
        // For "Zeile 2: Ein Wert liegt außerhalb des erlaubten Bereichs …" the tail is empty and
        // always matches, so the quote works as a prefix.
        return message.startsWith(head) && message.endsWith(tail);
    }
    // For example, "Aufgabe: Syntax-Fehler in der Code-Zeile:" fits every message that begins with
    // it.
    return quote.endsWith(u':') && message.startsWith(quote);
}

// The check is built once per process from the framework script read out of the test archive, and
// every case reuses it.
const VariantCheck &check()
{
    static const VariantCheck instance([] {
        cAssembly archive;
        archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
        return ScriptCheck::FrameworkScript(archive);
    }());
    return instance;
}

QStringList calcMessages()
{
    QStringList messages;
    for (const MessageCase &c : Cases)
        messages << check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code)).StatusText();
    return messages;
}

// Every note the question editor writes under the questions below.
QStringList quizNotes()
{
    // Each question below starts from a default Question and changes only the fields shown.
    QList<Question> questions;
    Question gap;
    gap.responses[0] = QStringLiteral("3 cm");
    gap.responses[2] = QStringLiteral("5 cm");
    gap.correct[2] = true;
    questions << gap;
    Question unticked;
    unticked.responses[0] = QStringLiteral("rot");
    unticked.responses[1] = QStringLiteral("grün");
    questions << unticked;
    // A copy: the list already holds its own copy of gap, so unticking here leaves that copy
    // ticked.
    Question both = gap;
    both.correct[2] = false;
    questions << both;
    Question shortAnswer;
    shortAnswer.kind = QuestionKind::ShortAnswer;
    questions << shortAnswer;
    Question number;
    number.kind = QuestionKind::Number;
    number.responses[0] = QStringLiteral("zwölf");
    questions << number;
    Question matching;
    matching.kind = QuestionKind::Matching;
    matching.responses[0] = QStringLiteral("Paris -> Frankreich");
    questions << matching;
    QStringList notes;
    // Iterating by reference gives every question in the list the same question text before its
    // notes are taken.
    for (Question &question : questions) {
        question.question = QStringLiteral("Frage");
        // Notes are split into lines so that each line can match a quote on its own; an empty note
        // text adds one empty string.
        for (const QString &line : QuestionNotes::EditorText(QuestionNotes::Of(question)).split(u'\n'))
            notes << line;
    }
    return notes;
}

// Every quote on the listed pages must fit at least one message; on failure the output lists all
// the messages for comparison.
void expectQuotesAreMessages(const QString &folder, const QStringList &pages, const QStringList &messages,
                             int atLeast)
{
    int quotes = 0;
    for (const QString &page : pages) {
        const QString html = HelpTables::Page(QStringLiteral(LUMO_TEST_BIN_DIR "help/") + folder + u'/' + page);
        // An unreadable page ends the helper at once, so the count check below is skipped.
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (const QString &quote : HelpTables::QuotedMessages(html)) {
            ++quotes;
            const bool given = std::any_of(messages.begin(), messages.end(),
                                           [&](const QString &message) { return quoteFits(quote, message); });
            EXPECT_TRUE(given) << page.toStdString() << " quotes a message the program does not give:\n  "
                               << quote.toStdString() << "\nthe program gives:\n  "
                               << messages.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    // The lower bound catches extraction that finds nothing, which would otherwise pass with no
    // EXPECT_TRUE ever run.
    EXPECT_GE(quotes, atLeast) << folder.toStdString();
}

TEST(HelpMessages, LumoCalcQuotesItsStatusLine)
{
    expectQuotesAreMessages(QStringLiteral("lumocalc"),
                            {QStringLiteral("aufgabe.html"), QStringLiteral("fehler.html"), QStringLiteral("rechnen.html"),
                             QStringLiteral("text.html"), QStringLiteral("varianten.html")},
                            calcMessages(), 25);
}

TEST(HelpMessages, LumoQuizQuotesItsNotes)
{
    // At least 4 quotes on the one LumoQuiz page.
    expectQuotesAreMessages(QStringLiteral("lumoquiz"), {QStringLiteral("fragen.html")}, quizNotes(), 4);
}

} // namespace

} // namespace lumo
