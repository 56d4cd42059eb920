/*
 * Prints worksheets through the external program lumosheet, or the program named in
 * LUMO_SHEET_PROGRAM. Make checks the options, builds the document, exports it as an HTML page
 * into a private temporary folder, and runs the printer with the seed, copies and space as
 * arguments. While the printer runs, its process tree is checked every 200 ms against a time limit
 * and a memory limit read from /proc, and the whole tree is killed on breach. On success the PDF
 * is written to the chosen path and the JSON detail the printer wrote to standard output is
 * returned. The other helpers parse seeds, build error texts and derive PDF paths.
 */
#include "worksheet/Worksheet.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

#include <signal.h>

namespace lumo {

namespace {

// How often the printer's memory is looked at while it works: a page grows
// by a few hundred megabytes a second at most.
constexpr int WatchIntervalMs = 200;
// What the printer's processes may hold together: the page's scripts, the
// engine itself (about 100 MB) and the pictures decoded for print. The
// script engine stops the scripts at MemoryLimitMb; this catches what it
// does not count (typed arrays, the page's elements).
constexpr qint64 ProcessTreeLimitBytes = qint64(2) * Worksheet::MemoryLimitMb * 1024 * 1024;

LumoError sheetError(const QString &why)
{
    return LumoError(Worksheet::ErrorNumber, QStringLiteral("Das Arbeitsblatt konnte nicht erstellt werden: ") + why);
}

// The process and every process below it (the engine's helpers), from /proc.
QList<qint64> processTree(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        // A process that ended between the listing and this read is skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        // The state and the parent id follow the last ')', and skipping ") " puts the parent id
        // second. For example, "812 (a) b) S 800 …" gives the fields "S", "800".
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(pid);
    }
    QList<qint64> tree{root};
    // The list grows while it is walked, so each process's children are visited in turn: root 10
    // with child 11, whose child is 12, gives [10, 11, 12].
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += children.value(tree.at(i));
    return tree;
}

// The memory the processes hold of their own (anonymous pages in RAM): the
// libraries they share are not counted again for every process.
qint64 ownMemory(const QList<qint64> &processes)
{
    qint64 total = 0;
    for (const qint64 pid : processes) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("RssAnon:")) {
                // "RssAnon:     1234 kB" becomes "1234 kB" after the label and trimming, and 1234
                // × 1024 bytes are added.
                total += line.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
                break;
            }
        }
    }
    return total;
}

// Ends the printer with everything it started, the helpers first, so that
// none keeps running a page without it.
void endTree(QProcess &program)
{
    const QList<qint64> tree = processTree(program.processId());
    // Walking the list backwards kills the deepest processes first; program.kill and
    // waitForFinished then end and reap the printer itself.
    for (qsizetype i = tree.size() - 1; i >= 0; --i)
        ::kill(pid_t(tree.at(i)), SIGKILL);
    program.kill();
    program.waitForFinished();
}

LumoError abortError(const QString &error)
{
    return LumoError(Worksheet::ErrorNumber, error);
}

Worksheet::Result readDetail(const QByteArray &json)
{
    Worksheet::Result result;
    // Invalid JSON or missing keys leave the lists empty; fields that are absent read as 0, an
    // empty string or false.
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
        for (const QJsonValue &answer : question.value(QStringLiteral("answers")).toArray())
            item.answers.append(answer.toString());
        result.questions.append(item);
    }
    return result;
}

} // namespace

quint32 Worksheet::NewSeed()
{
    // The upper bound of bounded is exclusive, so the drawn seed lies between 1 and MaxDrawnSeed
    // and is never 0.
    return QRandomGenerator::global()->bounded(1u, MaxDrawnSeed + 1);
}

std::optional<quint32> Worksheet::ParseSeed(const QString &text)
{
    const QString trimmed = text.trimmed();
    // 4294967295 has ten digits, so longer text cannot fit. Allowing only digits rejects the signs
    // that toULongLong would accept, such as "+5" or "-1". "4294967296" passes this check but
    // fails the range check below; " 42 " gives 42.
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
    return QStringLiteral("Der Startwert „%1“ ist ungültig: Erlaubt ist eine ganze Zahl von 0 bis 4294967295.")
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
    // "a.PDF" is kept as it is; "a" becomes "a.pdf".
    return chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".pdf");
}

