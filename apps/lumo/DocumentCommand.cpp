#include "ExportSupport.h"

#include "Verb.h"

#include "LumoError.h"
#include "cAssembly.h"
#include "cModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ExportSupport {

namespace {

QString shown(const QString &text, MessageStyle style)
{
    return style.lfLineEnds ? forTerminal(text) : text;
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

void listMissingImages(const QStringList &images)
{
    Cli::err() << "Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im angegebenen "
                  "Pfad nicht gefunden:\n";
    for (qsizetype i = 1; i < images.size(); ++i) {
        if (!images.at(i).isEmpty())
            Cli::err() << images.at(i) << '\n';
    }
    Cli::err().flush();
}

} // namespace

QString forTerminal(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

std::optional<Options> parse(const Verb &verb, QStringList arguments, AllowedOptions allowed)
{
    Options options;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (allowed.output && (argument == QLatin1String("-o") || argument == QLatin1String("--output"))) {
            if (arguments.isEmpty() || !options.output.isEmpty()) {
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

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model, MessageStyle style)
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
        Cli::err() << "lumo " << verb.name << ": " << shown(error.description(), style) << Qt::endl;
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

QString pagePath(const QString &document, const QString &output)
{
    if (output.isEmpty()) {
        const QFileInfo info(document);
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".html"));
    }
    if (output.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || output.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return output;
    return output + QStringLiteral(".html");
}

std::optional<int> readFramework(cAssembly &archive, MessageStyle style)
{
    const QString archivePath = Cli::programFolder() + QStringLiteral("lumotmpl.dll");
    try {
        archive.ReadFramework(archivePath);
    } catch (const LumoError &error) {
        Cli::err() << "lumo export: Framework-Archiv \"" << archivePath << "\": " << shown(error.description(), style)
                   << Qt::endl;
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

std::optional<int> writePage(const QString &page, const QString &html)
{
    QString why;
    if (writeReplacing(page, html.toUtf8(), &why))
        return std::nullopt;
    Cli::err() << "lumo export: Die Seite \"" << page << "\" kann nicht geschrieben werden: " << why << Qt::endl;
    return Cli::ExitUsage;
}

std::optional<int> copyImages(QStringList images, const QString &document, const QDir &folder, bool force,
                              const ImageName &imageName, MessageStyle style)
{
    const int listed = images.at(0).toInt();
    int remaining = listed;
    for (int i = 1; i <= listed; ++i) {
        const QString source = imageSource(images.at(i), document);
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isFile())
            continue;
        const QString name = imageName(images.at(i), sourceInfo);
        const QString target = folder.filePath(name);
        const QFileInfo targetInfo(target);
        // An image that already lies beside the page is its own target.
        const bool same = targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath();
        QString why;
        if (!name.isEmpty() && !same && (!targetInfo.exists() || force) && !copyReplacing(source, target, &why)) {
            Cli::err() << "lumo export: Das Bild \"" << source << "\" kann nicht nach \"" << target
                       << "\" kopiert werden" << (style.copyReason ? QStringLiteral(": ") + why : QStringLiteral("."))
                       << Qt::endl;
            return Cli::ExitUsage;
        }
        images[i].clear();
        --remaining;
    }
    if (remaining != 0)
        listMissingImages(images);
    return std::nullopt;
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

} // namespace ExportSupport
