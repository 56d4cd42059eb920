/*
 * Turns raw stored cells into text, flags and paths with the same rules for every reader.
 */
#include "document/StoredValue.h"
#include "platform/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>

namespace lumo {

namespace StoredValue {

QString Text(const QVariant &stored)
{
    return stored.isNull() ? QString() : stored.toString();
}

bool IsTrue(const QVariant &stored)
{
    bool number = false;
    // A value that converts to a number is decided by that number: -1 or "5" is true, 0 or "0" is
    // false. Only values that are not numbers reach the text comparison.
    const double value = stored.toDouble(&number);
    if (number)
        return value != 0;
    return stored.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString LocalPath(const QString &stored, const QString &documentPath)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative stored path such as "img\a.png" becomes "img/a.png", joined to the folder that
    // holds the document.
    if (QFileInfo(path).isRelative() && !documentPath.isEmpty())
        path = QFileInfo(documentPath).absoluteDir().filePath(path);
    return path;
}

QString FileName(const QString &stored)
{
    return TextHelpers::FileNameOf(stored);
}

} // namespace StoredValue

} // namespace lumo
