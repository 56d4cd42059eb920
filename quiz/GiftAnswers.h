#pragma once

#include "quiz/QuestionDraft.h"

#include <QString>

#include <functional>

namespace lumo {

// The answers inside "{ }" of the GIFT kinds beside multiple choice, as the
// response columns keep them (QuestionKinds): true or false ({T}, {FALSE}),
// numbers ({#56}, {#3.14:0.01}, {#1..5}, {# =56 =56.0:0.1}), matching
// ({=Hund -> bellt =Katze -> miaut = -> Ablenker}) and short answers
// ({=Paris =paris}). Answers below full marks are no accepted answers and
// are left out; feedback after "#" is dropped. A draft that cannot be taken
// over gets its reason.
namespace GiftAnswers {

// The text an answer shows, in the question's format (escapes undone).
using TextOf = std::function<QString(const QString &raw)>;

// answers: the trimmed inside of the braces.
void TrueFalse(const QString &answers, QuestionDraft &draft);
// inner: the inside of the braces after the leading "#".
void Numbers(const QString &inner, QuestionDraft &draft);
void Matching(const QString &inner, const TextOf &textOf, QuestionDraft &draft);
void ShortAnswers(const QString &inner, const TextOf &textOf, QuestionDraft &draft);

} // namespace GiftAnswers

} // namespace lumo
