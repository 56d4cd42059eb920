#include "Verb.h"

#include "LumoError.h"
#include "modRC5.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {
std::vector<Verb> &registry()
{
    static std::vector<Verb> verbs;
    return verbs;
}
}

const std::vector<Verb> &Verb::all()
{
    return registry();
}

const Verb &Verb::named(const QString &name)
{
    for (const Verb &verb : registry()) {
        if (verb.name == name)
            return verb;
    }
    std::abort();
}

Verb::Registration::Registration(Verb verb)
{
    registry().push_back(std::move(verb));
}

namespace Cli {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void writeStdout(const QByteArray &bytes)
{
    out().flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int usageError(const Verb &verb, const QString &message)
{
    if (!message.isEmpty())
        err() << "lumo " << verb.name << ": " << message << '\n';
    err() << "Aufruf: lumo " << verb.usage << Qt::endl;
    return ExitUsage;
}

QString programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool bindSupportLibrary()
{
    try {
        gRC5_Init(programFolder() + QStringLiteral("RC5/"), true);
        return true;
    } catch (const LumoError &e) {
        err() << "lumo: " << e.description() << Qt::endl;
        return false;
    }
}

}
