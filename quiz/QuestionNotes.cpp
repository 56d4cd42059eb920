/*
 * Judges a question as the page will treat it and records each difference from the editor in a
 * Notes. Of checks the true or false ticks, items after the first empty row, ticks on empty
 * responses, the first unreadable number or pair, and questions with nothing accepted or too few
 * pairs. Lines turns each set field into one German sentence in a fixed order, and EditorText
 * joins them. ForDocument prefixes each sentence with "Frage n: " for every question of the model
 * read through QuestionRows::ReadAll. Of only reads the question and changes nothing.
 */
#include "quiz/QuestionNotes.h"

#include "document/QuestionRows.h"
#include "quiz/QuestionKinds.h"

namespace lumo {

using namespace QuestionRecord;

namespace QuestionNotes {

namespace {

// "3", "3 und 4", "3, 4 und 6".
QString numbers(const QList<int> &list)
{
    // An empty list gives an empty text.
    QStringList words;
    for (const int n : list)
        words.append(QString::number(n));
    if (words.size() < 2)
        return words.join(QString());
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// "Antwort 3 ist", "Antworten 3 und 4 sind".
QString responsesAre(const QList<int> &list)
{
    return list.size() == 1 ? QStringLiteral("Antwort %1 ist").arg(numbers(list))
                            : QStringLiteral("Antworten %1 sind").arg(numbers(list));
}

// How the rows of each kind are called in the editor, and what the page
// does with those after a gap: it shows no responses or lines, and accepts
// no answers or values.
QString gapLine(QuestionKind kind, int gap)
{
    // Multiple choice, true or false and any kind not named all get the sentence about responses.
    switch (kind) {
    case QuestionKind::ShortAnswer:
        return QStringLiteral("Antwort %1 ist leer: die Seite nimmt die Antworten danach nicht an.").arg(gap);
    case QuestionKind::Number:
        return QStringLiteral("Wert %1 ist leer: die Seite nimmt die Werte danach nicht an.").arg(gap);
    case QuestionKind::Matching:
        return QStringLiteral("Zeile %1 ist leer: die Zeilen danach erscheinen nicht auf der Seite.").arg(gap);
    case QuestionKind::MultipleChoice:
    case QuestionKind::TrueFalse:
        break;
    }
    return QStringLiteral("Antwort %1 ist leer: die Antworten danach erscheinen nicht auf der Seite.").arg(gap);
}

// Whether the value of a stored number answer reads, as ReadNumber reads it.
bool valueReads(const QString &stored)
{
    // Splits as ReadNumber does but tests only the value. So when ReadNumber has failed, true
    // means the tolerance is at fault; more than one "±" counts as a bad value.
    QString text = stored;
    text.replace(QLatin1String("+/-"), QString(QChar(0x00B1)));
    const QStringList parts = text.split(QChar(0x00B1));
    return parts.size() <= 2 && QuestionKinds::Decimal(parts.at(0)).has_value();
}

} // namespace

Notes Of(const Question &question)
{
    Notes notes;
    const QuestionKind kind = QuestionKinds::Shown(question);
    notes.kind = kind;
    // Only the first two ticks count here; gaps and empty rows are not checked for true or false.
    if (kind == QuestionKind::TrueFalse) {
        notes.neitherTrueNorFalse = !question.correct[0] && !question.correct[1];
        notes.bothTrueAndFalse = question.correct[0] && question.correct[1];
        return notes;
    }

    // The rows the editor shows; the page takes those up to the first empty
    // one.
    const int rows = ClampResponseCount(question.responseCount);
    int listed = 0;
    while (listed < rows && !question.responses[listed].isEmpty())
        ++listed;
    const bool choice = kind == QuestionKind::MultipleChoice;
    // The gap is row listed + 1 (1-based), the empty one, and every filled row after it is lost.
    // For example, "A", "" and a ticked "C" give firstGap 2 and lostRight [3], worded as "Antwort
    // 3 … Antwort 2 ist leer."
    for (int slot = listed + 1; slot < rows; ++slot) {
        if (question.responses[slot].isEmpty())
            continue;
        if (notes.firstGap == 0)
            notes.firstGap = listed + 1;
        // Only multiple choice keeps ticked items apart; for the other kinds, each lost item sets
        // lostOthers.
        if (choice && question.correct[slot])
            notes.lostRight.append(slot + 1);
        else
            notes.lostOthers = true;
    }

    if (choice) {
        bool anyTicked = false;
        for (int slot = 0; slot < rows; ++slot) {
            // Ticks on all rows count, those after the gap included. noneCorrect also needs at
            // least one listed response.
            anyTicked = anyTicked || question.correct[slot];
            if (question.correct[slot] && question.responses[slot].isEmpty())
                notes.emptyRight.append(slot + 1);
        }
        notes.noneCorrect = listed > 0 && !anyTicked;
        return notes;
    }

    const QStringList items = QuestionKinds::Listed(question);
    int accepted = 0;
    for (int i = 0; i < items.size(); ++i) {
        bool readable = true;
        // Short answers always read; only numbers and pairs can fail.
        if (kind == QuestionKind::Number)
            readable = QuestionKinds::ReadNumber(items[i]).has_value();
        else if (kind == QuestionKind::Matching)
            readable = QuestionKinds::ReadPair(items[i]).has_value();
        if (!readable && notes.unreadable == 0) {
            notes.unreadable = i + 1;
            // Only the first unreadable item is noted. A number whose value still reads has a bad
            // tolerance, and a line holding "->" that is no pair has an empty right side.
            notes.unreadableSecond = kind == QuestionKind::Number ? valueReads(items[i])
                                                                  : items[i].contains(QLatin1String("->"));
        }
        // An extra right item such as "-> Ablenker" reads but accepts nothing, so it is not
        // counted.
        if (readable && (kind != QuestionKind::Matching || !QuestionKinds::ReadPair(items[i])->left.isEmpty()))
            ++accepted;
    }
    if (kind == QuestionKind::Matching) {
        // Pairs lost behind a gap or left out are said by their own notes;
        // this one is for rows that hold fewer than two pairs at all.
        int pairs = 0;
        // Counts only pairs with a left side; extra right items do not help reach two.
        for (int slot = 0; slot < rows; ++slot) {
            const auto pair = QuestionKinds::ReadPair(question.responses[slot]);
            if (pair && !pair->left.isEmpty())
                ++pairs;
        }
        notes.fewPairs = pairs < 2;
    } else {
        // Nothing entered at all; answers lost behind a gap or left out are
        // said by their own notes.
        notes.noAccepted = accepted == 0 && notes.firstGap == 0 && notes.unreadable == 0;
    }
    return notes;
}

QStringList Lines(const Notes &notes)
{
    QStringList lines;
    if (notes.neitherTrueNorFalse)
        lines << QStringLiteral("Weder „wahr“ noch „falsch“ ist als richtig markiert: die Seite wertet jede Antwort "
                                "als falsch.");
    if (notes.bothTrueAndFalse)
        lines << QStringLiteral("„Wahr“ und „falsch“ sind beide als richtig markiert: die Seite wertet jede Antwort "
                                "als richtig.");
    // Lost ticked responses get their own sentence, which already names the gap. The gap sentence
    // is therefore said only when another item is lost too.
    if (notes.firstGap > 0 && notes.lostOthers)
        lines << gapLine(notes.kind, notes.firstGap);
    if (!notes.lostRight.isEmpty())
        lines << responsesAre(notes.lostRight)
                + (notes.lostRight.size() == 1 ? QStringLiteral(" als richtig markiert, erscheint aber nicht auf der "
                                                                "Seite: Antwort %1 ist leer.")
                                               : QStringLiteral(" als richtig markiert, erscheinen aber nicht auf der "
                                                                "Seite: Antwort %1 ist leer."))
                      .arg(notes.firstGap);
    if (!notes.emptyRight.isEmpty())
        lines << responsesAre(notes.emptyRight)
                + (notes.emptyRight.size() == 1 ? QStringLiteral(" als richtig markiert, aber leer: sie erscheint "
                                                                 "nicht auf der Seite.")
                                                : QStringLiteral(" als richtig markiert, aber leer: sie erscheinen "
                                                                 "nicht auf der Seite."));
    if (notes.noneCorrect)
        lines << QStringLiteral("Keine Antwort ist als richtig markiert.");
    if (notes.unreadable > 0) {
        // For numbers, unreadableSecond chooses between tolerance and value. For matching lines,
        // it chooses between an empty right side and no "->". Short answers never set unreadable.
        if (notes.kind == QuestionKind::Number && notes.unreadableSecond)
            lines << QStringLiteral("Die Toleranz von Wert %1 ist keine Zahl oder negativ: die Seite lässt den Wert "
                                    "weg.")
                         .arg(notes.unreadable);
        else if (notes.kind == QuestionKind::Number)
            lines << QStringLiteral("Wert %1 ist keine Zahl: die Seite lässt ihn weg.").arg(notes.unreadable);
        else if (notes.unreadableSecond)
            lines << QStringLiteral("Zeile %1 ist rechts leer: die Seite lässt sie weg.").arg(notes.unreadable);
        else
            lines << QStringLiteral("Zeile %1 ist kein Paar „links -> rechts“: die Seite lässt sie weg.")
                         .arg(notes.unreadable);
    }
    if (notes.noAccepted)
        lines << QStringLiteral("Keine akzeptierte Antwort.");
    if (notes.fewPairs)
        lines << QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare.");
    return lines;
}

QString EditorText(const Notes &notes)
{
    return Lines(notes).join(QLatin1Char('\n'));
}

QString ExportHeading(const QString &where)
{
    return QStringLiteral("Diese Fragen erscheinen %1 anders als im Editor:").arg(where);
}

QStringList ForDocument(cModel &model)
{
    QStringList lines;
    // Counts every question, noted or not, so "Frage n" gives the question's place in the
    // document.
    int number = 0;
    for (const Question &row : QuestionRows::ReadAll(model)) {
        ++number;
        const QString question = QStringLiteral("Frage %1: ").arg(number);
        for (const QString &line : Lines(Of(row)))
            lines << question + line;
    }
    return lines;
}

}

} // namespace lumo
