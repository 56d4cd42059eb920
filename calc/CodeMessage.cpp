/*
 * Turns compiler errors and engine failures of a variant's code into one-line German messages that
 * point at the author's code line. FromCompileError takes the failing variant and line from the
 * LineMap and rewrites two compiler descriptions by rereading the code. FromEngine maps the
 * engine's script line back through the LineMap, strips the variant prefix from variable names,
 * and picks a message by the error kind before the first ": ". Both read lines as readLine does
 * and use AssignedNames to learn which variables exist before a line. CodeLine is 0-based with -1
 * for none; messages show it 1-based.
 */
#include "calc/CodeMessage.h"

#include "platform/LumoError.h"
#include "platform/modSpeedUp.h"

#include <QRegularExpression>
#include <QSet>

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Only spaces are trimmed, not tabs or other whitespace as QString::trimmed would.
QString blanksTrimmed(const QString &text)
{
    qsizetype from = 0;
    while (from < text.size() && text[from] == QLatin1Char(' '))
        ++from;
    qsizetype to = text.size();
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// The author's line as the compiler reads it: double blanks made single,
// blanks at both ends gone.
QString readLine(const QString &written)
{
    return blanksTrimmed(modSpeedUp::Replace(written, u"  ", u" "));
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString oneLine(QString text)
{
    // CR LF becomes a blank, and simplified collapses every remaining whitespace run, so a
    // multi-line description fits on one line.
    text.replace(CRLF, QStringLiteral(" "));
    return text.simplified();
}

QString atLine(int codeLine, const QString &sentence)
{
    // CodeLine 4 gives the prefix "Zeile 5: "; -1 gives no prefix.
    if (codeLine < 0)
        return sentence;
    return QStringLiteral("Zeile %1: ").arg(codeLine + 1) + sentence;
}

// "$" and the name characters after it: the variable a reference means.
QString variableAt(const QString &text, qsizetype p)
{
    // A bare "$" yields "$" alone, which notComputed reports on its own.
    qsizetype end = p + 1;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return text.mid(p, end - p);
}

// The line after `from` where the code first assigns name; -1 when none.
int assignedLater(const QStringList &code, int from, const QString &name)
{
    for (int k = from + 1; k < code.size(); ++k) {
        if (CodeMessage::AssignedNames({code[k]}).contains(name))
            return k;
    }
    return -1;
}

// A variable the line uses that is not computed at that point.
QString notComputed(const QStringList &code, int codeLine, const QString &name)
{
    if (name == QLatin1String("$"))
        return QStringLiteral("Nach „$“ fehlt der Name der Variablen.");
    const int later = assignedLater(code, codeLine, name);
    if (later >= 0)
        return QStringLiteral("Die Variable %1 wird erst in Zeile %2 berechnet, hier aber schon verwendet.")
            .arg(name)
            .arg(later + 1);
    return QStringLiteral("Die Variable %1 wird im Code nicht berechnet.").arg(name);
}

// Why an assignment's expression refers to something undefined: a
// reference runs to the next blank, so "$c)" or "$a*$b" name no variable
// even when $c and $a are computed.
QString undefinedReference(const QStringList &code, int codeLine)
{
    const QString line = readLine(code.value(codeLine));
    // Without "=", equals is -1 and the scan below covers the whole line.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Includes the line itself, so "$a = $a + 1" counts $a as known.
    const QStringList known = CodeMessage::AssignedNames(code.mid(0, codeLine + 1));
    // The first reference after "=" that is not a known name decides the message.
    for (qsizetype p = line.indexOf(QLatin1Char('$'), equals + 1); p >= 0; p = line.indexOf(QLatin1Char('$'), p + 1)) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '), p);
        const QString reference = blank < 0 ? line.mid(p) : line.mid(p, blank - p);
        if (known.contains(reference))
            continue;
        QString glued;
        for (const QString &name : known) {
            // The longest known name that is a proper prefix followed by a non-name character
            // wins: with $a and $ab known, "$ab*2" is glued to $ab, since after $a comes "b".
            if (reference.size() > name.size() && reference.startsWith(name) && !isNameChar(reference[name.size()])
                && name.size() > glued.size())
                glued = name;
        }
        if (!glued.isEmpty()) {
            // The message quotes the whole blank-delimited word: in "$c = max($a,$b)" the word
            // "max($a,$b)" becomes "max($a ,$b)", the blank inserted at 4 + 2 = 6.
            const qsizetype wordStart = line.lastIndexOf(QLatin1Char(' '), p) + 1;
            const qsizetype wordEnd = blank < 0 ? line.size() : blank;
            QString word = line.mid(wordStart, wordEnd - wordStart);
            word.insert(p - wordStart + glued.size(), QLatin1Char(' '));
            return QStringLiteral("Nach %1 fehlt ein Leerzeichen: %2.").arg(glued, word);
        }
        return notComputed(code, codeLine, variableAt(line, p));
    }
    // Reached when every reference after "=" is a known name.
    return QStringLiteral("Hier werden Variablen verwendet, die noch nicht berechnet sind.");
}

QString badAssignment(const QStringList &code, int codeLine)
{
    const QString line = readLine(code.value(codeLine));
    // Without "=" the "=" is missing; otherwise the name before it.
    if (!line.contains(QLatin1Char('=')))
        return QStringLiteral("Nach dem Namen der Variablen fehlt das „=“: %1").arg(line);
    return QStringLiteral("Vor dem „=“ fehlt der Name der Variablen: %1").arg(line);
}

int bracketBalance(const QString &text, QChar open, QChar close)
{
    // Only counts: ")(" gives 0 and falls to the general message.
    return int(text.count(open)) - int(text.count(close));
}

QString syntaxError(const QStringList &code, int codeLine)
{
    // With a known line only its parentheses are counted; without one, braces across the whole
    // code, then a hint at the task text.
    if (codeLine >= 0) {
        const int balance = bracketBalance(code.value(codeLine), QLatin1Char('('), QLatin1Char(')'));
        if (balance > 0)
            return QStringLiteral("Syntax-Fehler: Es fehlt eine schließende Klammer „)“.");
        if (balance < 0)
            return QStringLiteral("Syntax-Fehler: Eine Klammer „)“ ist zu viel.");
        return QStringLiteral("Syntax-Fehler: So ist die Zeile kein gültiger Ausdruck "
                              "(Operatoren, Kommas und Klammern prüfen).");
    }
    const int braces = bracketBalance(code.join(QLatin1Char('\n')), QLatin1Char('{'), QLatin1Char('}'));
    if (braces > 0)
        return QStringLiteral("Syntax-Fehler: Zu einer geschweiften Klammer „{“ fehlt die schließende „}“.");
    if (braces < 0)
        return QStringLiteral("Syntax-Fehler: Eine geschweifte Klammer „}“ ist zu viel.");
    return QStringLiteral("Syntax-Fehler im Aufgabentext (ein Zeichen wie „\"“ oder „\\“ in einem Platzhalter?).");
}

} // namespace

