// lumo export / script / check: the page, the bare script and the check of
// a document, one implementation for every kind. The kind is read once from
// the arguments (DocumentCommand::Dispatch); what differs is asked of its
// traits.

#include "apps/lumo/Verb.h"

#include "apps/lumo/DocumentCommand.h"
#include "apps/lumo/QuestionBankVerbs.h"
#include "apps/lumo/ScormExport.h"
#include "calc/CheckWorker.h"
#include "calc/DocumentCheck.h"
#include "calc/ScriptCheck.h"
#include "document/QuestionRows.h"
#include "document/VariantRows.h"
#include "document/cModel.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "export/PageExport.h"
#include "framework/cAssembly.h"
#include "platform/LumoError.h"

#include <optional>

namespace lumo {

namespace {

// Without --preview the page holds every exercise and needs no GUID; with
// it, for a kind that shows one at a time, the variant at the position
// counted from 1 in order of exerciseId.
std::optional<QString> previewGuid(const Verb &verb, const PageExport &exporter,
                                   const DocumentCommand::Options &options)
{
    // A kind whose page does not show one exercise at a time gets the empty GUID even with
    // --preview, so --variant never applies to it.
    if (!options.preview || !exporter.Traits().Builder().ScriptsShownExercise())
        return QString();
    const int position = options.variant.value_or(1);
    const QStringList guids = exporter.VariantGuids();
    // Example: 2 variants and --variant 3 give a usage error naming both numbers; with no variants
    // even the default 1 fails.
    if (position > guids.size()) {
        Cli::usageError(verb, QStringLiteral("Variante %1 gibt es nicht; das Dokument hat %2 Variante(n).")
                                  .arg(position)
                                  .arg(guids.size()));
        return std::nullopt;
    }
    // Counted from 1: --variant 1 takes guids.at(0).
    return guids.at(position - 1);
}

int runExport(const KindTraits &kind, const QStringList &arguments)
{
    // The registered verb with this kind's usage line, so usage errors show the options the kind
    // really takes.
    const Verb verb = DocumentCommand::VerbFor(QStringLiteral("export"), kind);
    // --variant is registered only for a kind that shows one exercise at a time; --preview, -o and
    // --force are offered to every kind.
    const auto options = DocumentCommand::parse(
        verb, arguments,
        {.output = true, .preview = true, .variant = kind.Builder().ScriptsShownExercise(), .force = true});
    if (!options)
        return Cli::ExitUsage;
    // The model is built for the kind read from the arguments; the next call refuses a document of
    // any other kind.
    cModel model(kind.Kind());
    if (const auto status = DocumentCommand::openDocument(verb, options->document, kind, model))
        return *status;
    // A question bank's file instead of the page.
    if (kind.HasQuestionBank() && QuestionBankVerbs::IsBankFile(options->output))
        return QuestionBankVerbs::ExportBank(model, options->document, options->output, options->force);
    // Reached only when no question bank file is asked for, so a bank export never reads the
    // framework archive.
    const QString page = DocumentCommand::pagePath(options->document, options->output);
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;

    const PageExport exporter(kind.Kind(), model, archive, options->document);
    PageExport::Result result;
    try {
        // Inside the try, so a LumoError raised while the variant GUIDs are read ends as
        // ExitFailure.
        const auto guid = previewGuid(verb, exporter, *options);
        if (!guid)
            return Cli::ExitUsage;
        // The same answer to every question about an existing file: Yes with --force, otherwise
        // No.
        result = exporter.ExportToFile(page, {.preview = options->preview, .variantGuid = *guid},
                                       PageExport::Decisions::Always(options->force ? PageExport::Answer::Yes
                                                                                     : PageExport::Answer::No));
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
    // The question notes below follow only when report gave ExitOk, after the page and its
    // pictures are done.
    const int status = DocumentCommand::report(result, kind);
    // The page is written; the questions it shows other than the editor
    // does are named as the window's export names them.
    if (status == Cli::ExitOk)
        QuestionBankVerbs::PrintQuestionNotes(model, QStringLiteral("auf der Seite"));
    return status;
}

int runScript(const KindTraits &kind, const QStringList &arguments)
{
    const Verb verb = DocumentCommand::VerbFor(QStringLiteral("script"), kind);
    // Only a kind that shows one exercise at a time accepts --preview and --variant; any other
    // kind takes just the document.
    const bool oneExercise = kind.Builder().ScriptsShownExercise();
    const auto options = DocumentCommand::parse(verb, arguments, {.preview = oneExercise, .variant = oneExercise});
    if (!options)
        return Cli::ExitUsage;
    cModel model(kind.Kind());
    if (const auto status = DocumentCommand::openDocument(verb, options->document, kind, model))
        return *status;
    try {
        // An empty archive, since the bare script needs no framework files and lumotmpl.dll is not
        // read.
        const cAssembly noFrame;
        const PageExport exporter(kind.Kind(), model, noFrame, options->document);
        const auto guid = previewGuid(verb, exporter, *options);
        if (!guid)
            return Cli::ExitUsage;
        // The code goes to standard output as UTF-8 bytes.
        Cli::writeStdout(exporter.CreateCode({.preview = options->preview, .variantGuid = *guid}, true).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

// lumo check of a document without exercises to run: the questions that
// reach the page other than the editor shows them, in the export's words.
int checkNotes(const Verb &verb, const KindTraits &kind, cModel &model)
{
    try {
        // Each note is one line; any note at all makes the check end with ExitFailure.
        const QStringList notes = kind.Builder().Notes(model);
        for (const QString &line : notes)
            Cli::out() << line << '\n';
        if (notes.isEmpty()) {
            // Counted only when there are no notes, to pick the sentence: 0 questions, exactly 1,
            // or "Alle n Fragen".
            const qsizetype count = QuestionRows::ReadAll(model).size();
            if (count == 0)
                Cli::out() << "Das Dokument hat keine Fragen." << '\n';
            else if (count == 1)
                Cli::out() << "Die Frage erscheint auf der Seite wie im Editor." << '\n';
            else
                Cli::out() << "Alle " << count << " Fragen erscheinen auf der Seite wie im Editor." << '\n';
        }
        Cli::out().flush();
        return notes.isEmpty() ? Cli::ExitOk : Cli::ExitFailure;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

int runCheck(const KindTraits &kind, const QStringList &arguments)
{
    const Verb verb = DocumentCommand::VerbFor(QStringLiteral("check"), kind);
    const auto options = DocumentCommand::parse(verb, arguments, {});
    if (!options)
        return Cli::ExitUsage;
    cModel model(kind.Kind());
    if (const auto status = DocumentCommand::openDocument(verb, options->document, kind, model))
        return *status;
    // A kind without exercises branches off before the framework is read, so its check needs no
    // lumotmpl.dll.
    if (!kind.ChecksExercises())
        return checkNotes(verb, kind, model);
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;
    try {
        // One worker built from the framework's script serves every variant in turn.
        CheckWorker worker(ScriptCheck::FrameworkScript(archive));
        DocumentCheck check(worker);
        const QList<Variant> variants = VariantRows::ReadAll(model);
        int position = 0;
        int failures = 0;
        for (const Variant &variant : variants) {
            // position counts from 1 and names the variant in each report line.
            ++position;
            if (const std::optional<QString> problem = check.Check(variant)) {
                ++failures;
                Cli::out() << "Variante " << position << ": " << *problem << '\n';
            }
        }
        // One clean variant gets its own sentence; otherwise the total is named, so a document
        // without variants prints "Alle 0 Varianten sind fehlerfrei."
        if (failures == 0 && position == 1)
            Cli::out() << "Die Variante ist fehlerfrei." << '\n';
        else if (failures == 0)
            Cli::out() << "Alle " << position << " Varianten sind fehlerfrei." << '\n';
        Cli::out().flush();
        // One failing variant is enough for ExitFailure.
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
        // A call asking for SCORM goes to ScormExport before any document kind is read.
        if (ScormExport::Wanted(arguments))
            return ScormExport::Run(arguments);
        // Every other export goes through Dispatch, which hands runExport the kind read from the
        // arguments.
        return DocumentCommand::Dispatch(arguments, runExport);
    },
});

const Verb::Registration scriptRegistration({
    QStringLiteral("script"),
    QStringLiteral("script DOKUMENT [--preview [--variant N]]"),
    QStringLiteral("Gibt das Aufgaben-Script eines LumoCalc-Dokuments aus (wie in der Zwischenablage); mit "
                   "--preview nur Variante N (Vorgabe 1)."),
    [](const QStringList &arguments) { return DocumentCommand::Dispatch(arguments, runScript); },
});

const Verb::Registration checkRegistration({
    QStringLiteral("check"),
    QStringLiteral("check DOKUMENT"),
    QStringLiteral("Übersetzt jede Variante eines LumoCalc-Dokuments einzeln, führt ihr Script wie die Seite aus "
                   "und meldet die fehlerhaften; nennt bei einem LumoQuiz-Dokument die Fragen, die auf der Seite "
                   "anders erscheinen als im Editor."),
    [](const QStringList &arguments) { return DocumentCommand::Dispatch(arguments, runCheck); },
});

} // namespace

} // namespace lumo
