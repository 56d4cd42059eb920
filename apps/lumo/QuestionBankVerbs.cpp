// lumo import, and lumo export to a GIFT file: LumoQuiz's questions to and
// from a learning platform's question bank.

#include "apps/lumo/QuestionBankVerbs.h"

#include "apps/lumo/DocumentCommand.h"
#include "apps/lumo/Verb.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "quiz/GiftWriter.h"
#include "quiz/QuestionImport.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace lumo {

namespace {

int runImport(const QStringList &arguments);

const Verb &importVerb()
{
    static const Verb verb{QStringLiteral("import"),
                           QStringLiteral("import DOKUMENT.lumoquiz DATEI [--format gift|aiken|table]"),
                           QStringLiteral("Hängt die Fragen einer GIFT-, Aiken- oder Tabellendatei (- liest die "
                                          "Standardeingabe) an ein LumoQuiz-Dokument an, das bei Bedarf angelegt "
                                          "wird; nennt übersprungene Fragen mit Zeile und Grund."),
                           runImport};
    return verb;
}

const Verb::Registration importRegistration(importVerb());

std::optional<QByteArray> readInput(const Verb &verb, const QString &file)
{
    QFile input;
    const bool standardInput = file == QLatin1String("-");
    if (standardInput) {
        if (!input.open(stdin, QIODevice::ReadOnly))
            return std::nullopt;
    } else {
        input.setFileName(file);
        if (!QFileInfo(file).isFile()) {
            Cli::err() << "lumo " << verb.name << ": Die Datei \"" << file << "\" wurde nicht gefunden." << Qt::endl;
            return std::nullopt;
        }
        if (!input.open(QIODevice::ReadOnly)) {
            Cli::err() << "lumo " << verb.name << ": Die Datei \"" << file
                       << "\" kann nicht gelesen werden: " << input.errorString() << Qt::endl;
            return std::nullopt;
        }
    }
    return input.readAll();
}

int runImport(const QStringList &arguments)
{
    const Verb &verb = importVerb();
    QStringList names;
    std::optional<QuestionImport::Format> format;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--format")) {
            format = i + 1 < arguments.size() ? QuestionImport::FormatNamed(arguments.at(++i)) : std::nullopt;
            if (!format)
                return Cli::usageError(verb, QStringLiteral("Nach --format gehört gift, aiken oder table."));
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return Cli::usageError(verb, QStringLiteral("Unbekannte Option \"%1\".").arg(argument));
        } else {
            names.append(argument);
        }
    }
    if (names.size() != 2)
        return Cli::usageError(verb, names.size() < 2 ? QStringLiteral("Das Dokument oder die Datei fehlt.")
                                                      : QStringLiteral("Zu viele Argumente."));
    const QString &document = names.at(0);
    if (PageExport::KindOf(document) != DocumentKind::Quiz)
        return Cli::usageError(verb, QStringLiteral("Fragen lassen sich nur in ein LumoQuiz-Dokument (.lumoquiz) "
                                                    "importieren."));
    const auto bytes = readInput(verb, names.at(1));
    if (!bytes)
        return Cli::ExitUsage;

    QuestionImport::Result result;
    try {
        result = QuestionImport::Read(QuestionImport::DecodeBytes(*bytes), format);
    } catch (const LumoError &error) {
        Cli::printError(error, verb.name, Cli::ErrorForm::Short, names.at(1));
        return Cli::ExitUsage;
    }

    if (!result.questions.isEmpty()) {
        cModel model(cModel::Program::Quiz);
        if (QFileInfo::exists(document)) {
            if (const auto status = DocumentCommand::openDocument(verb, document, model))
                return *status;
        } else if (!Cli::bindSupportLibrary()) {
            return Cli::ExitFailure;
        }
        try {
            if (!model.IsOpen())
                model.CreateDB();
            QuestionImport::Append(model, result.questions);
            model.SaveFile(document);
        } catch (const LumoError &error) {
            Cli::printError(error, verb.name, Cli::ErrorForm::Short, document);
            return Cli::ExitFailure;
        }
    }

    Cli::out() << QuestionImport::CountText(result.questions.size()) << " aus "
               << QuestionImport::FormatCaption(result.format) << " in \"" << document << "\" übernommen"
               << (result.questions.isEmpty() ? "." : ":") << '\n';
    for (qsizetype i = 0; i < result.questions.size(); ++i)
        Cli::out() << "  Zeile " << result.lines.at(i) << ": "
                   << QuestionImport::FirstWords(result.questions.at(i).question) << '\n';
    if (!result.skipped.isEmpty()) {
        Cli::out() << QuestionImport::CountText(result.skipped.size()) << " übersprungen:\n";
        for (const auto &skipped : std::as_const(result.skipped))
            Cli::out() << "  " << QuestionImport::SkippedText(skipped) << '\n';
    }
    Cli::out().flush();
    return result.questions.isEmpty() ? Cli::ExitFailure : Cli::ExitOk;
}

} // namespace

namespace QuestionBankVerbs {

bool IsGiftFile(const QString &output)
{
    return output.endsWith(QLatin1String(".gift"), Qt::CaseInsensitive);
}

int ExportGift(cModel &model, const QString &output, bool force)
{
    QList<Question> questions;
    try {
        questions = QuestionRows::ReadAll(model);
    } catch (const LumoError &error) {
        Cli::printError(error, QStringLiteral("export"), Cli::ErrorForm::Work);
        return Cli::ExitFailure;
    }
    if (!force && QFileInfo(output).isFile()) {
        Cli::err() << "lumo export: Die Datei \"" << output
                   << "\" existiert bereits; mit --force wird sie ersetzt." << Qt::endl;
        return Cli::ExitUsage;
    }
    const GiftWriter::Written written = GiftWriter::Write(questions);
    QString why;
    if (!AtomicFile::Write(output, written.text.toUtf8(), &why)) {
        Cli::err() << "lumo export: Die Datei \"" << output << "\" kann nicht geschrieben werden: " << why
                   << Qt::endl;
        return Cli::ExitUsage;
    }
    Cli::out() << QuestionImport::CountText(questions.size()) << " als GIFT in \"" << output << "\" geschrieben." << '\n';
    const QString note = GiftWriter::PicturesNote(written.pictures);
    if (!note.isEmpty())
        Cli::out() << note << '\n';
    Cli::out().flush();
    return Cli::ExitOk;
}

} // namespace QuestionBankVerbs

} // namespace lumo
