#include "quiz/CarriedPictures.h"

#include "document/PictureFile.h"
#include "document/PictureNames.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace lumo {

namespace CarriedPictures {

namespace {

// The extension the content asks for; empty for bytes that are no
// picture of the four types.
QString extensionOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (PictureFile::HasPictureContent(bytes.left(64 * 1024)))
        return QStringLiteral("svg");
    return {};
}

// Names that differ only in letter case or Unicode form are one file on
// some file systems.
QString folded(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString numbered(const QString &name, int number)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype at = dot > 0 ? dot : name.size();
    return name.left(at) + u'-' + QString::number(number) + name.mid(at);
}

} // namespace

QString SafeName(const QString &name, const QByteArray &bytes)
{
    QString last = name;
    last.replace(u'\\', u'/');
    last = last.section(u'/', -1);
    // No hidden name, and no ".." or "." of any kind.
    while (last.startsWith(u'.') || last.startsWith(u' '))
        last.remove(0, 1);
    QString safe = PictureNames::SafeName(last);
    const QString extension = extensionOf(bytes);
    if (extension.isEmpty())
        return safe;
    const QString suffix = QFileInfo(safe).suffix().toLower();
    const bool fits = suffix == extension || (extension == QLatin1String("jpg") && suffix == QLatin1String("jpeg"));
    if (!fits) {
        const qsizetype dot = safe.lastIndexOf(u'.');
        if (dot > 0 && suffix.size() <= 5)
            safe.truncate(dot);
        safe += u'.' + extension;
    }
    return safe;
}

std::optional<QString> Refusal(const QString &name, const QByteArray &bytes)
{
    if (extensionOf(bytes).isEmpty())
        return QStringLiteral("Das Bild „%1“ ist kein JPG-, GIF-, PNG- oder SVG-Bild und wird nicht übernommen.")
            .arg(name);
    return std::nullopt;
}

QList<Placed> Place(const QList<Picture> &pictures, const QString &folder)
{
    QList<Placed> placed;
    placed.reserve(pictures.size());
    const QDir dir(folder);
    // Names this call has written or seen taken, folded; and per name the
    // pictures written under it, so that the same picture is one file.
    QHash<QString, int> nextNumber;
    QHash<QString, QList<qsizetype>> written;
    QSet<QString> taken;
    for (const Picture &picture : pictures) {
        if (const auto refusal = Refusal(picture.name, picture.bytes)) {
            placed.append({QString(), *refusal});
            continue;
        }
        const QString safe = SafeName(picture.name, picture.bytes);
        const QString key = folded(safe);
        bool same = false;
        for (const qsizetype earlier : written.value(key)) {
            if (pictures.at(earlier).bytes == picture.bytes) {
                placed.append(placed.at(earlier));
                same = true;
                break;
            }
        }
        if (same)
            continue;
        // The numbers go on from the last one this name took, so that many
        // pictures of one name cost one look each, not one per earlier one.
        int number = nextNumber.value(key, 1);
        QString why;
        QString path;
        for (int tries = 0; tries < 10000; ++tries, ++number) {
            const QString name = number == 1 ? safe : numbered(safe, number);
            if (taken.contains(folded(name)))
                continue;
            const QString target = dir.absoluteFilePath(name);
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
                taken.insert(folded(name));
                continue;
            }
            if (AtomicFile::WriteNew(target, picture.bytes, &why)) {
                path = target;
                taken.insert(folded(name));
                break;
            }
            // Only a file that appeared meanwhile is worth another name.
            if (!QFileInfo(target).exists())
                break;
            taken.insert(folded(name));
        }
        nextNumber.insert(key, number);
        if (path.isEmpty()) {
            placed.append({QString(),
                           QStringLiteral("Das Bild „%1“ kann nicht in den Ordner „%2“ geschrieben werden: %3")
                               .arg(picture.name, QDir::toNativeSeparators(dir.absolutePath()),
                                    why.isEmpty() ? QStringLiteral("Alle Namen sind vergeben.") : why)});
            continue;
        }
        written[key].append(placed.size());
        placed.append({path, QString()});
    }
    return placed;
}

} // namespace CarriedPictures

} // namespace lumo
