/*
 * Runs the lumo command line tool through LumoRun with list, pack and unpack arguments and checks
 * its exit codes, standard output and German error texts against what a cAssembly object reads or
 * writes directly. The archives under test come from three places: the built test archive, folders
 * packed by the tool itself, and archives built in memory with IncludeFile and SaveFramework,
 * which lets unpack receive names that pack would never produce. Every test works in its own
 * QTemporaryDir. Several checks assert that a failing command left no file behind.
 */
#include "LumoRun.h"
#include "TestPaths.h"
#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumo {

namespace {

// Creates any missing parent folders before opening, so callers can write a nested path such as a
// folder with an umlaut name in one call. An ASSERT failure here only returns from this helper,
// not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Yields an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; the tests check existence separately where that matters.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ArchiveCli, ListsTheBuiltArchive)
{
    // The built archive path comes from TestPaths.h, and list prints one entry name per line.
    const LumoRun run = LumoRun::of({QStringLiteral("list"), QStringLiteral(LUMO_TEST_ARCHIVE)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so the count equals the number
    // of entries.
    const QStringList names = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.first().startsWith(QLatin1String("jquery")));

    // The same list as the archive object reads it, and jQuery as Debian ships it.
    cAssembly archive;
    archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    // The tool's output must match the object entry by entry and in the same order, not just as a
    // set.
    ASSERT_EQ(names.size(), archive.Count());
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(names.at(i), archive.GetKey(i));
    EXPECT_EQ(archive.GetData(names.first()), readFile(QStringLiteral("/usr/share/javascript/jquery/jquery.min.js")));

    const LumoRun detailed = LumoRun::of({QStringLiteral("list"), QStringLiteral("-l"),
                                          QStringLiteral(LUMO_TEST_ARCHIVE)});
    ASSERT_EQ(detailed.exitCode, 0);
    // With -l each line holds three tab-separated fields: name, content size in bytes and the
    // content type derived from the extension. Only the first line is checked.
    const QStringList first = detailed.outText().section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.at(0), names.first());
    // The first listed name is entry 0, so its printed size must equal the length of that entry's
    // data.
    EXPECT_EQ(first.at(1).toLongLong(), archive.GetData(0).size());
    EXPECT_EQ(first.at(2), QStringLiteral("application/x-javascript"));
}

TEST(ArchiveCli, PackAndUnpackRoundTrip)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("quelle"));
    // Three cases in one folder: an ASCII name with a dot in the stem, a UTF-8 folder and file
    // name with CRLF content, and an empty file.
    writeFile(source + QStringLiteral("/lumo-1.0.js"), "var lumo = {};");
    writeFile(source + QStringLiteral("/Übung/grüße.txt"), QStringLiteral("Grüße\r\n").toUtf8());
    writeFile(source + QStringLiteral("/leer.css"), QByteArray());
    const QString archivePath = dir.filePath(QStringLiteral("a.dll"));

    const LumoRun packed = LumoRun::of({QStringLiteral("pack"), source, archivePath});
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();

    const LumoRun listed = LumoRun::of({QStringLiteral("list"), archivePath});
    ASSERT_EQ(listed.exitCode, 0);
    // The files of the folder itself come before the subfolder's entries, and names use forward
    // slashes.
    EXPECT_EQ(listed.outText(), QStringLiteral("leer.css\nlumo-1.0.js\nÜbung/grüße.txt\n"));

    const QString target = dir.filePath(QStringLiteral("ziel"));
    const LumoRun unpacked = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err.toStdString();
    for (const char *name : {"lumo-1.0.js", "Übung/grüße.txt", "leer.css"}) {
        const QString relative = QString::fromUtf8(name);
        EXPECT_TRUE(QFile::exists(target + QLatin1Char('/') + relative)) << name;
        // The bytes must match exactly, so the CRLF line end and the empty file survive the round
        // trip unchanged.
        EXPECT_EQ(readFile(target + QLatin1Char('/') + relative), readFile(source + QLatin1Char('/') + relative)) << name;
    }
}

