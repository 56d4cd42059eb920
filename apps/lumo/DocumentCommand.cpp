/*
 * Shared command-line steps for the document verbs, called in this order: Dispatch reads the kind
 * from the arguments and hands it on, then the verb runs parse, openDocument, pagePath and
 * readFramework, exports, and passes the result to report. parse collects the options into Options
 * and enforces their combinations after all arguments are seen. The two openDocument overloads
 * stack: the kind-aware one checks the suffix and then calls the plain one, which loads the file
 * into the model. sharedTarget compares output paths after making them absolute, clean, NFC and
 * case-folded.
 */
#include "apps/lumo/DocumentCommand.h"

#include "apps/lumo/Verb.h"

#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "document/cModel.h"
#include "export/KindTraits.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace lumo {

namespace DocumentCommand {

const KindTraits *KindOfCall(const QStringList &arguments)
{
    // Any verb will do: the walk prints nothing.
    Cli::OptionParser walk(Verb::named(QStringLiteral("export")));
    // The options that take a value are declared so their values are skipped: for "-o page.html
    // doc.lumocalc" the first operand is doc.lumocalc, not page.html.
    walk.Value({QStringLiteral("-o"), QStringLiteral("--output"), QStringLiteral("--variant")}, {},
               [](const QString &) { return Cli::Refusal(); });
    const std::optional<QString> document = walk.FirstOperand(arguments);
    // No operand gives nullptr, as does a suffix ForPath does not know.
    return document ? KindTraits::ForPath(*document) : nullptr;
}

int Dispatch(const QStringList &arguments, const std::function<int(const KindTraits &, const QStringList &)> &run)
{
    const KindTraits *kind = KindOfCall(arguments);
    // Without a known kind the LumoCalc traits run the call.
    return run(kind ? *kind : KindTraits::For(DocumentKind::Calc), arguments);
}

Verb VerbFor(const QString &name, const KindTraits &kind)
{
    // A copy of the registered verb; only its usage line changes, and only when the kind supplies
    // one.
    Verb verb = Verb::named(name);
    if (const QString &usage = kind.ToolUsage(name); !usage.isEmpty())
        verb.usage = usage;
    return verb;
}

std::optional<Options> parse(const Verb &verb, const QStringList &arguments, AllowedOptions allowed)
{
    Options options;
    Cli::OptionParser parser(verb);
    if (allowed.output) {
        // An empty name would quietly mean the page beside the document.
        const QString missing = QStringLiteral("Nach -o fehlt der Name der Seite.");
        // The parser calls back after this block: the sentence goes along.
        parser.Value({QStringLiteral("-o"), QStringLiteral("--output")}, missing,
                     [&options, missing](const QString &value) {
            // Refuses an empty value and a second -o: "-o a -o b" is an error rather than a silent
            // choice.
            if (value.isEmpty() || !options.output.isEmpty())
                return Cli::Refusal(missing);
            options.output = value;
            return Cli::Refusal();
        });
    }
    if (allowed.preview)
        parser.Flag({QStringLiteral("--preview")}, options.preview);
    if (allowed.variant) {
        const QString wrong = QStringLiteral("Nach --variant gehört die Nummer der Variante (ab 1).");
        parser.Value({QStringLiteral("--variant")}, wrong, [&options, wrong](const QString &value) {
            bool ok = false;
            // toInt refuses non-numbers, and n < 1 refuses "0" and "-2".
            const int n = value.toInt(&ok);
            if (!ok || n < 1)
                return Cli::Refusal(wrong);
            options.variant = n;
            return Cli::Refusal();
        });
    }
    if (allowed.force)
        parser.Flag({QStringLiteral("--force")}, options.force);
    parser.Operands([&](const QString &operand) {
        // The first operand is the document; any further one is refused.
        if (!options.document.isEmpty())
            return Cli::Refusal(QStringLiteral("Zu viele Argumente."));
        options.document = operand;
        return Cli::Refusal();
    });
    if (!parser.Parse(arguments))
        return std::nullopt;
    if (options.document.isEmpty()) {
        Cli::usageError(verb, QStringLiteral("Das Dokument fehlt."));
        return std::nullopt;
    }
    // Checked after parsing because options may come in any order: "--variant 2 --preview" is
    // accepted.
    if (options.variant && !options.preview) {
        Cli::usageError(verb, QStringLiteral("--variant gilt nur zusammen mit --preview."));
        return std::nullopt;
    }
    return options;
}

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model)
{
    // Tested before the support library is bound, so a missing file ends with ExitUsage at no
    // further cost.
    if (!QFileInfo::exists(path)) {
        Cli::err() << "lumo " << verb.name << ": Die Datei „" << path << "“ wurde nicht gefunden." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!Cli::bindSupportLibrary())
        return Cli::ExitFailure;
    try {
        // A file that cannot be opened as a document is reported as a usage error, not a failure.
        model.OpenFile(path);
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name);
        return Cli::ExitUsage;
    }
    return std::nullopt;
}

std::optional<int> openDocument(const Verb &verb, const QString &path, const KindTraits &kind, cModel &model,
                                bool supported)
{
    // Traits are compared by address, so the kind read by Dispatch and the kind of this path must
    // be the same traits object to match.
    const KindTraits *own = KindTraits::ForPath(path);
    // A known but different kind, or one the verb does not support, is refused with that kind's
    // own name and suffix.
    if (own && (own != &kind || !supported)) {
        Cli::err() << "lumo " << verb.name << ": " << own->Name() << "-Dokumente (" << own->Extension()
                   << ") werden von diesem Befehl noch nicht unterstützt." << Qt::endl;
        return Cli::ExitUsage;
    }
    if (!own) {
        Cli::err() << "lumo " << verb.name << ": „" << path << "“ ist kein " << kind.Title()
                   << "-Dokument (erwartet wird die Endung " << kind.Extension() << ")." << Qt::endl;
        return Cli::ExitUsage;
    }
    return openDocument(verb, path, model);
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
        // Example: "/t/Äpfel.html" and "/t/./äpfel.html" give the same key, so the second is
        // returned as given.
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
    // The message below names this full path, so the user sees where the archive was expected.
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

int report(const PageExport::Result &result, const KindTraits &kind)
{
    if (const auto &failure = result.failure()) {
        using Step = PageExport::Failure::Step;
        Cli::err() << "lumo export: ";
        // For a picture failure, a kind that does not tell the copy reason gets a fixed sentence
        // naming source and target; every other failure prints its own text on one line.
        if (failure->step == Step::Picture && !kind.TellsPictureCopyReason())
            Cli::err() << "Das Bild „" << failure->path << "“ kann nicht nach „" << failure->target
                       << "“ kopiert werden.";
        else
            Cli::err() << Cli::OneLine(failure->Text());
        Cli::err() << Qt::endl;
        // Only a failure at the FrameworkName step counts as ExitFailure; every other step gives
        // ExitUsage.
        return failure->step == Step::FrameworkName ? Cli::ExitFailure : Cli::ExitUsage;
    }
    // Missing pictures are only warned about; the page was written, so the status stays ExitOk.
    const QString notExported = PageExport::MissingPicturesText(result.pictures);
    if (!notExported.isEmpty()) {
        Cli::err() << notExported;
        Cli::err().flush();
    }
    return Cli::ExitOk;
}

} // namespace DocumentCommand

} // namespace lumo
