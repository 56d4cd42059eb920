/*
 * Drives the separate check process from the window's and lumo's side. startProcess launches it
 * and sends the framework once. Submit writes a length-framed request and arms a single-shot
 * timer; onReadable, onFinished or onDeadline then settles the check by emitting Answered, the
 * latter two with an aborted answer and a fresh process. Run does the same synchronously in its
 * own read loop, while m_waiting silences the slots. retire lets go of the current process, and
 * the Encode/Decode pairs must keep the field order that CheckService reads and writes.
 */
#include "calc/CheckWorker.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopedValueRollback>
#include <QtEndian>

namespace lumo {

namespace {

// The kill comes a little after the worker's own interrupt, which stops a
// plain endless loop with the check's ordinary message; what the interrupt
// cannot stop (one long built-in call, a value that never turns into text)
// ends with the worker.
constexpr std::chrono::milliseconds Grace{1000};
// A worker that does not even start.
constexpr int StartWaitMs = 5000;
// Each message is preceded by a 4-byte big-endian length; Frame writes it and takeMessage reads it
// back.
constexpr qsizetype HeaderSize = 4;

// Every abort reason is prefixed with the same sentence, which Answer::aborted carries.
QString aborted(const QString &reason)
{
    return QStringLiteral("Die Prüfung wurde abgebrochen: ") + reason;
}

} // namespace

CheckWorker::CheckWorker(QString frameworkScript, QObject *parent)
    : QObject(parent)
    , m_framework(std::move(frameworkScript))
{
    m_deadline.setSingleShot(true);
    // With the 2000 ms limit and 1000 ms Grace, a check is given up after 3 seconds.
    m_deadline.setInterval(TimeLimit + Grace);
    connect(&m_deadline, &QTimer::timeout, this, &CheckWorker::onDeadline);
}

CheckWorker::~CheckWorker()
{
    // The worker and any ended one not reaped yet.
    if (m_process)
        m_process->disconnect(this);
    // retire may leave killed processes parented here until they finish. This kills and deletes
    // every direct QProcess child, the current one included, with its signals cut first so no slot
    // runs during destruction.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
}

QString CheckWorker::ProgramPath()
{
    // The override is taken as is, without checking that the file exists.
    const QString chosen = qEnvironmentVariable("LUMO_CHECK_PROGRAM");
    if (!chosen.isEmpty())
        return chosen;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lumocheck");
}

QString CheckWorker::TimeMessage()
{
    // The limit in whole seconds: 2000 ms gives 2.
    return aborted(QStringLiteral("Zeitlimit von %1 Sekunden überschritten.")
                       .arg(std::chrono::duration_cast<std::chrono::seconds>(TimeLimit).count()));
}

QString CheckWorker::MemoryMessage()
{
    return aborted(QStringLiteral("Speicherlimit von %1 MB überschritten.").arg(MemoryLimitMB));
}

QString CheckWorker::CrashMessage()
{
    return aborted(QStringLiteral("Das Script hat den Prüfprozess zum Absturz gebracht."));
}

QString CheckWorker::StartMessage()
{
    return aborted(QStringLiteral("Der Prüfprozess (lumocheck) lässt sich nicht starten."));
}

void CheckWorker::Start()
{
    // A retired or failed process leaves m_process null, so the next call launches a new one.
    if (!m_process)
        startProcess();
}

void CheckWorker::startProcess()
{
    m_process = new QProcess(this);
    // stderr is forwarded, so stdout carries only framed answers.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CheckWorker::onReadable);
    connect(m_process, &QProcess::finished, this, &CheckWorker::onFinished);
    // Only a failed start is handled here, since no finished signal follows it.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onFinished();
    });
    // Bytes left by an earlier process must not be taken as the start of the new one's first
    // frame.
    m_buffer.clear();
    m_process->start(ProgramPath(), {});
    // The framework goes first, once: every check then only sends its
    // variant.
    QByteArray framework;
    QDataStream stream(&framework, QIODevice::WriteOnly);
    stream << m_framework;
    m_process->write(Frame(framework));
}