QString Worksheet::PdfBesideDocument(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    // completeBaseName drops only the last suffix: "/x/test.v2.abc" becomes "/x/test.v2.pdf".
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".pdf");
}

int Worksheet::TimeLimit()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("LUMO_SHEET_TIME_LIMIT", &ok);
    // The variable can only shorten the limit: text that is not a number, values of 0 or below,
    // and values at or above TimeLimitSeconds fall back to TimeLimitSeconds.
    return ok && seconds > 0 && seconds < TimeLimitSeconds ? seconds : TimeLimitSeconds;
}

QString Worksheet::TimeLimitError(int seconds)
{
    return QStringLiteral("Das Arbeitsblatt wurde abgebrochen: Die Aufgabe rechnet länger als %1 Sekunden.")
        .arg(seconds);
}

QString Worksheet::MemoryLimitError()
{
    return QStringLiteral("Das Arbeitsblatt wurde abgebrochen: Die Aufgabe braucht mehr als %1 MB Speicher.")
        .arg(MemoryLimitMb);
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
        // The options are checked before the document is built or anything is exported.
        if (options.copies < MinCopies || options.copies > MaxCopies)
            throw LumoError(LumoErrors::InvalidArgument, CopiesError());
        if (options.space < 0 || options.space > MaxSpace)
            throw LumoError(LumoErrors::InvalidArgument, SpaceError());
        // A document that does not build stops here, before anything is written.
        exporter.CreateCode({}, false);

        // QTemporaryDir removes the folder and its contents when it goes out of scope, also when
        // an error is thrown below.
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
        // Without a key, the printer gets --no-key.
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
        const int seconds = TimeLimit();
        // The deadline counts from the printer's start, not from the start of Make.
        const QDeadlineTimer deadline(qint64(seconds) * 1000);
        // Each turn waits up to WatchIntervalMs. The state check ends the loop when
        // waitForFinished returned false because the process had already ended. A breach is
        // therefore found at most one interval, plus one /proc scan, late.
        while (!program.waitForFinished(WatchIntervalMs) && program.state() != QProcess::NotRunning) {
            if (deadline.hasExpired()) {
                endTree(program);
                throw abortError(TimeLimitError(seconds));
            }
            // The whole tree may hold twice MemoryLimitMb in megabytes of its own memory before it
            // is ended.
            if (ownMemory(processTree(program.processId())) > ProcessTreeLimitBytes) {
                endTree(program);
                throw abortError(MemoryLimitError());
            }
        }
        const QByteArray detail = program.readAllStandardOutput();
        // A crash or a nonzero exit code is reported from the printer's JSON. "aborted": "memory"
        // gives the memory message; otherwise its "error" text is used, or a generic message if
        // that is empty.
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            const QJsonObject answer = QJsonDocument::fromJson(detail).object();
            if (answer.value(QStringLiteral("aborted")).toString() == u"memory")
                throw abortError(MemoryLimitError());
            QString why = answer.value(QStringLiteral("error")).toString();
            if (why.isEmpty())
                why = QStringLiteral("Das Druckprogramm (lumosheet) ist abgebrochen.");
            throw sheetError(why);
        }
        QFile file(printed);
        if (!file.open(QIODevice::ReadOnly))
            throw sheetError(QStringLiteral("Das Druckprogramm hat kein PDF geschrieben."));
        QString why;
        // The printed PDF is read whole into memory and handed to AtomicFile::Write for the chosen
        // path.
        if (!AtomicFile::Write(pdfPath, file.readAll(), &why))
            throw LumoError(LumoErrors::PathFileAccess,
                            QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(pdfPath, why));
        // The detail is parsed only after a successful run; the pictures come from the HTML
        // export.
        Result result = readDetail(detail);
        result.pdf = pdfPath;
        result.pictures = exported.pictures;
        return result;
    });
}

} // namespace lumo
