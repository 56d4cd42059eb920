/*
 * Keeps an in-memory collection of named byte entries, the framework archive, and moves it to and
 * from an archive file. ReadFramework reverses SaveFramework: the file is transformed with the
 * fixed key and unpacked, then parsed as pairs of a length-prefixed UTF-16LE name and its
 * length-prefixed content. SaveFramework writes the same pairs, packs them and transforms the
 * result. Make and GetFiles fill the collection from a folder tree and expand nested .exa archives
 * into entries under the nested file's own name. The status and escape callbacks, when set, report
 * progress and let SaveFramework stop early.
 */
#include "framework/cAssembly.h"

#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <dirent.h>

namespace lumo {

namespace {

const QString NestedArchiveSuffix = QStringLiteral(".exa");

QString normalizedName(const QString &name)
{
    // Backslashes become slashes, so "img\a.png" and "img/a.png" are the same key.
    QString result = name;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QByteArray nameBytes(const QString &name)
{
    // Each UTF-16 code unit becomes two little-endian bytes, so "Ab" gives 41 00 62 00. The length
    // is therefore always even, which ReadFramework checks.
    QByteArray bytes(name.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString nameFromBytes(const QByteArray &bytes)
{
    // Integer division would ignore a trailing odd byte; ReadFramework rejects odd lengths before
    // calling this.
    QString name(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = name.data();
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    return name;
}

// C0, DEL and C1 controls, and the line and paragraph separators that
// terminals also break at.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029;
}

// Qt would turn a name that is not valid UTF-8 into another one, so that
// file could be neither read nor named; refuse it with its bytes.
void requireUtf8Names(const QString &folder, const QString &prefix, bool inclHidden)
{
    // Raw directory reading sees the names' bytes before Qt decodes them, which the FSO listing
    // would not.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return; // the listing reports why
    QStringList bad;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Hidden entries are skipped exactly as the listing skips them, so only names the listing
        // would return are checked.
        if (name == "." || name == ".." || (!inclHidden && name.startsWith('.')))
            continue;
        if (!QUtf8StringView(name).isValidUtf8()) {
            QString shown;
            for (const char byte : name) {
                const auto b = static_cast<unsigned char>(byte);
                // Printable ASCII is shown as it is and every other byte as an escape, so byte
                // 0xE9 appears as "\xe9".
                shown += b < 0x80 && b >= 0x20 ? QString(QLatin1Char(char(b)))
                                               : QStringLiteral("\\x%1").arg(uint(b), 2, 16, QLatin1Char('0'));
            }
            bad.append(prefix + shown);
        }
    }
    ::closedir(dir);
    if (!bad.isEmpty()) {
        // Sorting makes the name in the message independent of the directory's order.
        bad.sort();
        throw LumoError(LumoErrors::BadFileName,
                        QStringLiteral("Der Dateiname „%1“ ist kein gültiges UTF-8; die Datei kann nicht gepackt "
                                       "werden.")
                            .arg(bad.first()));
    }
}

LumoError damagedFile(const QString &path)
{
    return LumoError(LumoErrors::BadFileFormat, QStringLiteral("Fehler in der Datei:\r\n") + path);
}

} // namespace

// The list is made on first use, so an archive object may exist before the
// support library is bound.
cAssembly::cAssembly() = default;

QByteArray cAssembly::KeyBytes()
{
    // The same fixed key serves KeyedTransform in both directions, so a file saved here can be
    // read back by ReadFramework.
    return QByteArrayLiteral("3A78F5D66F9E7C1260C2A7F5E5E43D53");
}

rc5::cCollection &cAssembly::list()
{
    // The collection is created on first use, with the same compare mode that ReadFramework uses.
    if (!m_list)
        m_list = RC5().Collection(true, rc5::CompareMode::Text);
    return *m_list;
}

void cAssembly::status(const QString &text) const
{
    if (m_status)
        m_status(text);
}

bool cAssembly::escapePressed() const
{
    // Without an escape callback, nothing is ever cancelled.
    return m_escape && m_escape();
}

void cAssembly::ReadFramework(const QString &Filename)
{
    withErrorTag(u" cJsFramework.ReadCache.", [&] {
        auto fso = RC5().FSO();
        // Existence is checked first, so a missing file gives FileNotFound and not a format error.
        if (!fso->FileExists(Filename))
            throw LumoError::runtime(LumoErrors::FileNotFound);

        QByteArray data = fso->ReadByteContent(Filename);
        auto crypt = RC5().Crypt();
        // The transform comes before Unpack, the reverse of SaveFramework, which packs first and
        // transforms after. Unpack is limited to MaxArchiveSize.
        crypt->KeyedTransform(data, KeyBytes());
        try {
            data = crypt->Unpack(data, MaxArchiveSize);
        } catch (const LumoError &e) {
            // Name the file: the start-up message shows only this error.
            if (e.number() == LumoErrors::BadFileFormat)
                throw damagedFile(Filename);
            throw;
        }

        auto stream = RC5().Stream();
        stream->SetContent(data);
        // The unpacked buffer is released once the stream holds its own copy.
        data = QByteArray();
        stream->SetPosition(0);

        // The new list is filled aside, so a damaged file leaves the old one.
        auto entries = RC5().Collection(true, rc5::CompareMode::Text);
        const qint64 size = stream->Size();
        // Every length is checked against the bytes that are left before
        // anything is read or allocated.
        auto readLength = [&](bool allowEmpty) {
            // Fewer than four bytes left for a length field means the file is cut short.
            if (size - stream->Position() < 4)
                throw damagedFile(Filename);
            const qint32 length = stream->ReadInt32();
            // A name needs at least one byte, while content may be empty. Both must fit in the
            // bytes that are left and stay within MaxEntrySize. Example: with 10 bytes left, a
            // length of 12 is refused.
            if (length < (allowEmpty ? 0 : 1) || length > size - stream->Position() || length > MaxEntrySize)
                throw damagedFile(Filename);
            return length;
        };
        while (stream->Position() < size) {
            const qint32 nameLength = readLength(false);
            // An odd name length cannot hold whole UTF-16 units.
            if (nameLength % 2 != 0)
                throw damagedFile(Filename);
            const QString name = normalizedName(nameFromBytes(stream->ReadBytes(nameLength)));
            const qint32 contentLength = readLength(true);
            const QByteArray content = stream->ReadBytes(contentLength);
            // The writer never repeats a name.
            if (entries->Exists(name))
                throw damagedFile(Filename);
            entries->Add(content, name);
        }
        // The old list is replaced only after the whole file has parsed.
        m_list = std::move(entries);
    });
}

void cAssembly::SaveFramework(const QString &Filename) const
{
    withErrorTag(u" cJsFramework.SaveCache.", [&] {
        if (escapePressed())
            return;
        auto stream = RC5().Stream();
        const int count = Count();
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            const QString name = m_list->KeyByIndex(i);
            status(name);
            if (escapePressed())
                return;
            const QByteArray nameData = nameBytes(name);
            const QByteArray content = m_list->ItemByIndex(i).toByteArray();
            // An archive that no reader would take is not written.
            total += 8 + nameData.size() + content.size();
            // The limits are the reader's own, so an archive written here is never one that
            // ReadFramework would refuse for size.
            if (content.size() > MaxEntrySize || total > MaxArchiveSize)
                throw LumoError(LumoErrors::InvalidArgument,
                                QStringLiteral("Der Eintrag „%1“ macht das Archiv zu groß (höchstens %2 MiB je "
                                               "Eintrag und %3 MiB insgesamt).")
                                    .arg(PrintableName(name))
                                    .arg(MaxEntrySize / (1024 * 1024))
                                    .arg(MaxArchiveSize / (1024 * 1024)));
            stream->WriteInt32(qint32(nameData.size()));
            stream->WriteBytes(nameData);
            stream->WriteInt32(qint32(content.size()));
            stream->WriteBytes(content);
        }
        stream->SetPosition(0);
        QByteArray buffer = stream->ReadBytes(stream->Size());
        // The stream is released before packing, so only the buffer and the packed copy are held
        // together.
        stream.reset();
        if (escapePressed())
            return;

        auto crypt = RC5().Crypt();
        QByteArray packed = crypt->Pack(buffer);
        buffer = QByteArray();
        crypt->KeyedTransform(packed, KeyBytes());
        // Packing before the transform mirrors ReadFramework's transform before Unpack.
        RC5().FSO()->WriteByteContent(Filename, packed);
        status(QStringLiteral("EXA-Datei wurde erstellt!"));
    });
}

int cAssembly::Count() const
{
    // Before anything is read or added there is no list, and the count is 0.
    return m_list ? m_list->Count() : 0;
}

QString cAssembly::GetKey(int Index) const
{
    // An index outside 0..Count-1, or any index before a list exists, raises SubscriptOutOfRange.
    if (!m_list || Index < 0 || Index >= m_list->Count())
        throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
    return m_list->KeyByIndex(Index);
}

QByteArray cAssembly::GetData(const QString &Key) const
{
    return withErrorTag(u" cJsFramework.GetData.", [&] {
        if (!m_list)
            throw LumoError::runtime(LumoErrors::InvalidArgument);
        // The key is normalised, so a key with backslashes finds the entry stored with slashes.
        return m_list->Item(normalizedName(Key)).toByteArray();
    });
}

QByteArray cAssembly::GetData(int Index) const
{
    return withErrorTag(u" cJsFramework.GetData.", [&] {
        if (!m_list || Index < 0 || Index >= m_list->Count())
            throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
        return m_list->ItemByIndex(Index).toByteArray();
    });
}

bool cAssembly::Exists(const QString &Key) const
{
    // Exists never creates the list; without one it answers false.
    return m_list && m_list->Exists(normalizedName(Key));
}

void cAssembly::IncludeFile(const QString &Filename, const QByteArray &Content)
{
    const QString name = normalizedName(Filename);
    rc5::cCollection &entries = list();
    // Nested archive files are ignored here without notice, compared without case against ".exa".
    // A name already present keeps its first content.
    if (name.toLower().endsWith(NestedArchiveSuffix))
        return;
    if (entries.Exists(name))
        return;
    entries.Add(Content, name);
}

void cAssembly::Make(const QString &Path, bool InclSubFolders, bool InclHidden)
{
    // Only the skipped list is reset. Entries from earlier calls stay, and their names keep their
    // first content.
    m_skipped.clear();
    status(QStringLiteral("Lese Verzeichnis, Abbrechen mit der Esc-Taste..."));
    // The walk starts at the root with an empty prefix, so entry names are relative to Path.
    GetFiles(Path, InclSubFolders, InclHidden, QStringLiteral("*"), QString());
}

void cAssembly::GetFiles(const QString &root, bool inclSubFolders, bool inclHidden, const QString &pattern,
                         const QString &prefix)
{
    withErrorTag(u" cJsFramework.GetFiles.", [&] {
        QString folder = root;
        // The trailing slash lets folder + prefix + file join into a path.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        auto fso = RC5().FSO();
        // The UTF-8 check comes before the listing, so one bad name fails the whole Make with
        // BadFileName.
        requireUtf8Names(folder + prefix, prefix, inclHidden);
        const rc5::DirList listing = fso->GetDirList(folder + prefix, pattern, inclHidden);
        rc5::cCollection &entries = list();
        for (const QString &file : listing.files) {
            const QString path = folder + prefix + file;
            // Reading a pipe would wait for a writer, a device would never end.
            if (!QFileInfo(path).isFile()) {
                // Entries that are not regular files are recorded under their relative name in
                // m_skipped.
                m_skipped.append(prefix + file);
                continue;
            }
            if (!file.toLower().endsWith(NestedArchiveSuffix)) {
                const QString name = prefix + file;
                if (!entries.Exists(name))
                    entries.Add(fso->ReadByteContent(path), name);
            } else {
                // The nested archive is read into its own object, and its entries take the nested
                // file's name as a folder. Example: "lib/pack.exa" holding "a.js" gives
                // "lib/pack.exa/a.js".
                cAssembly nested;
                nested.ReadFramework(path);
                for (int i = 0; i < nested.Count(); ++i) {
                    const QString name = prefix + file + QLatin1Char('/') + nested.GetKey(i);
                    // A name brought twice keeps its first content.
                    if (!entries.Exists(name))
                        entries.Add(nested.GetData(i), name);
                }
            }
        }
        if (inclSubFolders) {
            for (const QString &sub : listing.folders) {
                // The listing of system entries names pipes and sockets among the folders.
                if (QFileInfo(folder + prefix + sub).isDir())
                    GetFiles(root, inclSubFolders, inclHidden, pattern, prefix + sub + QLatin1Char('/'));
            }
        }
    });
}

void cAssembly::Clear()
{
    // After Clear, the next use of list() creates an empty collection.
    m_list.reset();
    m_skipped.clear();
}

bool cAssembly::IsSafeEntryName(const QString &Key)
{
    // Empty names, names starting with "/" and names with ":" are refused before any character is
    // looked at.
    if (Key.isEmpty() || Key.startsWith(QLatin1Char('/')) || Key.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : Key) {
        if (isControl(c) || c.isSurrogate())
            return false;
    }
    // Splitting on "/" also catches "//" and a trailing "/" as empty parts. Example: "js/../x.js"
    // is refused, "js/app.js" is accepted.
    const QStringList parts = Key.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString cAssembly::PrintableName(const QString &Key)
{
    QString printable;
    printable.reserve(Key.size());
    for (qsizetype i = 0; i < Key.size(); ++i) {
        const QChar c = Key.at(i);
        // Valid surrogate pairs pass whole; only lone surrogates are escaped.
        const bool pair = c.isHighSurrogate() && i + 1 < Key.size() && Key.at(i + 1).isLowSurrogate();
        if (pair) {
            printable += c;
            printable += Key.at(++i);
        } else if (c == QLatin1Char('\\')) {
            // The backslash is doubled so that a literal "\x09" in a name cannot be mistaken for
            // an escaped tab.
            printable += QLatin1String("\\\\");
        } else if (c.unicode() < 0x100 && isControl(c)) {
            printable += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'));
        } else if (isControl(c) || c.isSurrogate()) {
            printable += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        } else {
            printable += c;
        }
    }
    return printable;
}

QString cAssembly::FileInfo(const QString &Key)
{
    // The extension is whatever follows the last dot, upper-cased. So "a.min.js" gives JS, and
    // "v1.2/readme" gives "2/README", which matches no entry and yields unknown/binary.
    const qsizetype dot = Key.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QStringLiteral("unknown/binary");
    const QString extension = Key.mid(dot + 1).toUpper();
    static const struct { const char *extension; const char *type; } types[] = {
        {"HTML", "text/html"}, {"HTM", "text/html"},  {"JS", "application/x-javascript"},
        {"CSS", "text/css"},   {"JPG", "image/jpg"},  {"GIF", "image/gif"},
        {"PNG", "image/png"},  {"XML", "text/xml"},   {"BMP", "image/bmp"},
        {"TXT", "text/plain"},
    };
    for (const auto &entry : types) {
        if (extension == QLatin1String(entry.extension))
            return QString::fromLatin1(entry.type);
    }
    return QStringLiteral("unknown/binary");
}

} // namespace lumo
