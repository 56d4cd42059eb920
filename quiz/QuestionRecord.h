#pragma once

#include <QString>
#include <QStringView>

// Helpers on the values of a question row.
namespace QuestionRecord {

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
