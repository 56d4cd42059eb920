#include "calc/ScriptCheck.h"

#include "platform/LumoError.h"
#include "document/PageFrame.h"
#include "framework/cAssembly.h"

#include <QJSEngine>
#include <QJSValue>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumo {

namespace {

// What the framework touches while it loads, and what the exercise script
// touches when it is shown and evaluated: elements to read and write, an
// empty form, and a timer that never fires (the framework wires the page
// from it; no page is there to wire).
const QString PageStandIn = QStringLiteral(
    "var window = this;\n"
    "var document = (function () {\n"
    "  var elements = {};\n"
    "  function element() { return { value: '', className: '', innerHTML: '', elements: [], focus: function () {} }; }\n"
    "  return {\n"
    "    readyState: 'complete',\n"
    "    addEventListener: function () {},\n"
    "    getElementById: function (id) { return elements[id] || (elements[id] = element()); }\n"
    "  };\n"
    "})();\n"
    "function setTimeout() { return 0; }\n");

// The page's own calls: showExercise renders a variant at random; each
// variant is rendered and evaluated here, so none escapes the check.
const QString PageCalls = QStringLiteral(
    "showExercise();"
    "for (var i = 0; i < exes.length; i++) { exes[i].ToHTML(); exes[i].Solution(); }");

const QString ScriptFile = QStringLiteral("Aufgaben-Script");

// The line of the exercise script an error names, 0 when it names another
// part or none.
int scriptLine(const QJSValue &error)
{
    const QJSValue line = error.property(QStringLiteral("lineNumber"));
    if (error.property(QStringLiteral("fileName")).toString().endsWith(ScriptFile) && line.isNumber())
        return line.toInt();
    return 0;
}

// A value as the status line shows it: at most ValueChars characters, the
// last one an ellipsis when the text was longer.
QString shortText(const QJSValue &value)
{
    if (value.isUndefined())
        return {};
    QString text = value.toString();
    if (text.size() > ScriptCheck::ValueChars) {
        text.truncate(ScriptCheck::ValueChars - 1);
        text.append(QChar(0x2026));
    }
    return text;
}

// Interrupts the engine when the time limit runs out first.
class Watchdog
{
public:
    Watchdog(QJSEngine &engine, std::chrono::milliseconds limit)
        : mThread([this, &engine, limit] {
              std::unique_lock lock(mMutex);
              if (!mStopped.wait_for(lock, limit, [this] { return mDone; })) {
                  mExpired = true;
                  engine.setInterrupted(true);
              }
          })
    {
    }
    ~Watchdog() { stop(); }

    // True when the limit ran out.
    bool stop()
    {
        {
            std::lock_guard lock(mMutex);
            mDone = true;
        }
        mStopped.notify_one();
        if (mThread.joinable())
            mThread.join();
        return mExpired;
    }

private:
    std::mutex mMutex;
    std::condition_variable mStopped;
    bool mDone = false;
    bool mExpired = false;
    std::thread mThread;
};

} // namespace

ScriptCheck::ScriptCheck(QString FrameworkScript, std::chrono::milliseconds TimeLimit)
    : mFramework(std::move(FrameworkScript))
    , mTimeLimit(TimeLimit)
{
}

QString ScriptCheck::FrameworkScript(const cAssembly &archive)
{
    const QString name = PageFrame::FrameworkScriptEntry(archive);
    if (name.isEmpty())
        throw LumoError(LumoErrors::InvalidArgument,
                        QStringLiteral("Das Framework-Archiv enthält kein Script lumo-*.js."));
    return QString::fromUtf8(archive.GetData(name));
}

std::optional<QString> ScriptCheck::Check(const QString &Script) const
{
    const Outcome outcome = Run(Script);
    if (!outcome.Failure || outcome.Line <= 0)
        return outcome.Failure;
    return *outcome.Failure + QStringLiteral(" (Zeile %1)").arg(outcome.Line);
}

ScriptCheck::Outcome ScriptCheck::Run(const QString &Script, const QStringList &Globals) const
{
    QJSEngine engine;
    Watchdog watchdog(engine, mTimeLimit);
    Outcome outcome;
    for (const auto &[code, file] : {std::pair{PageStandIn, QStringLiteral("Seite")},
                                     std::pair{mFramework, QStringLiteral("Framework")},
                                     std::pair{Script, ScriptFile},
                                     std::pair{PageCalls, QStringLiteral("Seite")}}) {
        const QJSValue result = engine.evaluate(code, file);
        if (result.isError()) {
            outcome.Failure = result.toString();
            outcome.Line = scriptLine(result);
            break;
        }
    }
    // The values are read while the time limit still runs: an object's
    // toString is the author's code too.
    QStringList values;
    if (!outcome.Failure) {
        const QJSValue global = engine.globalObject();
        for (const QString &name : Globals)
            values.append(shortText(global.property(name)));
    }
    if (watchdog.stop()) {
        outcome.Failure = QStringLiteral("Das Script läuft länger als %1 s (Endlosschleife?).")
                              .arg(double(mTimeLimit.count()) / 1000.0);
        outcome.Line = 0;
    }
    if (!outcome.Failure)
        outcome.Values = values;
    return outcome;
}

} // namespace lumo
