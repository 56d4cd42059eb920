// lumo import, and lumo export to a GIFT or Moodle XML file: LumoQuiz's
// questions to and from a learning platform's question bank.

#include "apps/lumo/QuestionBankVerbs.h"

#include "apps/lumo/DocumentCommand.h"
#include "apps/lumo/Verb.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "quiz/GiftWriter.h"
#include "quiz/QuestionNotes.h"
#include "quiz/MoodleXmlWriter.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionSource.h"

#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace lumo {

namespace {

// Declared ahead because importVerb names it in the Verb it builds, before the definition further
// down.
int runImport(const QStringList &arguments);

const Verb &importVerb()
{
    // A function-local static built on the first call; the registration below and runImport both
    // reach this one object through importVerb.
    static const Verb verb{QStringLiteral("import"),
                           QStringLiteral("import DOKUMENT.lumoquiz DATEI [--format gift|aiken|table|moodle]"),
                           QStringLiteral("Hängt die Fragen einer GIFT-, Aiken-, Tabellen- oder Moodle-XML-Datei "
                                          "(- liest die Standardeingabe) an ein LumoQuiz-Dokument an, das bei "
                                          "Bedarf angelegt wird; die Bilder einer Moodle-XML-Datei kommen in den "
                                          "Ordner des Dokuments. Nennt übersprungene Fragen mit Zeile und Grund. "
                                          "Ende-Status 0: alle übernommen, 1: einige übersprungen, 2: keine "
                                          "übernommen."),
                           runImport};
    return verb;
}

// A namespace-scope object, so it is constructed during static initialisation and hands the import
// verb to Verb::Registration without any call from elsewhere in this file.
const Verb::Registration importRegistration(importVerb());

int runImport(const QStringList &arguments)
{
    const Verb &verb = importVerb();
    QStringList names;
    std::optional<QuestionImport::Format> format;
    const QString noFormat = QStringLiteral("Nach --format gehört gift, aiken, table oder moodle.");
    Cli::OptionParser parser(verb);
    // Format stays empty when --format is absent and is passed on as it is. An unknown name such
    // as "--format csv" also leaves it empty and is refused with noFormat.
    parser.Value({QStringLiteral("--format")}, noFormat, [&](const QString &value) {
        format = QuestionImport::FormatNamed(value);
        return format ? Cli::Refusal() : Cli::Refusal(noFormat);
    });
    // Every operand is collected and the count is checked only after parsing. One operand yields
    // "Das Dokument oder die Datei fehlt.", and three yield "Zu viele Argumente.".
    parser.Operands([&](const QString &name) {
        names.append(name);
        return Cli::Refusal();
    });
    if (!parser.Parse(arguments))
        return Cli::ExitUsage;
    if (names.size() != 2)
        return Cli::usageError(verb, names.size() < 2 ? QStringLiteral("Das Dokument oder die Datei fehlt.")
                                                      : QStringLiteral("Zu viele Argumente."));
    const QString &document = names.at(0);
    // The target must be a kind with a question bank. This is decided from the path alone, before
    // the source is read or the document touched.
    const KindTraits *kind = KindTraits::ForPath(document);
    if (!kind || !kind->HasQuestionBank())
        return Cli::usageError(verb, QStringLiteral("Fragen lassen sich nur in ein LumoQuiz-Dokument (.lumoquiz) "
                                                    "importieren."));
    // A file's pictures come from its folder; the standard input has none.
    const QString &source = names.at(1);
    // "-" stands for the standard input, which is read under the label "Standardeingabe" and has
    // no folder to take pictures from.
    const bool standardInput = source == QLatin1String("-");
    QuestionImport::Result result;
    try {
        result = standardInput
            ? QuestionImport::ReadBytes(QuestionSource::ReadStream(fileno(stdin), QStringLiteral("Standardeingabe")),
                                        format)
            : QuestionImport::ReadFile(source, format);
    } catch (const LumoError &error) {
        // The sentences of the source name the file themselves.
        const bool named = error.source().contains(QLatin1String(" QuestionSource."));
        Cli::printError(error, verb.name, named ? QString() : source);
        return Cli::ExitUsage;
    }

    // The document is opened, created or saved only when at least one question was read; with none
    // it stays as it was.
    if (!result.questions.isEmpty()) {
        cModel model(kind->Kind());
        // An existing document is opened, and any status openDocument gives ends the import; a new
        // document first needs the support library bound.
        if (QFileInfo::exists(document)) {
            if (const auto status = DocumentCommand::openDocument(verb, document, model))
                return *status;
        } else if (!Cli::bindSupportLibrary()) {
            return Cli::ExitFailure;
        }
        try {
            // The model is still closed only when the document did not exist, so a fresh database
            // is made for it here.
            if (!model.IsOpen())
                model.CreateDB();
            // The pictures a Moodle XML file carries go beside the document.
            if (!result.carried.isEmpty())
                QuestionImport::PlacePictures(result, QFileInfo(document).absolutePath(), true);
            QuestionImport::Append(model, result.questions);
            model.SaveFile(document);
        } catch (const LumoError &error) {
            Cli::printError(error, verb.name, document);
            return Cli::ExitFailure;
        }
    }

    // One text, written at once: a line each for 100,000 questions.
    QString report;
    // The report reserves 48 characters per question; for example, 1,000 questions reserve 48,000,
    // so it grows without repeated reallocation.
    report.reserve(int(result.questions.size()) * 48);
    report += QuestionImport::CountText(result.questions.size()) + QStringLiteral(" aus ")
        + QuestionImport::FormatCaption(result.format) + QStringLiteral(" in „") + document
        + QStringLiteral("“ übernommen") + (result.questions.isEmpty() ? u'.' : u':') + u'\n';
    for (qsizetype i = 0; i < result.questions.size(); ++i)
        report += QStringLiteral("  Zeile ") + QString::number(result.lines.at(i)) + QStringLiteral(": ")
            + QuestionImport::FirstWords(result.questions.at(i).question) + u'\n';
    if (!result.skipped.isEmpty()) {
        report += QuestionImport::CountText(result.skipped.size()) + QStringLiteral(" übersprungen:\n");
        for (const auto &skipped : std::as_const(result.skipped))
            report += QStringLiteral("  ") + QuestionImport::SkippedText(skipped) + u'\n';
    }
    // Notes are shown in the same form as skipped questions but do not change the exit status.
    if (!result.notes.isEmpty()) {
        report += QStringLiteral("Hinweise:\n");
        for (const auto &note : std::as_const(result.notes))
            report += QStringLiteral("  ") + QuestionImport::SkippedText(note) + u'\n';
    }
    // The report is printed even when nothing was taken, so the skipped questions and their
    // reasons still reach the user.
    Cli::out() << report;
    Cli::out().flush();
    // A bank with nothing to take is as good as a file that cannot be read;
    // one with some questions skipped is imported all the same, and a
    // script learns so from the status.
    if (result.questions.isEmpty())
        return Cli::ExitUsage;
    // As the help text says, the status is 0 when every question came over and 1 (the failure
    // status) when some were skipped.
    return result.skipped.isEmpty() ? Cli::ExitOk : Cli::ExitFailure;
}

} // namespace

