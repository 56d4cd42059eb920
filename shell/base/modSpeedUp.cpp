/*
 * String helpers whose handling of empty input differs from QString's own, for splitting and for
 * replacing.
 */
#include "modSpeedUp.h"

namespace modSpeedUp {

QStringList Split(const QString &text, QStringView separator)
{
    // Empty text gives no parts rather than one empty part; otherwise empty parts stay, so "a,,b"
    // split at "," gives a, an empty part and b.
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
    // QString::replace would insert the replacement between all characters
    // for an empty search text.
    if (find.isEmpty() || text.isEmpty())
        return;
    text.replace(find.data(), find.size(), replacement.data(), replacement.size(), cs);
}

}
