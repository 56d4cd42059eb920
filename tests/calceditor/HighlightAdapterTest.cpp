// The editors show what the RTF describes: for a table of texts, every
// visible character has the colour and font style that the highlighter's
// RTF gives it, read back from the RTF and from the editor's laid-out
// blocks. Also after edits, which Qt recolours block by block.
#include "calc/highlight/CFormatLUMOE.h"
#include "editors/calc/ExerciseEdit.h"
#include "RtfReader.h"
#include "calc/highlight/cFormatLUMOC.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using RtfReader::Look;

QColor shown(const QColor &color)
{
    // The automatic colour is the editor's text colour.
    return color.isValid() ? color : QColor(Qt::black);
}

std::string describe(const Look &look)
{
    return shown(look.color).name().toStdString() + (look.italic ? " italic" : "") + (look.bold ? " bold" : "")
        + (look.underline ? " underlined" : "");
}

Look lookAt(const QTextBlock &block, int index)
{
    Look look;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (index < range.start || index >= range.start + range.length)
            continue;
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            look.color = range.format.foreground().color();
        look.italic = range.format.fontItalic();
        look.bold = range.format.fontWeight() > QFont::Normal;
        look.underline = range.format.fontUnderline();
    }
    return look;
}

QString rtfOf(ExerciseEdit::Language language, const QString &stored)
{
    if (language == ExerciseEdit::Language::Code)
        return cFormatLUMOC().ToRtf(stored);
    return CFormatLUMOE().ToRtf(stored);
}

// Compares the editor's colours with those of the RTF of its text.
void expectSameColours(const ExerciseEdit &edit)
{
    const QString stored = edit.StoredText();
    const QList<RtfReader::Line> lines = RtfReader::Read(rtfOf(edit.language(), stored));
    const QTextDocument *doc = edit.document();
    if (stored.isEmpty())
        return;
    ASSERT_EQ(lines.size(), doc->blockCount()) << stored.toStdString();
    for (int n = 0; n < doc->blockCount(); ++n) {
        const QTextBlock block = doc->findBlockByNumber(n);
        const RtfReader::Line &line = lines.at(n);
        const QString text = block.text();
        // A code line of blanks only is written as an empty line.
        if (line.text.isEmpty() && text.trimmed().isEmpty() && edit.language() == ExerciseEdit::Language::Code)
            continue;
        ASSERT_EQ(line.text, text) << "line " << n;
        for (int i = 0; i < text.size(); ++i) {
            const Look want = line.looks.at(i);
            const Look got = lookAt(block, i);
            Look wantShown = want;
            wantShown.color = shown(want.color);
            Look gotShown = got;
            gotShown.color = shown(got.color);
            EXPECT_EQ(wantShown, gotShown) << "line " << n << " \"" << text.toStdString() << "\" at " << i << " ('"
                                           << QString(text[i]).toStdString() << "'): RTF " << describe(want)
                                           << ", editor " << describe(got);
        }
    }
}

struct Case
{
    ExerciseEdit::Language language;
    const char *text; // lines joined by \n
};

const Case cases[] = {
    {ExerciseEdit::Language::Code, "x=Zufall(1;6)\nzufall(1;6)\n  // Kommentar\na = b // c"},
    {ExerciseEdit::Language::Code, "$a = ZufallAus(2,4,6) + Absolut(-3) * Rest(7,2)%Potenz( Log ,2)\n\n   \n$b=-"},
    {ExerciseEdit::Language::Code, "if ($a > 1) {\n$b = \"C:\\\\Pfad\\\\{x}\"\n}// Ende {x}\n\\{}\\"},
    {ExerciseEdit::Language::Code, "Zufall¤ZufallAus(1)\n/ / Zufall\n//\n(Zufall)"},
    {ExerciseEdit::Language::Text, "Berechne {$a} + {$b} = {?x}\n{?x {$a} ein {$b {?c}"},
    {ExerciseEdit::Language::Text, "Offen {$a ohne Klammer\n{$a} dann {$b offen\nweiter farbig\nimmer noch\n| Balken"},
    {ExerciseEdit::Language::Text, "|a|b|\n||Menge | Preis|\n| {$a} |{?b}||\n{$a|b} {?c}"},
    {ExerciseEdit::Language::Text, "C:\\\\Pfad {x} \\{$y} {$z\\}\n\\\\\\\\ {\\{$a}\n\n{?a} {? {$ }"},
    {ExerciseEdit::Language::Text, "a {?x} b {$y\n\nc } d\n{$e"},
};

TEST(HighlightAdapter, EditorColoursEqualRtf)
{
    for (const Case &c : cases) {
        ExerciseEdit edit(c.language);
        edit.Load(QString::fromUtf8(c.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        SCOPED_TRACE(c.text);
        expectSameColours(edit);
    }
}

// Edits anywhere recolour the lines they touch and, where a colour runs on
// into the next lines, those too.
TEST(HighlightAdapter, ColoursFollowEdits)
{
    struct Edit
    {
        int position;
        int remove;
        const char *insert;
    };
    const struct
    {
        ExerciseEdit::Language language;
        const char *text;
        std::vector<Edit> edits;
    } sequences[] = {
        {ExerciseEdit::Language::Text,
         "Anfang {$a\nzweite Zeile\ndritte {?b} Zeile\nvierte",
         {{10, 0, "}"}, {10, 1, ""}, {0, 0, "{$x} "}, {20, 0, "|"}, {5, 0, "\n"}, {0, 6, ""}}},
        {ExerciseEdit::Language::Code,
         "$a = Zufal(1,6)\n$b = $a // Kommentar\n$c = 1",
         {{10, 0, "l"}, {16, 0, "//"}, {16, 2, ""}, {20, 3, ""}, {0, 0, "Wurzel"}}},
    };
    for (const auto &sequence : sequences) {
        ExerciseEdit edit(sequence.language);
        edit.Load(QString::fromUtf8(sequence.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        for (const Edit &step : sequence.edits) {
            QTextCursor cursor(edit.document());
            cursor.setPosition(step.position);
            cursor.setPosition(step.position + step.remove, QTextCursor::KeepAnchor);
            cursor.insertText(QString::fromUtf8(step.insert));
            SCOPED_TRACE(edit.toPlainText().toStdString());
            expectSameColours(edit);
        }
    }
}

}

} // namespace lumo
