#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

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

    // Where the lines of an assembled script come from, so that a message
    // about a script line can name the author's code line and variables.
    struct LineMap
    {
        // One script line (the first is index 0).
        struct Line
        {
            // Index of the variant in the order added; -1 outside any.
            int variant = -1;
            // The author's code lines (from 0) written on this script line:
            // one in the preview form, several in the export form.
            QList<int> codeLines;
            // The variables the line assigns, as the author wrote them ("$a").
            QStringList assigns;
        };
        // Each added variant: its number and its code lines as written.
        struct Variant
        {
            qint32 id = 0;
            QStringList code;
            // The exercise text as written (CR LF line ends).
            QString text;
        };
        QList<Line> lines;
        QList<Variant> variants;
        // After a failed ToHtml: the variant being compiled (-1 none) and its
        // code line (-1 when the error lies in the text or elsewhere).
        int failedVariant = -1;
        int failedCodeLine = -1;
        // After a failed ToHtml whose error lies in a place of the exercise
        // text: its line and column there (from 0) and how many characters
        // it takes (the placeholder, or the table's "||"); line -1 when the
        // error names no place of the text.
        int failedTextLine = -1;
        int failedTextColumn = -1;
        int failedTextLength = 0;

        // Records the place that begins at Position of Text, at the marker
        // ("{$", "{?", "||") the place starts with.
        void SetTextPlace(const QString &Text, qsizetype Position, QStringView Marker);

        // The line of a script line counted from 1; nullptr when out of range.
        const Line *at(int scriptLine) const;
    };

    void addCode(qint16 Id, const QString &Text, const QString &Code, const QString &Image);

    // Where the first output or input placeholder of a variable stands in an
    // exercise text ("{$a,2}" and "{?a}" are placeholders of $a); -1 when
    // there is none.
    static qsizetype PlaceholderOf(const QString &Text, const QString &Key);
    QString ToHtml() const;
    // The same script, and where its lines come from; the map also tells
    // where a failed assembly stopped.
    QString ToHtml(LineMap &Map) const;

private:
    QString assemble(LineMap *Map) const;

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

} // namespace lumo
