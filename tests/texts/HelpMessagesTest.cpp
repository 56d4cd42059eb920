// The messages LumoCalc's help quotes are the messages its status line
// gives: each quote of a message (<q class="meldung"> and the column
// "Meldung" of the tables of errors) is made by a variant below, and each
// variant's real message is the quote. A quote that ends in "…" or ":"
// stands for the start of the message.
#include "HelpTables.h"
#include "TestPaths.h"

#include "calc/VariantCheck.h"
#include "framework/cAssembly.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

struct MessageCase
{
    const char16_t *text;
    const char16_t *code;
    const char16_t *quote; // as the help quotes it
};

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
    {u"{$b}", u"$a = 2\r\n$b = Runden( $a , 500 )", u"Zeile 2: Ein Wert liegt außerhalb des erlaubten Bereichs …"},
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
    {u"||a|||b||", u"$a = 1", u"Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {u"", u"", u"Die Variante ist leer."},
    {u"{$u} {$f}", u"$a = 7\r\n$b = 3\r\n$u = 2 * ( $a + $b )\r\n$f = $a * $b",
     u"Variante in Ordnung: a = 7, b = 3, u = 20, f = 21"},
};

bool quoteFits(const QString &quote, const QString &message)
{
    if (quote == message)
        return true;
    // "Das Script läuft länger als … s": the numbers may differ.
    const qsizetype gap = quote.indexOf(u'…');
    if (gap >= 0) {
        const QString head = quote.left(gap).trimmed();
        const QString tail = quote.mid(gap + 1).trimmed();
        return message.startsWith(head) && message.endsWith(tail);
    }
    return quote.endsWith(u':') && message.startsWith(quote);
}

const VariantCheck &check()
{
    static const VariantCheck instance([] {
        cAssembly archive;
        archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
        return ScriptCheck::FrameworkScript(archive);
    }());
    return instance;
}

TEST(CalcHelpMessages, EachCaseGivesTheQuotedMessage)
{
    for (const MessageCase &c : Cases) {
        const VariantCheck::Result result = check().Check(QString::fromUtf16(c.text), QString::fromUtf16(c.code));
        const QString message = result.StatusText();
        EXPECT_TRUE(quoteFits(QString::fromUtf16(c.quote), message))
            << "quote:   " << QString::fromUtf16(c.quote).toStdString() << "\nmessage: " << message.toStdString();
    }
}

TEST(CalcHelpMessages, EveryQuotedMessageIsACase)
{
    QStringList cases;
    for (const MessageCase &c : Cases)
        cases << QString::fromUtf16(c.quote);
    int quotes = 0;
    for (const char *page : {"aufgabe.html", "fehler.html", "rechnen.html", "text.html", "varianten.html"}) {
        const QString html =
            HelpTables::Page(QStringLiteral(LUMO_TEST_BIN_DIR "help/lumocalc/") + QLatin1String(page));
        ASSERT_FALSE(html.isEmpty()) << page;
        for (const QString &quote : HelpTables::QuotedMessages(html)) {
            ++quotes;
            EXPECT_TRUE(cases.contains(quote)) << page << ": " << quote.toStdString();
        }
    }
    EXPECT_GE(quotes, 25);
}

} // namespace

} // namespace lumo
