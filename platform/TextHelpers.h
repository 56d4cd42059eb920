#pragma once

#include <QString>
#include <QStringView>

namespace lumo {

// Small text helpers that several layers need in the same form.
namespace TextHelpers {

// Removes blanks (U+0020 only) at both ends; tabs and line ends stay, as the
// stored fields and the exercise language have always treated them.
QStringView TrimBlanks(QStringView text);
QString TrimBlanks(const QString &text);
// Removes blanks at the start only.
QString TrimBlanksLeft(const QString &text);
// Removes blanks at the end only.
QString TrimBlanksRight(const QString &text);

// The position of the last "/" or "\" of a path, which may come from Windows;
// -1 when there is none.
qsizetype LastPathSeparator(QStringView path);
// The file name of a path that may use "/" or "\": what follows the last
// separator, the whole text when there is none.
QString FileNameOf(const QString &path);

// A text's start on one line, as lists show it: white space of any kind as
// one blank, at most maxLength characters, cut between words where one ends
// in the second half, with "…" where it was cut.
QString FirstWords(const QString &text, qsizetype maxLength);

}

} // namespace lumo
