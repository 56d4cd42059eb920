/*
 * Picks the line for one program out of a downloaded update description and checks the file name
 * that line gives. Each rejection returns no result and, through nothing, hands the caller a
 * German reason.
 */
#include "services/UpdateDescription.h"

#include "platform/Windows1252.h"

#include <QStringList>

namespace lumo {

namespace {

// Lets every rejection be a single return, whether or not the caller asked for the reason.
std::optional<PublishedProgram> nothing(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return std::nullopt;
}

}

bool IsPlainFileName(const QString &name)
{
    // ".." is refused anywhere, even inside a name like "a..b". Separators, colons and control
    // characters refuse the rest.
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString QuotedForMessage(const QString &text)
{
    constexpr qsizetype shown = 80;
    QString quoted = text.size() > shown ? text.left(shown) + QStringLiteral("…") : text;
    for (QChar &c : quoted) {
        // Control characters become blanks so a quoted line cannot break the message. Text longer
        // than 80 characters is cut to 80 plus an ellipsis.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    return QStringLiteral("„") + quoted + QStringLiteral("“");
}

std::optional<PublishedProgram> ParseUpdateDescription(const QByteArray &content, const QString &exeName,
                                                       QString *failure)
{
    if (content.isEmpty())
        return nothing(failure, QStringLiteral("Der Server hat eine leere Datei geliefert."));
    const QString text = DecodeWindows1252(content);
    if (!text.contains(QStringLiteral("\r\n")))
        return nothing(failure, QStringLiteral("Die Datei ist keine Update-Beschreibung "
                                               "(ihre Zeilen sind nicht mit CR LF getrennt)."));
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        // This is a substring match in any case: the first line containing the name is taken, and
        // if it fails a check the search ends rather than trying later lines.
        if (!line.contains(exeName, Qt::CaseInsensitive))
            continue;
        if (!line.contains(u':'))
            return nothing(failure, QStringLiteral("Die Zeile für %1 nennt keine Version: %2")
                                        .arg(exeName, QuotedForMessage(line)));
        const QStringList parts = line.split(u':');
        const QString file = parts[0].trimmed();
        if (!IsPlainFileName(file))
            return nothing(failure, QStringLiteral("Die Zeile für %1 nennt keine Datei neben dem Programm: %2")
                                        .arg(exeName, QuotedForMessage(file)));
        // A whole address has colons of its own.
        return PublishedProgram{file, FileVersion::Parse(parts[1]), parts.mid(2).join(u':').trimmed()};
    }
    return nothing(failure, QStringLiteral("Die Update-Beschreibung enthält keine Zeile für %1.").arg(exeName));
}

} // namespace lumo
