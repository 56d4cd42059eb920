// lumo export / script for LumoQuiz documents (.lumoquiz): the page with the
// framework files and images beside it, or the bare question script.

#include "QuizVerbs.h"

#include "Verb.h"

#include "LumoError.h"
#include "QuestionRecord.h"
#include "QuestionScript.h"
#include "QuizPage.h"
#include "cAssembly.h"
#include "cModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

const Verb &quizExportVerb()
{
    static const Verb verb{QStringLiteral("export"),
                           QStringLiteral("export DOKUMENT.lumoquiz [-o SEITE] [--preview] [--force]"),
                           QStringLiteral("Schreibt die HTML-Aufgabe eines LumoQuiz-Dokuments, daneben die Bilder "
                                          "und, wenn die Scripte nicht eingebunden werden, die Framework-Dateien."),
                           runQuizExport};
    return verb;
}

const Verb &quizScriptVerb()
{
    static const Verb verb{QStringLiteral("script"), QStringLiteral("script DOKUMENT.lumoquiz"),
                           QStringLiteral("Gibt das Aufgaben-Script eines LumoQuiz-Dokuments aus (wie in der "
                                          "Zwischenablage)."),
                           runQuizScript};
    return verb;
}

bool hasQuizSuffix(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("lumoquiz"), Qt::CaseInsensitive) == 0;
}

QString forTerminal(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void printError(const QString &verb, const LumoError &error)
{
    Cli::err() << forTerminal(standardErrorText(error, QStringLiteral(" lumo.") + verb + QLatin1Char('.')))
               << Qt::endl;
}

struct Options
{
    QString document;
    QString output;
    bool preview = false;
    bool force = false;
};

std::optional<Options> parse(const Verb &verb, QStringList arguments, bool exportOptions)
{
    Options options;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (exportOptions && (argument == QLatin1String("-o") || argument == QLatin1String("--output"))) {
            if (arguments.isEmpty() || !options.output.isEmpty()) {
                Cli::usageError(verb, QStringLiteral("Nach -o fehlt der Name der Seite."));
                return std::nullopt;
            }
            options.output = arguments.takeFirst();
        } else if (exportOptions && argument == QLatin1String("--preview")) {
            options.preview = true;
        } else if (exportOptions && argument == QLatin1String("--force")) {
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
    if (!hasQuizSuffix(options.document)) {
        Cli::usageError(verb, QStringLiteral("\"%1\" ist kein LumoQuiz-Dokument (erwartet wird die Endung .lumoquiz).")
                                  .arg(options.document));
        return std::nullopt;
    }
    return options;
}

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model)
{
    if (!QFileInfo(path).isFile()) {
        Cli::err() << "lumo " << verb.name << ": Die Datei \"" << path << "\" wurde nicht gefunden." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!Cli::bindSupportLibrary())
        return Cli::ExitUsage;
    try {
        model.OpenFile(path);
    } catch (const LumoError &error) {
        Cli::err() << "lumo " << verb.name << ": " << forTerminal(error.description()) << Qt::endl;
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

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

bool writeReplacing(const QString &target, const QByteArray &bytes, QString *why)
{
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *why = file.errorString();
    return false;
}

bool copyReplacing(const QString &source, const QString &target, QString *why)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *why = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *why = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *why = out.errorString();
            return false;
        }
    }
    if (out.commit())
        return true;
    *why = out.errorString();
    return false;
}