TEST(ArchiveCli, UnpackRefusesNamesOutsideTheTarget)
{
    QTemporaryDir dir;
    // Each name would resolve outside the target: a parent step, a climb out after a subfolder, an
    // absolute path and a drive-prefixed name. With the target inner/ziel, both relative names
    // would land in inner/evil.txt.
    for (const char *name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "c:evil.txt"}) {
        cAssembly archive;
        // The harmless entry comes first, so the later check that it was not extracted shows every
        // name is checked before any file is written.
        archive.IncludeFile(QStringLiteral("harmless.txt"), "ok");
        archive.IncludeFile(QString::fromUtf8(name), "evil");
        const QString archivePath = dir.filePath(QStringLiteral("evil.dll"));
        archive.SaveFramework(archivePath);
        const QString target = dir.filePath(QStringLiteral("inner/ziel"));
        const LumoRun run = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
        // Exit code 1 marks a refused or damaged archive, as distinct from 2 for usage and
        // missing-file errors in the next test.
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
    // Exit code 2 covers wrong argument counts, a missing archive, a missing source folder and an
    // output path inside the packed folder. Only an unreadable archive gives 1. Each message is
    // matched as a substring of standard error.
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
    // The failed pack of a missing folder must not have created its output file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.dll"))));
    // Packing dir.path() into junk, which lies in that folder, was refused before junk could be
    // overwritten.
    EXPECT_EQ(readFile(junk), QByteArrayLiteral("kein Archiv"));
}

