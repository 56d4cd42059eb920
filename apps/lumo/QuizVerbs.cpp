// lumo export / script for LumoQuiz documents (.lumoquiz): the page with the
// framework files and images beside it, or the bare question script.

#include "apps/lumo/QuizVerbs.h"

#include "apps/lumo/Verb.h"

#include "apps/lumo/DocumentCommand.h"
#include "apps/lumo/QuestionBankVerbs.h"
#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "export/PageBuilder.h"
#include "export/PageExport.h"
#include "quiz/QuestionNotes.h"

#include <optional>

namespace lumo {

namespace {

// A function-local static built on the first call; runQuizExport is declared in QuizVerbs.h, so it
// can be named here before its definition.
const Verb &quizExportVerb()
{
    static const Verb verb{QStringLiteral("export"),
                           QStringLiteral("export DOKUMENT.lumoquiz [-o SEITE] [--preview] [--force]"),
                           QStringLiteral("Schreibt die HTML-Aufgabe eines LumoQuiz-Dokuments, daneben die Bilder "
                                          "und, wenn die Scripte nicht eingebunden werden, die Framework-Dateien; "
                                          "mit -o NAME.gift oder -o NAME.xml die Fragen als GIFT oder Moodle-XML "
                                          "für eine Lernplattform."),
                           runQuizExport};
    return verb;
}

// Like quizExportVerb, one Verb object is shared by every call.
const Verb &quizScriptVerb()
{
    static const Verb verb{QStringLiteral("script"), QStringLiteral("script DOKUMENT.lumoquiz"),
                           QStringLiteral("Gibt das Aufgaben-Script eines LumoQuiz-Dokuments aus (wie in der "
                                          "Zwischenablage)."),
                           runQuizScript};
    return verb;
}

const Verb &quizCheckVerb()
{
    static const Verb verb{QStringLiteral("check"), QStringLiteral("check DOKUMENT.lumoquiz"),
                           QStringLiteral("Nennt die Fragen eines LumoQuiz-Dokuments, die auf der Seite anders "
                                          "erscheinen als im Editor."),
                           runQuizCheck};
    return verb;
}

// The document's kind was read before the verb came here.
std::optional<DocumentCommand::Options> parse(const Verb &verb, const QStringList &arguments, bool exportOptions)
{
    // Only export enables -o, --preview and --force; script and check pass false for all three and
    // take the document alone.
    return DocumentCommand::parse(verb, arguments,
                                  {.output = exportOptions, .preview = exportOptions, .force = exportOptions});
}

} // namespace

int runQuizExport(const QStringList &arguments)
{
    const Verb &verb = quizExportVerb();
    const auto options = parse(verb, arguments, true);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
    if (const auto status = DocumentCommand::openDocument(verb, options->document, model))
        return *status;
    // A question bank's file instead of the page.
    if (QuestionBankVerbs::IsBankFile(options->output))
        return QuestionBankVerbs::ExportBank(model, options->document, options->output, options->force);
    // The page name is derived from the document and the -o value.
    const QString page = DocumentCommand::pagePath(options->document, options->output);
    cAssembly archive;
    if (const auto status = DocumentCommand::readFramework(archive))
        return *status;

    const PageExport exporter(DocumentKind::Quiz, model, archive, options->document);
    PageExport::Options exportOptions;
    exportOptions.preview = options->preview;
    PageExport::Result result;
    try {
        // Every decision the exporter asks for is answered Yes with --force and No without it.
        result = exporter.ExportToFile(page, exportOptions,
                                       PageExport::Decisions::Always(options->force ? PageExport::Answer::Yes
                                                                                     : PageExport::Answer::No));
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
    const int status = DocumentCommand::report(result, DocumentKind::Quiz);
    // Notes on the questions are added only after a successful page export.
    if (status == Cli::ExitOk)
        QuestionBankVerbs::PrintQuestionNotes(model, QStringLiteral("auf der Seite"));
    return status;
}

int runQuizCheck(const QStringList &arguments)
{
    const Verb &verb = quizCheckVerb();
    const auto options = parse(verb, arguments, false);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
    if (const auto status = DocumentCommand::openDocument(verb, options->document, model))
        return *status;
    try {
        // The export's own list, so that both say the same.
        const QStringList notes = PageBuilder::For(DocumentKind::Quiz)->Notes(model);
        for (const QString &line : notes)
            Cli::out() << line << '\n';
        if (notes.isEmpty()) {
            // The questions are counted only when there are no notes, to pick one of three
            // messages: none, exactly one, or "Alle N".
            const qsizetype count = QuestionRows::ReadAll(model).size();
            if (count == 0)
                Cli::out() << "Das Dokument hat keine Fragen." << '\n';
            else if (count == 1)
                Cli::out() << "Die Frage erscheint auf der Seite wie im Editor." << '\n';
            else
                Cli::out() << "Alle " << count << " Fragen erscheinen auf der Seite wie im Editor." << '\n';
        }
        Cli::out().flush();
        // Any note gives the failure status, so a script can test whether the page matches the
        // editor.
        return notes.isEmpty() ? Cli::ExitOk : Cli::ExitFailure;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

int runQuizScript(const QStringList &arguments)
{
    const Verb &verb = quizScriptVerb();
    const auto options = parse(verb, arguments, false);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
    if (const auto status = DocumentCommand::openDocument(verb, options->document, model))
        return *status;
    try {
        // The script needs no framework files, so the exporter gets an empty assembly.
        const cAssembly noFrame;
        const PageExport exporter(DocumentKind::Quiz, model, noFrame, options->document);
        // The generated code goes to standard output as UTF-8 bytes, with no report line around
        // it.
        Cli::writeStdout(exporter.CreateCode({}, true).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitFailure;
    }
}

} // namespace lumo
