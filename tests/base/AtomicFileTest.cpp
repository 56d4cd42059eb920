// Files are replaced whole or not at all, and no temporary file stays behind.
#include "AtomicFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, WriteReplacesOrKeepsTheOldFile)
{
    QString why;
    ASSERT_TRUE(AtomicFile::Write(path(QStringLiteral("a.txt")), "alt", &why)) << why.toStdString();
    ASSERT_TRUE(AtomicFile::Write(path(QStringLiteral("a.txt")), "neu", &why));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("a.txt"))), QByteArray("neu"));

    QDir(dir.path()).mkdir(QStringLiteral("ordner"));
    EXPECT_FALSE(AtomicFile::Write(path(QStringLiteral("ordner")), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(AtomicFile::Write(path(QStringLiteral("fehlt/a.txt")), "x", &why));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("ordner")}));
}

TEST_F(AtomicFileTest, CopyTakesLargeFilesWholeAndKeepsTheTargetOnFailure)
{
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    TestFiles::write(path(QStringLiteral("quelle.bin")), big);
    TestFiles::write(path(QStringLiteral("ziel.bin")), "alt");
    QString why;
    ASSERT_TRUE(AtomicFile::Copy(path(QStringLiteral("quelle.bin")), path(QStringLiteral("ziel.bin")), &why));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("ziel.bin"))), big);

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
    ASSERT_TRUE(AtomicFile::ReplaceByRename(target, [&](const QString &temporary) {
        seen = temporary;
        TestFiles::write(temporary, "neu");
    }, &why)) << why.toStdString();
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
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("dokument.db"), QStringLiteral("ordner")}));
}

} // namespace