QStringList CodeMessage::AssignedNames(const QStringList &codeLines)
{
    QStringList names;
    // A set beside the list: a code of thousands of lines is read in one pass.
    QSet<QString> seen;
    // Only lines starting with "$" and with "=" at index 2 or later count: "$a = 1" yields $a,
    // while "$=5" and "$ = 1" yield nothing.
    for (const QString &written : codeLines) {
        const QString line = readLine(written);
        if (!line.startsWith(QLatin1Char('$')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 2)
            continue;
        QString name = line.left(equals);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        // Keeps first-seen order and drops repeats.
        if (name.size() > 1 && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

CodeMessage::Problem CodeMessage::FromCompileError(const LumoError &error, const cCompiler::LineMap &map)
{
    Problem problem;
    problem.Variant = map.failedVariant;
    problem.CodeLine = map.failedCodeLine;
    const QStringList code = map.variants.value(map.failedVariant).code;
    const QString &description = error.description();
    // Other error numbers, or a line outside the code, keep their own description.
    if (error.number() != LumoErrors::Compiler || problem.CodeLine < 0 || problem.CodeLine >= code.size()) {
        problem.Message = atLine(problem.CodeLine, oneLine(description));
        return problem;
    }
    QString sentence;
    // Only these two descriptions, matched by their leading words, are rewritten from the code.
    if (description.startsWith(QLatin1String("Ergebnisberechnung: Hier werden Variablen verwendet")))
        sentence = undefinedReference(code, problem.CodeLine);
    else if (description.startsWith(QLatin1String("Ergebnisberechnung: Syntax-Fehler")))
        sentence = badAssignment(code, problem.CodeLine);
    else
        sentence = oneLine(description);
    problem.Message = atLine(problem.CodeLine, sentence);
    return problem;
}

CodeMessage::Problem CodeMessage::FromEngine(const QString &failure, int scriptLine, const cCompiler::LineMap &map)
{
    Problem problem;
    const cCompiler::LineMap::Line *line = map.at(scriptLine);
    problem.Variant = line ? line->variant : -1;
    // The page's own lines around a single variant belong to it.
    if (problem.Variant < 0 && map.variants.size() == 1)
        problem.Variant = 0;
    const cCompiler::LineMap::Variant variant = map.variants.value(problem.Variant);
    // For id 0 the prefix is "$0": "$0a" becomes "$a", while "$0" alone stays unchanged. With no
    // variant, names are never changed.
    const QString scriptPrefix = QLatin1Char('$') + QString::number(variant.id);
    // The engine names variables as the script calls them ("$0a").
    const auto authorName = [&](const QString &name) {
        if (problem.Variant < 0 || !name.startsWith(scriptPrefix) || name.size() == scriptPrefix.size())
            return name;
        return QLatin1Char('$') + name.mid(scriptPrefix.size());
    };
    const QList<int> codeLines = line ? line->codeLines : QList<int>{};
    // Of several code lines on one script line, the one that holds the name.
    const auto pickLine = [&](const QString &name) {
        // Returns the first code line containing the name; otherwise the first code line, or -1
        // when the script line has none.
        for (const int k : codeLines) {
            if (!name.isEmpty() && variant.code.value(k).contains(name))
                return k;
        }
        return codeLines.isEmpty() ? -1 : codeLines.first();
    };

    // "ReferenceError: $0a is not defined" splits into kind "ReferenceError" and detail "$0a is
    // not defined".
    const qsizetype colon = failure.indexOf(QLatin1String(": "));
    const QString kind = colon < 0 ? QString() : failure.left(colon);
    const QString detail = colon < 0 ? failure : failure.mid(colon + 2);

    if (kind == QLatin1String("ReferenceError") && detail.endsWith(QLatin1String(" is not defined"))) {
        QString name = authorName(detail.chopped(int(QStringLiteral(" is not defined").size())));
        if (name.startsWith(QLatin1Char('$'))) {
            // A script line without code lines belongs to the task text, not the code.
            if (codeLines.isEmpty()) {
                problem.Message =
                    QStringLiteral("Aufgabe: Die Variable %1 wird im Text verwendet, aber im Code nicht berechnet.")
                        .arg(name);
                return problem;
            }
            problem.CodeLine = pickLine(name);
            problem.Message = atLine(problem.CodeLine, notComputed(variant.code, problem.CodeLine, name));
            return problem;
        }
        // Any other name is taken as an unknown function or variable.
        problem.CodeLine = pickLine(name);
        problem.Message = atLine(problem.CodeLine,
                                 QStringLiteral("Unbekannte Funktion oder Variable „%1“ "
                                                "(Groß- und Kleinschreibung beachten).")
                                     .arg(name));
        return problem;
    }
    if (kind == QLatin1String("SyntaxError")) {
        problem.CodeLine = pickLine({});
        problem.Message = atLine(problem.CodeLine, syntaxError(variant.code, problem.CodeLine));
        return problem;
    }
    if (kind == QLatin1String("TypeError")) {
        // The property pattern is tried first, since the general one would match its whole text
        // too and capture the property phrase as the name.
        static const QRegularExpression property(QStringLiteral("^Property '(.+)' of object .* is not a function$"));
        static const QRegularExpression notFunction(QStringLiteral("^(.+) is not a function$"));
        QString name;
        if (const auto match = property.match(detail); match.hasMatch())
            name = authorName(match.captured(1));
        else if (const auto match = notFunction.match(detail); match.hasMatch())
            name = authorName(match.captured(1));
        problem.CodeLine = pickLine(name);
        problem.Message = atLine(problem.CodeLine,
                                 name.isEmpty()
                                     ? QStringLiteral("Ein Wert hat hier den falschen Typ (zum Beispiel kein Zahlwert, "
                                                      "wo eine Zahl stehen muss).")
                                     : QStringLiteral("„%1“ ist keine Funktion.").arg(name));
        return problem;
    }
    // A function that calls itself again and again until the engine's stack
    // is full; the engine says so in a RangeError of its own words.
    if (kind == QLatin1String("RangeError") && detail.startsWith(QLatin1String("Maximum call stack size exceeded"))) {
        problem.CodeLine = pickLine({});
        problem.Message = atLine(problem.CodeLine, QStringLiteral("Die Berechnung ruft sich ohne Ende selbst auf."));
        return problem;
    }
    // Any other RangeError gets the general range message.
    if (kind == QLatin1String("RangeError")) {
        problem.CodeLine = pickLine({});
        problem.Message = atLine(problem.CodeLine,
                                 QStringLiteral("Ein Wert liegt außerhalb des erlaubten Bereichs (zum Beispiel zu "
                                                "viele Nachkommastellen oder eine zu große Zahl)."));
        return problem;
    }
    // Anything else (an error the framework raises, the time limit) keeps
    // its words, with the author's names.
    QString message = failure;
    if (problem.Variant >= 0) {
        // The lookahead needs a non-digit: with id 1, "$1a" becomes "$a", but "$12" and a "$1" at
        // the very end stay.
        message.replace(QRegularExpression(QRegularExpression::escape(scriptPrefix) + QStringLiteral("(?=[^0-9])")),
                        QStringLiteral("$"));
    }
    // With no name to look for, the first code line of the script line.
    problem.CodeLine = codeLines.isEmpty() ? -1 : codeLines.first();
    problem.Message = atLine(problem.CodeLine, oneLine(message));
    return problem;
}

} // namespace lumo
