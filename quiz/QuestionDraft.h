#pragma once

#include "document/Question.h"
#include "platform/LumoError.h"
#include "quiz/HtmlText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// A question as a text format gives it, before it becomes a row: what the
// readers of GIFT, Aiken and tables hand to the import, which checks it
// against what a question row can hold.
struct QuestionDraft
{
    // 1-based line of the file where the question starts.
    int line = 0;
    // Lines ended by LF.
    QString text;
    QStringList responses;
    QList<bool> right;
    // What the responses are: multiple-choice responses, or the answers of
    // another kind in the form the response columns keep them.
    QuestionKind kind = QuestionKind::MultipleChoice;
    bool caseSensitive = false;
    // The pictures the text names, in order, as written: the import takes
    // the first it may and names the others.
    QList<HtmlText::Picture> pictures;
    // Pictures in the answers, with the line each stands on: a response is
    // text alone, so the import names them.
    struct AnswerPicture
    {
        int line = 0;
        QString source;
    };
    QList<AnswerPicture> answerPictures;
    // Weights between nothing and full marks were not kept
    // (AnswerWeights): the import names the question.
    bool partialCreditDropped = false;
    // Why the question cannot be taken over; empty when it can.
    QString skipReason;
};

// The error of a text that cannot be read at all: "Zeile 3: ...".
inline LumoError QuestionTextError(int line, const QString &what)
{
    return LumoError(LumoErrors::BadFileFormat, QStringLiteral("Zeile %1: %2").arg(line).arg(what));
}

} // namespace lumo
