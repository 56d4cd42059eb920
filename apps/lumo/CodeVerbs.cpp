#include "apps/lumo/Verb.h"

#include "code/CharCodeStream.h"
#include "platform/LumoError.h"

#include <QFile>
#include <optional>

namespace lumo {

// lumo encode / lumo decode: the conversions of LumoCode for pipes and files.
// The text is read as UTF-8 and the result written as UTF-8 with nothing
// added, so the output can be compared byte for byte.

namespace {

int runEncode(const QStringList &arguments);
int runDecode(const QStringList &arguments);

const Verb &encodeVerb()
{
    static const Verb verb{QStringLiteral("encode"), QStringLiteral("encode [--script] [DATEI]"),
                           QStringLiteral("Wandelt Text in HTML-Zeichencodes (&#…;) um; mit --script nur "
                                          "die Zeichenketten in Javascript-Code."),
                           runEncode};
    return verb;
}

const Verb &decodeVerb()
{
    static const Verb verb{QStringLiteral("decode"), QStringLiteral("decode [DATEI]"),
                           QStringLiteral("Wandelt HTML-Zeichencodes (&#…;) in Text zurück."), runDecode};
    return verb;
}

// Large enough that reading costs little beside converting, small enough
// that a block's encoding, up to eight times its size, stays in the cache.
constexpr qint64 BlockSize = 64 * 1024;

struct Arguments
{
    bool script = false;
    std::optional<QString> path; // standard input without one
};

void printReadError(const Verb &verb, const QString &source, const QFile &file)
{
    Cli::err() << "lumo " << verb.name << ": " << source << " kann nicht gelesen werden: " << file.errorString()
               << Qt::endl;
}

// Parses [--script] [FILE]; gives nothing after printing the usage error.
std::optional<Arguments> parseArguments(const Verb &verb, const QStringList &arguments, bool scriptAllowed,
                                        int &exitCode)
{
    Arguments parsed;
    Cli::OptionParser parser(verb);
    parser.EndOfOptions().Unknown(QStringLiteral("unbekannte Option „%1“"));
    if (scriptAllowed)
        parser.Flag({QStringLiteral("--script")}, parsed.script);
    parser.Operands([&](const QString &path) {
        if (parsed.path)
            return Cli::Refusal(QStringLiteral("nur eine Datei ist erlaubt"));
        parsed.path = path;
        return Cli::Refusal();
    });
    if (!parser.Parse(arguments)) {
        exitCode = Cli::ExitUsage;
        return std::nullopt;
    }
    return parsed;
}

// Opens the file or standard input; prints the error and gives false when
// that fails.
bool openInput(const Verb &verb, const std::optional<QString> &path, QFile &file, QString &source)
{
    bool opened;
    if (path) {
        file.setFileName(*path);
        source = QStringLiteral("Die Datei „%1“").arg(*path);
        opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    } else {
        source = QStringLiteral("Die Standardeingabe");
        opened = file.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    if (!opened)
        printReadError(verb, source, file);
    return opened;
}

// The input is converted block by block as it is read, so a large file never
// stands in memory as a whole, nor as UTF-16. A failed decoding prints
// nothing on standard output, and it may fail anywhere in the text, so its
// output, at most three times the input, waits for the end; an encoding
// cannot fail and writes each block's output at once.
int convert(const Verb &verb, const QStringList &arguments, bool scriptAllowed, bool decode)
{
    int exitCode = Cli::ExitOk;
    const std::optional<Arguments> parsed = parseArguments(verb, arguments, scriptAllowed, exitCode);
    if (!parsed)
        return exitCode;
    QFile file;
    QString source;
    if (!openInput(verb, parsed->path, file, source))
        return Cli::ExitUsage;
    using Conversion = CharCodeStream::Conversion;
    CharCodeStream stream(decode ? Conversion::Decode : parsed->script ? Conversion::EncodeScript : Conversion::Encode);
    QByteArray block(BlockSize, Qt::Uninitialized);
    QByteArray output;
    try {
        for (;;) {
            const qint64 read = file.read(block.data(), BlockSize);
            if (read < 0 || file.error() != QFileDevice::NoError) {
                printReadError(verb, source, file);
                return Cli::ExitUsage;
            }
            if (read == 0)
                break;
            stream.Write(QByteArrayView(block.constData(), read), output);
            if (!decode && !output.isEmpty()) {
                if (!Cli::writeStdout(output))
                    return Cli::ExitUsage;
                output.truncate(0);
            }
        }
        stream.Finish(output);
    } catch (const LumoError &e) {
        Cli::printError(e, verb.name);
        return Cli::ExitFailure;
    }
    Cli::writeStdout(output);
    return Cli::ExitOk;
}

int runEncode(const QStringList &arguments)
{
    return convert(encodeVerb(), arguments, true, false);
}

int runDecode(const QStringList &arguments)
{
    return convert(decodeVerb(), arguments, false, true);
}

const Verb::Registration encodeRegistration(encodeVerb());
const Verb::Registration decodeRegistration(decodeVerb());

} // namespace

} // namespace lumo
