// Files are replaced whole or not at all, and no temporary file stays behind.
#include "platform/AtomicFile.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace lumo {

namespace {

// Each test gets its own QTemporaryDir, which is removed with everything in it when the fixture is
// destroyed, so no test sees another's files.
class AtomicFileTest : public ::testing::Test
{
protected:
    // Only builds a path inside the test folder; nothing is created.
    QString path(const QString &name) const { return dir.filePath(name); }
    // Lists every entry, hidden ones included, sorted by name. Tests compare it with the exact
    // expected list, so any temporary file a write leaves behind makes the comparison fail.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

// A second Write over an existing file replaces its content. A folder in the target's place, or a
// parent folder that does not exist, makes Write return false, and neither failure leaves a file
// behind.
TEST_F(AtomicFileTest, WriteReplacesOrKeepsTheOldFile)
{
    QString why;
    // The reason is printed only when the assertion fails.
    ASSERT_TRUE(AtomicFile::Write(path(QStringLiteral("a.txt")), "alt", &why)) << why.toStdString();
    ASSERT_TRUE(AtomicFile::Write(path(QStringLiteral("a.txt")), "neu", &why));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("a.txt"))), QByteArray("neu"));

    QDir(dir.path()).mkdir(QStringLiteral("ordner"));
    EXPECT_FALSE(AtomicFile::Write(path(QStringLiteral("ordner")), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    // The parent folder "fehlt" does not exist and is not created, as the listing below shows.
    EXPECT_FALSE(AtomicFile::Write(path(QStringLiteral("fehlt/a.txt")), "x", &why));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("ordner")}));
}

// A pipe or a device is written into, never replaced by a renamed file;
// its failures are reported like a file's.
TEST_F(AtomicFileTest, APipeOrADeviceIsWrittenIntoAndStays)
{
    const QString pipe = dir.filePath(QStringLiteral("rohr"));
    // Mode 0600. No process opens the pipe for reading, so a write into it has no reader.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // For each target: whether Write reports success, and the exact reason, which stays empty on
    // success.
    const struct
    {
        QString target;
        bool written;
        QString why;
    } cases[] = {
        {QStringLiteral("/dev/null"), true, QString()},
        {QStringLiteral("/dev/full"), false, QStringLiteral("Auf dem Datenträger ist nicht genug Platz.")},
        {pipe, false, QStringLiteral("Die Pipe hat keinen Leser.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        QString why;
        EXPECT_EQ(AtomicFile::Write(c.target, QByteArray(8192, 'x'), &why), c.written);
        // For /dev/full the reason is the same sentence a full disk gives in
        // AFullDiskKeepsTheOldFileAndSaysSo.
        EXPECT_EQ(why, c.why);
        // After the write the path must still name the special file; a regular file here would
        // mean a temporary was renamed over it.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << "still what it was";
    }
    // QDir::System is needed for the pipe itself to be listed, since Qt counts pipes among system
    // files. The list must hold the pipe and nothing else.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("rohr")})
        << "no temporary file left";
}

TEST_F(AtomicFileTest, CopyTakesLargeFilesWholeAndKeepsTheTargetOnFailure)
{
    // 3 MiB plus 17 bytes is an odd size, so a copy made in power-of-two chunks ends on a partial
    // one.
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // Because 7 is odd, i * 7 runs through all 256 byte values before it repeats, so a lost or
    // shifted byte changes the content.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    TestFiles::write(path(QStringLiteral("quelle.bin")), big);
    TestFiles::write(path(QStringLiteral("ziel.bin")), "alt");
    QString why;
    ASSERT_TRUE(AtomicFile::Copy(path(QStringLiteral("quelle.bin")), path(QStringLiteral("ziel.bin")), &why));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("ziel.bin"))), big);

    // Reset to "alt". A copy from a source that does not exist must fail, keep "alt" and leave
    // only the two files in the folder.
    TestFiles::write(path(QStringLiteral("ziel.bin")), "alt");
    EXPECT_FALSE(AtomicFile::Copy(path(QStringLiteral("fehlt.bin")), path(QStringLiteral("ziel.bin")), &why));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("ziel.bin"))), QByteArray("alt"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("quelle.bin"), QStringLiteral("ziel.bin")}));
}

