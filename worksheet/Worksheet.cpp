#include "worksheet/Worksheet.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

namespace lumo {

namespace {

// Forty copies with pictures take about a second; a printer that has not
// finished after a minute hangs (an exercise script that never ends).
constexpr int ProgramTimeLimitMs = 60000;

LumoError sheetError(const QString &why)
{
    return LumoError(Worksheet::ErrorNumber, QStringLiteral("Das Arbeitsblatt konnte nicht erstellt werden: ") + why);
}

Worksheet::Result readDetail(const QByteArray &json)
{
    Worksheet::Result result;
    const QJsonObject detail = QJsonDocument::fromJson(json).object();
    for (const QJsonValue &value : detail.value(QStringLiteral("copies")).toArray()) {
        const QJsonObject copy = value.toObject();
        Worksheet::Copy item;
        item.variant = copy.value(QStringLiteral("variant")).toInt();
        item.text = copy.value(QStringLiteral("text")).toString();
        for (const QJsonValue &answer : copy.value(QStringLiteral("answers")).toArray())
            item.answers.append(answer.toString());
        result.copies.append(item);
    }
    for (const QJsonValue &value : detail.value(QStringLiteral("questions")).toArray()) {
        const QJsonObject question = value.toObject();
        Worksheet::Question item;
        item.text = question.value(QStringLiteral("question")).toString();
        for (const QJsonValue &right : question.value(QStringLiteral("right")).toArray())
            item.right.append(right.toBool());
        result.questions.append(item);
    }
    return result;
}

} // namespace

quint32 Worksheet::NewSeed()
{
    return QRandomGenerator::global()->bounded(1u, MaxDrawnSeed + 1);
}

std::optional<quint32> Worksheet::ParseSeed(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 10)
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = trimmed.toULongLong(&ok);
    if (!ok || value > 0xffffffffull)
        return std::nullopt;
    return quint32(value);
}

QString Worksheet::SeedError(const QString &text)
{
    return QStringLiteral("Der Startwert \"%1\" ist ungültig: erlaubt ist eine ganze Zahl von 0 bis 4294967295.")
        .arg(text);
}

int Worksheet::DefaultCopies(int variants)
{
    return std::clamp(variants, MinCopies, MaxCopies);
}

QString Worksheet::CopiesError()
{
    return QStringLiteral("Die Anzahl der Blätter muss zwischen %1 und %2 liegen.").arg(MinCopies).arg(MaxCopies);
}

QString Worksheet::SpaceError()
{
    return QStringLiteral("Der Platz zum Rechnen ist eine Zahl von Zeilen von 0 bis %1.").arg(MaxSpace);
}

QString Worksheet::PdfPath(const QString &chosen)
{
    return chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".pdf");
}

QString Worksheet::PdfBesideDocument(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".pdf");
}

QString Worksheet::Program()
{
    const QString chosen = qEnvironmentVariable("LUMO_SHEET_PROGRAM");
    if (!chosen.isEmpty())
        return chosen;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lumosheet");
}

Worksheet::Result Worksheet::Make(const PageExport &exporter, const Options &options, const QString &pdfPath)
{
    return withErrorTag(u" Worksheet.Make.", [&] {
        if (options.copies < MinCopies || options.copies > MaxCopies)
            throw LumoError(LumoErrors::InvalidArgument, CopiesError());
        if (options.space < 0 || options.space > MaxSpace)
            throw LumoError(LumoErrors::InvalidArgument, SpaceError());
        // A document that does not build stops here, before anything is written.
        exporter.CreateCode({}, false);

        QTemporaryDir folder(PrivateTempFolder::Path() + QStringLiteral("sheet-XXXXXX"));
        if (!folder.isValid())
            throw sheetError(QStringLiteral("Der temporäre Ordner lässt sich nicht anlegen."));
        const QString page = folder.filePath(QStringLiteral("blatt.html"));
        const QString printed = folder.filePath(QStringLiteral("blatt.pdf"));
        const PageExport::Result exported =
            exporter.ExportToFile(page, {}, PageExport::Decisions::Always(PageExport::Answer::Yes));
        if (const auto &failure = exported.failure())
            throw failure->ToError();

        QStringList arguments{page,
                              printed,
                              QStringLiteral("--seed"),
                              QString::number(options.seed),
                              QStringLiteral("--copies"),
                              QString::number(options.copies),
                              QStringLiteral("--space"),
                              QString::number(options.space)};
        if (!options.key)
            arguments.append(QStringLiteral("--no-key"));
        QProcess program;
        program.setProgram(Program());
        program.setArguments(arguments);
        // The engine's own notes are of no use to the user.
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start();
        if (!program.waitForStarted())
            throw sheetError(QStringLiteral("Das Druckprogramm (lumosheet) lässt sich nicht starten."));
        if (!program.waitForFinished(ProgramTimeLimitMs)) {
            program.kill();
            program.waitForFinished();
            throw sheetError(QStringLiteral("Das Druckprogramm (lumosheet) hat nach einer Minute nicht geantwortet."));
        }
        const QByteArray detail = program.readAllStandardOutput();
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            QString why = QJsonDocument::fromJson(detail).object().value(QStringLiteral("error")).toString();
            if (why.isEmpty())
                why = QStringLiteral("Das Druckprogramm (lumosheet) ist abgebrochen.");
            throw sheetError(why);
        }
        QFile file(printed);
        if (!file.open(QIODevice::ReadOnly))
            throw sheetError(QStringLiteral("Das Druckprogramm hat kein PDF geschrieben."));
        QString why;
        if (!AtomicFile::Write(pdfPath, file.readAll(), &why))
            throw LumoError(LumoErrors::PathFileAccess,
                            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(pdfPath, why));
        Result result = readDetail(detail);
        result.pdf = pdfPath;
        result.pictures = exported.pictures;
        return result;
    });
}

} // namespace lumo
