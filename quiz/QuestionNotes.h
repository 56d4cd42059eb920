#pragma once

#include "quiz/QuestionRecord.h"

#include <QList>
#include <QStringList>

namespace lumo {

class cModel;

// Where a question reaches the page other than the editor shows it, each
// note naming its cause as the page has it. The page lists the items up to
// the first empty one, so an item after an empty one is lost, a right
// answer among them too; a tick on an empty response marks nothing; a value
// that is no number and a matching line without its right item are left
// out. The editor notes them under the responses, the export and lumo check
// name the questions concerned with the same sentences; none stops a page
// from being made.
namespace QuestionNotes {

struct Notes
{
    QuestionKind kind = QuestionKind::MultipleChoice;
    // 1-based number of the first empty item that has a filled one after
    // it, among the rows the count offers; 0 when there is none.
    int firstGap = 0;
    // Filled items after that gap other than the ticked responses below.
    bool lostOthers = false;
    // Multiple choice: ticked responses after the gap (1-based).
    QList<int> lostRight;
    // Multiple choice: ticked responses that are empty (1-based).
    QList<int> emptyRight;
    // Multiple choice: the page lists responses, and no row is ticked.
    bool noneCorrect = false;
    // True or false: neither statement is right, or both are.
    bool neitherTrueNorFalse = false;
    bool bothTrueAndFalse = false;
    // A short answer or number question with nothing entered.
    bool noAccepted = false;
    // A matching question whose rows hold fewer than two pairs.
    bool fewPairs = false;
    // 1-based number of the first value that is no number, or of the first
    // matching line that is no pair; the page leaves it out. 0 when none.
    int unreadable = 0;
    // What of that item the page cannot read: of a number its tolerance
    // (the value is fine), of a matching line its right item (it has "->").
    bool unreadableSecond = false;

    bool isEmpty() const
    {
        return firstGap == 0 && lostRight.isEmpty() && emptyRight.isEmpty() && !noneCorrect && !neitherTrueNorFalse
            && !bothTrueAndFalse && !noAccepted && !fewPairs && unreadable == 0;
    }
};

Notes Of(const QuestionRecord::Question &question);

// The notes' sentences, one for each cause, for example "Antwort 3 ist als
// richtig markiert, erscheint aber nicht auf der Seite: Antwort 2 ist
// leer." or "Keine Antwort ist als richtig markiert.".
QStringList Lines(const Notes &notes);

// The lines under the responses, joined by a line feed; empty when nothing
// is to be said.
QString EditorText(const Notes &notes);

// One line for each note of each question concerned, in the order of the
// questions: "Frage 3: " and the note's sentence. Errors are passed on
// untagged.
QStringList ForDocument(cModel &model);

// The line before that list where an export names it: "Diese Fragen
// erscheinen auf der Seite anders als im Editor:".
// where: the file the questions go to ("in der GIFT-Datei").
QString ExportHeading(const QString &where = QStringLiteral("auf der Seite"));

}

} // namespace lumo
