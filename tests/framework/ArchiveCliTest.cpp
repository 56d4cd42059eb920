#include "LumoRun.h"
#include "TestPaths.h"
#include "cAssembly.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ArchiveCli, ListsTheBuiltArchive)
{
    const LumoRun run = LumoRun::of({QStringLiteral("list"), QStringLiteral(LUMO_TEST_ARCHIVE)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList names = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.first().startsWith(QLatin1String("jquery")));

    // The same list as the archive object reads it, and jQuery as Debian ships it.
    cAssembly archive;
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    ASSERT_EQ(names.size(), archive.Count());
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(names.at(i), archive.GetKey(i));
    EXPECT_EQ(archive.GetData(names.first()), readFile(QStringLiteral("/usr/share/javascript/jquery/jquery.min.js")));

    const LumoRun detailed = LumoRun::of({QStringLiteral("list"), QStringLiteral("-l"),
                                          QStringLiteral(LUMO_TEST_ARCHIVE)});
    ASSERT_EQ(detailed.exitCode, 0);
    const QStringList first = detailed.outText().section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.at(0), names.first());
    EXPECT_EQ(first.at(1).toLongLong(), archive.GetData(0).size());
    EXPECT_EQ(first.at(2), QStringLiteral("application/x-javascript"));
}

TEST(ArchiveCli, PackAndUnpackRoundTrip)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("quelle"));
    writeFile(source + QStringLiteral("/lumo-1.0.js"), "var lumo = {};");
    writeFile(source + QStringLiteral("/Übung/grüße.txt"), QStringLiteral("Grüße\r\n").toUtf8());
    writeFile(source + QStringLiteral("/leer.css"), QByteArray());
    const QString archivePath = dir.filePath(QStringLiteral("a.dll"));

    const LumoRun packed = LumoRun::of({QStringLiteral("pack"), source, archivePath});
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();

    const LumoRun listed = LumoRun::of({QStringLiteral("list"), archivePath});
    ASSERT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.outText(), QStringLiteral("leer.css\nlumo-1.0.js\nÜbung/grüße.txt\n"));

    const QString target = dir.filePath(QStringLiteral("ziel"));
    const LumoRun unpacked = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err.toStdString();
    for (const char *name : {"lumo-1.0.js", "Übung/grüße.txt", "leer.css"}) {
        const QString relative = QString::fromUtf8(name);
        EXPECT_TRUE(QFile::exists(target + QLatin1Char('/') + relative)) << name;
        EXPECT_EQ(readFile(target + QLatin1Char('/') + relative), readFile(source + QLatin1Char('/') + relative)) << name;
    }
}

TEST(ArchiveCli, UnpackRefusesNamesOutsideTheTarget)
{
    QTemporaryDir dir;
    for (const char *name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "c:evil.txt"}) {
        cAssembly archive;
        archive.IncludeFile(QStringLiteral("harmless.txt"), "ok");
        archive.IncludeFile(QString::fromUtf8(name), "evil");
        const QString archivePath = dir.filePath(QStringLiteral("evil.dll"));
        archive.SaveFramework(archivePath);
        const QString target = dir.filePath(QStringLiteral("inner/ziel"));
        const LumoRun run = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.errText().contains(QStringLiteral("unzulässigen Namen"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(target + QStringLiteral("/harmless.txt"))) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("inner/evil.txt")))) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt")))) << name;
    }
}

TEST(ArchiveCli, ErrorsAndUsage)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.dll"));
    writeFile(junk, "kein Archiv");
    const QString missing = dir.filePath(QStringLiteral("fehlt.dll"));

    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("list")}, 2, QStringLiteral("Aufruf: lumo list")},
        {{QStringLiteral("pack"), dir.path()}, 2, QStringLiteral("Aufruf: lumo pack")},
        {{QStringLiteral("unpack"), junk}, 2, QStringLiteral("Aufruf: lumo unpack")},
        {{QStringLiteral("list"), missing}, 2, QStringLiteral("Datei nicht gefunden")},
        {{QStringLiteral("unpack"), missing, dir.filePath(QStringLiteral("z"))}, 2, QStringLiteral("Datei nicht gefunden")},
        {{QStringLiteral("pack"), dir.filePath(QStringLiteral("nichts")), dir.filePath(QStringLiteral("x.dll"))}, 2,
         QStringLiteral("existiert nicht")},
        {{QStringLiteral("list"), junk}, 1, QStringLiteral("lumo list: Fehler in der Datei:")},
        {{QStringLiteral("pack"), dir.path(), junk}, 2, QStringLiteral("nicht im gepackten Ordner")},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errText().contains(c.message)) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.dll"))));
    EXPECT_EQ(readFile(junk), QByteArrayLiteral("kein Archiv"));
}

} // namespace
