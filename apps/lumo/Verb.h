#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>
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
}

} // namespace lumo
