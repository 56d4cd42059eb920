#pragma once

#include <QJSValue>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class QJSEngine;

namespace lumo {

class cAssembly;

// Runs an exercise script the way its page does, in Qt's JavaScript engine
// and without a browser: the framework script first (with a small stand-in
// for the page's window and document), then the exercise script, whose
// variants compute their numbers as it loads, then showExercise and every
// variant's ToHTML and Solution. Catches what the compiler lets through: a
// script that does not parse, an unknown name (Zufal(1,5)), any other
// error, and code that runs on and on (it is stopped after the time limit).
//
// Each Check runs in an engine of its own, so scripts cannot see each other.
class ScriptCheck
{
public:
    explicit ScriptCheck(QString FrameworkScript,
                          std::chrono::milliseconds TimeLimit = std::chrono::seconds(2));

    // The framework script a page of this archive uses. Fails with error 5
    // ("Das Framework-Archiv enthält kein Script lumo-*.js.") when there is
    // none.
    static QString FrameworkScript(const cAssembly &archive);

    // Empty when the script runs; otherwise the engine's message with the
    // line of the exercise script ("ReferenceError: Zufal is not defined
    // (Zeile 3)") or the note that the time limit ran out.
    std::optional<QString> Check(const QString &Script) const;

    // What one run of a script gave.
    struct Outcome
    {
        // The engine's message, without a line; or the note on the time
        // limit. Empty when the script ran.
        std::optional<QString> Failure;
        // The line of the exercise script the message names, from 1; 0
        // when it names none (framework, page calls, time limit).
        int Line = 0;
        // The text of each asked global after the run (String(value)), cut
        // to ValueChars characters, empty for one the script never set;
        // empty list after a failure.
        QStringList Values;
    };
    // Runs the script as Check does and reads the named globals of the
    // script (the variants' computed numbers) afterwards.
    Outcome Run(const QString &Script, const QStringList &Globals = {}) const;

    // What is read of one value: enough for a status line, never megabytes.
    static constexpr int ValueChars = 100;

    // Runs scripts one after another in one engine that loads the framework
    // once, as a page runs its variants one after another: what a script
    // leaves behind, the next one sees, as in the page. A fresh engine per
    // script would cost more than most scripts take to run. A script that
    // fails, or runs out of time, takes its engine with it (the next script
    // gets a fresh one), and so does one after which the process holds more
    // than MemoryBudget bytes, so that every script has nearly all the
    // memory to itself; and so does every ScriptsPerEngine-th script, as
    // what the scripts leave behind would slow the engine down more and more.
    // The time limit holds for each script.
    class Session
    {
    public:
        explicit Session(const ScriptCheck &check, quint64 MemoryBudget = 128 * 1024 * 1024);
        // Scripts run in one engine before the next gets a fresh one.
        static constexpr int ScriptsPerEngine = 500;
        ~Session();
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;

        // As ScriptCheck::Run, in the session's engine.
        Outcome Run(const QString &Script, const QStringList &Globals = {});
        // Whether the script parses, with the engine's message and line when
        // not; nothing of it runs, so the engine stays as it was.
        Outcome Parse(const QString &Script);

    private:
        // Loads the framework into a fresh engine unless one is ready.
        std::optional<Outcome> ready();

        struct Alarm;

        const ScriptCheck &mCheck;
        quint64 mMemoryBudget;
        // Destroyed after the engine it may watch.
        std::unique_ptr<Alarm> mAlarm;
        std::unique_ptr<QJSEngine> mEngine;
        QJSValue mPageCalls;
        int mScripts = 0;
    };

private:
    QString mFramework;
    std::chrono::milliseconds mTimeLimit;
};

} // namespace lumo
