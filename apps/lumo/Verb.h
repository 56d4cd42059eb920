#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

namespace lumo {

class LumoError;

// One verb of the lumo command line. Each *Verbs.cpp file registers its verbs
// with a static Verb::Registration; main() only dispatches.
struct Verb
{
    QString name;
    QString usage;   // one line, after "lumo "
    QString summary; // German, one line
    // Arguments after the verb. Returns the exit status: 0 success, 1 a
    // failure of the work itself or of the support library's binding, 2 a
    // usage or file error.
    std::function<int(const QStringList &arguments)> run;

    static const std::vector<Verb> &all();
    // The registered verb of that name; it must exist.
    static const Verb &named(const QString &name);

    struct Registration
    {
        explicit Registration(Verb verb);
    };
};

namespace Cli {
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Messages for the terminal. Texts of the suite are kept with CR LF; these
// streams write them with LF, as a terminal expects. Generated scripts and
// pages never go through them (see writeStdout).
QTextStream &out();
QTextStream &err();
// Writes raw bytes to standard output, unchanged (no newline translation).
// False once a write to standard output has failed (a full disk, a closed
// pipe): the verb may stop there, finishOutput reports it.
bool writeStdout(const QByteArray &bytes);
// After a verb: flushes standard output; when any write to it failed,
// prints why and gives ExitUsage instead of the verb's status.
int finishOutput(const QString &verb, int status);
// Prints "Aufruf: lumo <usage>" to standard error and returns ExitUsage.
int usageError(const Verb &verb, const QString &message = {});
// Folder of the lumo executable, ending with "/".
QString programFolder();
// Binds the support library from RC5/ beside lumo; prints the error and
// returns false when that fails. The verb then ends with ExitFailure.
bool bindSupportLibrary();

// The one way every verb reports an error on standard error: one line of
// "lumo VERB: " (or "lumo: " without a verb), what it concerns and ": "
// when given, and the description; no number and no source.
void printError(const LumoError &error, const QString &verb, const QString &about = {});
// A text of several lines as one line.
QString OneLine(const QString &text);

// The sentence that refuses an argument; none when the argument was taken.
using Refusal = std::optional<QString>;

// The one parser of every verb's arguments. The verb names its options,
// each with what taking it does; Parse walks the arguments once, in order,
// and stops at the first one refused, printing its sentence and the verb's
// usage (usageError). An argument that starts with "-" and is longer than
// that is an option; every other argument ("-" too) is an operand.
class OptionParser
{
public:
    explicit OptionParser(const Verb &verb);

    // An option without a value ("--force").
    OptionParser &Flag(const QStringList &names, bool &set);
    OptionParser &Flag(const QStringList &names, std::function<Refusal()> take);
    // An option with the next argument as its value, whatever it looks like
    // ("-o SEITE"); missing: the sentence when no argument follows.
    OptionParser &Value(const QStringList &names, const QString &missing,
                        std::function<Refusal(const QString &value)> take);
    // The same, keeping the value as it is (the last one given).
    OptionParser &Value(const QStringList &names, const QString &missing, QString &value);
    // An option whose value may follow, when follows(next) says so, or be
    // joined to it by "=" ("--scorm [2004]", "--scorm=2004"); take is not
    // asked without a value.
    OptionParser &OptionalValue(const QString &name, std::function<bool(const QString &next)> follows,
                                std::function<Refusal(const QString &value)> take);
    // Every operand, in order.
    OptionParser &Operands(std::function<Refusal(const QString &operand)> take);
    // "--" ends the options: every argument after it is an operand.
    OptionParser &EndOfOptions();
    // The sentence for an option the verb does not know, %1 its name.
    OptionParser &Unknown(const QString &sentence);

    // False after the refusal has been printed.
    bool Parse(const QStringList &arguments) const;
    // The first operand as Parse would find it, taking and printing nothing:
    // unknown options are passed over, a value option passes over its value.
    std::optional<QString> FirstOperand(const QStringList &arguments) const;

private:
    struct Option
    {
        QStringList names;
        enum class Shape { Flag, Value, OptionalValue } shape = Shape::Flag;
        QString missing;
        std::function<bool(const QString &)> follows;
        std::function<Refusal(const QString &)> take;
    };
    const Option *find(const QString &argument, QString *joined) const;

    const Verb &m_verb;
    std::vector<Option> m_options;
    std::function<Refusal(const QString &)> m_operands;
    bool m_endOfOptions = false;
    QString m_unknown = QStringLiteral("Unbekannte Option „%1“.");
};
}

} // namespace lumo