void CheckWorker::retire()
{
    m_deadline.stop();
    m_busy = false;
    if (!m_process)
        return;
    // Disconnecting keeps the old process's output and finished signals from reaching onReadable
    // and onFinished, which would act on the next process.
    QProcess *old = std::exchange(m_process, nullptr);
    old->disconnect(this);
    if (old->state() == QProcess::NotRunning) {
        old->deleteLater();
        return;
    }
    old->kill();
    // Inside Run (m_waiting), the killed process is reaped at once, for up to one second.
    if (m_waiting) {
        // lumo waits anyway, and may have no event loop to reap it later.
        old->waitForFinished(1000);
        delete old;
        return;
    }
    // Reaped without the window waiting for it.
    connect(old, &QProcess::finished, old, &QObject::deleteLater);
}

void CheckWorker::Submit(const Request &request)
{
    // Only one check runs at a time. Dropping the running one also replaces its process, so its
    // late answer cannot be taken for this one's.
    if (m_busy)
        Cancel();
    Start();
    m_busy = true;
    // Only recorded; DecodeAnswer goes by the kind byte inside the answer.
    m_kind = request.kind;
    m_process->write(Frame(EncodeRequest(request)));
    m_deadline.start();
}

void CheckWorker::Cancel()
{
    if (!m_busy)
        return;
    retire();
    // The next check finds its worker ready.
    startProcess();
}

std::optional<QByteArray> CheckWorker::takeMessage()
{
    // Takes at most one frame; a partial header or body stays buffered. With 10 bytes buffered and
    // a header of 8, 4 + 8 = 12 > 10, so nothing is taken yet.
    if (m_buffer.size() < HeaderSize)
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(m_buffer.constData());
    if (m_buffer.size() - HeaderSize < qsizetype(size))
        return std::nullopt;
    QByteArray message = m_buffer.mid(HeaderSize, size);
    m_buffer.remove(0, HeaderSize + size);
    return message;
}

void CheckWorker::onReadable()
{
    // Run drains stdout itself; a readyRead emitted inside its waits would otherwise consume the
    // answer it looks for.
    if (m_waiting)
        return;
    m_buffer.append(m_process->readAllStandardOutput());
    const std::optional<QByteArray> message = takeMessage();
    // The frame is removed from the buffer even when no check waits, so a stray answer is
    // discarded.
    if (!message || !m_busy)
        return;
    m_deadline.stop();
    m_busy = false;
    Q_EMIT Answered(DecodeAnswer(*message));
}

CheckWorker::Answer CheckWorker::abortedAnswer(const QString &message) const
{
    Answer answer;
    // All three fields hold the reason, so a caller reading variant.Message or script.Failure sees
    // it without checking aborted.
    answer.aborted = message;
    answer.variant.Message = message;
    answer.script.Failure = message;
    return answer;
}

void CheckWorker::onFinished()
{
    if (!m_process || m_waiting)
        return;
    // Read before retire nulls m_process. Only a normal exit with ExitOutOfMemory counts as
    // memory; a signal death or any other code counts as a crash.
    const bool failedToStart = m_process->error() == QProcess::FailedToStart;
    const bool outOfMemory
        = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == ExitOutOfMemory;
    const bool wasBusy = m_busy;
    retire();
    // A process that ends between checks is not replaced here; the next Start launches one.
    if (!wasBusy)
        return; // started again with the next check
    Q_EMIT Answered(abortedAnswer(failedToStart ? StartMessage()
                                  : outOfMemory ? MemoryMessage()
                                                : CrashMessage()));
    startProcess();
}

void CheckWorker::onDeadline()
{
    // The timer can still fire after onReadable took the answer; then it does nothing.
    if (!m_busy)
        return;
    retire();
    Q_EMIT Answered(abortedAnswer(TimeMessage()));
    startProcess();
}

