#pragma once

#include "platform/rc5/RichClient.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace lumo {

// The archive that carries the files of the script framework ("lumotmpl.dll"
// beside the wizards, despite its name not a library): a list of named byte
// blocks, serialised, packed and scrambled with a fixed key. Names are unique
// and looked up without regard to case; folders in names are separated by
// "/" (a "\" in a stored name is read as "/"). Failures are thrown as
// LumoError with the tags " cJsFramework.ReadCache." and so on.
class cAssembly
{
public:
    cAssembly();
    // A copy would share the entry list; archives are passed by reference.
    cAssembly(const cAssembly &) = delete;
    cAssembly &operator=(const cAssembly &) = delete;
    cAssembly(cAssembly &&) = default;
    cAssembly &operator=(cAssembly &&) = default;

    // What an entry and a whole archive (unpacked) may hold: far above the
    // real framework, far below what would exhaust memory. Reading fails
    // with error 48 before allocating more; writing refuses to make such
    // an archive.
    static constexpr qint64 MaxEntrySize = 64 * 1024 * 1024;
    static constexpr qint64 MaxArchiveSize = 256 * 1024 * 1024;

    // Replaces the list by the entries of the archive file. A missing file
    // fails with error 53, a damaged one with error 48 ("Fehler in der
    // Datei:" CR LF path) or the error of the unpack step.
    void ReadFramework(const QString &Filename);
    // Writes the list as an archive file (replaced atomically). Stops without
    // writing when the escape test answers true.
    void SaveFramework(const QString &Filename) const;

    int Count() const;
    // Name of the entry at a 0-based index; error 9 outside.
    QString GetKey(int Index) const;
    // Content of an entry by name (any case) or by 0-based index; an unknown
    // name fails with error 5, an index outside with error 9.
    QByteArray GetData(const QString &Key) const;
    QByteArray GetData(int Index) const;
    bool Exists(const QString &Key) const;

    // Adds an entry unless the name is present or ends with ".exa".
    void IncludeFile(const QString &Filename, const QByteArray &Content);
    // Adds every file below the folder; files ending with ".exa" are read as
    // archives and their entries added under "<relative path>/<entry name>".
    // Only plain files (or links to them) are read; the others (pipes,
    // sockets, devices, links to them or to nothing) are left out and
    // listed in Skipped(). A name that is not valid UTF-8 fails with error
    // 52 and the name, its bytes shown escaped.
    void Make(const QString &Path, bool InclSubFolders = false, bool InclHidden = false);
    // Relative paths of what Make left out since the last Clear.
    const QStringList &Skipped() const { return m_skipped; }
    void Clear();

    // Content type for the extension of a name, "unknown/binary" when the
    // extension is not known.
    static QString FileInfo(const QString &Key);

    // An entry may be written below a folder only under a name that stays
    // there: no absolute path, no drive, no "." or ".." part, no empty part,
    // no control character.
    static bool IsSafeEntryName(const QString &Key);
    // The name for a terminal: control characters and lone surrogates as
    // \xHH or \uHHHH, a backslash doubled.
    static QString PrintableName(const QString &Key);

    // Progress texts of Make and SaveFramework.
    void SetStatusHandler(std::function<void(const QString &text)> handler) { m_status = std::move(handler); }
    // Test for a user abort (the GUI wires it to the Esc key); by default
    // never pressed.
    void SetEscapeTest(std::function<bool()> test) { m_escape = std::move(test); }

    // The fixed scrambling key: the 32 ASCII bytes of the hexadecimal text.
    static QByteArray KeyBytes();

private:
    void GetFiles(const QString &root, bool inclSubFolders, bool inclHidden, const QString &pattern,
                  const QString &prefix);
    void status(const QString &text) const;
    bool escapePressed() const;
    rc5::cCollection &list();

    std::shared_ptr<rc5::cCollection> m_list;
    std::function<void(const QString &)> m_status;
    std::function<bool()> m_escape;
    QStringList m_skipped;
};

} // namespace lumo