TEST(ArchiveCli, PackTakesOnlyPlainFilesAndRefusesNamesThatAreNotUtf8)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("quelle"));
    writeFile(source + QStringLiteral("/a.js"), "var a;");
    const QByteArray folder = QFile::encodeName(source);
    // A FIFO, a symlink to a device, a symlink to a regular file and a bound Unix socket sit
    // beside a.js. Only the symlink to a.js resolves to a regular file.
    ASSERT_EQ(::mkfifo((folder + "/fifo").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder + "/null.js").constData()), 0);
    ASSERT_EQ(::symlink("a.js", (folder + "/b.js").constData()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = folder + "/sock";
    // address is zero-initialised, so keeping the path strictly shorter than sun_path leaves a
    // terminating NUL after the copy.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const QString archivePath = dir.filePath(QStringLiteral("a.dll"));

    // The socket stays bound while pack runs, so it is present as a socket entry; it is closed
    // right after.
    LumoRun run = LumoRun::of({QStringLiteral("pack"), source, archivePath});
    ::close(sock);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each skipped entry produces one warning, in name order, yet pack still succeeds with exit
    // code 0.
    EXPECT_EQ(run.errText(), QStringLiteral("lumo pack: „fifo“ ist keine gewöhnliche Datei und wurde ausgelassen.\n"
                                            "lumo pack: „null.js“ ist keine gewöhnliche Datei und wurde ausgelassen.\n"
                                            "lumo pack: „sock“ ist keine gewöhnliche Datei und wurde ausgelassen.\n"));
    cAssembly archive;
    archive.ReadFramework(archivePath);
    // Two entries remain: a.js, and b.js from the followed symlink, which carries the content of
    // a.js.
    ASSERT_EQ(archive.Count(), 2);
    EXPECT_EQ(archive.GetData(QStringLiteral("b.js")), QByteArray("var a;"));

    // A name that is not UTF-8 cannot be named in the archive: nothing is packed.
    const int fd = ::open((folder + "/gr\xFC\xDF" ".js").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The earlier archive is removed, so its absence afterwards shows that this run wrote nothing.
    QFile::remove(archivePath);
    run = LumoRun::of({QStringLiteral("pack"), source, archivePath});
    EXPECT_EQ(run.exitCode, 1);
    // The invalid bytes appear in the message as \xNN escapes, and exit code 1 aborts the whole
    // pack.
    EXPECT_TRUE(run.errText().contains(QStringLiteral("„gr\\xfc\\xdf.js“ ist kein gültiges UTF-8")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(archivePath));
}

TEST(ArchiveCli, AnArchiveThatClaimsTooMuchFailsAtOnce)
{
    // Two megabytes of packed data that claim 2^31 - 1 unpacked bytes.
    QByteArray packed("LZP1");
    // Four header bytes, a four-byte claimed size, then 2 MiB of body: 8 + 2097152 = 2097160
    // bytes.
    packed.resize(8 + 2 * 1024 * 1024);
    // The claimed unpacked size at offset 4 is little-endian 0x7FFFFFFF, the largest qint32.
    qToLittleEndian<qint32>(0x7FFFFFFF, packed.data() + 4);
    for (qsizetype i = 8; i < packed.size(); ++i)
        packed[i] = char(i * 131 + (i >> 9));
    // The buffer is scrambled with the archive key, as a saved archive is, so the read reaches the
    // packed data and its claimed size.
    RC5().Crypt()->KeyedTransform(packed, cAssembly::KeyBytes());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.dll"));
    writeFile(path, packed);
    cAssembly archive;
    try {
        archive.ReadFramework(path);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        // The oversized claim is reported with the same number as any other damaged archive.
        EXPECT_EQ(error.number(), LumoErrors::BadFileFormat);
    }
    const LumoRun run = LumoRun::of({QStringLiteral("list"), QStringLiteral("-l"), path});
    EXPECT_EQ(run.exitCode, 1);
    // The tool's message is exactly the prefix, the path and a newline.
    EXPECT_EQ(run.errText(), QStringLiteral("lumo list: Fehler in der Datei: ") + path + QStringLiteral("\n"));

    // Nor is an entry above the bound written.
    cAssembly big;
    // The content is one byte more than cAssembly::MaxEntrySize.
    big.IncludeFile(QStringLiteral("gross.bin"), QByteArray(cAssembly::MaxEntrySize + 1, 'x'));
    EXPECT_THROW(big.SaveFramework(dir.filePath(QStringLiteral("nie.dll"))), LumoError);
    // SaveFramework throws before the file is created.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nie.dll"))));
}

TEST(ArchiveCli, UnpackChecksEveryNameFirstAndListShowsControlsEscaped)
{
    QTemporaryDir dir;
    struct Case
    {
        QStringList names;
        QString message;
    };
    // Three sets of names that unpack refuses: one entry used as a folder by another, a name with
    // a newline and a name with an ESC control character. Control characters appear in the
    // messages as \xNN escapes.
    const Case cases[] = {
        {{QStringLiteral("x"), QStringLiteral("x/y")}, QStringLiteral("„x/y“ liegt in „x“, das selbst ein Eintrag ist.")},
        {{QStringLiteral("a.txt"), QStringLiteral("zeile\nneu.txt")}, QStringLiteral("„zeile\\x0aneu.txt“ hat einen unzulässigen Namen.")},
        {{QStringLiteral("a.txt"), QStringLiteral("esc\x1b[2J.txt")}, QStringLiteral("„esc\\x1b[2J.txt“ hat einen unzulässigen Namen.")},
    };
    for (const Case &c : cases) {
        cAssembly archive;
        for (const QString &name : c.names)
            archive.IncludeFile(name, "inhalt");
        const QString archivePath = dir.filePath(QStringLiteral("a.dll"));
        archive.SaveFramework(archivePath);
        const QString target = dir.filePath(QStringLiteral("ziel"));
        const LumoRun run = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errText(), QStringLiteral("lumo unpack: Der Eintrag ") + c.message
                                     + QStringLiteral(" Es wurde nichts geschrieben.\n"));
        // The target folder is not even created, so every name is checked before the first write.
        EXPECT_FALSE(QFileInfo::exists(target));

        const LumoRun listed = LumoRun::of({QStringLiteral("list"), archivePath});
        EXPECT_EQ(listed.exitCode, 0);
        // list still succeeds, but it prints no raw ESC byte, and the newline inside a name adds
        // no line, so the line count equals the entry count.
        EXPECT_FALSE(listed.out.contains('\x1b'));
        EXPECT_EQ(listed.outText().count(QLatin1Char('\n')), c.names.size());
    }

    // A file in the target where an entry needs a folder.
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a.txt"), "a");
    archive.IncludeFile(QStringLiteral("sub/b.txt"), "b");
    const QString archivePath = dir.filePath(QStringLiteral("b.dll"));
    archive.SaveFramework(archivePath);
    const QString target = dir.filePath(QStringLiteral("ziel2"));
    // A plain file named sub occupies the place where sub/b.txt needs a folder.
    writeFile(target + QStringLiteral("/sub"), "Datei");
    const LumoRun run = LumoRun::of({QStringLiteral("unpack"), archivePath, target});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().contains(QStringLiteral("dort liegt aber eine Datei"))) << run.err.toStdString();
    // a.txt needs no folder yet is also absent, so the conflict is found before any entry is
    // written.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/a.txt")));
}

} // namespace

} // namespace lumo
