// Zip archives read back by unzip: names, contents, check sums, times.
#include "platform/LumoError.h"
#include "platform/ZipWriter.h"
#include "platform/modRC5.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <unistd.h>

namespace lumo {

namespace {

// exitCode stays -1 when unzip cannot start, runs longer than 60 seconds or crashes, so such a run
// fails every exit-code check.
struct Unzip
{
    int exitCode = -1;
    QByteArray out;
};

Unzip unzip(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // unzip then prints names beyond ASCII in UTF-8, which the listing comparison decodes with
    // fromUtf8.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("unzip"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Returns the number of the LumoError that f throws, or 0 when f returns normally; other
// exceptions pass through.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const LumoError &error) {
        return error.number();
    }
    return 0;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run. Random bytes do not compress, which is why
    // the picture case expects to be stored.
    QRandomGenerator rng(11);
    for (char &c : bytes)
        c = char(rng.generate());
    return bytes;
}

TEST(ZipWriter, ArchivesReadBackWhole)
{
    struct Case
    {
        const char *what;
        QList<QPair<QString, QByteArray>> entries;
    };
    const QList<Case> cases = {
        {"empty archive", {}},
        {"one text", {{QStringLiteral("index.html"), QByteArray("<!doctype html><p>Hallo</p>\r\n").repeated(40)}}},
        {"empty file", {{QStringLiteral("leer.txt"), QByteArray()}}},
        {"incompressible picture (stored)", {{QStringLiteral("bild.png"), randomBytes(5000)}}},
        {"names beyond ASCII and folders",
         {{QStringLiteral("Größe ä.png"), QByteArray("ä").repeated(300)},
          {QStringLiteral("bilder/Übung 1.svg"), QByteArray("<svg/>")}}},
        {"large text", {{QStringLiteral("jquery.min.js"), QByteArray("function(a){return a}").repeated(20000)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paket.zip"));
        ZipWriter zip;
        QStringList names;
        // Names() must give the names back in the order they were added.
        for (const auto &[name, content] : c.entries) {
            zip.Add(name, content);
            names << name;
        }
        EXPECT_EQ(zip.Names(), names);
        QString why;
        ASSERT_TRUE(zip.Write(path, &why)) << why.toStdString();
        // Exit code 0: every check sum matches; an empty archive gives 1 with a warning.
        EXPECT_EQ(unzip({QStringLiteral("-tq"), path}).exitCode, names.isEmpty() ? 1 : 0);
        if (names.isEmpty())
            continue;
        const Unzip listed = unzip({QStringLiteral("-Z1"), path});
        // -Z1 lists one name per line in archive order; SkipEmptyParts drops the empty piece after
        // the final line break.
        EXPECT_EQ(QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts), names);
        for (const auto &[name, content] : c.entries) {
            // -p writes the extracted bytes to standard output unchanged, so they can be compared
            // with the content byte for byte.
            const Unzip extracted = unzip({QStringLiteral("-p"), path, name});
            EXPECT_EQ(extracted.exitCode, 0) << name.toStdString();
            EXPECT_EQ(extracted.out, content) << name.toStdString();
        }
    }
}

TEST(ZipWriter, HeadersCarryUtf8FlagMethodAndTime)
{
    // 57 seconds is odd. The header must hold the same value DosDateTime gives, which keeps 56.
    const QDateTime when(QDate(2026, 12, 13), QTime(12, 34, 57));
    ZipWriter zip(when);
    zip.Add(QStringLiteral("ä.txt"), QByteArray("abc").repeated(100));
    zip.Add(QStringLiteral("z.bin"), randomBytes(200));
    const QByteArray bytes = zip.Bytes();
    // 30 bytes is the fixed part of a zip local file header, and all fields read below lie within
    // it.
    ASSERT_GE(bytes.size(), 30);
    // The header starts with the local file header signature. Offset 6 holds the flags, 8 the
    // method, 10 the time and date as one little-endian word, and 14 the CRC-32.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData()), 0x04034b50u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 6), 0x0800); // names in UTF-8
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 8), 8);     // deflated
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 10), ZipWriter::DosDateTime(when));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 14),
              RC5().Crypt()->Crc32(QByteArray("abc").repeated(100)));
}

