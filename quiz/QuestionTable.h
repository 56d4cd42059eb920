#pragma once

#include "quiz/QuestionDraft.h"

#include <QChar>
#include <QList>
#include <QString>

namespace lumo {

// Questions as a spreadsheet copies or saves them: one row a question, the
// question in the first cell and the responses in the cells after it; a
// response starting with "*" is right.
namespace QuestionTable {

// The separator of the table: a tab when the text has one, else ";".
QChar Separator(const QString &text);

// Every row with a question, in order. Cells may be quoted as spreadsheets
// write them ("a;b", "say ""hi""", line breaks inside); empty cells are
// passed over. A first row whose first cell is "Frage" is taken as the
// head of the table and skipped with that reason. The row of a quoted cell
// that is not closed is skipped with its line, and the lines after that
// line are read as rows again.
QList<QuestionDraft> Read(const QString &text);

} // namespace QuestionTable

} // namespace lumo