TEST_F(AtomicFileTest, ReplaceByRenameSwapsInOnlyACompleteFile)
{
    const QString target = path(QStringLiteral("dokument.db"));
    TestFiles::write(target, "alt");
    QString seen;
    QString why;
    // The writer gets the temporary path, and that file takes the target's place after the writer
    // returns.
    ASSERT_TRUE(AtomicFile::ReplaceByRename(target, [&](const QString &temporary) {
        seen = temporary;
        TestFiles::write(temporary, "neu");
    }, &why)) << why.toStdString();
    // A rename moves a file only within one file system, so the temporary must lie in the target's
    // own folder.
    EXPECT_EQ(QFileInfo(seen).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_EQ(TestFiles::read(target), QByteArray("neu"));

    // The writer fails half way: its exception goes on, the old file stays.
    EXPECT_THROW(AtomicFile::ReplaceByRename(target, [](const QString &temporary) {
        TestFiles::write(temporary, "halb");
        throw std::runtime_error("abgebrochen");
    }, &why), std::runtime_error);
    EXPECT_EQ(TestFiles::read(target), QByteArray("neu"));

    // A folder in the target's place cannot be replaced by a file.
    QDir(dir.path()).mkpath(QStringLiteral("ordner/inhalt"));
    EXPECT_FALSE(AtomicFile::ReplaceByRename(path(QStringLiteral("ordner")), [](const QString &temporary) {
        TestFiles::write(temporary, "x");
    }, &why));
    EXPECT_FALSE(why.isEmpty());
    // Neither the half-written temporary of the throwing writer nor the one from the folder case
    // is left.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("dokument.db"), QStringLiteral("ordner")}));
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    // SmallDisk gives a small file system under "klein". Where it cannot be set up, usable() is
    // false and the test is skipped.
    SmallDisk disk(path(QStringLiteral("klein")), 64);
    if (!disk.usable())
        GTEST_SKIP() << "a tmpfs can be mounted only as root";
    const QString small = disk.path(QStringLiteral("seite.html"));
    const QString copied = disk.path(QStringLiteral("bild.png"));
    QString why;
    // Both files exist before the disk fills, so each later failure has an old content to keep.
    ASSERT_TRUE(AtomicFile::Write(small, "alte Seite", &why)) << why.toStdString();
    ASSERT_TRUE(AtomicFile::Write(copied, "altes Bild", &why)) << why.toStdString();
    disk.fill();
    // Taken after fill(), so the final comparison shows that no temporary file stays on the full
    // disk.
    const QStringList before = QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    // A page small enough for the write buffer and one larger than the disk.
    for (const qsizetype size : {qsizetype(100), qsizetype(200 * 1024)}) {
        // Cleared so that each size must set the reason itself.
        why.clear();
        EXPECT_FALSE(AtomicFile::Write(small, QByteArray(size, 'n'), &why)) << size;
        EXPECT_EQ(why, QStringLiteral("Auf dem Datenträger ist nicht genug Platz."));
        EXPECT_EQ(TestFiles::read(small), QByteArray("alte Seite"));
    }
    // The source lies outside the small disk, so only writing the target can run out of space.
    TestFiles::write(path(QStringLiteral("gross.png")), QByteArray(200 * 1024, 'p'));
    EXPECT_FALSE(AtomicFile::Copy(path(QStringLiteral("gross.png")), copied, &why));
    EXPECT_EQ(why, QStringLiteral("Auf dem Datenträger ist nicht genug Platz."));
    EXPECT_EQ(TestFiles::read(copied), QByteArray("altes Bild"));
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions)
{
    const QString target = path(QStringLiteral("privat.txt"));
    TestFiles::write(target, "alt");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QString why;
    ASSERT_TRUE(AtomicFile::Write(target, "neu", &why));
    // 0x7077 keeps Qt's owner (0x7000), group (0x0070) and other (0x0007) bits. It drops the
    // 0x0700 user bits, which describe the running user's access rather than the file's mode.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    // The replacement must keep the old 0600 mode instead of the default mode of a new file.
    EXPECT_EQ(QFile::permissions(target) & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

} // namespace lumo
