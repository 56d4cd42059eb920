/*
 * Decodes the update description and splits its first CR LF line that names the executable at
 * colons into file, version and optional package.
 */
#include "UpdateDescription.h"

#include "Windows1252.h"

#include <QStringList>

std::optional<PublishedProgram> ParseUpdateDescription(const QByteArray &content, const QString &exeName)
{
    if (content.isEmpty())
        return std::nullopt;
    const QString text = DecodeWindows1252(content);
    if (!text.contains(QStringLiteral("\r\n")))
        return std::nullopt;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (!line.contains(exeName, Qt::CaseInsensitive))
            continue;
        // The colon check guarantees at least two parts, so parts[1] exists.
        if (!line.contains(u':'))
            return std::nullopt;
        // Everything after the second colon is rejoined, so "a:1.2:p:q" gives package "p:q";
        // "a:1.2" gives an empty package.
        const QStringList parts = line.split(u':');
        // A whole address has colons of its own.
        return PublishedProgram{parts[0].trimmed(), FileVersion::Parse(parts[1]),
                                parts.mid(2).join(u':').trimmed()};
    }
    return std::nullopt;
}
