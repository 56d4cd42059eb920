/*
 * Keeps the list of verbs that static registrations fill, gives text streams for the terminal, and
 * parses each verb's arguments. Text sent through out() and err() passes a TerminalDevice that
 * drops the CR of each CR LF pair. writeStdout puts raw bytes on stdout only after flushing that
 * text, so both kinds reach the file in the order written. Failed writes to stdout go through
 * checked, which keeps the first errno in stdoutError; finishOutput turns it into a message and
 * ExitUsage. OptionParser collects option descriptions through chained calls and then walks the
 * arguments in Parse or FirstOperand.
 */
#include "apps/lumo/Verb.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lumo {

namespace {
// The first error of a write to standard output (errno), 0 while none.
int stdoutError = 0;

// Passes ok through unchanged and records only a failure on stdout, and only the first one, so a
// later error never hides the cause. An errno of 0 is stored as EIO so stdoutError is nonzero
// after any failure. Failures on stderr are returned but not kept.
bool checked(std::FILE *stream, bool ok)
{
    if (!ok && stream == stdout && stdoutError == 0)
        stdoutError = errno ? errno : EIO;
    return ok;
}

// A function-local static is built on its first call, so Registration objects constructed during
// static initialization of other files find the vector ready, whatever order those files are
// initialized in.
std::vector<Verb> &registry()
{
    static std::vector<Verb> verbs;
    return verbs;
}

// Writes to a C stream with every CR LF turned into LF. A CR at the end of
// one write waits for the next, so a pair split between two writes is
// still seen.
class TerminalDevice final : public QIODevice
{
public:
    explicit TerminalDevice(std::FILE *stream)
        : m_stream(stream)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~TerminalDevice() override { flushPendingCr(); }

