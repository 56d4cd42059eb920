#include "Verb.h"

#include "CharCodes.h"
#include "LumoError.h"

#include <QFile>
#include <optional>

// lumo encode / lumo decode: the conversions of LumoCode for pipes and files.
// The text is read whole as UTF-8 and the result written as UTF-8 with
// nothing added, so the output can be compared byte for byte.

namespace {

int runEncode(const QStringList &arguments);
int runDecode(const QStringList &arguments);

const Verb &encodeVerb()
{
    static const Verb verb{QStringLiteral("encode"), QStringLiteral("encode [--script] [DATEI]"),
                           QStringLiteral("Text in HTML-Zeichencodes (&#...;) umwandeln; mit --script nur "
                                          "die Zeichenketten in Javascript-Code"),
                           runEncode};
    return verb;
}

const Verb &decodeVerb()
{
    static const Verb verb{QStringLiteral("decode"), QStringLiteral("decode [DATEI]"),
                           QStringLiteral("HTML-Zeichencodes (&#...;) in Text zurückverwandeln"), runDecode};
    return verb;
}

struct Arguments
{
    bool script = false;
    std::optional<QString> path; // standard input without one
};

// Parses [--script] [FILE]; gives nothing after printing the usage error.
std::optional<Arguments> parseArguments(const Verb &verb, const QStringList &arguments, bool scriptAllowed,
                                        int &exitCode)
{
    Arguments parsed;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (isOption && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (isOption && scriptAllowed && argument == QLatin1String("--script")) {
            parsed.script = true;
        } else if (isOption) {
            exitCode = Cli::usageError(verb, QStringLiteral("unbekannte Option \"%1\"").arg(argument));
            return std::nullopt;
        } else if (!parsed.path) {
            parsed.path = argument;
        } else {
            exitCode = Cli::usageError(verb, QStringLiteral("nur eine Datei ist erlaubt"));
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<QByteArray> readInput(const Verb &verb, const std::optional<QString> &path)
{
    QFile file;
    QString source;
    bool opened;
    if (path) {
        file.setFileName(*path);
        source = QStringLiteral("Die Datei \"%1\"").arg(*path);
        opened = file.open(QIODevice::ReadOnly);
    } else {
        source = QStringLiteral("Die Standardeingabe");
        opened = file.open(stdin, QIODevice::ReadOnly);
    }
    QByteArray bytes;
    if (opened)
        bytes = file.readAll();
    if (!opened || file.error() != QFileDevice::NoError) {
        Cli::err() << "lumo " << verb.name << ": " << source << " kann nicht gelesen werden: " << file.errorString()
                   << Qt::endl;
        return std::nullopt;
    }
    return bytes;
}

template<typename Convert>
int convert(const Verb &verb, const QStringList &arguments, bool scriptAllowed, Convert &&conversion)
{
    int exitCode = Cli::ExitOk;
    const std::optional<Arguments> parsed = parseArguments(verb, arguments, scriptAllowed, exitCode);
    if (!parsed)
        return exitCode;
    const std::optional<QByteArray> input = readInput(verb, parsed->path);
    if (!input)
        return Cli::ExitUsage;
    QByteArray output;
    try {
        output = conversion(QString::fromUtf8(*input), parsed->script).toUtf8();
    } catch (const LumoError &e) {
        Cli::printError(e, verb.name);
        return Cli::ExitFailure;
    }
    Cli::writeStdout(output);
    return Cli::ExitOk;
}

int runEncode(const QStringList &arguments)
{
    return convert(encodeVerb(), arguments, true, [](const QString &text, bool script) {
        return CharCodes::ConvertToCharCodes(text, script);
    });
}

int runDecode(const QStringList &arguments)
{
    return convert(decodeVerb(), arguments, false,
                   [](const QString &text, bool) { return CharCodes::ConvertToText(text); });
}

const Verb::Registration encodeRegistration(encodeVerb());
const Verb::Registration decodeRegistration(decodeVerb());

} // namespace
