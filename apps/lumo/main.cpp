/*
 * Dispatches the first argument to the registered verb of that name and passes its status through
 * finishOutput, so a failed write to stdout still changes the exit status. Help goes to stdout
 * when asked for; it goes to stderr, with ExitUsage, when no verb or an unknown one is given.
 */
#include "apps/lumo/Verb.h"

#include "platform/LumoError.h"

#include <QCoreApplication>

namespace lumo {

namespace {
// Returns 0 so it can serve as the status of the help request.
int printHelp(QTextStream &stream)
{
    stream << "Aufruf: lumo <Befehl> [Argumente]\n\nBefehle:\n";
    for (const Verb &verb : Verb::all())
        stream << "  lumo " << verb.usage << "\n      " << verb.summary << '\n';
    stream.flush();
    return 0;
}
}

} // namespace lumo

using namespace lumo;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        printHelp(Cli::err());
        return Cli::ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("help") || name == QLatin1String("--help") || name == QLatin1String("-h"))
        return Cli::finishOutput(QString(), printHelp(Cli::out()));
    for (const Verb &verb : Verb::all()) {
        if (verb.name != name)
            continue;
        // Stays ExitFailure when the verb throws, so an uncaught exception still ends the process
        // with status 1 after its message.
        int status = Cli::ExitFailure;
        try {
            status = verb.run(arguments);
        } catch (...) {
            // What a verb did not catch itself (memory running out) is
            // told as any other failure.
            Cli::printError(LumoError::fromCurrent(), verb.name);
        }
        return Cli::finishOutput(verb.name, status);
    }
    Cli::err() << "lumo: unbekannter Befehl „" << name << "“\n";
    printHelp(Cli::err());
    return Cli::ExitUsage;
}
