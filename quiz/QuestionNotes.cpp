#include "quiz/QuestionNotes.h"

#include "document/QuestionRows.h"

namespace lumo {

using namespace QuestionRecord;

namespace QuestionNotes {

Notes Of(const Question &question)
{
    Notes notes;
    const int offered = ClampResponseCount(question.responseCount);
    int listed = 0;
    while (listed < offered && !question.responses[listed].isEmpty())
        ++listed;
    for (int slot = listed + 1; slot < offered; ++slot) {
        if (!question.responses[slot].isEmpty()) {
            notes.firstGap = listed + 1;
            break;
        }
    }
    bool anyCorrect = false;
    for (int slot = 0; slot < listed; ++slot)
        anyCorrect = anyCorrect || question.correct[slot];
    notes.noneCorrect = listed > 0 && !anyCorrect;
    return notes;
}

QString EditorText(const Notes &notes)
{
    QStringList lines;
    if (notes.firstGap > 0)
        lines << QStringLiteral("Antwort %1 ist leer: die Antworten danach erscheinen nicht auf der Seite.")
                     .arg(notes.firstGap);
    if (notes.noneCorrect)
        lines << QStringLiteral("Keine Antwort ist als richtig markiert.");
    return lines.join(QLatin1Char('\n'));
}

QStringList ForDocument(cModel &model)
{
    QStringList lines;
    int number = 0;
    for (const Question &row : QuestionRows::ReadAll(model)) {
        ++number;
        const Notes notes = Of(row);
        const QString question = QStringLiteral("Frage %1: ").arg(number);
        if (notes.firstGap > 0)
            lines << question + QStringLiteral("Antwort %1 ist leer").arg(notes.firstGap);
        if (notes.noneCorrect)
            lines << question + QStringLiteral("Keine Antwort ist als richtig markiert");
    }
    return lines;
}

}

} // namespace lumo
