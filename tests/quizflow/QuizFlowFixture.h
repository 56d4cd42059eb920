#pragma once

#include "WizardFlowFixture.h"

namespace lumo {

class ucQuestions;

// LumoQuiz as the program starts it, with three pictures in bilder/ and
// three questions to type.
class QuizFlowFixture : public WizardFlowFixture
{
protected:
    QuizFlowFixture();

    ucQuestions &questions() const;

    struct Question
    {
        QString text;
        QString picture; // file name in bilder/
        QStringList responses;
        QList<int> correct; // 0-based
    };
    static QList<Question> threeQuestions();
    void fillHead();
    // On the questions page: a new question through "+", typed in, its
    // picture chosen in the picture dialog.
    void addQuestion(const Question &question);
    void expectHeadAsFilled();
    void expectQuestionShown(const Question &question);
};

} // namespace lumo
