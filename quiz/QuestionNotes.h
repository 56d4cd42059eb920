#pragma once

#include "quiz/QuestionRecord.h"

#include <QStringList>

namespace lumo {

class cModel;

// Where a question reaches the page other than the editor shows it. The page
// lists the responses up to the first empty one, so a response after an
// empty one is lost; and a question whose shown responses are all unticked
// has no right answer. The editor notes both under the responses, the export
// names the questions concerned; neither stops a page from being made.
namespace QuestionNotes {

struct Notes
{
    // 1-based number of the first empty response that has a filled one
    // after it, among the responses the count offers; 0 when there is none.
    int firstGap = 0;
    // The question has responses on the page but none is ticked right.
    bool noneCorrect = false;
    // A short answer or number question without an answer the page accepts.
    bool noAccepted = false;
    // A matching question with fewer than two pairs.
    bool fewPairs = false;
    // 1-based number of the first value that is no number, or of the first
    // matching line that is no pair; the page leaves it out. 0 when none.
    int unreadable = 0;

    bool isEmpty() const { return firstGap == 0 && !noneCorrect && !noAccepted && !fewPairs && unreadable == 0; }
};

Notes Of(const QuestionRecord::Question &question);

// The lines under the responses: "Antwort 2 ist leer: die Antworten danach
// erscheinen nicht auf der Seite." and "Keine Antwort ist als richtig
// markiert.", joined by a line feed; empty when nothing is to be said.
QString EditorText(const Notes &notes);

// One line per question concerned, in the order of the questions:
// "Frage 3: Antwort 2 ist leer". Errors are passed on untagged.
QStringList ForDocument(cModel &model);

}

} // namespace lumo
