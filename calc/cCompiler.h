#pragma once

#include <QList>
#include <QString>

// The exercise compiler of LumoCalc: turns the variants of one document
// (text, calculation code, number) into the script the page embeds. ToHtml
// leaves the compiler as it was, so the same compiler can assemble its
// script again (the variant editor does, on every preview).
//
// The exercise text's HTML takes effect in the page, but its double quotes
// are escaped inside the script string, and no "</script" of the author's
// text or code reaches the page unchanged (it becomes "<\/script").
//
// Errors are LumoError: compiler messages carry LumoErrors::Compiler and a
// German description; every step adds its tag (" cCompiler.ConvertJS." ...)
// so the source names the chain of procedures, innermost first.
class cCompiler
{
public:
    // The preview script keeps every statement of a variant on its own line;
    // the export script runs them together (only comments and a few fixed
    // lines end a script line).
    enum class ScriptForm { Preview, Export };

    explicit cCompiler(ScriptForm Form = ScriptForm::Preview);

    void addCode(qint16 Id, const QString &Text, const QString &Code, const QString &Image);
    QString ToHtml() const;

private:
    struct Variant
    {
        qint32 Id = 0;
        QString Text;
        QString Code;
        QString Image;
    };

    // CR LF for the preview form, empty for the export form.
    QString NL;
    QList<Variant> mVariants;
};