// An archive entry is written beside the page only under a plain name that
// stays in the export folder.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// The framework's files beside a page that links them; existing files stay
// unless forced. Returns an exit status on failure.
std::optional<int> writeFrameworkFiles(const cAssembly &archive, const QDir &folder, bool force)
{
    for (int i = 0; i < archive.Count(); ++i) {
        const QString name = archive.GetKey(i);
        if (!isSafeEntryName(name)) {
            Cli::err() << "lumo export: Der Archiv-Eintrag \"" << name
                       << "\" hat einen unzulässigen Namen und wird nicht geschrieben." << Qt::endl;
            return Cli::ExitFailure;
        }
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target) && !force)
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            Cli::err() << "lumo export: Der Ordner für \"" << target << "\" kann nicht angelegt werden." << Qt::endl;
            return Cli::ExitUsage;
        }
        QString why;
        if (!writeReplacing(target, archive.GetData(i), &why)) {
            Cli::err() << "lumo export: Die Script-Datei \"" << target << "\" kann nicht geschrieben werden: " << why
                       << Qt::endl;
            return Cli::ExitUsage;
        }
    }
    return std::nullopt;
}

} // namespace

bool isQuizDocumentCall(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-o") || argument == QLatin1String("--output")
            || argument == QLatin1String("--variant")) {
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            continue;
        return hasQuizSuffix(argument);
    }
    return false;
}

int runQuizExport(const QStringList &arguments)
{
    const Verb &verb = quizExportVerb();
    const auto options = parse(verb, arguments, true);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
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
        Cli::err() << "lumo export: Framework-Archiv \"" << archivePath << "\": " << forTerminal(error.description())
                   << Qt::endl;
        return Cli::ExitUsage;
    }

    // Everything is built before the first file is written.
    PageHead head;
    QString html;
    QStringList images;
    try {
        head = QuizPage::ReadHead(model);
        html = QuizPage::CreateCode(model, head, archive, options->preview, false);
        images = QuestionScript::ToImageList(model);
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }

    QString why;
    if (!writeReplacing(page, html.toUtf8(), &why)) {
        Cli::err() << "lumo export: Die Seite \"" << page << "\" kann nicht geschrieben werden: " << why << Qt::endl;
        return Cli::ExitUsage;
    }
    const QDir exportFolder = QFileInfo(page).absoluteDir();

    // A page that links the framework needs its files beside it; a preview
    // page always embeds them.
    if (!head.includeScript && !options->preview) {
        try {
            if (const auto status = writeFrameworkFiles(archive, exportFolder, options->force))
                return *status;
        } catch (const LumoError &error) {
            printError(verb.name, error);
            return Cli::ExitFailure;
        }
    }

    const int listed = images.at(0).toInt();
    int remaining = listed;
    for (int i = 1; i <= listed; ++i) {
        const QString source = imageSource(images.at(i), options->document);
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isFile())
            continue;
        QString name = QuestionRecord::GetFileTitle(images.at(i));
        if (options->preview)
            name.prepend(QString::fromUtf16(QuestionScript::PreviewImagePrefix));
        const QString target = exportFolder.filePath(name);
        const QFileInfo targetInfo(target);
        // An image that already lies beside the page is its own target.
        const bool same = targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath();
        if (!name.isEmpty() && !same && (!targetInfo.exists() || options->force)) {
            if (!copyReplacing(source, target, &why)) {
                Cli::err() << "lumo export: Das Bild \"" << source << "\" kann nicht nach \"" << target
                           << "\" kopiert werden: " << why << Qt::endl;
                return Cli::ExitUsage;
            }
        }
        images[i].clear();
        --remaining;
    }
    if (remaining != 0) {
        Cli::err() << "Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im angegebenen "
                      "Pfad nicht gefunden:\n";
        for (qsizetype i = 1; i < images.size(); ++i) {
            if (!images.at(i).isEmpty())
                Cli::err() << images.at(i) << '\n';
        }
        Cli::err().flush();
    }
    return Cli::ExitOk;
}

int runQuizScript(const QStringList &arguments)
{
    const Verb &verb = quizScriptVerb();
    const auto options = parse(verb, arguments, false);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
    if (const auto status = openDocument(verb, options->document, model))
        return *status;
    try {
        const cAssembly noFrame;
        Cli::writeStdout(QuizPage::CreateCode(model, noFrame, false, true).toUtf8());
        return Cli::ExitOk;
    } catch (const LumoError &error) {
        printError(verb.name, error);
        return Cli::ExitFailure;
    }
}
