// lumo export / script / check: pages, scripts and a compile check for
// LumoCalc documents (.lumocalc).

#include "apps/lumo/Verb.h"

#include "apps/lumo/DocumentCommand.h"
#include "platform/LumoError.h"
#include "apps/lumo/QuizVerbs.h"
#include "apps/lumo/ScormExport.h"
#include "framework/cAssembly.h"
#include "calc/CheckWorker.h"
#include "calc/DocumentCheck.h"
#include "document/cModel.h"
#include "export/PageExport.h"
#include "document/VariantRows.h"
#include "calc/ScriptCheck.h"

#include <optional>

namespace lumo {

namespace {

// Refuses a quiz document and an unknown suffix with ExitUsage before anything is loaded; the quiz
// case is tested first so it gets its own message. std::nullopt from here means the document is
// open in model.
std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model)
{
    const auto kind = PageExport::KindOf(path);
    if (kind == DocumentKind::Quiz) {
        Cli::err() << "lumo " << verb.name << ": Quiz-Dokumente (.lumoquiz) werden von diesem Befehl noch nicht "
                   << "unterstützt." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!kind) {
        Cli::err() << "lumo " << verb.name << ": „" << path
                   << "“ ist kein LumoCalc-Dokument (erwartet wird die Endung .lumocalc)." << Qt::endl;
        return Cli::ExitUsage;
    }
    return DocumentCommand::openDocument(verb, path, model);
}

// Without --preview the page holds every variant and needs no GUID; with it
// the variant at the position counted from 1 in order of exerciseId.
std::optional<QString> previewGuid(const Verb &verb, const PageExport &exporter,
                                   const DocumentCommand::Options &options)
{
    // Without --preview the empty GUID stands for every variant.
    if (!options.preview)
        return QString();
    // parse has already ensured that a given --variant is at least 1 and comes with --preview, so
    // position starts at 1.
    const int position = options.variant.value_or(1);
    const QStringList guids = exporter.VariantGuids();
    // Example: a document with 3 variants and --variant 4 gives "Variante 4 gibt es nicht; das
    // Dokument hat 3 Variante(n)." A document without variants fails here even for the default 1.
    if (position > guids.size()) {
        Cli::usageError(verb, QStringLiteral("Variante %1 gibt es nicht; das Dokument hat %2 Variante(n).")
                                  .arg(position)
                                  .arg(guids.size()));
        return std::nullopt;
    }
    // Positions count from 1: --variant 2 takes guids.at(1).
    return guids.at(position - 1);
}

int runExport(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("export"));
    const auto options =
        DocumentCommand::parse(verb, arguments, {.output = true, .preview = true, .variant = true, .force = true});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    // A value in status is the exit code of a failed open, already reported.
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    const QString page = DocumentCommand::pagePath(options->document, options->output);
    cAssembly archive;
    // The framework is read only after the document opened, so a missing document is reported
    // first.
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;

    const PageExport exporter(DocumentKind::Calc, model, archive, options->document);
    PageExport::Result result;
    try {
        // Called inside the try, so a LumoError raised while the variants are read ends as
        // ExitFailure too.
        const auto guid = previewGuid(verb, exporter, *options);
        if (!guid)
            return Cli::ExitUsage;
        // Every question about an existing file gets the same answer: Yes with --force, otherwise
        // No.
        result = exporter.ExportToFile(page, {.preview = options->preview, .variantGuid = *guid},
                                       PageExport::Decisions::Always(options->force ? PageExport::Answer::Yes
                                                                                     : PageExport::Answer::No));
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
    return DocumentCommand::report(result, DocumentKind::Calc);
}

int runScript(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("script"));
    // The script verb takes neither -o nor --force.
    const auto options = DocumentCommand::parse(verb, arguments, {.preview = true, .variant = true});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    try {
        // An empty archive: the bare script needs no framework files, so lumotmpl.dll is never
        // read here.
        const cAssembly noFrame;
        const PageExport exporter(DocumentKind::Calc, model, noFrame, options->document);
        const auto guid = previewGuid(verb, exporter, *options);
        if (!guid)
            return Cli::ExitUsage;
        // The script goes to standard output as UTF-8 bytes.
        Cli::writeStdout(exporter.CreateCode({.preview = options->preview, .variantGuid = *guid}, true).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

int runCheck(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("check"));
    const auto options = DocumentCommand::parse(verb, arguments, {});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;
    try {
        // One worker is built from the framework's script and reused for every variant.
        CheckWorker worker(ScriptCheck::FrameworkScript(archive));
        DocumentCheck check(worker);
        const QList<Variant> variants = VariantRows::ReadAll(model);
        int position = 0;
        int failures = 0;
        for (const Variant &variant : variants) {
            // position counts from 1 and is shown in each report line.
            ++position;
            if (const std::optional<QString> problem = check.Check(variant)) {
                ++failures;
                Cli::out() << "Variante " << position << ": " << *problem << '\n';
            }
        }
        // A single clean variant gets its own sentence; otherwise the total is named, so a
        // document without variants prints "Alle 0 Varianten sind fehlerfrei."
        if (failures == 0 && position == 1)
            Cli::out() << "Die Variante ist fehlerfrei." << '\n';
        else if (failures == 0)
            Cli::out() << "Alle " << position << " Varianten sind fehlerfrei." << '\n';
        Cli::out().flush();
        // Any failing variant makes the whole check ExitFailure.
        return failures == 0 ? Cli::ExitOk : Cli::ExitFailure;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

const Verb::Registration exportRegistration({
    QStringLiteral("export"),
    QStringLiteral("export DOKUMENT [-o SEITE] [--preview [--variant N]] [--force] | lumo export DOKUMENT... --scorm "
                   "[1.2|2004] [-o PAKET.zip|ORDNER/] [--force]"),
    QStringLiteral("Schreibt die HTML-Aufgabe eines LumoCalc-Dokuments, daneben die Bilder und, wenn die "
                   "Scripte nicht eingebunden werden, die Framework-Dateien (vorhandene Dateien nur mit --force "
                   "überschreiben); mit --scorm je Dokument ein Paket für Lernplattformen (SCORM, Vorgabe 1.2); "
                   "-o NAME.gift schreibt die Fragen eines LumoQuiz-Dokuments als GIFT."),
    [](const QStringList &arguments) {
        // A call asking for SCORM goes to ScormExport before any document kind is looked at.
        if (ScormExport::Wanted(arguments))
            return ScormExport::Run(arguments);
        // Every other call goes through DocumentCommand::Dispatch with the LumoCalc and the quiz
        // export functions.
        return DocumentCommand::Dispatch(arguments, runExport, runQuizExport);
    },
});

const Verb::Registration scriptRegistration({
    QStringLiteral("script"),
    QStringLiteral("script DOKUMENT [--preview [--variant N]]"),
    QStringLiteral("Gibt das Aufgaben-Script eines LumoCalc-Dokuments aus (wie in der Zwischenablage); mit "
                   "--preview nur Variante N (Vorgabe 1)."),
    [](const QStringList &arguments) { return DocumentCommand::Dispatch(arguments, runScript, runQuizScript); },
});

const Verb::Registration checkRegistration({
    QStringLiteral("check"),
    QStringLiteral("check DOKUMENT"),
    QStringLiteral("Übersetzt jede Variante eines LumoCalc-Dokuments einzeln, führt ihr Script wie die Seite aus "
                   "und meldet die fehlerhaften."),
    runCheck,
});

} // namespace

} // namespace lumo
