#include "document/PictureNames.h"

#include "document/StoredValue.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace lumo {

namespace {

// Names Windows keeps for devices, whatever extension follows them.
bool isDeviceName(QString base)
{
    while (base.endsWith(u' '))
        base.chop(1);
    base = base.toUpper();
    static const QSet<QString> devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                          QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (devices.contains(base))
        return true;
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar last = base.at(3);
    return (last >= u'0' && last <= u'9') || last == QChar(0xB9) || last == QChar(0xB2) || last == QChar(0xB3);
}

bool refusedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
        return true;
    switch (u) {
    case ':': case '*': case '?': case '"': case '<': case '>': case '|': case '\\': case '/':
        return true;
    default:
        return false;
    }
}

int utf8Bytes(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

int utf8Size(const QString &text)
{
    int size = 0;
    for (const QChar c : text)
        size += c.isSurrogate() ? 2 : utf8Bytes(c.unicode());
    return size;
}

// The longest start of text within maxBytes of UTF-8, never between the
// two halves of a character.
QString cut(const QString &text, int maxBytes)
{
    int size = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        size += utf8Bytes(codePoint);
        if (size > maxBytes)
            break;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

void chopTrailingDotsAndBlanks(QString &text)
{
    while (text.endsWith(u' ') || text.endsWith(u'.'))
        text.chop(1);
}

// Where the extension starts; a leading dot names no extension.
qsizetype extensionAt(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? dot : name.size();
}

// A name within the byte limit: the stem is shortened, a short extension
// kept.
QString fitted(const QString &stem, const QString &extension)
{
    if (utf8Size(stem) + utf8Size(extension) <= PictureNames::MaxNameBytes)
        return stem + extension;
    if (utf8Size(extension) > 16)
        return cut(stem + extension, PictureNames::MaxNameBytes);
    return cut(stem, PictureNames::MaxNameBytes - utf8Size(extension)) + extension;
}

// Two names that one file system or another takes for the same file.
QString folded(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// The name with a number before its extension, the stem shortened so that
// the number always shows.
QString numbered(const QString &name, int number)
{
    qsizetype at = extensionAt(name);
    if (utf8Size(name.mid(at)) > 16)
        at = name.size();
    const QString suffix = u'-' + QString::number(number);
    const QString extension = name.mid(at);
    return cut(name.left(at), PictureNames::MaxNameBytes - utf8Size(suffix) - utf8Size(extension)) + suffix
        + extension;
}

} // namespace

QString PictureNames::SafeName(const QString &fileName)
{
    QString name;
    name.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (c.isHighSurrogate() && i + 1 < fileName.size() && fileName.at(i + 1).isLowSurrogate()) {
            name += c;
            name += fileName.at(++i);
        } else if (c.isSurrogate() || refusedCharacter(c)) {
            name += u'_';
        } else {
            name += c;
        }
    }
    chopTrailingDotsAndBlanks(name);
    if (name.isEmpty())
        name = QStringLiteral("bild");
    const qsizetype firstDot = name.indexOf(u'.');
    if (isDeviceName(firstDot < 0 ? name : name.left(firstDot)))
        name.prepend(u'_');
    const qsizetype at = extensionAt(name);
    name = fitted(name.left(at), name.mid(at));
    chopTrailingDotsAndBlanks(name);
    return name;
}

QString PictureNames::Key(const QString &stored)
{
    QString path = stored;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path);
}

PictureNames PictureNames::FromImageList(const QStringList &images)
{
    const int listed = images.isEmpty() ? 0 : images.at(0).toInt();
    return PictureNames(images.mid(1, std::max(0, std::min(listed, int(images.size()) - 1))));
}

PictureNames::PictureNames(const QStringList &storedPaths)
{
    QStringList keys;
    QList<bool> madeSafe;
    for (const QString &stored : storedPaths) {
        if (stored.isEmpty())
            continue;
        const QString key = Key(stored);
        if (m_byKey.contains(key))
            continue;
        // Taken from the key, so that every spelling of one path gives
        // the same name.
        const QString fileName = StoredValue::FileName(key);
        m_byKey.insert(key, m_pictures.size());
        if (!m_byFileName.contains(fileName))
            m_byFileName.insert(fileName, m_pictures.size());
        m_pictures.append({stored, fileName, SafeName(fileName)});
        keys.append(key);
        madeSafe.append(m_pictures.last().name != fileName);
    }
    // The names must not depend on the order the pictures come in: the
    // pictures that want one name are ordered, those that bring it as their
    // own file name before those whose name was made safe, then by their
    // keys; the first keeps it, the others are numbered. A name no other
    // picture wants is never given away to a numbered one.
    QHash<QString, QList<qsizetype>> wanted;
    wanted.reserve(m_pictures.size());
    for (qsizetype i = 0; i < m_pictures.size(); ++i)
        wanted[folded(m_pictures.at(i).name)].append(i);
    QSet<QString> taken;
    taken.reserve(m_pictures.size());
    QStringList shared;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        taken.insert(it.key());
        if (it.value().size() > 1)
            shared.append(it.key());
    }
    // Numbered in the order of the names wanted, the same on every run.
    shared.sort();
    for (const QString &name : std::as_const(shared)) {
        QList<qsizetype> &pictures = wanted[name];
        std::sort(pictures.begin(), pictures.end(), [&](qsizetype a, qsizetype b) {
            if (madeSafe.at(a) != madeSafe.at(b))
                return !madeSafe.at(a);
            return keys.at(a) < keys.at(b);
        });
        int number = 1;
        for (qsizetype k = 1; k < pictures.size(); ++k) {
            Picture &picture = m_pictures[pictures.at(k)];
            QString candidate;
            do
                candidate = numbered(picture.name, ++number);
            while (taken.contains(folded(candidate)));
            taken.insert(folded(candidate));
            picture.name = candidate;
        }
    }
}

QString PictureNames::Name(const QString &stored) const
{
    const auto it = m_byKey.constFind(Key(stored));
    return it == m_byKey.constEnd() ? SafeName(StoredValue::FileName(Key(stored))) : m_pictures.at(*it).name;
}

const PictureNames::Picture *PictureNames::Referenced(const QString &reference, const QString &ownStored) const
{
    if (reference.isEmpty())
        return nullptr;
    if (!ownStored.isEmpty()) {
        const QString key = Key(ownStored);
        const auto own = m_byKey.constFind(key);
        if (own != m_byKey.constEnd()
            && (reference == StoredValue::FileName(key) || reference == ownStored || reference == key))
            return &m_pictures.at(*own);
    }
    const auto it = m_byFileName.constFind(reference);
    return it == m_byFileName.constEnd() ? nullptr : &m_pictures.at(*it);
}

} // namespace lumo
