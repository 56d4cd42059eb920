#pragma once

#include "calc/ScriptCheck.h"

#include <QList>
#include <QString>

#include <chrono>

namespace lumo {

// The check behind the variant editor's status line: one variant's text and
// code compiled as the preview compiles them and run as its page runs them,
// giving either one drawn set of the variant's values or the first message
// (one German sentence naming the line of the code, the variables as the
// author wrote them: CodeMessage). Each run draws new numbers; nothing is
// stored anywhere.
class VariantCheck
{
public:
    struct Value
    {
        QString Name; // without "$"
        QString Text; // as the status line shows it (decimal comma)
    };

    struct Result
    {
        bool Ok = false;
        // Neither text nor code: nothing was checked.
        bool Empty = false;
        // One German sentence, "Zeile 2: ..." when it names a code line;
        // empty when Ok.
        QString Message;
        // The line of the code the message names, from 0; -1 for none.
        int CodeLine = -1;
        // The place of the exercise text the message names: line and column
        // from 0, length in characters; TextLine -1 for none.
        int TextLine = -1;
        int TextColumn = -1;
        int TextLength = 0;
        // The variables of the code in the order they are first assigned.
        QList<Value> Values;

        // "Variante in Ordnung: a = 7, b = 3", "Die Variante ist leer." or
        // the message on one line.
        QString StatusText() const;
    };

    // Without a framework script only the compiler checks; no values are
    // drawn. A loop that never ends stops the check after the time limit; the
    // author sees it while typing, so the limit is short.
    explicit VariantCheck(QString FrameworkScript,
                           std::chrono::milliseconds TimeLimit = std::chrono::milliseconds(1000));

    // Text and code with CR LF line ends, as stored. Running out of memory
    // is no result: it fails with LumoError 7.
    Result Check(const QString &Text, const QString &Code) const;

    // The names the code assigns, "$a" for "$a = 5", first assignment first.
    static QStringList AssignedNames(const QString &Code);

private:
    ScriptCheck mScript;
    bool mCompileOnly = false;
};

} // namespace lumo
