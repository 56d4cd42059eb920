#pragma once

#include "calc/cCompiler.h"

#include <QString>
#include <QStringList>

namespace lumo {

class LumoError;

// Turns what goes wrong with a variant into one German sentence that names
// the author's code line ("Zeile 2: ...") or the line of the exercise text
// ("Aufgabentext, Zeile 3: " before the compiler's own words) and the variables as the author
// wrote them ("$c", not the script's "$0c"): the compiler's errors and the
// JavaScript engine's ReferenceError, SyntaxError, TypeError and RangeError
// (among them a calculation that calls itself without end).
// Lines and names come from the compiler's line map, never from searching
// the script.
class CodeMessage
{
public:
    struct Problem
    {
        // One line of German; starts "Zeile N: " when it names a code line.
        QString Message;
        // The variant in the compiler's order (from 0), -1 when unknown.
        int Variant = -1;
        // The author's code line (from 0), -1 for none.
        int CodeLine = -1;
        // The place in the exercise text a message of the text names: its
        // line and column (from 0) and its length in characters; TextLine
        // -1 for none. The message then starts "Aufgabentext, Zeile N: ".
        int TextLine = -1;
        int TextColumn = -1;
        int TextLength = 0;
    };

    // An error of cCompiler::ToHtml with the map it filled.
    static Problem FromCompileError(const LumoError &error, const cCompiler::LineMap &map);

    // The engine's message ("ReferenceError: zufall is not defined") at a
    // line of the script (from 1; 0 when it names none).
    static Problem FromEngine(const QString &failure, int scriptLine, const cCompiler::LineMap &map);

    // The names the code lines assign, "$a" for "$a = 5", first assignment
    // first, read as the compiler reads an assignment.
    static QStringList AssignedNames(const QStringList &codeLines);
};

} // namespace lumo
