// lumo export / script / check: pages, scripts and a compile check for
// LumoCalc documents (.lumocalc).

#include "Verb.h"

#include "LumoError.h"
#include "cAssembly.h"
#include "cCalcPage.h"
#include "cCompiler.h"
#include "cExerciseScript.h"
#include "cModel.h"
#include "QuizVerbs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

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

struct Options
{
    QString document;
    QString output;
    bool preview = false;
    bool force = false;
    std::optional<int> variant;
};

// Parses DOC and the options the verb allows; prints the usage on failure.
std::optional<Options> parse(const Verb &verb, QStringList arguments, bool allowOutput, bool allowPreview,
                             bool allowForce)
{
    Options options;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (allowOutput && (argument == QLatin1String("-o") || argument == QLatin1String("--output"))) {
            if (arguments.isEmpty() || !options.output.isEmpty()) {
                Cli::usageError(verb, QStringLiteral("Nach -o fehlt der Name der Seite."));
                return std::nullopt;
            }
            options.output = arguments.takeFirst();
        } else if (allowPreview && argument == QLatin1String("--preview")) {
            options.preview = true;
        } else if (allowPreview && argument == QLatin1String("--variant")) {
            bool ok = false;
            const int n = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&ok);
            if (!ok || n < 1) {
                Cli::usageError(verb, QStringLiteral("Nach --variant gehört die Nummer der Variante (ab 1)."));
                return std::nullopt;
            }
            options.variant = n;
        } else if (allowForce && argument == QLatin1String("--force")) {
            options.force = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            Cli::usageError(verb, QStringLiteral("Unbekannte Option \"%1\".").arg(argument));
            return std::nullopt;
        } else if (options.document.isEmpty()) {
            options.document = argument;
        } else {
            Cli::usageError(verb, QStringLiteral("Zu viele Argumente."));
            return std::nullopt;
        }
    }
    if (options.document.isEmpty()) {
        Cli::usageError(verb, QStringLiteral("Das Dokument fehlt."));
        return std::nullopt;
    }
    if (options.variant && !options.preview) {
        Cli::usageError(verb, QStringLiteral("--variant gilt nur zusammen mit --preview."));
        return std::nullopt;
    }
    return options;
}

// Checks the document's kind and existence, binds the support library and
// opens the document. Returns an exit status when that fails.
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
    if (!QFileInfo(path).isFile()) {
        Cli::err() << "lumo " << verb.name << ": Die Datei \"" << path << "\" wurde nicht gefunden." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!Cli::bindSupportLibrary())
        return Cli::ExitUsage;
    try {
        model.OpenFile(path);
    } catch (const LumoError &error) {
        Cli::err() << "lumo " << verb.name << ": " << error.description() << Qt::endl;
        return Cli::ExitUsage;
    }
    return std::nullopt;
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

const Verb &exportVerb();
const Verb &scriptVerb();
const Verb &checkVerb();

// Stored image paths may use "\"; a relative one is taken from the
// document's folder.
QString imageSource(const QString &stored, const QString &documentPath)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(path).isRelative())
        path = QFileInfo(documentPath).absoluteDir().filePath(path);
    return path;
}

bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

