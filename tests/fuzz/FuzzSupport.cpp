/*
 * Gives the fuzz targets one start-up and a scratch folder: FuzzInit makes a process-wide
 * QCoreApplication, checks the temporary folder and binds the support library, aborting on any
 * failure so a broken setup is never taken for a finding; the file helpers place inputs in that
 * folder.
 */
#include "FuzzSupport.h"

#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace lumo {

namespace {
QTemporaryDir *tempDir()
{
    // Made on first call and removed with its content when the process exits.
    static QTemporaryDir dir;
    return &dir;
}
}

void FuzzInit(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    if (!tempDir()->isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    try {
        gRC5_Init(QStringLiteral(LUMO_FUZZ_RC5_DIR), true);
    } catch (const LumoError &e) {
        std::fprintf(stderr, "binding the support library failed: %s\n", qPrintable(e.description()));
        std::abort();
    }
}

QString FuzzFilePath(const QString &name)
{
    return tempDir()->filePath(name);
}

void WriteFuzzFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write aborts too, so no target ever reads a partly written input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace lumo
