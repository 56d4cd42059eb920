#include "apps/lumo/DocumentCommand.h"

#include "apps/lumo/Verb.h"

#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "document/cModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace lumo {

namespace DocumentCommand {

std::optional<DocumentKind> KindOfCall(const QStringList &arguments)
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
        return PageExport::KindOf(argument);
    }
    return std::nullopt;
}

int Dispatch(const QStringList &arguments, const std::function<int(const QStringList &)> &calc,
             const std::function<int(const QStringList &)> &quiz)
{
    return KindOfCall(arguments) == DocumentKind::Quiz ? quiz(arguments) : calc(arguments);
}

std::optional<Options> parse(const Verb &verb, QStringList arguments, AllowedOptions allowed)
{
    Options options;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (allowed.output && (argument == QLatin1String("-o") || argument == QLatin1String("--output"))) {
            // An empty name would quietly mean the page beside the document.
            if (arguments.isEmpty() || arguments.first().isEmpty() || !options.output.isEmpty()) {
                Cli::usageError(verb, QStringLiteral("Nach -o fehlt der Name der Seite."));
                return std::nullopt;
            }
            options.output = arguments.takeFirst();
        } else if (allowed.preview && argument == QLatin1String("--preview")) {
            options.preview = true;
        } else if (allowed.variant && argument == QLatin1String("--variant")) {
            bool ok = false;
            const int n = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&ok);
            if (!ok || n < 1) {
                Cli::usageError(verb, QStringLiteral("Nach --variant gehört die Nummer der Variante (ab 1)."));
                return std::nullopt;
            }
            options.variant = n;
        } else if (allowed.force && argument == QLatin1String("--force")) {
            options.force = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            Cli::usageError(verb, QStringLiteral("Unbekannte Option „%1“.").arg(argument));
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

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model)
{
    if (!QFileInfo::exists(path)) {
        Cli::err() << "lumo " << verb.name << ": Die Datei „" << path << "“ wurde nicht gefunden." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    try {
        model.OpenFile(path);
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

QString pagePath(const QString &document, const QString &output)
{
    // The path given is the path written: the window adds ".html" to a
    // name typed into its dialog, a command line names the file exactly
    // (/dev/stdout, a pipe).
    return output.isEmpty() ? PageExport::PageBesideDocument(document) : output;
}

std::optional<QString> sharedTarget(const QStringList &targets)
{
    QSet<QString> taken;
    for (const QString &target : targets) {
        const QString key = QDir::cleanPath(QFileInfo(target).absoluteFilePath())
                                .normalized(QString::NormalizationForm_C)
                                .toCaseFolded();
        if (taken.contains(key))
            return target;
        taken.insert(key);
    }
    return std::nullopt;
}

std::optional<int> readFramework(cAssembly &archive)
{
    const QString archivePath = Cli::programFolder() + QStringLiteral("lumotmpl.dll");
    try {
        archive.ReadFramework(archivePath);
    } catch (const LumoError &error) {
        Cli::printError(error, QStringLiteral("export"),
                        QStringLiteral("Framework-Archiv „%1“").arg(archivePath));
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

int report(const PageExport::Result &result, DocumentKind kind)
{
    if (const auto &failure = result.failure()) {
        using Step = PageExport::Failure::Step;
        Cli::err() << "lumo export: ";
        if (failure->step == Step::Picture && kind == DocumentKind::Calc)
            Cli::err() << "Das Bild „" << failure->path << "“ kann nicht nach „" << failure->target
                       << "“ kopiert werden.";
        else
            Cli::err() << Cli::OneLine(failure->Text());
        Cli::err() << Qt::endl;
        return failure->step == Step::FrameworkName ? Cli::ExitFailure : Cli::ExitUsage;
    }
    const QString notExported = PageExport::MissingPicturesText(result.pictures);
    if (!notExported.isEmpty()) {
        Cli::err() << notExported;
        Cli::err().flush();
    }
    return Cli::ExitOk;
}

} // namespace DocumentCommand

} // namespace lumo
