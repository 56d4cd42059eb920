#pragma once

#include "document/Question.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionRecord.h"

#include <QStringList>

namespace lumo {

// Questions and report entries as short texts that a test compares whole.
namespace QuestionDescriptions {

// "Text|*right|wrong" and, with a picture, "[bild.png|what it shows]" after the text; a kind other than multiple
// choice as its number before it: "(3) Text|*3,14 ± 0,01".
inline QString describe(const Question &question)
{
    QString out = QuestionRecord::ShownText(question.question);
    if (question.KindValue() != 0)
        out.prepend(QStringLiteral("(%1) ").arg(question.KindValue()));
    if (!question.image.isEmpty())
        out += QStringLiteral(" [") + question.image + QLatin1Char('|') + question.imageAlt + QLatin1Char(']');
    for (int slot = 0; slot < question.responseCount; ++slot)
        out += QLatin1Char('|') + QString(question.correct[slot] ? QStringLiteral("*") : QString())
            + question.responses[slot];
    return out;
}

inline QStringList describe(const QList<Question> &questions)
{
    QStringList out;
    for (const Question &question : questions)
        out.append(describe(question));
    return out;
}

inline QStringList describe(const QList<QuestionImport::Skipped> &skipped)
{
    QStringList out;
    for (const auto &entry : skipped)
        out.append(QuestionImport::SkippedText(entry));
    return out;
}

} // namespace QuestionDescriptions

} // namespace lumo