namespace QuestionBankVerbs {

// The test ignores case, so "bank.GIFT" counts as a GIFT file.
bool IsGiftFile(const QString &output)
{
    return output.endsWith(QLatin1String(".gift"), Qt::CaseInsensitive);
}

bool IsMoodleXmlFile(const QString &output)
{
    // Any name ending in ".xml", in any case, is taken as Moodle XML.
    return output.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

bool IsBankFile(const QString &output)
{
    // ExportBank writes GIFT when IsGiftFile holds and Moodle XML otherwise, so a name that passes
    // here gets one of the two writers.
    return IsGiftFile(output) || IsMoodleXmlFile(output);
}

void PrintQuestionNotes(cModel &model, const QString &where)
{
    QStringList notes;
    try {
        // The notes come from the page builder of the model's own program.
        notes = KindTraits::For(model.program()).Builder().Notes(model);
    } catch (const LumoError &error) {
        // A failure to build the notes is reported under "export" and leaves the caller's exit
        // status as it is, since nothing is returned.
        Cli::printError(error, QStringLiteral("export"));
        return;
    }
    if (notes.isEmpty())
        return;
    // The heading names where the notes apply, e.g. "in der GIFT-Datei", and each note follows
    // indented by two spaces.
    QString text = QuestionNotes::ExportHeading(where) + u'\n';
    for (const QString &note : std::as_const(notes))
        text += QStringLiteral("  ") + note + u'\n';
    Cli::err() << text;
    Cli::err().flush();
}

int ExportBank(cModel &model, const QString &documentPath, const QString &output, bool force)
{
    QList<Question> questions;
    try {
        // Questions are read before the output is checked, so a read failure leaves any existing
        // file untouched.
        questions = QuestionRows::ReadAll(model);
    } catch (const LumoError &error) {
        Cli::printError(error, QStringLiteral("export"));
        return Cli::ExitFailure;
    }
    // Only an existing regular file is refused without force; a folder of that name passes this
    // check.
    if (!force && QFileInfo(output).isFile()) {
        Cli::err() << "lumo export: Die Datei „" << output
                   << "“ existiert bereits; mit --force wird sie ersetzt." << Qt::endl;
        return Cli::ExitUsage;
    }
    const bool gift = IsGiftFile(output);
    QByteArray bytes;
    QString note;
    if (gift) {
        const GiftWriter::Written written = GiftWriter::Write(questions);
        // The GIFT text goes out as UTF-8. Its pictures are not in the file, and the note naming
        // them goes to standard output after the summary.
        bytes = written.text.toUtf8();
        note = GiftWriter::PicturesNote(written.pictures);
    } else {
        // Without a document path, the writer gets an empty folder to read relative pictures from.
        const QString folder = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath();
        const MoodleXmlWriter::Written written = MoodleXmlWriter::Write(questions, folder);
        bytes = written.xml;
        // Pictures the XML could not carry become a note on standard error, but the export still
        // ends with success.
        if (!written.pictureProblems.isEmpty())
            note = QStringLiteral("Diese Bilder fehlen in der Datei:\n  ")
                + written.pictureProblems.join(QStringLiteral("\n  "));
    }
    QString why;
    // On failure, why holds the reason, which is printed after the file name, and the usage status
    // is returned.
    if (!AtomicFile::Write(output, bytes, &why)) {
        Cli::err() << "lumo export: Die Datei „" << output << "“ kann nicht geschrieben werden: " << why
                   << Qt::endl;
        return Cli::ExitUsage;
    }
    const QString caption = gift ? QStringLiteral("GIFT") : QStringLiteral("Moodle-XML");
    Cli::out() << QuestionImport::CountText(questions.size()) << " als " << caption << " in „" << output
               << "“ geschrieben." << '\n';
    if (gift && !note.isEmpty())
        Cli::out() << note << '\n';
    Cli::out().flush();
    if (!gift && !note.isEmpty()) {
        Cli::err() << note << '\n';
        Cli::err().flush();
    }
    // Notes on questions that come out differently from the editor are printed last, on standard
    // error.
    PrintQuestionNotes(model, gift ? QStringLiteral("in der GIFT-Datei") : QStringLiteral("in der Moodle-XML-Datei"));
    return Cli::ExitOk;
}

} // namespace QuestionBankVerbs

} // namespace lumo
