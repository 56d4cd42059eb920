#pragma once

#include "quiz/QuestionDraft.h"

#include <QList>
#include <QString>

namespace lumo {

// The XML format in which Moodle, the learning platform, exports and imports
// its question banks: a <quiz> of <question type="..."> elements.
namespace MoodleXmlFormat {

// Whether the first element of the text is <quiz> (after a byte-order mark,
// blanks, the XML declaration, comments and a document type).
bool Looks(const QString &text);

// Every question of the text, in order: multichoice (one or several right
// answers, weights by AnswerWeights), truefalse, shortanswer (usecase: case
// counts), numerical (value and tolerance) and matching (a subquestion
// without text is an extra right item). Categories are passed over; other
// types come back with the reason they are skipped, naming the type. Texts
// in HTML become the text they show with their pictures; the pictures a
// question carries as <file encoding="base64"> go to the draft's carried
// pictures under the name its text refers to them by (@@PLUGINFILE@@/name).
// The XML is read as it stands: no document type, no entity of one, no
// nesting deeper than a question needs. Broken XML after some questions
// ends the reading there with a skipped entry at its line; broken XML
// before the first question fails with error 48 naming the line. One pass
// over the text.
QList<QuestionDraft> Read(const QString &text);

// Bytes a carried picture may have at most; a larger one is named and not
// taken.
constexpr qsizetype MaxPictureBytes = 16 * 1024 * 1024;

} // namespace MoodleXmlFormat

} // namespace lumo
