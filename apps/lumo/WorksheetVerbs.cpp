// lumo worksheet: worksheets with an answer key as PDF, for one document or
// a whole list of them in one call.

#include "apps/lumo/Verb.h"

#include "apps/lumo/DocumentCommand.h"
#include "document/cModel.h"
#include "export/KindTraits.h"
#include "export/PageExport.h"
#include "framework/cAssembly.h"
#include "platform/LumoError.h"
#include "worksheet/Worksheet.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <unistd.h>

namespace lumo {

namespace {

struct SheetOptions
{
    QStringList documents;
    QString output;
    std::optional<int> copies;
    std::optional<quint32> seed;
    int space = Worksheet::DefaultSpace;
    bool key = true;
    bool force = false;
};

std::optional<SheetOptions> parse(const Verb &verb, const QStringList &arguments)
{
    SheetOptions options;
    const auto missing = [](const char *name) {
        return QStringLiteral("Nach %1 fehlt der Wert.").arg(QLatin1String(name));
    };
    Cli::OptionParser parser(verb);
    parser.Value({QStringLiteral("-o")}, missing("-o"), options.output);
    parser.Value({QStringLiteral("--copies")}, missing("--copies"), [&](const QString &value) {
        bool ok = false;
        const int copies = value.toInt(&ok);
        if (!ok || copies < Worksheet::MinCopies || copies > Worksheet::MaxCopies)
            return Cli::Refusal(Worksheet::CopiesError());
        options.copies = copies;
        return Cli::Refusal();
    });
    parser.Value({QStringLiteral("--seed")}, missing("--seed"), [&](const QString &value) {
        options.seed = Worksheet::ParseSeed(value);
        return options.seed ? Cli::Refusal() : Cli::Refusal(Worksheet::SeedError(value));
    });
    parser.Value({QStringLiteral("--space")}, missing("--space"), [&](const QString &value) {
        bool ok = false;
        options.space = value.toInt(&ok);
        if (!ok || options.space < 0 || options.space > Worksheet::MaxSpace)
            return Cli::Refusal(Worksheet::SpaceError());
        return Cli::Refusal();
    });
    parser.Flag({QStringLiteral("--no-key")}, [&] {
        options.key = false;
        return Cli::Refusal();
    });
    parser.Flag({QStringLiteral("--force")}, options.force);
    parser.Operands([&](const QString &document) {
        options.documents.append(document);
        return Cli::Refusal();
    });
    if (!parser.Parse(arguments))
        return std::nullopt;
    if (options.documents.isEmpty()) {
        Cli::usageError(verb, QStringLiteral("Das Dokument fehlt."));
        return std::nullopt;
    }
    return options;
}

// The targets, unless two of them are one file.
std::optional<QStringList> apart(const Verb &verb, const QStringList &targets)
{
    if (const auto shared = DocumentCommand::sharedTarget(targets)) {
        Cli::err() << "lumo " << verb.name << ": Zwei Dokumente ergäben dieselbe Datei „" << *shared
                   << "“; es wurde nichts geschrieben." << Qt::endl;
        return std::nullopt;
    }
    return targets;
}

// Where each document's sheet goes: beside it without -o; into the folder
// that -o names when it is one, ends in "/" or there are several documents;
// else to the file -o names. Two documents whose sheets would be one file
// are refused before anything is written. Empty after a printed error.
std::optional<QStringList> targets(const Verb &verb, const SheetOptions &options)
{
    QStringList result;
    if (options.output.isEmpty()) {
        for (const QString &document : options.documents)
            result.append(Worksheet::PdfBesideDocument(document));
        return apart(verb, result);
    }
    const bool folder =
        options.documents.size() > 1 || options.output.endsWith(u'/') || QFileInfo(options.output).isDir();
    if (folder) {
        for (const QString &document : options.documents)
            result.append(QDir(options.output).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf")));
        if (!apart(verb, result))
            return std::nullopt;
    }
    // A folder for several sheets is made as `lumo export --scorm` makes its
    // own; the folder of a single named file must exist, as for a page.
    const QString needed = folder ? options.output : QFileInfo(options.output).absolutePath();
    if (folder && !QFileInfo(needed).isDir() && !QDir().mkpath(needed)) {
        Cli::err() << "lumo " << verb.name << ": Der Ordner „" << needed << "“ kann nicht angelegt werden." << Qt::endl;
        return std::nullopt;
    }
    if (!QFileInfo(needed).isDir()) {
        Cli::err() << "lumo " << verb.name << ": Der Ordner „" << needed << "“ existiert nicht." << Qt::endl;
        return std::nullopt;
    }
    if (!folder)
        return QStringList{options.output};
    return result;
}

// One document's sheet; the exit status of that document.
int makeSheet(const Verb &verb, const SheetOptions &options, const cAssembly &archive, const QString &document,
              const QString &target, quint32 seed)
{
    const KindTraits *kind = KindTraits::ForPath(document);
    if (!kind) {
        Cli::err() << "lumo " << verb.name << ": „" << document
                   << "“ ist kein Lumo-Dokument (erwartet wird die Endung .lumocalc oder .lumoquiz)." << Qt::endl;
        return Cli::ExitUsage;
    }
    // A sheet already handed out is not lost to a second call; a pipe or a
    // device named with -o is written into, never replaced.
    if (!options.force && QFileInfo(target).isFile()) {
        Cli::err() << "lumo " << verb.name << ": Das Arbeitsblatt „" << target
                   << "“ existiert bereits und wird nur mit --force ersetzt." << Qt::endl;
        return Cli::ExitUsage;
    }
    cModel model(kind->Kind());
    if (const auto status = DocumentCommand::openDocument(verb, document, model))
        return *status;
    try {
        const PageExport exporter(kind->Kind(), model, archive, document);
        Worksheet::Options sheet;
        sheet.key = options.key;
        sheet.seed = seed;
        sheet.space = options.space;
        if (kind->DrawsValues()) {
            const int variants = int(exporter.VariantGuids().size());
            if (variants == 0) {
                Cli::err() << "lumo " << verb.name << ": „" << document << "“ hat keine Variante." << Qt::endl;
                return Cli::ExitFailure;
            }
            sheet.copies = options.copies.value_or(Worksheet::DefaultCopies(variants));
        }
        const Worksheet::Result result = Worksheet::Make(exporter, sheet, target);
        const QString missing = PageExport::MissingPicturesText(result.pictures);
        if (!missing.isEmpty())
            Cli::err() << "lumo " << verb.name << ": " << document << ": "
                       << QString(missing).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed() << Qt::endl;
        Cli::out() << target << " geschrieben." << Qt::endl;
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

int runWorksheet(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("worksheet"));
    const auto options = parse(verb, arguments);
    if (!options)
        return Cli::ExitUsage;
    const auto paths = targets(verb, *options);
    if (!paths)
        return Cli::ExitUsage;
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;
    // One seed for the whole call, shown so the same sheets can be made again;
    // quiz sheets draw nothing, so a call of quizzes alone has no seed to show.
    const quint32 seed = options->seed.value_or(Worksheet::NewSeed());
    const bool draws = std::any_of(options->documents.cbegin(), options->documents.cend(), [](const QString &document) {
        const KindTraits *kind = KindTraits::ForPath(document);
        return kind && kind->DrawsValues();
    });
    if (!options->seed && draws)
        Cli::out() << "Startwert: " << seed << Qt::endl;

    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const qsizetype count = options->documents.size();
    int status = Cli::ExitOk;
    int failed = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &document = options->documents.at(i);
        if (terminal && count > 1)
            Cli::err() << "\r\033[K" << (i + 1) << '/' << count << ' ' << QFileInfo(document).fileName() << Qt::flush;
        const int result = makeSheet(verb, *options, archive, document, paths->at(i), seed);
        if (terminal && count > 1)
            Cli::err() << "\r\033[K" << Qt::flush;
        if (result != Cli::ExitOk) {
            ++failed;
            status = std::max(status, result);
        }
    }
    if (failed && count > 1)
        Cli::err() << "lumo " << verb.name << ": " << failed << " von " << count << " Dokumenten ohne Arbeitsblatt."
                   << Qt::endl;
    return status;
}

Verb::Registration worksheetVerb({
    QStringLiteral("worksheet"),
    QStringLiteral("worksheet DOKUMENT... [-o BLATT.pdf|ORDNER/] [--copies N] [--seed S] [--space N] [--no-key] [--force]"),
    QStringLiteral("Schreibt ein Arbeitsblatt als PDF mit Lösungsblatt (LumoCalc: N Blätter mit gezogenen Werten, "
                   "ohne --copies eines je Variante; gleicher Startwert, gleiche Blätter; --space: Zeilen Platz "
                   "zum Rechnen unter jeder Aufgabe, 0 bis 30, sonst 6); mehrere Dokumente in einen Ordner; ein "
                   "vorhandenes Arbeitsblatt wird nur mit --force ersetzt."),
    runWorksheet,
});

} // namespace

} // namespace lumo
