#pragma once

// Variants an author gets wrong, with the sentence the check gives for each
// and the code line it names. lumo check and the variant editor's status
// line must say the same.

#include <QString>

namespace lumo {

namespace BrokenCodes {

struct Case
{
    const char *what; // a test name
    const char16_t *text;
    const char16_t *code;
    const char16_t *message;
    int line; // of the code, from 0; -1 for none
};

inline const Case Cases[] = {
    {"LowerCaseFunction", u"{$a}", u"$a = zufall(1,5)",
     u"Zeile 1: Unbekannte Funktion oder Variable „zufall“ (Groß- und Kleinschreibung beachten).", 0},
    {"MissingBracket", u"{$a}", u"$b = 2\r\n$a = Zufall(1,5",
     u"Zeile 2: Syntax-Fehler: Es fehlt eine schließende Klammer „)“.", 1},
    {"VariableGluedToABracket", u"{$d}", u"$c = 16\r\n$d = Wurzel($c)",
     u"Zeile 2: Nach $c fehlt ein Leerzeichen: Wurzel($c ).", 1},
    {"VariableGluedToAnOperator", u"{$c}", u"$a = 2\r\n$b = 3\r\n$c = $a*$b",
     u"Zeile 3: Nach $a fehlt ein Leerzeichen: $a *$b.", 2},
    {"VariableComputedLater", u"{$a}", u"$a = 1\r\nif ($b > 0) {\r\n$a = 2\r\n}\r\n$b = 3",
     u"Zeile 2: Die Variable $b wird erst in Zeile 5 berechnet, hier aber schon verwendet.", 1},
    {"NeverComputed", u"{$a}", u"$a = 1\r\n\r\n$b = $c + 1", u"Zeile 3: Die Variable $c wird im Code nicht berechnet.", 2},
    {"TooManyDecimals", u"{$b}", u"$a = Zufall(1,5)\r\n$b = Wurzel( $a ).toFixed(200)",
     u"Zeile 2: Ein Wert liegt außerhalb des erlaubten Bereichs (zum Beispiel zu viele Nachkommastellen oder eine zu "
     u"große Zahl).",
     1},
    {"RunawayRecursion", u"{$a}", u"$b = 2\r\nfunction f(n) { return f(n + 1) + 1 }\r\n$a = f( $b )",
     u"Zeile 2: Die Berechnung ruft sich ohne Ende selbst auf.", 1},
    {"NoFunction", u"{$b}", u"$a = 2\r\n$b = $a (3)", u"Zeile 2: „$a“ ist keine Funktion.", 1},
    {"AssignmentWithoutName", u"{$a}", u"$a = 1\r\n$=5", u"Zeile 2: Vor dem „=“ fehlt der Name der Variablen: $=5", 1},
};

// Errors in the exercise text: the message names the text's line, and the
// text editor underlines the place, from its column for its length (line
// and column from 0).
struct TextCase
{
    const char *what;
    const char16_t *text;
    const char16_t *code;
    const char16_t *message;
    int line;
    int column;
    int length;
};

inline const TextCase TextCases[] = {
    {"UnknownTextVariable", u"{$a} und {$z}", u"$a = 1",
     u"Aufgabentext, Zeile 1: Aufgabe: Die Variable $z wird im Text verwendet, aber im Code nicht berechnet.", 0, 9,
     4},
    {"InputWithoutValue", u"{$a} = {?z}", u"$a = 1",
     u"Aufgabentext, Zeile 1: Aufgabe: Die Variable $z wird im Text verwendet, aber im Code nicht berechnet.", 0, 7,
     4},
    {"UnknownVariableOnTheThirdLine", u"Ein Rechteck\r\nist {$a} cm lang\r\nund {$x} cm breit.", u"$a = 3",
     u"Aufgabentext, Zeile 3: Aufgabe: Die Variable $x wird im Text verwendet, aber im Code nicht berechnet.", 2, 4,
     4},
    {"PlaceholderWithoutBrace", u"Zeile eins\r\nWert {$a und mehr", u"$a = 1",
     u"Aufgabentext, Zeile 2: Aufgabe: Syntax-Fehler in der Code-Zeile: {$a und mehr</p>...", 1, 5, 12},
    {"PlaceholderTooLong", u"Lang:\r\n{$abcdefghijklmnopqrstuvwxyz}", u"$a = 1",
     u"Aufgabentext, Zeile 2: Aufgabe: Variable zu lag: {$abcdefghijklmnopqr...", 1, 0, 29},
    {"WrongDecimalsAfterQuotes", u"Er sagt \"hallo\".\r\n{$a} {$b,y}", u"$a = 1\r\n$b = 2",
     u"Aufgabentext, Zeile 2: Aufgabe: Falscher Dezimalparameter: $b", 1, 5, 6},
    {"WrongDecimalsAfterATable", u"|| {$a} | x ||\r\n{$b,y}", u"$a = 1\r\n$b = 2",
     u"Aufgabentext, Zeile 2: Aufgabe: Falscher Dezimalparameter: $b", 1, 0, 6},
    {"InputWithWrongDecimals", u"Text\r\n\r\nErgebnis: {?a,x}", u"$a = 1",
     u"Aufgabentext, Zeile 3: Aufgabe: Falscher Dezimalparameter: {?a,x}", 2, 10, 6},
    {"TableNotClosed", u"Tabelle:\r\n|| a | b", u"",
     u"Aufgabentext, Zeile 2: Aufgabe: Tabellen-Anfang/Ende nicht gefunden. || a | b</p>...", 1, 0, 2},
};

} // namespace BrokenCodes

} // namespace lumo
