#include "calc/ScriptCheck.h"

#include "platform/LumoError.h"
#include "document/PageFrame.h"
#include "framework/cAssembly.h"

#include <QJSEngine>
#include <QJSValue>

#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <unistd.h>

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
const QString PageFile = QStringLiteral("Seite");
const QString FrameworkFile = QStringLiteral("Framework");

// The line of the exercise script an error names, 0 when it names another
// part or none.
int scriptLine(const QJSValue &error)
{
    // A call that overflows the stack fails before it begins, and the
    // engine names the script's first line for it; the call that made it
    // (the frame after it) names the author's line.
    if (error.property(QStringLiteral("name")).toString() == QLatin1String("RangeError")
        && error.property(QStringLiteral("message")).toString().startsWith(QLatin1String("Maximum call stack size exceeded"))) {
        const QStringList frames = error.property(QStringLiteral("stack")).toString().split(QLatin1Char('\n'));
        const QString caller = frames.value(1);
        const qsizetype colon = caller.lastIndexOf(QLatin1Char(':'));
        bool number = false;
        const int line = colon < 0 ? 0 : QStringView(caller).mid(colon + 1).toInt(&number);
        if (number && QStringView(caller).left(colon).endsWith(ScriptFile))
            return line;
    }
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

struct Piece
{
    const QString &code;
    const QString &file;
};

// Evaluates the pieces in order; the first error ends it, with the engine's
// message and the line of the exercise script it names.
void evaluate(QJSEngine &engine, std::initializer_list<Piece> pieces, ScriptCheck::Outcome &outcome)
{
    for (const Piece &piece : pieces) {
        const QJSValue result = engine.evaluate(piece.code, piece.file);
        if (result.isError()) {
            outcome.Failure = result.toString();
            outcome.Line = scriptLine(result);
            return;
        }
    }
}

// Reads the asked globals and stops the watchdog: the values are read while
// the time limit still runs, as an object's toString is the author's code
// too.
template<typename Stop>
void finish(QJSEngine &engine, Stop &watchdog, const QStringList &Globals, std::chrono::milliseconds limit,
            ScriptCheck::Outcome &outcome)
{
    QStringList values;
    if (!outcome.Failure) {
        const QJSValue global = engine.globalObject();
        for (const QString &name : Globals)
            values.append(shortText(global.property(name)));
    }
    if (watchdog.stop()) {
        outcome.Failure =
            QStringLiteral("Das Script läuft länger als %1 s (Endlosschleife?).").arg(double(limit.count()) / 1000.0);
        outcome.Line = 0;
    }
    if (!outcome.Failure)
        outcome.Values = values;
}

// The memory the process holds (its resident pages); 0 where it cannot be
// read.
quint64 residentBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    const char *p = text;
    while (*p && *p != ' ')
        ++p;
    return quint64(std::strtoull(p, nullptr, 10)) * quint64(::sysconf(_SC_PAGESIZE));
}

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
    evaluate(engine, {{PageStandIn, PageFile}, {mFramework, FrameworkFile}, {Script, ScriptFile}, {PageCalls, PageFile}},
             outcome);
    finish(engine, watchdog, Globals, mTimeLimit, outcome);
    return outcome;
}

// ------------------------------------------------------------ session

// The watchdog of a session: one thread for all its scripts, armed for each
// and disarmed after it without waiting for the thread, so a script costs
// no thread of its own.
struct ScriptCheck::Session::Alarm
{
    Alarm()
        : thread([this] { watch(); })
    {
    }
    ~Alarm()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_one();
        thread.join();
    }

    void arm(QJSEngine &engine, std::chrono::milliseconds limit)
    {
        std::lock_guard lock(mutex);
        watched = &engine;
        deadline = std::chrono::steady_clock::now() + limit;
        expired = false;
        // A thread still waiting for an earlier deadline wakes by itself
        // and then waits for this one.
        if (idle)
            wake.notify_one();
    }
    // True when the limit ran out.
    bool stop()
    {
        std::lock_guard lock(mutex);
        watched = nullptr;
        return expired;
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex);
        while (!quit) {
            if (!watched) {
                idle = true;
                wake.wait(lock);
                idle = false;
                continue;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                expired = true;
                watched->setInterrupted(true);
                watched = nullptr;
                continue;
            }
            wake.wait_until(lock, deadline);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    QJSEngine *watched = nullptr;
    std::chrono::steady_clock::time_point deadline;
    bool expired = false;
    bool idle = false;
    bool quit = false;
    std::thread thread;
};

ScriptCheck::Session::Session(const ScriptCheck &check, quint64 MemoryBudget)
    : mCheck(check)
    , mMemoryBudget(MemoryBudget)
    , mAlarm(std::make_unique<Alarm>())
{
}

ScriptCheck::Session::~Session() = default;

std::optional<ScriptCheck::Outcome> ScriptCheck::Session::ready()
{
    if (mEngine)
        return std::nullopt;
    auto engine = std::make_unique<QJSEngine>();
    Outcome outcome;
    {
        Watchdog watchdog(*engine, mCheck.mTimeLimit);
        evaluate(*engine, {{PageStandIn, PageFile}, {mCheck.mFramework, FrameworkFile}}, outcome);
        finish(*engine, watchdog, {}, mCheck.mTimeLimit, outcome);
    }
    if (outcome.Failure)
        return outcome;
    // The page's calls are compiled once; each script's run calls them.
    mPageCalls = engine->evaluate(QStringLiteral("(function () {") + PageCalls + QStringLiteral("})"), PageFile);
    mEngine = std::move(engine);
    return std::nullopt;
}

ScriptCheck::Outcome ScriptCheck::Session::Run(const QString &Script, const QStringList &Globals)
{
    if (std::optional<Outcome> failed = ready())
        return *failed;
    Outcome outcome;
    {
        mAlarm->arm(*mEngine, mCheck.mTimeLimit);
        Alarm &watchdog = *mAlarm;
        evaluate(*mEngine, {{Script, ScriptFile}}, outcome);
        if (!outcome.Failure) {
            const QJSValue result = mPageCalls.call();
            if (result.isError()) {
                outcome.Failure = result.toString();
                outcome.Line = scriptLine(result);
            }
        }
        finish(*mEngine, watchdog, Globals, mCheck.mTimeLimit, outcome);
    }
    // A failed script may have stopped anywhere, an interrupted engine
    // stays interrupted: the next script starts from the framework again.
    // What the scripts leave behind grows with their number, and with it
    // the engine's every collection of garbage: after a number of scripts
    // the next one starts from the framework again too.
    if (outcome.Failure || ++mScripts >= ScriptsPerEngine || residentBytes() > mMemoryBudget) {
        mScripts = 0;
        mPageCalls = QJSValue();
        mEngine.reset();
    }
    return outcome;
}

ScriptCheck::Outcome ScriptCheck::Session::Parse(const QString &Script)
{
    if (std::optional<Outcome> failed = ready())
        return *failed;
    Outcome outcome;
    // A function that is never called: the engine compiles all of it and
    // runs nothing. Its first line is the script's first line, so a message
    // names the script's own line.
    evaluate(*mEngine, {{QStringLiteral("(function () {") + Script + QStringLiteral("\n})"), ScriptFile}}, outcome);
    return outcome;
}

} // namespace lumo
