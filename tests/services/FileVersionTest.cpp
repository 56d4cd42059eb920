/*
 * Tests how FileVersion turns dotted text into four numeric parts, compares versions and reads the
 * version note out of a program file. Parse results are compared through ToString, so a mismatch
 * shows both versions as dotted text. OfFile is checked on the test's own executable and on the
 * programs of the build, on files with a missing, bare or short note, and on paths that are no
 * regular file or are too large. Through its optional FileRead pointer, OfFile also reports how
 * each path was treated. The last test places the note where it is cut between two read pieces.
 */
#include "services/FileVersion.h"

#include "platform/LumoError.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumo {

namespace {

// One parse case: the input text and the version it must read as.
struct ParseCase
{
    const char *text;
    FileVersion expected;
};

// Lets gtest show the input text of a failing case instead of its raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class VersionText : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(VersionText, ReadsAsPublished)
{
    EXPECT_EQ(FileVersion::Parse(QString::fromUtf8(GetParam().text)).ToString(), GetParam().expected.ToString());
}

// Traced from the table: "2" reads as all zeros, an empty part counts 0, blanks are dropped (" 1
// 2" gives 12), a part such as "3x" keeps its leading digits and "y" counts 0, a fifth part is
// dropped, "-1" counts 0, and 32767 is the largest part accepted.
INSTANTIATE_TEST_SUITE_P(Texts, VersionText,
                         ::testing::Values(ParseCase{"1.0.4.0", {1, 0, 4, 0}},
                                           ParseCase{"1.0.10.0", {1, 0, 10, 0}},
                                           ParseCase{"2", {0, 0, 0, 0}},
                                           ParseCase{"1.1", {1, 1, 0, 0}},
                                           ParseCase{"1..5", {1, 0, 5, 0}},
                                           ParseCase{" 1 2.3x.y.4", {12, 3, 0, 4}},
                                           ParseCase{"1.2.3.4.5", {1, 2, 3, 4}},
                                           ParseCase{"-1.5", {0, 5, 0, 0}},
                                           ParseCase{"32767.0", {32767, 0, 0, 0}},
                                           ParseCase{"", {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<ParseCase> &info) {
                             // Cases are named by index, since gtest test names cannot hold the
                             // dots and blanks of the texts.
                             return "Case" + std::to_string(info.index);
                         });

// 32768 is one above the largest part accepted in the table above, so Parse must throw LumoError
// with Overflow rather than clamp.
TEST(FileVersion, PartAbove32767IsAnOverflow)
{
    try {
        FileVersion::Parse(u"1.32768");
        // Reached only when Parse returned instead of throwing.
        FAIL() << "no error";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::Overflow);
    }
}

TEST(FileVersion, ComparesPartByPartAsNumbers)
{
    // Parts compare as numbers: 10 beats 9, where comparing the texts would not.
    EXPECT_GT(FileVersion::Parse(u"1.0.10.0"), FileVersion::Parse(u"1.0.9.0"));
    EXPECT_GT(FileVersion::Parse(u"1.1"), FileVersion::Parse(u"1.0.5.3"));
    // Both a missing last part and an empty middle part count 0, so the two texts are equal.
    EXPECT_EQ(FileVersion::Parse(u"1.0.5"), FileVersion::Parse(u"1..5.0"));
    EXPECT_LT(FileVersion::Parse(u"0.9.99.99"), FileVersion::Parse(u"1.0"));
}

TEST(FileVersion, EveryExecutableOfTheBuildCarriesTheProjectVersion)
{
    // The build stamps major.minor.patch with a fourth part of 0.
    const QString expected = QStringLiteral("%1.%2.%3.0").arg(LUMO_VERSION_MAJOR).arg(LUMO_VERSION_MINOR).arg(LUMO_VERSION_PATCH);
    EXPECT_EQ(FileVersion::OfFile(QCoreApplication::applicationFilePath()).ToString(), expected);
    EXPECT_EQ(FileVersion::OfProgram().ToString(), expected);
    // The programs of the build, where they are built already.
    for (const char *name : {"LumoCode", "LumoCalc", "LumoQuiz"}) {
        // LUMO_TEST_BIN_DIR is joined without a separator, so it must end with one.
        const QString path = QStringLiteral(LUMO_TEST_BIN_DIR) + QString::fromLatin1(name);
        // A program not built yet is skipped, not failed.
        if (QFile::exists(path)) {
            EXPECT_EQ(FileVersion::OfFile(path).ToString(), expected) << name;
        }
    }
}

TEST(FileVersion, FilesWithoutNoteReadAsZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    // The note is the marker text followed by the version and a NUL.
    const QByteArray marker = QByteArray("LUMO-FILE-") + "VERSION:";
    // A missing file, an empty file and a file without the marker all read as 0.0.0.0.
    EXPECT_EQ(FileVersion::OfFile(dir.filePath("missing")).ToString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(FileVersion::OfFile(write("empty", {})).ToString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(FileVersion::OfFile(write("plain", "no note here")).ToString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(FileVersion::OfFile(write("bare", marker + '\0')).ToString(), QStringLiteral("0.0.0.0"));
    // A note with only three parts is not taken, so the file reads as zero.
    EXPECT_EQ(FileVersion::OfFile(write("three", marker + "1.2.3" + '\0')).ToString(), QStringLiteral("0.0.0.0"));
    // A marker without a version (as a reader's constant) is passed over.
    EXPECT_EQ(FileVersion::OfFile(write("second", marker + "x" + '\0' + marker + "2.3.4.5")).ToString(),
              QStringLiteral("2.3.4.5"));
    // A folder path reads as zero too.
    EXPECT_EQ(FileVersion::OfFile(dir.path()).ToString(), QStringLiteral("0.0.0.0"));
}

TEST(FileVersion, OnlyARegularFileOfSaneSizeIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray marker = QByteArray("LUMO-FILE-") + "VERSION:";
    constexpr qint64 piece = qint64(1) << 20; // how much the reader takes at once
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return f.fileName();
    };
    const auto fifo = [&](const char *name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // A named pipe; opening it to read would wait for a writer, so OfFile must class it as
        // NotAFile without reading it.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
    const auto link = [&](const char *name, const QString &target) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    };
    // Resizing a new file leaves it sparse, so even a size above the limit takes no disk space.
    const auto sparse = [&](const char *name, qint64 size) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size));
        return f.fileName();
    };
    // A note whose marker or version is cut by the end of a piece.
    const auto across = [&](const char *name, qint64 markerStart) {
        return write(name, QByteArray(markerStart, 'x') + marker + "3.1.4.1" + '\0' + QByteArray(100, 'y'));
    };

    using Read = FileVersion::FileRead;
    // MaxProgramFileSize itself is still read (it has no note, so it reads zero); one byte more
    // gives TooLarge. Links are followed, so a link to a pipe or device is NotAFile and a link to
    // a program file is read.
    const struct
    {
        const char *name;
        QString path;
        Read read;
        const char *version;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("missing")), Read::Missing, "0.0.0.0"},
        {"folder", dir.path(), Read::NotAFile, "0.0.0.0"},
        {"pipe", fifo("pipe"), Read::NotAFile, "0.0.0.0"},
        {"link to a pipe", link("to-pipe", dir.filePath(QStringLiteral("pipe"))), Read::NotAFile, "0.0.0.0"},
        {"endless device", link("to-zero", QStringLiteral("/dev/zero")), Read::NotAFile, "0.0.0.0"},
        {"terminal device", link("to-tty", QStringLiteral("/dev/tty")), Read::NotAFile, "0.0.0.0"},
        {"too large", sparse("huge", FileVersion::MaxProgramFileSize + 1), Read::TooLarge, "0.0.0.0"},
        {"largest read", sparse("largest", FileVersion::MaxProgramFileSize), Read::Read, "0.0.0.0"},
        {"link to a program file", link("to-note", across("note", 10)), Read::Read, "3.1.4.1"},
        {"marker cut by a piece", across("marker-cut", piece - 5), Read::Read, "3.1.4.1"},
        {"version cut by a piece", across("version-cut", piece - marker.size() - 3), Read::Read, "3.1.4.1"},
        {"note at the end of a piece", across("note-end", piece - marker.size() - 8), Read::Read, "3.1.4.1"},
        {"note in a later piece", across("later", 3 * piece + 17), Read::Read, "3.1.4.1"},
        {"note at the very end", write("last", QByteArray(piece, 'x') + marker + "2.7.1.8"), Read::Read, "2.7.1.8"},
    };
    for (const auto &c : cases) {
        // OfFile reports through the pointer how it treated the path; both result and report are
        // checked.
        Read read = Read::Read;
        EXPECT_EQ(FileVersion::OfFile(c.path, &read).ToString(), QString::fromLatin1(c.version)) << c.name;
        EXPECT_EQ(read, c.read) << c.name;
    }
}

}

} // namespace lumo