CheckWorker::Answer CheckWorker::Run(const Request &request)
{
    if (m_busy)
        Cancel();
    Start();
    // QProcess reports inside its waits; this loop reads for itself.
    const QScopedValueRollback waiting(m_waiting, true);
    // A failed start returns StartMessage at once instead of waiting out the limit.
    if (!m_process->waitForStarted(StartWaitMs)) {
        retire();
        return abortedAnswer(StartMessage());
    }
    m_process->write(Frame(EncodeRequest(request)));
    const QDeadlineTimer deadline(TimeLimit + Grace);
    while (true) {
        // Output is read before the state is checked, so an answer written just before the worker
        // exits is still taken.
        m_buffer.append(m_process->readAllStandardOutput());
        if (const std::optional<QByteArray> message = takeMessage())
            return DecodeAnswer(*message);
        if (m_process->state() == QProcess::NotRunning) {
            const bool outOfMemory
                = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == ExitOutOfMemory;
            retire();
            return abortedAnswer(outOfMemory ? MemoryMessage() : CrashMessage());
        }
        if (deadline.hasExpired()) {
            retire();
            return abortedAnswer(TimeMessage());
        }
        // Waits at most the remaining time and at least 1 ms; after a wait without output,
        // waitForFinished(0) polls for an exit without blocking.
        if (!m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            m_process->waitForFinished(0);
    }
}

QByteArray CheckWorker::Frame(const QByteArray &payload)
{
    // A 300-byte payload gets the header bytes 00 00 01 2C.
    QByteArray framed(HeaderSize, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), framed.data());
    return framed + payload;
}

QByteArray CheckWorker::EncodeRequest(const Request &request)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Every field is written whatever the kind, so DecodeRequest reads one fixed layout.
    out << quint8(request.kind) << request.text << request.code << request.script << request.globals;
    return bytes;
}

CheckWorker::Request CheckWorker::DecodeRequest(const QByteArray &payload)
{
    Request request;
    QDataStream in(payload);
    quint8 kind = 0;
    in >> kind >> request.text >> request.code >> request.script >> request.globals;
    // A kind byte past Parse falls back to Variant, so the value never leaves the enum.
    request.kind = kind <= quint8(Request::Kind::Parse) ? Request::Kind(kind) : Request::Kind::Variant;
    return request;
}

QByteArray CheckWorker::EncodeAnswer(Request::Kind kind, const Answer &answer)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The kind leads, so DecodeAnswer knows which of the two layouts follows.
    out << quint8(kind);
    if (kind == Request::Kind::Variant) {
        const VariantCheck::Result &result = answer.variant;
        out << result.Ok << result.Empty << result.Message << qint32(result.CodeLine) << qint32(result.TextLine)
            << qint32(result.TextColumn) << qint32(result.TextLength) << qint32(result.Values.size());
        for (const VariantCheck::Value &value : result.Values)
            out << value.Name << value.Text;
    } else {
        const ScriptCheck::Outcome &outcome = answer.script;
        // A flag plus text, so an empty failure message stays distinct from no failure.
        out << outcome.Failure.has_value() << outcome.Failure.value_or(QString()) << qint32(outcome.Line)
            << outcome.Values;
    }
    return bytes;
}

CheckWorker::Answer CheckWorker::DecodeAnswer(const QByteArray &payload)
{
    Answer answer;
    QDataStream in(payload);
    quint8 kind = 0;
    in >> kind;
    if (kind == quint8(Request::Kind::Variant)) {
        VariantCheck::Result &result = answer.variant;
        // These defaults stand when the stream runs short.
        qint32 line = -1;
        qint32 textLine = -1;
        qint32 textColumn = -1;
        qint32 textLength = 0;
        qint32 count = 0;
        in >> result.Ok >> result.Empty >> result.Message >> line >> textLine >> textColumn >> textLength >> count;
        result.CodeLine = line;
        result.TextLine = textLine;
        result.TextColumn = textColumn;
        result.TextLength = textLength;
        // Stops at a stream error, so a truncated payload or a bogus count ends the loop early.
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            VariantCheck::Value value;
            in >> value.Name >> value.Text;
            result.Values.append(value);
        }
    } else {
        bool failed = false;
        QString failure;
        qint32 line = 0;
        in >> failed >> failure >> line >> answer.script.Values;
        if (failed)
            answer.script.Failure = failure;
        answer.script.Line = line;
    }
    return answer;
}

} // namespace lumo
