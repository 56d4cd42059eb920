// lumo pack / list / unpack: build, show and extract the framework archive.

#include "apps/lumo/Verb.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "framework/cAssembly.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace lumo {

namespace {

// Prints the error under the verb's name, then picks the exit status from the error number: for
// example FileNotFound gives ExitUsage, while any number other than the three listed gives
// ExitFailure.
int reportError(const QString &verb, const LumoError &error)
{
    Cli::printError(error, verb);
    // A missing or unreachable file is a file error, anything else a failure of the work.
    const bool fileError = error.number() == LumoErrors::FileNotFound || error.number() == LumoErrors::PathNotFound
        || error.number() == LumoErrors::PathFileAccess;
    return fileError ? Cli::ExitUsage : Cli::ExitFailure;
}

// Why an entry cannot be written below folder, or empty when every one can:
// a name that leaves the folder or holds a control character, a name that
// another entry needs as a folder ("x" and "x/y"), or a file in the folder
// where a folder is needed.
QString unwritableEntry(const cAssembly &archive, const QString &folder)
{
    // Every entry name goes in once, in lower case, so the parent test below ignores letter case:
    // the entries "A" and "a/b" clash as "a".
    QSet<QString> files;
    for (int i = 0; i < archive.Count(); ++i)
        files.insert(archive.GetKey(i).toLower());
    // Returns at the first problem, so only the first refused entry is reported even when several
    // are wrong.
    for (int i = 0; i < archive.Count(); ++i) {
        const QString name = archive.GetKey(i);
        const QString shown = QStringLiteral("Der Eintrag „") + cAssembly::PrintableName(name) + u'“';
        // Tested before the name is split, so the folder tests below never build a path from a
        // refused name.
        if (!cAssembly::IsSafeEntryName(name))
            return shown + QStringLiteral(" hat einen unzulässigen Namen.");
        const QStringList parts = name.split(QLatin1Char('/'));
        QString parent;
        // Walks only the proper prefixes: for "a/b/c" parent becomes "a", then "a/b". The last
        // part is the entry itself and is never treated as a folder.
        for (qsizetype p = 0; p + 1 < parts.size(); ++p) {
            parent += (p ? QStringLiteral("/") : QString()) + parts.at(p);
            if (files.contains(parent.toLower()))
                return shown + QStringLiteral(" liegt in „%1“, das selbst ein Eintrag ist.")
                                   .arg(cAssembly::PrintableName(parent));
            // Checks the disk as well as the archive, because a file already lying where a folder
            // is needed would make the folder creation in unpack fail halfway.
            const QFileInfo existing(folder + QLatin1Char('/') + parent);
            if (existing.exists() && !existing.isDir())
                return shown + QStringLiteral(" braucht den Ordner „%1“, dort liegt aber eine Datei.")
                                   .arg(existing.filePath());
        }
        // The entry's own path must not be an existing folder, since the file could not be written
        // there.
        if (QFileInfo(folder + QLatin1Char('/') + name).isDir())
            return shown + QStringLiteral(" kann nicht geschrieben werden: Dort liegt ein Ordner.");
    }
    // An empty result tells unpack that every entry can be written.
    return QString();
}

int pack(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("pack"));
    if (arguments.size() != 2)
        return Cli::usageError(verb);
    const QString folder = arguments.at(0);
    const QString archivePath = arguments.at(1);
    // The folder is tested before the support library is bound, so a mistyped folder costs nothing
    // and ends with ExitUsage.
    if (!QFileInfo(folder).isDir()) {
        Cli::err() << "lumo pack: Der Ordner „" << folder << "“ existiert nicht." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    try {
        cAssembly archive;
        archive.Make(folder, true, false);
        // The archive must not swallow an older copy of itself.
        const QString target = QFileInfo(archivePath).absoluteFilePath();
        // The trailing slash keeps a sibling such as "/w/f2" from counting as inside "/w/f".
        // Example: folder "/w/f" and archive "/w/f/out.dll" give root "/w/f/" and the key
        // "out.dll", which is looked up among the packed entries.
        const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
        if (target.startsWith(root) && archive.Exists(target.mid(root.size()))) {
            Cli::err() << "lumo pack: Das Archiv darf nicht im gepackten Ordner liegen." << Qt::endl;
            return Cli::ExitUsage;
        }
        // Saved only after the self-inclusion test, so a refused call leaves the older archive
        // untouched.
        archive.SaveFramework(archivePath);
        // Left-out files are only warnings: the archive is saved and the status stays ExitOk.
        for (const QString &skipped : archive.Skipped())
            Cli::err() << "lumo pack: „" << cAssembly::PrintableName(skipped)
                       << "“ ist keine gewöhnliche Datei und wurde ausgelassen." << '\n';
        // Flushing the warnings first puts them before the summary line when both streams reach
        // the same terminal.
        Cli::err().flush();
        Cli::out() << archive.Count() << " Einträge in " << archivePath << " gepackt." << Qt::endl;
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        return reportError(verb.name, error);
    }
}

int list(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("list"));
    QStringList rest = arguments;
    // removeAll counts every "-l", so the flag may stand anywhere and more than once; exactly one
    // archive must remain.
    const bool details = rest.removeAll(QStringLiteral("-l")) > 0;
    if (rest.size() != 1)
        return Cli::usageError(verb);
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    try {
        cAssembly archive;
        archive.ReadFramework(rest.first());
        for (int i = 0; i < archive.Count(); ++i) {
            const QString name = cAssembly::PrintableName(archive.GetKey(i));
            if (details)
                Cli::out() << name << '\t' << archive.GetData(i).size() << '\t' << cAssembly::FileInfo(name) << '\n';
            else
                Cli::out() << name << '\n';
        }
        // The lines end with '\n' only, so the stream is flushed once here.
        Cli::out().flush();
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        return reportError(verb.name, error);
    }
}

