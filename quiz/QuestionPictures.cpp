/*
 * Decides whether a picture named in an imported text is taken. Take returns either the path to
 * store or, with an empty path, the sentence saying why not; an empty source gives both empty. The
 * checks run in order: "data:" and "file:" addresses, any other scheme, absolute paths, names too
 * long for a file system, and relative paths that climb out with "..". Given a folder, the real
 * path after links must lie below that folder and fit a response column. SecondPicture and
 * InAnswer only word a refusal; they check nothing.
 */
#include "quiz/QuestionPictures.h"

#include "document/cModel.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace lumo {

namespace QuestionPictures {

namespace {

// What the file systems of this system allow for one name, in bytes.
constexpr qsizetype MaxNameBytes = 255;

Taken refused(const QString &why)
{
    return {QString(), why};
}

Taken outside(const QString &source)
{
    return refused(QStringLiteral("Das Bild „%1“ liegt außerhalb des Ordners der Datei und wird nicht übernommen.")
                       .arg(source));
}

Taken tooLongPath(const QString &source)
{
    return refused(QStringLiteral("Der Pfad des Bildes „%1“ ist länger als %2 Zeichen; das Bild wird nicht "
                                  "übernommen.")
                       .arg(source)
                       .arg(cModel::MaxLengthResponse));
}

// A web address, or any other with a scheme; "C:" of a Windows path is a
// drive, not a scheme.
bool isAddress(const QString &source)
{
    // The + needs a second character before ":", so a one-letter drive such as "C:" never matches,
    // while "http:" does.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return source.startsWith(QLatin1String("//")) || scheme.match(source).hasMatch();
}

bool isAbsolute(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return name.startsWith(u'/') || drive.match(name).hasMatch();
}

// The path with the links of its existing part resolved; empty when that
// part cannot be resolved.
QString resolved(const QString &path)
{
    // Walks up until a part exists, keeping the missing names. With only /q existing,
    // "/q/bilder/neu.png" canonicalises /q and appends "bilder/neu.png".
    QString existing = path;
    QStringList missing;
    for (;;) {
        const QFileInfo info(existing);
        if (info.exists())
            break;
        if (info.isSymLink()) {
            // A link to nothing: where it would lead counts.
            const QString target = info.symLinkTarget();
            if (target.isEmpty() || target == existing)
                return {};
            return resolved(QDir::cleanPath(target + (missing.isEmpty() ? QString() : QStringLiteral("/") + missing.join(u'/'))));
        }
        const qsizetype slash = existing.lastIndexOf(u'/');
        // Running out of parents without finding an existing part gives empty, which Take counts
        // as outside.
        if (slash <= 0)
            return {};
        missing.prepend(existing.mid(slash + 1));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return missing.isEmpty() ? canonical : QDir::cleanPath(canonical + QStringLiteral("/") + missing.join(u'/'));
}

} // namespace

Taken Take(const QString &source, const QString &folder)
{
    const QString written = source.trimmed();
    if (written.isEmpty())
        return {};
    if (written.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return refused(QStringLiteral("Das Bild „%1“ steht als Adresse „data:“ im Text und wird nicht übernommen.")
                           .arg(written.size() > 40 ? written.left(40) + u'…' : written));
    // Tested before isAddress, which would otherwise call a "file:" address a web address.
    if (written.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return outside(written);
    if (isAddress(written))
        return refused(
            QStringLiteral("Das Bild „%1“ ist eine Internetadresse und wird nicht übernommen.").arg(written));

    // Files written on Windows separate folders with "\".
    QString name = written;
    name.replace(u'\\', u'/');
    if (isAbsolute(name))
        return outside(written);
    // Each part is measured in UTF-8 bytes before cleanPath, so an overlong part is refused even
    // where ".." would drop it.
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (part.toUtf8().size() > MaxNameBytes)
            return refused(QStringLiteral("Der Name des Bildes „%1“ ist länger als die %2 Bytes, die ein Dateiname "
                                          "haben kann; das Bild wird nicht übernommen.")
                               .arg(written)
                               .arg(MaxNameBytes));
    }

    // cleanPath folds "." and "name/..", so "bilder/../../x" becomes "../x" and counts as outside.
    const QString relative = QDir::cleanPath(name);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return outside(written);
    if (folder.isEmpty()) {
        // No file, no folder: the name stays relative, and so is found
        // beside the document that stores it.
        if (relative.size() > cModel::MaxLengthResponse)
            return tooLongPath(written);
        return {relative, QString()};
    }

    QString base = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty())
        return outside(written);
    // The trailing "/" keeps a sibling such as "/q/bilder2" from passing as inside "/q/bilder".
    const QString prefix = base.endsWith(u'/') ? base : base + QStringLiteral("/");
    // Links are resolved before the test, so a link inside the folder that leads out of it is
    // refused.
    const QString path = resolved(QDir::cleanPath(prefix + relative));
    if (path.isEmpty() || !path.startsWith(prefix) || path.size() == prefix.size())
        return outside(written);
    const QFileInfo info(path);
    // A missing file is still taken; only something that exists and is no file is refused.
    if (info.exists() && !info.isFile())
        return refused(QStringLiteral("Das Bild „%1“ ist keine Datei und wird nicht übernommen.").arg(written));
    // The limit is measured on the resolved absolute path, not on the name as written.
    if (path.size() > cModel::MaxLengthResponse)
        return tooLongPath(written);
    return {path, QString()};
}

QString SecondPicture(const QString &source)
{
    return QStringLiteral("Die Frage hat schon ein Bild; das Bild „%1“ wird nicht übernommen.").arg(source.trimmed());
}

QString InAnswer(const QString &source)
{
    const QString written = source.trimmed();
    const bool data = written.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
    return QStringLiteral("Das Bild „%1“ steht in einer Antwort, die nur Text zeigt, und wird nicht übernommen.")
        .arg(data && written.size() > 40 ? written.left(40) + u'…' : written);
}

} // namespace QuestionPictures

} // namespace lumo