    // Writes a CR still held back from the last write, then flushes. It runs before raw bytes go
    // to the same stream and when the device is destroyed, so a trailing lone CR is not lost.
    void flushPendingCr()
    {
        if (m_pendingCr) {
            checked(m_stream, std::fputc('\r', m_stream) != EOF);
            m_pendingCr = false;
        }
        checked(m_stream, std::fflush(m_stream) == 0);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    // Builds the translated text in one buffer and writes it with one fwrite; a held CR is emitted
    // only when the next byte is not LF. Trace: writing "a\r" sends "a" and holds the CR; a
    // following "\nb" sends "\nb", giving "a\nb"; a following "b" instead sends "\rb". Returns
    // size, the count of bytes taken from the caller, not the count written.
    qint64 writeData(const char *data, qint64 size) override
    {
        QByteArray text;
        // Only a CR held from the previous write can add a byte beyond the input, so size + 1 is
        // enough.
        text.reserve(size + 1);
        for (qint64 i = 0; i < size; ++i) {
            if (m_pendingCr) {
                m_pendingCr = false;
                if (data[i] != '\n')
                    text += '\r';
            }
            if (data[i] == '\r')
                m_pendingCr = true;
            else
                text += data[i];
        }
        // An input of only a CR leaves text empty: nothing is written, but the stream is still
        // flushed.
        if (!text.isEmpty()
            && !checked(m_stream,
                        std::fwrite(text.constData(), 1, size_t(text.size()), m_stream) == size_t(text.size())))
            return -1;
        if (!checked(m_stream, std::fflush(m_stream) == 0))
            return -1;
        return size;
    }

private:
    std::FILE *m_stream;
    bool m_pendingCr = false;
};

// Each device is made once on first use and lives until exit, when its destructor writes any held
// CR.
TerminalDevice &stdoutDevice()
{
    static TerminalDevice device(stdout);
    return device;
}

TerminalDevice &stderrDevice()
{
    static TerminalDevice device(stderr);
    return device;
}
}

const std::vector<Verb> &Verb::all()
{
    return registry();
}

// Linear search in registration order, so with duplicate names the first one wins. An unknown name
// aborts the process, so callers pass only names that are registered.
const Verb &Verb::named(const QString &name)
{
    for (const Verb &verb : registry()) {
        if (verb.name == name)
            return verb;
    }
    std::abort();
}

// Appends in construction order, which is the order all() returns.
Verb::Registration::Registration(Verb verb)
{
    registry().push_back(std::move(verb));
}

namespace Cli {

QTextStream &out()
{
    // QTextStream buffers text itself, so anything that writes stdout directly must flush this
    // stream first, as writeStdout and finishOutput do.
    static QTextStream stream(&stdoutDevice());
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(&stderrDevice());
    return stream;
}

// Flushes pending text and the held CR first, so the raw bytes follow earlier messages. Once any
// stdout error is recorded nothing more is written, and the result tells whether stdout is still
// free of errors.
bool writeStdout(const QByteArray &bytes)
{
    out().flush();
    stdoutDevice().flushPendingCr();
    if (stdoutError == 0)
        checked(stdout, std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()));
    if (stdoutError == 0)
        checked(stdout, std::fflush(stdout) == 0);
    return stdoutError == 0;
}

// Also asks ferror, so a failure of any earlier write is caught, not only failures that went
// through checked. On error it prints e.g. "lumo worksheet: " and the reason, and replaces the
// verb's status with ExitUsage.
int finishOutput(const QString &verb, int status)
{
    out().flush();
    stdoutDevice().flushPendingCr();
    if (stdoutError == 0)
        checked(stdout, std::fflush(stdout) == 0 && !std::ferror(stdout));
    if (stdoutError == 0)
        return status;
    err() << "lumo";
    if (!verb.isEmpty())
        err() << ' ' << verb;
    err() << ": Die Ausgabe kann nicht geschrieben werden: " << AtomicFile::Reason(stdoutError) << Qt::endl;
    return ExitUsage;
}

int usageError(const Verb &verb, const QString &message)
{
    if (!message.isEmpty())
        err() << "lumo " << verb.name << ": " << message << '\n';
    err() << "Aufruf: lumo " << verb.usage << Qt::endl;
    return ExitUsage;
}

// Adds the slash only when it is missing, e.g. "/opt/lumo/bin" becomes "/opt/lumo/bin/", so
// callers can append a subfolder such as "RC5/" directly.
QString programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Only LumoError is caught; it is printed without a verb, as "lumo: " and the description.
bool bindSupportLibrary()
{
    try {
        gRC5_Init(programFolder() + QStringLiteral("RC5/"), true);
        return true;
    } catch (const LumoError &e) {
        printError(e, QString());
        return false;
    }
}

// Example: verb "worksheet" and about "a.lumocalc" give "lumo worksheet: a.lumocalc: " before the
// description, which OneLine flattens into one terminal line.
void printError(const LumoError &error, const QString &verb, const QString &about)
{
    err() << "lumo";
    if (!verb.isEmpty())
        err() << ' ' << verb;
    err() << ": ";
    if (!about.isEmpty())
        err() << about << ": ";
    err() << OneLine(error.description()) << Qt::endl;
}

OptionParser::OptionParser(const Verb &verb)
    : m_verb(verb)
{
}

// The lambda keeps a reference to set, so that bool must outlive every Parse call.
OptionParser &OptionParser::Flag(const QStringList &names, bool &set)
{
    return Flag(names, [&set]() -> Refusal {
        set = true;
        return std::nullopt;
    });
}

OptionParser &OptionParser::Flag(const QStringList &names, std::function<Refusal()> take)
{
    m_options.push_back({names, Option::Shape::Flag, {}, {}, [take = std::move(take)](const QString &) {
                             return take();
                         }});
    return *this;
}

OptionParser &OptionParser::Value(const QStringList &names, const QString &missing,
                                  std::function<Refusal(const QString &)> take)
{
    m_options.push_back({names, Option::Shape::Value, missing, {}, std::move(take)});
    return *this;
}

// Each occurrence overwrites value, which is held by reference, so the last one given wins.
OptionParser &OptionParser::Value(const QStringList &names, const QString &missing, QString &value)
{
    return Value(names, missing, [&value](const QString &given) {
        value = given;
        return Refusal();
    });
}

// Takes a single name: Parse tells the bare form from the joined one by comparing the argument
// with names.first().
OptionParser &OptionParser::OptionalValue(const QString &name, std::function<bool(const QString &)> follows,
                                          std::function<Refusal(const QString &)> take)
{
    m_options.push_back({{name}, Option::Shape::OptionalValue, {}, std::move(follows), std::move(take)});
    return *this;
}

OptionParser &OptionParser::Operands(std::function<Refusal(const QString &)> take)
{
    m_operands = std::move(take);
    return *this;
}

OptionParser &OptionParser::EndOfOptions()
{
    m_endOfOptions = true;
    return *this;
}

OptionParser &OptionParser::Unknown(const QString &sentence)
{
    m_unknown = sentence;
    return *this;
}

// Options are tried in registration order and each of their names in turn. An exact match wins for
// any shape, while "name=value" matches only an OptionalValue option: "--scorm=2004" returns that
// option and sets joined to "2004". joined is written only in that case.
const OptionParser::Option *OptionParser::find(const QString &argument, QString *joined) const
{
    for (const Option &option : m_options) {
        for (const QString &name : option.names) {
            if (argument == name)
                return &option;
            if (option.shape == Option::Shape::OptionalValue && argument.startsWith(name + u'=')) {
                *joined = argument.mid(name.size() + 1);
                return &option;
            }
        }
    }
    return nullptr;
}

bool OptionParser::Parse(const QStringList &arguments) const
{
    const auto refused = [this](const Refusal &refusal) {
        if (refusal)
            usageError(m_verb, *refusal);
        return refusal.has_value();
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and everything after "--" (when enabled) are operands; without an Operands
        // callback they are accepted and dropped.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-');
        if (!isOption) {
            if (refused(m_operands ? m_operands(argument) : Refusal()))
                return false;
            continue;
        }
        // Without EndOfOptions, "--" is looked up like any other option.
        if (m_endOfOptions && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString joined;
        const Option *option = find(argument, &joined);
        if (!option) {
            refused(m_unknown.arg(argument));
            return false;
        }
        Refusal refusal;
        switch (option->shape) {
        case Option::Shape::Flag:
            refusal = option->take(QString());
            break;
        case Option::Shape::Value:
            // The next argument is consumed whatever it looks like, even "-x"; when none follows,
            // the missing sentence becomes the refusal.
            refusal = i + 1 < arguments.size() ? option->take(arguments.at(++i)) : Refusal(option->missing);
            break;
        case Option::Shape::OptionalValue:
            // An argument other than the single name can only be the joined form, whose value is
            // empty for "--scorm=". In the bare form take runs only when a next argument exists
            // and follows accepts it; otherwise the option passes without a call and refusal stays
            // empty.
            if (argument != option->names.first())
                refusal = option->take(joined);
            else if (i + 1 < arguments.size() && option->follows(arguments.at(i + 1)))
                refusal = option->take(arguments.at(++i));
            break;
        }
        if (refused(refusal))
            return false;
    }
    return true;
}

// Walks like Parse but calls no take: unknown options and flags are skipped, a Value option also
// skips its next argument, and a bare OptionalValue skips the next one when follows accepts it.
// Example: "-o x.pdf a.lumocalc" gives "a.lumocalc"; options alone give nullopt.
std::optional<QString> OptionParser::FirstOperand(const QStringList &arguments) const
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || argument.size() <= 1 || !argument.startsWith(u'-'))
            return argument;
        if (m_endOfOptions && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString joined;
        const Option *option = find(argument, &joined);
        if (!option)
            continue;
        if (option->shape == Option::Shape::Value
            || (option->shape == Option::Shape::OptionalValue && argument == option->names.first()
                && i + 1 < arguments.size() && option->follows(arguments.at(i + 1))))
            ++i;
    }
    return std::nullopt;
}

// Example: "Zeile eins\r\nZeile zwei\n" becomes "Zeile eins Zeile zwei": each line break turns
// into a space, then simplified collapses runs of whitespace and trims the ends.
QString OneLine(const QString &text)
{
    // The windows' texts break their lines for a box; a terminal line
    // takes them as blanks.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line.simplified();
}

}

} // namespace lumo
