#pragma once

#include "cVariable.h"

#include <QHash>
#include <QList>
#include <QString>

// The exercise compiler of LumoCalc: turns the variants of one document
// (text, calculation code, number) into the script the page embeds. One
// compiler assembles one script: ToHtml converts the stored texts in place.
//
// Errors are LumoError: compiler messages carry LumoErrors::Compiler and a
// German description; every step adds its tag (" cCompiler.ConvertJS." ...)
// so the source names the chain of procedures, innermost first.
class cCompiler
{
public:
    cCompiler();

    // Written after most statements of a variant: CR LF for the preview
    // script, empty for the export script.
    QString NL = QStringLiteral("\r\n");

    void addCode(qint16 Id, const QString &Text, const QString &Code, const QString &Image);
    QString ToHtml();

private:
    friend struct cCompilerSteps; // the unit tests reach the single steps

    struct Variant
    {
        qint32 Id = 0;
        QString Text;
        QString Code;
        QString Image;
    };

    void CollectVariables(qint32 Id, const QString &Text);
    void ConvertJS(qint32 Id, QString &Line);
    bool AllVariablesDefined(const QString &Expression) const;
    void RenameVariables(QString &Line) const;
    void ConvertInputs(qint32 Id, QString &Text, QString &Solution, int &Count) const;
    static void ConvertTable(QString &Text);
    static QString FitPrototype();
    static QString Share(int Count);

    void ClearVariables();
    cVariable *FindVariable(const QString &Key);
    const cVariable *FindVariable(const QString &Key) const;
    cVariable &AddVariable(const cVariable &Variable);

    QList<Variant> mVariants;
    // The variable table of the variant being compiled: records in the order
    // added, looked up by Key (case-sensitive, like the renaming).
    QList<cVariable> mVariables;
    QHash<QString, qsizetype> mVariableIndex;
};
