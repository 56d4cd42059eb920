#pragma once

#include "calc/VariantCheck.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

class QProcess;

namespace lumo {

// Runs the author's script in a process of its own (bin/lumocheck), so that
// no script can take the window or lumo down with it: the worker has an
// address-space limit, is ended when it does not answer within the time
// limit, and reads the values it returns as short plain texts before it
// answers. A worker that crashed, ran out of memory or was ended gives way to
// a fresh one for the next check; between checks it stays alive, so a check
// costs no process start.
//
// The window uses Submit (asynchronous, Answered arrives later; a newer
// Submit or Cancel drops a running check); lumo uses Run, which waits.
class CheckWorker : public QObject
{
    Q_OBJECT
public:
    // One limit for the window, lumo check and the export: the author sees
    // the same verdict everywhere.
    static constexpr std::chrono::milliseconds TimeLimit{2000};
    static constexpr int MemoryLimitMB = 512;

    struct Request
    {
        // Variant: compiled and run in an engine of its own (the status
        // line). Script: a compiled script run in an engine of its own.
        // Session: a compiled script run in the engine the worker keeps
        // between such requests, where the framework is loaded already (the
        // variants of a document one after another, as its page runs them).
        // Parse: a compiled script only parsed in that engine.
        enum class Kind : quint8 { Variant, Script, Session, Parse };
        Kind kind = Kind::Variant;
        // Kind::Variant: the variant as the editors hold it (CR LF).
        QString text;
        QString code;
        // The other kinds: a compiled script and the globals to read after
        // it.
        QString script;
        QStringList globals;
    };

    struct Answer
    {
        // Set when the worker had to be ended or ended by itself: one German
        // sentence ("Die Prüfung wurde abgebrochen: ...").
        std::optional<QString> aborted;
        VariantCheck::Result variant; // Kind::Variant
        ScriptCheck::Outcome script;  // the other kinds
    };

    // An empty framework script checks with the compiler only.
    explicit CheckWorker(QString frameworkScript, QObject *parent = nullptr);
    ~CheckWorker() override;

    // LUMO_CHECK_PROGRAM, else lumocheck beside the program.
    static QString ProgramPath();

    // Starts the worker unless it runs; cheap when it does.
    void Start();
    bool Busy() const { return m_busy; }

    // Sends the request; Answered follows. A running check is dropped first.
    void Submit(const Request &request);
    // Drops a running check (its worker is ended and replaced).
    void Cancel();

    // Sends the request and waits for the answer or the end of the limits.
    Answer Run(const Request &request);

    // The messages of a check that did not end by itself.
    static QString TimeMessage();
    static QString MemoryMessage();
    static QString CrashMessage();
    static QString StartMessage();

    // The worker's side of the conversation (CheckService).
    static QByteArray Frame(const QByteArray &payload);
    static QByteArray EncodeRequest(const Request &request);
    static Request DecodeRequest(const QByteArray &payload);
    static QByteArray EncodeAnswer(Request::Kind kind, const Answer &answer);
    static Answer DecodeAnswer(const QByteArray &payload);

    // Exit codes of the worker that tell why it ended.
    static constexpr int ExitOutOfMemory = 3;
    static constexpr int ExitCrash = 4;

Q_SIGNALS:
    void Answered(const CheckWorker::Answer &answer);

private:
    void startProcess();
    void retire();
    void onReadable();
    void onFinished();
    void onDeadline();
    std::optional<QByteArray> takeMessage();
    Answer abortedAnswer(const QString &message) const;

    QString m_framework;
    QProcess *m_process = nullptr;
    QByteArray m_buffer;
    QTimer m_deadline;
    bool m_busy = false;
    // Run is waiting: it reads the answer itself.
    bool m_waiting = false;
    Request::Kind m_kind = Request::Kind::Variant;
};

} // namespace lumo
