#pragma once

#include "document/Question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

class cModel;

// What the questions of a LumoQuiz document contribute to a page: the
// exercise script that hands every question to lumo.mcq, and the list of the
// images the page refers to. Both read the rows of table body in the order of
// bodyId.
class QuestionScript
{
public:
    // Prefix of the image names that the preview copies beside its page.
    static constexpr const char16_t *PreviewImagePrefix = u"lumoquiz_prev";

    // The exercise script: the opening line of showExercise(), a CR LF, then
    // one line with its body and showSolution() followed by CR LF. Each
    // question refers to its picture by the name PictureNames gives it;
    // the preview form encodes texts with entities only and refers to the
    // images under their preview names. Throws LumoError tagged " ucQuestions.ToHTML.".
    static QString ToHtml(cModel &model, bool PreviewMode = false);
    // The same from questions already read.
    static QString ToHtml(const QList<Question> &questions, bool PreviewMode = false);

    // The stored bodyImage values that are not empty, in order of bodyId, in
    // the shape of ImageList. Throws LumoError tagged " ucQuestions.ToImageList.".
    static QStringList ToImageList(cModel &model);

    // The octal piece of one question's flag text ("010" gives "2"), without
    // the separating "8".
    static QString TrialPiece(const QString &flags);

    // The picture's name beside the page (PictureNames) as the script
    // refers to it.
    static QString ImageSource(const QString &pictureName, bool PreviewMode);
};

} // namespace lumo
