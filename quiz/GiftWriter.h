#pragma once

#include "document/Question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// LumoQuiz's questions as GIFT multiple-choice questions for a learning
// platform's question bank.
namespace GiftWriter {

struct Written
{
    // Lines ended by CR LF, a blank line after each question.
    QString text;
    // The file names of the pictures the text names, each once, in order:
    // they are uploaded with the file.
    QStringList pictures;
};

// Each question with a title of its first words and the responses the page
// shows (up to the first empty one). Full marks go to exactly the right
// ticks: one right response is marked "=", several share 100 % and the
// wrong ones share -100 %, so that ticking every box gives nothing. A
// question with a picture, a line break or a character HTML would read is
// written as [html], the picture as the platform's import names it
// (<img src="@@PLUGINFILE@@/name">).
Written Write(const QList<Question> &questions);

// What the closing message of an export says about the pictures: each on a
// line of its own after "Laden Sie diese Bilder mit in die Fragensammlung
// hoch:"; empty without pictures. Lines ended by CR LF.
QString PicturesNote(const QStringList &pictures);

// The share of each of `parts` equal parts of 100 % as the platforms list
// their grades ("50", "33.33333"); parts from 1 to 10.
QString Share(int parts);

} // namespace GiftWriter

} // namespace lumo
