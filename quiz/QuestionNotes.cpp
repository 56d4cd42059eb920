#include "quiz/QuestionNotes.h"

#include "document/QuestionRows.h"
#include "quiz/QuestionKinds.h"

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
    const QuestionKind kind = QuestionKinds::Shown(question);
    if (kind == QuestionKind::TrueFalse) {
        notes.noneCorrect = question.correct[0] == question.correct[1];
        return notes;
    }
    if (kind == QuestionKind::MultipleChoice) {
        bool anyCorrect = false;
        for (int slot = 0; slot < listed; ++slot)
            anyCorrect = anyCorrect || question.correct[slot];
        notes.noneCorrect = listed > 0 && !anyCorrect;
        return notes;
    }
    // The kinds list their items up to the first empty one, whatever the
    // count says.
    const QStringList items = QuestionKinds::Listed(question);
    int accepted = 0;
    for (int i = 0; i < items.size(); ++i) {
        bool readable = true;
        if (kind == QuestionKind::Number)
            readable = QuestionKinds::ReadNumber(items[i]).has_value();
        else if (kind == QuestionKind::Matching)
            readable = QuestionKinds::ReadPair(items[i]).has_value();
        if (!readable && notes.unreadable == 0)
            notes.unreadable = i + 1;
        if (readable && (kind != QuestionKind::Matching || !QuestionKinds::ReadPair(items[i])->left.isEmpty()))
            ++accepted;
    }
    if (kind == QuestionKind::Matching)
        notes.fewPairs = accepted < 2;
    else
        notes.noAccepted = accepted == 0;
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
    if (notes.unreadable > 0)
        lines << QStringLiteral("Zeile %1 ist unvollständig oder keine Zahl: die Seite lässt sie weg.").arg(notes.unreadable);
    if (notes.noAccepted)
        lines << QStringLiteral("Keine akzeptierte Antwort.");
    if (notes.fewPairs)
        lines << QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare.");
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
        if (notes.unreadable > 0)
            lines << question + QStringLiteral("Zeile %1 ist unvollständig oder keine Zahl").arg(notes.unreadable);
        if (notes.noAccepted)
            lines << question + QStringLiteral("Keine akzeptierte Antwort");
        if (notes.fewPairs)
            lines << question + QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare");
    }
    return lines;
}

}

} // namespace lumo
