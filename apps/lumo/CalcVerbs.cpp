// lumo export / script / check: pages, scripts and a compile check for
// LumoCalc documents (.lumocalc).

#include "Verb.h"

#include "ExportSupport.h"
#include "LumoError.h"
#include "cAssembly.h"
#include "cCalcPage.h"
#include "cCompiler.h"
#include "cExerciseScript.h"
#include "cModel.h"
#include "QuizVerbs.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

constexpr ExportSupport::MessageStyle calcMessages{.lfLineEnds = false, .copyReason = false};

enum class DocumentKind { Calc, Quiz, Unknown };

DocumentKind kindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("lumocalc"), Qt::CaseInsensitive) == 0)
        return DocumentKind::Calc;
    if (suffix.compare(QLatin1String("lumoquiz"), Qt::CaseInsensitive) == 0)
        return DocumentKind::Quiz;
    return DocumentKind::Unknown;
}

void printError(const QString &verb, const LumoError &error)
{
    if (error.number() == LumoErrors::Compiler)
        Cli::err() << error.description() << Qt::endl;
    else
        Cli::err() << standardErrorText(error, QStringLiteral(" lumo.") + verb + QLatin1Char('.'))
                   << Qt::endl;
}

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model)
{
    switch (kindOf(path)) {
    case DocumentKind::Calc:
        break;
    case DocumentKind::Quiz:
        Cli::err() << "lumo " << verb.name << ": Quiz-Dokumente (.lumoquiz) werden von diesem Befehl noch nicht "
                   << "unterstützt." << Qt::endl;
        return Cli::ExitUsage;
    case DocumentKind::Unknown:
        Cli::err() << "lumo " << verb.name << ": \"" << path
                   << "\" ist kein LumoCalc-Dokument (erwartet wird die Endung .lumocalc)." << Qt::endl;
        return Cli::ExitUsage;
    }
    return ExportSupport::openDocument(verb, path, model, calcMessages);
}

struct VariantRow
{
    QString guid;
    qint64 id = 0;
};

QList<VariantRow> variantRows(cModel &model)
{
    QList<VariantRow> rows;
    const auto rs = model.GetRecordset(QStringLiteral("SELECT exerciseGUID, exerciseId FROM exercise ORDER BY exerciseId"), true);
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            rows.append({rs->Value(QStringLiteral("exerciseGUID")).toString(),
                         rs->Value(QStringLiteral("exerciseId")).toLongLong()});
    }
    return rows;
}

// GUID of the variant at a position counted from 1 in order of exerciseId.
std::optional<QString> variantGuid(const Verb &verb, cModel &model, int position)
{
    const QList<VariantRow> rows = variantRows(model);
    if (position > rows.size()) {
        Cli::usageError(verb, QStringLiteral("Variante %1 gibt es nicht; das Dokument hat %2 Variante(n).")
                                  .arg(position)
                                  .arg(rows.size()));
        return std::nullopt;
    }
    return rows.at(position - 1).guid;
}

// Without --preview the page holds every variant and needs no GUID.
std::optional<QString> previewGuid(const Verb &verb, cModel &model, const ExportSupport::Options &options)
{
    if (!options.preview)
        return QString();
    return variantGuid(verb, model, options.variant.value_or(1));
}

int runExport(const QStringList &arguments)
{
    if (isQuizDocumentCall(arguments))
        return runQuizExport(arguments);
    const Verb &verb = Verb::named(QStringLiteral("export"));
    const auto options =
        ExportSupport::parse(verb, arguments, {.output = true, .preview = true, .variant = true, .force = true});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    const QString page = ExportSupport::pagePath(options->document, options->output);
    cAssembly archive;
    if (const auto status = ExportSupport::readFramework(archive, calcMessages))
        return *status;

    QString html;
    try {
        const auto guid = previewGuid(verb, model, *options);
        if (!guid)
            return Cli::ExitUsage;
        html = cCalcPage::CreateCode(model, archive, options->preview, false, *guid);
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
    if (const auto status = ExportSupport::writePage(page, html))
        return *status;

    QStringList images;
    try {
        images = cExerciseScript::ToImageList(model);
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
    const auto sourceName = [](const QString &, const QFileInfo &source) { return source.fileName(); };
    if (const auto status = ExportSupport::copyImages(images, options->document, QFileInfo(page).absoluteDir(),
                                                      options->force, sourceName, calcMessages))
        return *status;
    return Cli::ExitOk;
}

int runScript(const QStringList &arguments)
{
    if (isQuizDocumentCall(arguments))
        return runQuizScript(arguments);
    const Verb &verb = Verb::named(QStringLiteral("script"));
    const auto options = ExportSupport::parse(verb, arguments, {.preview = true, .variant = true});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    try {
        const auto guid = previewGuid(verb, model, *options);
        if (!guid)
            return Cli::ExitUsage;
        cAssembly noFrame;
        Cli::writeStdout(cCalcPage::CreateCode(model, noFrame, options->preview, true, *guid).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
}

int runCheck(const QStringList &arguments)
{
    const Verb &verb = Verb::named(QStringLiteral("check"));
    const auto options = ExportSupport::parse(verb, arguments, {});
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    try {
        const auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"), true);
        int position = 0;
        int failures = 0;
        if (rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                ++position;
                const QVariant id = rs->Value(QStringLiteral("exerciseId"));
                try {
                    cCompiler compiler;
                    cExerciseScript::AddVariant(compiler, *rs);
                    compiler.ToHtml();
                } catch (const LumoError &error) {
                    ++failures;
                    Cli::out() << "Variante " << position << " (Nummer " << id.toString()
                               << "): " << error.description() << '\n';
                }
            }
        }
        if (failures == 0)
            Cli::out() << "Alle " << position << " Varianten sind fehlerfrei." << '\n';
        Cli::out().flush();
        return failures == 0 ? Cli::ExitOk : Cli::ExitFailure;
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
}

const Verb::Registration exportRegistration({
    QStringLiteral("export"),
    QStringLiteral("export DOKUMENT [-o SEITE] [--preview [--variant N]] [--force]"),
    QStringLiteral("Schreibt die HTML-Aufgabe eines LumoCalc-Dokuments und kopiert die Bilder daneben "
                   "(vorhandene Bilder nur mit --force überschreiben)."),
    runExport,
});

const Verb::Registration scriptRegistration({
    QStringLiteral("script"),
    QStringLiteral("script DOKUMENT [--preview [--variant N]]"),
    QStringLiteral("Gibt das Aufgaben-Script eines LumoCalc-Dokuments aus (wie in der Zwischenablage); mit "
                   "--preview nur Variante N (Vorgabe 1)."),
    runScript,
});

const Verb::Registration checkRegistration({
    QStringLiteral("check"),
    QStringLiteral("check DOKUMENT"),
    QStringLiteral("Übersetzt jede Variante eines LumoCalc-Dokuments einzeln und meldet die fehlerhaften."),
    runCheck,
});

} // namespace
