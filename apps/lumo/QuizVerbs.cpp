// lumo export / script for LumoQuiz documents (.lumoquiz): the page with the
// framework files and images beside it, or the bare question script.

#include "QuizVerbs.h"

#include "Verb.h"

#include "ExportSupport.h"
#include "LumoError.h"
#include "QuestionRecord.h"
#include "QuestionScript.h"
#include "QuizPage.h"
#include "cAssembly.h"
#include "cModel.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

constexpr ExportSupport::MessageStyle quizMessages{.lfLineEnds = true, .copyReason = true};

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

void printError(const QString &verb, const LumoError &error)
{
    const QString text = standardErrorText(error, QStringLiteral(" lumo.") + verb + QLatin1Char('.'));
    Cli::err() << ExportSupport::forTerminal(text) << Qt::endl;
}

std::optional<ExportSupport::Options> parse(const Verb &verb, const QStringList &arguments, bool exportOptions)
{
    auto options = ExportSupport::parse(verb, arguments,
                                        {.output = exportOptions, .preview = exportOptions, .force = exportOptions});
    if (options && !hasQuizSuffix(options->document)) {
        Cli::usageError(verb, QStringLiteral("\"%1\" ist kein LumoQuiz-Dokument (erwartet wird die Endung .lumoquiz).")
                                  .arg(options->document));
        return std::nullopt;
    }
    return options;
}

// The framework's files beside a page that links them; existing files stay
// unless forced. Returns an exit status on failure.
std::optional<int> writeFrameworkFiles(const cAssembly &archive, const QDir &folder, bool force)
{
    for (int i = 0; i < archive.Count(); ++i) {
        const QString name = archive.GetKey(i);
        if (!ExportSupport::isSafeEntryName(name)) {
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
        if (!ExportSupport::writeReplacing(target, archive.GetData(i), &why)) {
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
    if (const auto status = ExportSupport::openDocument(verb, options->document, model, quizMessages))
        return *status;
    const QString page = ExportSupport::pagePath(options->document, options->output);
    cAssembly archive;
    if (const auto status = ExportSupport::readFramework(archive, quizMessages))
        return *status;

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

    if (const auto status = ExportSupport::writePage(page, html))
        return *status;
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

    // The page names its images by their file title, a preview page with the
    // preview prefix.
    const auto imageName = [preview = options->preview](const QString &stored, const QFileInfo &) {
        QString name = QuestionRecord::GetFileTitle(stored);
        if (preview)
            name.prepend(QString::fromUtf16(QuestionScript::PreviewImagePrefix));
        return name;
    };
    if (const auto status = ExportSupport::copyImages(images, options->document, exportFolder, options->force,
                                                      imageName, quizMessages))
        return *status;
    return Cli::ExitOk;
}

int runQuizScript(const QStringList &arguments)
{
    const Verb &verb = quizScriptVerb();
    const auto options = parse(verb, arguments, false);
    if (!options)
        return Cli::ExitUsage;
    cModel model(cModel::Program::Quiz);
    if (const auto status = ExportSupport::openDocument(verb, options->document, model, quizMessages))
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