int runExport(const QStringList &arguments)
{
    if (isQuizDocumentCall(arguments))
        return runQuizExport(arguments);
    const Verb &verb = exportVerb();
    const auto options = parse(verb, arguments, true, true, true);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;

    QString page = options->output;
    if (page.isEmpty()) {
        const QFileInfo document(options->document);
        page = document.dir().filePath(document.completeBaseName() + QStringLiteral(".html"));
    } else if (!page.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
               && !page.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) {
        page += QStringLiteral(".html");
    }

    cAssembly archive;
    const QString archivePath = Cli::programFolder() + QStringLiteral("lumotmpl.dll");
    try {
        archive.ReadFramework(archivePath);
    } catch (const LumoError &error) {
        Cli::err() << "lumo export: Framework-Archiv \"" << archivePath << "\": " << error.description()
                   << Qt::endl;
        return Cli::ExitUsage;
    }

    QString html;
    try {
        QString guid;
        if (options->preview) {
            const auto found = variantGuid(verb, model, options->variant.value_or(1));
            if (!found)
                return Cli::ExitUsage;
            guid = *found;
        }
        html = cCalcPage::CreateCode(model, archive, options->preview, false, guid);
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }

    QSaveFile file(page);
    const QByteArray bytes = html.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Cli::err() << "lumo export: Die Seite \"" << page << "\" kann nicht geschrieben werden: " << file.errorString()
                   << Qt::endl;
        return Cli::ExitUsage;
    }

    QStringList images;
    try {
        images = cExerciseScript::ToImageList(model);
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
    const QDir exportFolder = QFileInfo(page).absoluteDir();
    int remaining = images.at(0).toInt();
    const int listed = remaining;
    for (int i = 1; i <= listed; ++i) {
        const QString source = imageSource(images.at(i), options->document);
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isFile())
            continue;
        const QString target = exportFolder.filePath(sourceInfo.fileName());
        const QFileInfo targetInfo(target);
        // An image that already lies beside the page is its own target.
        const bool same = targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath();
        if (!same && (!targetInfo.exists() || options->force)) {
            if (!copyReplacing(source, target)) {
                Cli::err() << "lumo export: Das Bild \"" << source << "\" kann nicht nach \"" << target
                           << "\" kopiert werden." << Qt::endl;
                return Cli::ExitUsage;
            }
        }
        images[i].clear();
        --remaining;
    }
    if (remaining != 0) {
        Cli::err() << "Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im angegebenen "
                      "Pfad nicht gefunden:\n";
        for (int i = 1; i < images.size(); ++i) {
            if (!images.at(i).isEmpty())
                Cli::err() << images.at(i) << '\n';
        }
        Cli::err().flush();
    }
    return Cli::ExitOk;
}

int runScript(const QStringList &arguments)
{
    if (isQuizDocumentCall(arguments))
        return runQuizScript(arguments);
    const Verb &verb = scriptVerb();
    const auto options = parse(verb, arguments, false, true, false);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Calc);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    try {
        QString guid;
        if (options->preview) {
            const auto found = variantGuid(verb, model, options->variant.value_or(1));
            if (!found)
                return Cli::ExitUsage;
            guid = *found;
        }
        cAssembly noFrame;
        Cli::writeStdout(cCalcPage::CreateCode(model, noFrame, options->preview, true, guid).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
}

int runCheck(const QStringList &arguments)
{
    const Verb &verb = checkVerb();
    const auto options = parse(verb, arguments, false, false, false);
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

const Verb &exportVerb()
{
    static const Verb verb{
        QStringLiteral("export"), QStringLiteral("export DOKUMENT [-o SEITE] [--preview [--variant N]] [--force]"),
        QStringLiteral("Schreibt die HTML-Aufgabe eines LumoCalc-Dokuments und kopiert die Bilder daneben "
                       "(vorhandene Bilder nur mit --force überschreiben)."),
        runExport};
    return verb;
}

const Verb &scriptVerb()
{
    static const Verb verb{QStringLiteral("script"), QStringLiteral("script DOKUMENT [--preview [--variant N]]"),
                           QStringLiteral("Gibt das Aufgaben-Script eines LumoCalc-Dokuments aus (wie in der "
                                          "Zwischenablage); mit --preview nur Variante N (Vorgabe 1)."),
                           runScript};
    return verb;
}

const Verb &checkVerb()
{
    static const Verb verb{QStringLiteral("check"), QStringLiteral("check DOKUMENT"),
                           QStringLiteral("Übersetzt jede Variante eines LumoCalc-Dokuments einzeln und meldet "
                                          "die fehlerhaften."),
                           runCheck};
    return verb;
}

const Verb::Registration exportRegistration(exportVerb());
const Verb::Registration scriptRegistration(scriptVerb());
const Verb::Registration checkRegistration(checkVerb());

} // namespace
