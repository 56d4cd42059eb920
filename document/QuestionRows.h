#pragma once

#include "document/Question.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace lumo {

class cModel;

namespace rc5 {
class cRecordset;
}

// The questions of a LumoQuiz document (table body) read from and written
// to the store. Errors are passed on untagged.
namespace QuestionRows {

// Every question in order of bodyId.
QList<Question> ReadAll(cModel &model);
// The question with this GUID, if there is one.
std::optional<Question> Read(cModel &model, const QString &guid);
// The stored bodyImage paths in order of bodyId (ImageList shape).
QStringList Images(cModel &model);

// Writes the marked fields of the row with the question's GUID, as ToRow
// does. Whether the stored row changed by it.
bool Update(cModel &model, const Question &question, const QuestionEdits &edits);

// Adds the questions after the last one (bodyId after the highest), each
// with a new GUID and every field, in one transaction; their GUIDs in order.
QStringList Append(cModel &model, const QList<Question> &questions);

// The current row of a body recordset. A flag stored with either sign
// counts as ticked; a response count outside 1 ... 10 is brought into that
// range; a row without the description column reads as one with an empty
// description.
Question FromRow(const rc5::cRecordset &body);
// Writes the marked fields only; flags as 0 or 1; the description when it
// is marked and differs from the stored one (a row without its column takes
// none: error 5). Nothing is committed.
void ToRow(rc5::cRecordset &body, const Question &question, const QuestionEdits &edits);

} // namespace QuestionRows

} // namespace lumo
