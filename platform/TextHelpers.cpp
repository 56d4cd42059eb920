/*
 * Blank trimming, path splitting on either separator, and one-line shortening for lists.
 */
#include "platform/TextHelpers.h"

#include <algorithm>

namespace lumo {

namespace TextHelpers {

QStringView TrimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // A text of blanks only leaves first equal to last, so the result is empty.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString TrimBlanks(const QString &text)
{
    return TrimBlanks(QStringView(text)).toString();
}

QString TrimBlanksLeft(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}

QString TrimBlanksRight(const QString &text)
{
    qsizetype last = text.size();
    while (last > 0 && text[last - 1] == u' ')
        --last;
    return text.left(last);
}

qsizetype LastPathSeparator(QStringView path)
{
    // max takes the later separator; with neither, both are -1, so -1, and FileNameOf then keeps
    // the whole text.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QString FileNameOf(const QString &path)
{
    return path.mid(LastPathSeparator(path) + 1);
}

QString FirstWords(const QString &text, qsizetype maxLength)
{
    const QString line = text.simplified();
    if (line.size() <= maxLength)
        return line;
    // Searching from maxLength - 1 leaves room for "…". With maxLength 10, "alpha beta gamma" has
    // its last space at 5, not beyond 5, so it is cut at 9: "alpha bet…".
    const qsizetype cut = line.lastIndexOf(QLatin1Char(' '), maxLength - 1);
    return line.left(cut > maxLength / 2 ? cut : maxLength - 1) + QChar(0x2026);
}

}

} // namespace lumo
