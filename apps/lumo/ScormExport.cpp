/*
 * Turns one or more Lumo documents into SCORM packages for lumo export --scorm. Run parses the
 * arguments into a Request and works out one target file per document. It refuses the whole run
 * before writing anything if two targets coincide or the output folder cannot be made. The support
 * library and the framework archive are prepared once and shared by every makePackage call. Each
 * document is then packaged on its own, and a failing one does not stop the rest. Progress keeps a
 * single line on a terminal and clears it before any message, and the largest status any document
 * gives is returned.
 */
#include "apps/lumo/ScormExport.h"

#include "apps/lumo/DocumentCommand.h"
#include "apps/lumo/Verb.h"
#include "document/cModel.h"
#include "export/KindTraits.h"
#include "export/ScormPackage.h"
#include "framework/cAssembly.h"
#include "platform/LumoError.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace lumo {

namespace {

struct Request
{
    QStringList documents;
    QString output;
    // The version is SCORM 1.2 unless --scorm names another.
    ScormVersion version = ScormVersion::Scorm12;
    bool force = false;
};

bool isVersionOption(const QString &argument)
{
    // This matches "--scorm" and "--scorm=2004", but not an option such as "--scormx".
    return argument == QLatin1String("--scorm") || argument.startsWith(QLatin1String("--scorm="));
}

std::optional<Request> parse(const Verb &verb, const QStringList &arguments)
{
    Request request;
    Cli::OptionParser parser(verb);
    // The version may follow; a document or an option there means the default.
    parser.OptionalValue(
        QStringLiteral("--scorm"),
        [](const QString &next) { return !next.startsWith(u'-') && !KindTraits::ForPath(next); },
        [&](const QString &name) {
            const auto known = ScormManifest::VersionNamed(name);
            // An unknown version name is refused, and the message lists the versions there are.
            if (!known)
                return Cli::Refusal(
                    QStringLiteral("Die SCORM-Version „%1“ gibt es nicht; möglich sind 1.2 und 2004.").arg(name));
            request.version = *known;
            return Cli::Refusal();
        });
    const QString noOutput = QStringLiteral("Nach -o fehlt der Name des Pakets oder des Ordners.");
    parser.Value({QStringLiteral("-o"), QStringLiteral("--output")}, noOutput, [&](const QString &value) {
        // An empty value or a second -o is refused with the same message.
        if (value.isEmpty() || !request.output.isEmpty())
            return Cli::Refusal(noOutput);
        request.output = value;
        return Cli::Refusal();
    });
    parser.Flag({QStringLiteral("--force")}, request.force);
    // --preview and --variant belong to the page export and are refused here by name.
    for (const QString &pageOnly : {QStringLiteral("--preview"), QStringLiteral("--variant")})
        parser.Flag({pageOnly}, [pageOnly] {
            return Cli::Refusal(QStringLiteral("%1 gilt nicht zusammen mit --scorm.").arg(pageOnly));
        });
    parser.Operands([&](const QString &document) {
        request.documents.append(document);
        return Cli::Refusal();
    });
    if (!parser.Parse(arguments))
        return std::nullopt;
    // At least one document is required; the usage error is printed here, and Run then returns the
    // usage status.
    if (request.documents.isEmpty()) {
        Cli::usageError(verb, QStringLiteral("Das Dokument fehlt."));
        return std::nullopt;
    }
    return request;
}

// A name ending in "/" or an existing folder takes one package per document.
bool namesFolder(const QString &output)
{
    // "pakete/" counts as a folder even before it exists, while "paket.zip" does so only if a
    // folder by that name already exists.
    return output.endsWith(u'/') || QFileInfo(output).isDir();
}

bool onTerminal()
{
    // Progress is drawn on standard error, so that stream decides, not standard output.
    return isatty(fileno(stderr)) == 1;
}

class Progress
{
public:
    Progress(int total)
        : m_total(total)
        , m_shown(total > 1 && onTerminal())
    {
    }
    // No progress line is left behind when the object goes out of scope.
    ~Progress() { Clear(); }

