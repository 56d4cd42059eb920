#pragma once

#include "document/Question.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// LumoQuiz's questions as a Moodle XML file, in the structure the platform's
// own export has: every kind as its question type (multichoice, truefalse,
// shortanswer, numerical, matching), the picture of a question carried in
// the file.
namespace MoodleXmlWriter {

struct Written
{
    // UTF-8, lines ended by LF.
    QByteArray xml;
    // The pictures that could not be carried, one sentence each ("Frage 3:
    // Das Bild „x.png“ fehlt."); their questions are written without them.
    QStringList pictureProblems;
};

// Each question with a <name> of its first words and its text as HTML
// (<questiontext format="html">, in CDATA), the items the page lists (up to
// the first empty one) as answers: multiple choice with <single> true for
// one right answer (fraction 100, the others 0) and false for several (the
// right ones share 100 %, the wrong ones -100 %), true or false by the tick
// of "Wahr", short answers with <usecase>, numbers with <tolerance>,
// matching pairs as subquestions (an extra right item as one without text).
// A question's picture goes into its text as <img src="@@PLUGINFILE@@/name">
// and its bytes as <file name="name" path="/" encoding="base64">; only JPG,
// GIF, PNG and SVG pictures of at most MoodleXmlFormat::MaxPictureBytes are
// carried. documentFolder: where relative picture paths are read from.
Written Write(const QList<Question> &questions, const QString &documentFolder);

} // namespace MoodleXmlWriter

} // namespace lumo
