#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace lumo {

// Split and replace on whole texts, used wherever compiler, export and
// highlighters rework long texts. The results are those of the plain split
// and replace of a text, with these fixed edge cases:
//  - Split: an empty text gives no pieces; an empty separator gives the whole
//    text as one piece; a text ending with the separator ends with an empty
//    piece. Characters are compared exactly.
//  - Replace: every occurrence, left to right, without overlaps and without
//    rescanning inserted text; an empty search text leaves the text as it is.
namespace modSpeedUp {

QStringList Split(const QString &text, QStringView separator);

QString Replace(const QString &text, QStringView find, QStringView replacement,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

// In place; same rules as Replace.
void ReplaceIn(QString &text, QStringView find, QStringView replacement,
               Qt::CaseSensitivity cs = Qt::CaseSensitive);

}

} // namespace lumo
