#include "LumoError.h"
#include "PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Someone else on the machine.
constexpr uid_t OtherUser = 65534;

struct stat entry(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st;
}

void expectPrivate(const QString &folder)
{
    ASSERT_TRUE(folder.endsWith(u'/')) << qPrintable(folder);
    const struct stat st = entry(folder.chopped(1));
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << qPrintable(folder);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << qPrintable(folder);
    EXPECT_EQ(st.st_uid, geteuid()) << qPrintable(folder);
}

class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_set)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_set;
    QByteArray m_old;
};

TEST(PrivateTempFolder, MadeForTheUserAloneAndReused)
{
    QTemporaryDir base;
    const QString folder = PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-1"));
    EXPECT_EQ(folder, base.path() + QStringLiteral("/lumo-1/"));
    expectPrivate(folder);

    QFile page(folder + QStringLiteral("lumocode_info.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html>");
    page.close();
    EXPECT_EQ(PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-1")), folder);
    EXPECT_TRUE(page.exists()) << "the folder is reused as it is";
}

TEST(PrivateTempFolder, SessionFolderComesFirstThenTheTemporaryFolder)
{
    QTemporaryDir session;
    QTemporaryDir temporary;
    const QString own = QStringLiteral("/lumo-") + QString::number(geteuid()) + u'/';
    {
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", session.path().toUtf8());
        EnvironmentVariable tmp("TMPDIR", temporary.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::Path(), session.path() + QStringLiteral("/lumo/"));
        expectPrivate(PrivateTempFolder::Path());
    }
    for (const QByteArray &runtime : {QByteArray(), QByteArray("relative/run"), QByteArray("/keine/sitzung")}) {
        EnvironmentVariable unusable("XDG_RUNTIME_DIR", runtime);
        EnvironmentVariable tmp("TMPDIR", temporary.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::Path(), temporary.path() + own) << runtime.constData();
    }
    expectPrivate(temporary.path() + own);
}

enum class Planted { OwnLink, OwnFile, OwnOpenFolder, ForeignLink, ForeignFolder, ForeignPrivateFolder };

struct PlantedCase
{
    const char *name;
    Planted planted;
    bool replacedInPlace; // the user's own entry gives way to the folder
};

const PlantedCase PlantedCases[] = {
    {"own link to another folder", Planted::OwnLink, true},
    {"own file", Planted::OwnFile, true},
    {"own folder open to others", Planted::OwnOpenFolder, false},
    {"someone else's link", Planted::ForeignLink, false},
    {"someone else's folder", Planted::ForeignFolder, false},
    {"someone else's private folder", Planted::ForeignPrivateFolder, false},
};

bool isForeign(Planted planted)
{
    return planted == Planted::ForeignLink || planted == Planted::ForeignFolder
        || planted == Planted::ForeignPrivateFolder;
}

void expectNeverUsed(bool foreign)
{
    for (const PlantedCase &c : PlantedCases) {
        if (isForeign(c.planted) != foreign)
            continue;
        QTemporaryDir base;
        const QString wanted = base.path() + QStringLiteral("/lumo-7");
        const QByteArray wantedName = QFile::encodeName(wanted);
        // Where a planted link leads: a folder the attacker reads.
        const QString trap = base.path() + QStringLiteral("/trap");
        ASSERT_TRUE(QDir().mkdir(trap));
        ASSERT_EQ(::chmod(QFile::encodeName(trap).constData(), 0700), 0);

        switch (c.planted) {
        case Planted::OwnLink:
        case Planted::ForeignLink:
            ASSERT_TRUE(QFile::link(trap, wanted));
            if (c.planted == Planted::ForeignLink) {
                ASSERT_EQ(::lchown(wantedName.constData(), OtherUser, OtherUser), 0);
            }
            break;
        case Planted::OwnFile: {
            QFile file(wanted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case Planted::OwnOpenFolder:
        case Planted::ForeignFolder:
        case Planted::ForeignPrivateFolder:
            ASSERT_TRUE(QDir().mkdir(wanted));
            ASSERT_EQ(::chmod(wantedName.constData(), c.planted == Planted::ForeignPrivateFolder ? 0700 : 0777), 0);
            if (c.planted != Planted::OwnOpenFolder) {
                ASSERT_EQ(::chown(wantedName.constData(), OtherUser, OtherUser), 0);
            }
            break;
        }
        const struct stat before = entry(wanted);

        const QString folder = PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-7"));
        expectPrivate(folder);
        QFile page(folder + QStringLiteral("lumocode_info.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly)) << c.name;
        page.close();
        EXPECT_TRUE(QDir(trap).isEmpty()) << c.name << ": nothing reached the link's target";

        if (c.replacedInPlace) {
            EXPECT_EQ(folder, wanted + u'/') << c.name;
        } else {
            EXPECT_TRUE(folder.startsWith(wanted + QStringLiteral("-"))) << c.name << ": " << qPrintable(folder);
            const struct stat after = entry(wanted);
            EXPECT_EQ(after.st_mode, before.st_mode) << c.name << ": left as it was";
            EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
            EXPECT_EQ(PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-7")), folder)
                << c.name << ": one replacement for the whole process";
        }
        QFile::remove(folder + QStringLiteral("lumocode_info.html"));
    }
}

TEST(PrivateTempFolder, TheUsersOwnWrongEntriesAreNeverUsed)
{
    expectNeverUsed(false);
}

TEST(PrivateTempFolder, WhatOthersPlantUnderTheNameIsNeverUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "planting another user's entry needs root";
    expectNeverUsed(true);
}

TEST(PrivateTempFolder, NoFolderAtAllIsError75)
{
    try {
        PrivateTempFolder::Below(QStringLiteral("/keine/basis"), QStringLiteral("lumo"));
        FAIL() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), 75);
        EXPECT_EQ(error.description(), QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: /keine/basis/lumo"));
    }
}

}