    void Show(int done, const QString &document)
    {
        if (!m_shown)
            return;
        QString name = QFileInfo(document).fileName();
        // Longer names keep their last 49 characters after an ellipsis, so 60 characters become
        // 50.
        if (name.size() > 50)
            name = QStringLiteral("…") + name.right(49);
        // A carriage return and the terminal's erase-to-end-of-line sequence redraw the same line
        // each time.
        Cli::err() << "\r\x1b[K" << "SCORM-Pakete: " << done << '/' << m_total << ' ' << name;
        Cli::err().flush();
        m_visible = true;
    }
    // Before any other message, so that it does not run into the line.
    void Clear()
    {
        // Clear writes nothing unless a line is on screen, so it can be called before every
        // message.
        if (!m_visible)
            return;
        Cli::err() << "\r\x1b[K";
        Cli::err().flush();
        m_visible = false;
    }

private:
    int m_total;
    bool m_shown;
    bool m_visible = false;
};

// One document's package; the exit status of this document.
int makePackage(const Verb &verb, const QString &document, const QString &target, const Request &request,
                const cAssembly &archive, Progress &progress)
{
    // The kind is checked per document, so one unknown file gives the usage status for itself
    // while the others still get packages.
    const KindTraits *kind = KindTraits::ForPath(document);
    if (!kind) {
        progress.Clear();
        Cli::err() << "lumo export: „" << document
                   << "“ ist kein Lumo-Dokument (erwartet wird die Endung .lumocalc oder .lumoquiz)." << Qt::endl;
        return Cli::ExitUsage;
    }
    // This is checked before the document is opened, so an existing package costs no work without
    // --force.
    if (QFileInfo::exists(target) && !request.force) {
        progress.Clear();
        Cli::err() << "lumo export: Das Paket „" << target
                   << "“ existiert bereits und wird nur mit --force ersetzt." << Qt::endl;
        return Cli::ExitUsage;
    }
    cModel model(kind->Kind());
    if (const auto status = DocumentCommand::openDocument(verb, document, model)) {
        progress.Clear();
        return *status;
    }
    try {
        const ScormPackage package(kind->Kind(), model, archive, document);
        const ScormPackage::Result result = package.Write(target, request.version);
        // A failure the package reports is printed as one line with the usage status; thrown
        // errors give the failure status.
        if (result.failure) {
            progress.Clear();
            Cli::err() << "lumo export: " << Cli::OneLine(result.failure->Text()) << Qt::endl;
            return Cli::ExitUsage;
        }
        const QString notExported = PageExport::MissingPicturesText(result.pictures);
        // Missing pictures are reported with the document's name, but the package still counts as
        // written.
        if (!notExported.isEmpty()) {
            progress.Clear();
            Cli::err() << document << ": " << notExported;
            Cli::err().flush();
        }
    } catch (const LumoError &error) {
        progress.Clear();
        Cli::printError(error, verb.name, document);
        return Cli::ExitFailure;
    }
    return Cli::ExitOk;
}

} // namespace

bool ScormExport::Wanted(const QStringList &arguments)
{
    // An argument asking for a version selects the SCORM path wherever it stands.
    for (const QString &argument : arguments) {
        if (isVersionOption(argument))
            return true;
    }
    return false;
}

int ScormExport::Run(const QStringList &arguments)
{
    // The export verb's own entry is used, so usage and error messages read as lumo export.
    const Verb &verb = Verb::named(QStringLiteral("export"));
    const auto request = parse(verb, arguments);
    if (!request)
        return Cli::ExitUsage;
    const bool toFolder = !request->output.isEmpty() && namesFolder(request->output);
    // Several documents with -o need a folder, since a single file name would serve them all.
    if (request->documents.size() > 1 && !request->output.isEmpty() && !toFolder)
        return Cli::usageError(verb, QStringLiteral("Für mehrere Dokumente gehört nach -o ein Ordner (mit „/“ am Ende)."));
    QStringList targets;
    for (const QString &document : request->documents) {
        // For example, "a/b.lumoquiz" with no -o gets its package inside "a", and with -o "out/"
        // inside "out".
        if (toFolder)
            targets.append(ScormPackage::PackageInFolder(request->output, document));
        else if (request->output.isEmpty())
            targets.append(ScormPackage::PackageInFolder(QFileInfo(document).path(), document));
        else
            targets.append(request->output);
    }
    // Two packages that would be one file: the second would replace the
    // first (or be refused), so none is written.
    if (const auto shared = DocumentCommand::sharedTarget(targets)) {
        Cli::err() << "lumo export: Zwei Dokumente ergäben dieselbe Datei „" << *shared
                   << "“; es wurde nichts geschrieben." << Qt::endl;
        return Cli::ExitUsage;
    }
    // The folder is made only after the targets are known to be distinct.
    if (toFolder && !QDir().mkpath(request->output)) {
        Cli::err() << "lumo export: Der Ordner „" << request->output << "“ kann nicht angelegt werden." << Qt::endl;
        return Cli::ExitUsage;
    }
    // The library is bound and the framework read once for the whole run, not per document.
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;

    int status = Cli::ExitOk;
    int written = 0;
    Progress progress(int(request->documents.size()));
    for (qsizetype i = 0; i < request->documents.size(); ++i) {
        const QString &document = request->documents.at(i);
        progress.Show(int(i) + 1, document);
        const int one = makePackage(verb, document, targets.at(i), *request, archive, progress);
        if (one == Cli::ExitOk)
            ++written;
        // The run keeps the largest status seen, so a later success does not lower an earlier
        // document's status.
        status = std::max(status, one);
    }
    progress.Clear();
    // The tally appears only for several documents, after the progress line has been cleared.
    if (request->documents.size() > 1)
        Cli::out() << written << " von " << request->documents.size() << " SCORM-"
                   << ScormManifest::VersionName(request->version) << "-Paketen geschrieben." << Qt::endl;
    return status;
}

} // namespace lumo
