#pragma once

#include "document/Question.h"

#include <QString>
#include <QStringView>

namespace lumo {

// Helpers on the values of a question row.
namespace QuestionRecord {

using Question = lumo::Question;
using EditMarks = QuestionEdits;

constexpr int ResponseSlots = Question::ResponseSlots;
constexpr int MinResponses = Question::MinResponses;
constexpr int DefaultResponses = Question::DefaultResponses;

// "bodyResponse1" ... "bodyResponse10" for slot 0 ... 9.
QString ResponseColumn(int slot);
// "bodyGuelty1" ... "bodyGuelty10" for slot 0 ... 9.
QString FlagColumn(int slot);

// The column of the picture's description; documents of older versions of
// the program do not have it.
QString ImageAltColumn();

// The question text as the editor shows it (lines ended by LF) and as the
// document stores it (lines ended by CR LF).
QString ShownText(const QString &stored);
QString StoredText(const QString &shown);

int ClampResponseCount(int count);

// The file a picture path names, read the way the export reads stored paths:
// "\" separates folders, a relative path is taken from the document's folder
// when there is one.
QString PictureFile(const QString &path, const QString &documentFolder);

// A question's title for a platform's question bank (GIFT's ::title::,
// Moodle XML's <name>): the first line of its shown text, on one line, cut
// after a word at about 40 characters with "…"; "Frage N" for a question
// without text.
QString Title(const QString &shownText, int number);

// Caption of the question frame: "Frage 2 von 5".
QString PositionCaption(int position, int count);
// Caption of the question frame while the document has no question.
QString EmptyCaption();

// Value of a text of binary digits, the rightmost digit having weight 1:
// "1011" gives 11, "" gives 0. A character that is not a digit fails with
// error 5, a value beyond 32 bits with error 6 (tag " ucQuestions.BinaryToDecimal.").
qint32 BinaryToDecimal(QStringView Binary);

// The file name of a stored path: the text after the last "\" or "/", or the
// whole path when it has none.
QString GetFileTitle(const QString &Path);

// The folder of a stored path: the text up to and including the last "\" or
// "/" when that separator stands after the first character, else empty.
QString GetFilePath(const QString &Path);

}

} // namespace lumo