// DosDateTime puts the date in the upper 16 bits: years since 1980 shifted by 9, month shifted by
// 5, then day. The time goes in the lower 16 bits: hours shifted by 11, minutes shifted by 5, then
// seconds halved. So 2026 gives 46 and 56 seconds give 28. A date before 1980 gives the lowest
// value, 1980-01-01 00:00. A date past the range gives the highest: year 127, 12-31 23:59:58.
TEST(ZipWriter, DosTimesAndCheckSums)
{
    struct Case
    {
        QDateTime time;
        quint32 expected;
    };
    const QList<Case> cases = {
        // 2026-12-13 12:34:56: date (46 << 9 | 12 << 5 | 13), time (12 << 11 | 34 << 5 | 28)
        {QDateTime(QDate(2026, 12, 13), QTime(12, 34, 56)), (quint32(46 << 9 | 12 << 5 | 13) << 16) | (12 << 11 | 34 << 5 | 28)},
        // Odd seconds round down: DOS keeps two-second steps.
        {QDateTime(QDate(2026, 12, 13), QTime(12, 34, 57)), (quint32(46 << 9 | 12 << 5 | 13) << 16) | (12 << 11 | 34 << 5 | 28)},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), quint32(0 << 9 | 1 << 5 | 1) << 16},
        {QDateTime(QDate(2150, 6, 1), QTime(8, 0)), (quint32(127 << 9 | 12 << 5 | 31) << 16) | (23 << 11 | 59 << 5 | 29)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZipWriter::DosDateTime(c.time), c.expected) << c.time.toString(Qt::ISODate).toStdString();

    // The check value every CRC-32 implementation is measured by.
    EXPECT_EQ(RC5().Crypt()->Crc32("123456789"), 0xCBF43926u);
    // An empty input gives 0.
    EXPECT_EQ(RC5().Crypt()->Crc32(QByteArray()), 0u);
}

TEST(ZipWriter, RefusesUnsafeAndRepeatedNames)
{
    // Each of these throws BadFileName and adds nothing: an empty name, an absolute path, a parent
    // step, a "." or empty segment, a backslash, a drive-like colon, a line break or a trailing
    // slash.
    for (const QString &bad : {QString(), QStringLiteral("/etc/passwd"), QStringLiteral("../x.html"),
                               QStringLiteral("a/./b"), QStringLiteral("a//b"), QStringLiteral("a\\b"),
                               QStringLiteral("C:x"), QStringLiteral("zeile\nzwei"), QStringLiteral("ordner/")}) {
        ZipWriter zip;
        EXPECT_EQ(errorOf([&] { zip.Add(bad, "x"); }), LumoErrors::BadFileName) << bad.toStdString();
        EXPECT_TRUE(zip.Names().isEmpty());
    }
    ZipWriter zip;
    zip.Add(QStringLiteral("Bild.png"), "1");
    // Names are compared ignoring case, so "bild.PNG" repeats "Bild.png"; the first entry stays.
    EXPECT_EQ(errorOf([&] { zip.Add(QStringLiteral("bild.PNG"), "2"); }), LumoErrors::DuplicateKey);
    EXPECT_EQ(zip.Names(), QStringList{QStringLiteral("Bild.png")});
}

TEST(ZipWriter, FailedWriteKeepsTheOldArchive)
{
    QTemporaryDir dir;
    QString why;
    // Writing into a folder that does not exist fails with a reason and does not create the
    // folder.
    EXPECT_FALSE(ZipWriter().Write(dir.filePath(QStringLiteral("fehlt/paket.zip")), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));

    const QString path = dir.filePath(QStringLiteral("paket.zip"));
    ZipWriter old;
    old.Add(QStringLiteral("a.txt"), "alt");
    ASSERT_TRUE(old.Write(path, &why));
    // A folder cannot take the new archive's temporary file: the old archive stays.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    ZipWriter fresh;
    fresh.Add(QStringLiteral("a.txt"), "neu");
    const bool written = fresh.Write(path, &why);
    // Restored right away so that QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // root ignores the folder's permissions and may succeed, so failure is expected only for other
    // users. The check below then asks for the content that matches the result.
    if (geteuid() != 0)
        EXPECT_FALSE(written);
    EXPECT_EQ(unzip({QStringLiteral("-p"), path, QStringLiteral("a.txt")}).out, written ? QByteArray("neu") : QByteArray("alt"));
}

} // namespace

} // namespace lumo