// The operands come in the opposite order to pack: archive first, then folder.
int unpack(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("unpack"));
    if (arguments.size() != 2)
        return Cli::usageError(verb);
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    // Made absolute once, so the checks in unwritableEntry, the paths written and the final
    // message all use the same full folder.
    const QString folder = QDir(arguments.at(1)).absolutePath();
    try {
        cAssembly archive;
        archive.ReadFramework(arguments.at(0));
        // Names are checked before anything is written, so a hostile archive
        // leaves no files behind.
        if (const QString refused = unwritableEntry(archive, folder); !refused.isEmpty()) {
            Cli::err() << "lumo unpack: " << refused << " Es wurde nichts geschrieben." << Qt::endl;
            return Cli::ExitFailure;
        }
        // Entries are written in archive order; a failure stops at once and leaves the entries
        // already written in place.
        for (int i = 0; i < archive.Count(); ++i) {
            const QString path = folder + QLatin1Char('/') + archive.GetKey(i);
            const QString parent = QFileInfo(path).absolutePath();
            // mkpath creates every missing level and also succeeds when the folder already exists.
            if (!QDir().mkpath(parent)) {
                Cli::err() << "lumo unpack: Der Ordner „" << parent << "“ kann nicht angelegt werden." << Qt::endl;
                return Cli::ExitFailure;
            }
            QString why;
            if (!AtomicFile::Write(path, archive.GetData(i), &why)) {
                Cli::err() << "lumo unpack: Die Datei „" << path << "“ kann nicht geschrieben werden: " << why
                           << Qt::endl;
                return Cli::ExitFailure;
            }
        }
        Cli::out() << archive.Count() << " Einträge nach " << folder << " geschrieben." << Qt::endl;
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        return reportError(verb.name, error);
    }
}

// Each registration is a static object, so the verb is registered when the program's static
// objects are built; the fields are name, usage line, description and the function run.
Verb::Registration packVerb({
    QStringLiteral("pack"),
    QStringLiteral("pack ORDNER ARCHIV"),
    QStringLiteral("Packt alle Dateien unter ORDNER (mit Unterordnern) in ein Framework-Archiv."),
    pack,
});

Verb::Registration listVerb({
    QStringLiteral("list"),
    QStringLiteral("list [-l] ARCHIV"),
    QStringLiteral("Zeigt die Namen der Einträge eines Framework-Archivs (mit -l auch Größe und Typ)."),
    list,
});

Verb::Registration unpackVerb({
    QStringLiteral("unpack"),
    QStringLiteral("unpack ARCHIV ORDNER"),
    QStringLiteral("Schreibt die Einträge eines Framework-Archivs als Dateien in ORDNER."),
    unpack,
});

} // namespace

} // namespace lumo
