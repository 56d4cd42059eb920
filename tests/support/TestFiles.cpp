/*
 * File helpers for tests: read returns empty bytes when the file cannot be opened, and write does
 * nothing when it cannot open the file. matchesGolden compares bytes with a golden file and
 * explains any difference with a unified diff.
 */
#include "TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace lumo {

namespace TestFiles {

QByteArray png(const QByteArray &tail)
{
    // The eight-byte PNG signature followed by the caller's bytes.
    return QByteArrayLiteral("\x89PNG\r\n\x1A\n") + tail;
}


QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

::testing::AssertionResult matchesGolden(const QString &goldenPath, const QByteArray &actual)
{
    // Only the value 1 rewrites the golden file; any other value compares.
    if (qEnvironmentVariableIntValue("LUMO_UPDATE_GOLDEN") == 1) {
        write(goldenPath, actual);
        return ::testing::AssertionSuccess();
    }
    QFile golden(goldenPath);
    if (!golden.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "golden file missing: " << goldenPath.toStdString();
    const QByteArray expected = golden.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();

    // The actual bytes go to a temporary file so diff can compare two files; it is removed when
    // dir goes out of scope.
    QTemporaryDir dir;
    const QString actualPath = dir.filePath(QStringLiteral("actual"));
    write(actualPath, actual);
    QProcess diff;
    // --strip-trailing-cr makes diff print nothing when only CR line ends differ, which the
    // fallback message below covers.
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), QStringLiteral("--strip-trailing-cr"), goldenPath, actualPath});
    diff.waitForFinished();
    QByteArray text = diff.readAllStandardOutput();
    if (text.isEmpty())
        text = "(the files differ only in line ends)";
    return ::testing::AssertionFailure() << "differs from " << goldenPath.toStdString() << ":\n" << text.toStdString();
}

}

} // namespace lumo
