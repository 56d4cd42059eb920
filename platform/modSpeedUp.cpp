#include "platform/modSpeedUp.h"

#include <QVarLengthArray>

namespace lumo {

namespace modSpeedUp {

QStringList Split(const QString &text, QStringView separator)
{
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {text};
    return text.split(separator.toString(), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Replace(const QString &text, QStringView find, QStringView replacement, Qt::CaseSensitivity cs)
{
    QString result = text;
    ReplaceIn(result, find, replacement, cs);
    return result;
}

void ReplaceIn(QString &text, QStringView find, QStringView replacement, Qt::CaseSensitivity cs)
{
    if (find.isEmpty() || text.isEmpty())
        return;
    // Most calls find nothing and leave the text alone. Otherwise the
    // positions are collected first, so the result is built once in storage
    // of its final size; find and replacement may even point into text.
    QVarLengthArray<qsizetype, 32> positions;
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, at + find.size(), cs))
        positions.append(at);
    if (positions.isEmpty())
        return;
    QString result;
    result.reserve(text.size() + positions.size() * (replacement.size() - find.size()));
    const QStringView source(text);
    qsizetype done = 0;
    for (qsizetype at : positions) {
        result.append(source.mid(done, at - done));
        result.append(replacement);
        done = at + find.size();
    }
    result.append(source.mid(done));
    text = std::move(result);
}

}

} // namespace lumo
