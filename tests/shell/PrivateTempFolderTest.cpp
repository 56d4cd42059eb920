/*
 * Checks PrivateTempFolder: Below creates or reuses a folder that is mode 0700 and owned by the
 * effective user, and Path prefers XDG_RUNTIME_DIR over TMPDIR. Entries already sitting under the
 * wanted name are either replaced in place or left untouched beside a per-process replacement,
 * depending on who owns them and what they are. A missing base gives error 75. The last test runs
 * the probe program as a child process and compares its listing of the temporary folder with what
 * remains after it exits. The helpers entry, expectPrivate and EnvironmentVariable serve all the
 * tests.
 */
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

namespace {

// Someone else on the machine.
constexpr uid_t OtherUser = 65534;

// Uses lstat, so a symbolic link is reported as itself and not as its target. A failing call is a
// non-fatal expectation, and the test goes on with the zeroed result.
struct stat entry(const QString &path)
{
    // Zero-initialised, so a failed lstat yields all-zero fields rather than indeterminate ones.
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st;
}

// Paths from PrivateTempFolder end in a slash. The slash is chopped because lstat on "name/" would
// resolve a link named "name", and a link to a private folder would then pass.
void expectPrivate(const QString &folder)
{
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(folder.endsWith(u'/')) << qPrintable(folder);
    const struct stat st = entry(folder.chopped(1));
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << qPrintable(folder);
    // The 07777 mask keeps the setuid, setgid and sticky bits. A directory with st_mode 040700
    // gives 0700 and passes, while 041700 gives 01700 and fails.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << qPrintable(folder);
    EXPECT_EQ(st.st_uid, geteuid()) << qPrintable(folder);
}

// Sets an environment variable for the lifetime of the object and then restores it. m_set records
// whether the variable existed at all, so that a variable that was set but empty is put back
// rather than unset. m_name only stores the pointer, so the caller's string must outlive the
// object.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        // An empty value leaves the variable set but empty; the loop at the runtime-folder test
        // relies on this for its first case.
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

// The second call finds the folder it made and must return the same path without clearing it, so
// the page written in between survives.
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
    // The fallback name carries the effective uid: for uid 1000 it is "/lumo-1000/" below TMPDIR.
    const QString own = QStringLiteral("/lumo-") + QString::number(geteuid()) + u'/';
    {
        // The inner braces restore both variables before the loop sets them again.
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", session.path().toUtf8());
        EnvironmentVariable tmp("TMPDIR", temporary.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::Path(), session.path() + QStringLiteral("/lumo/"));
        expectPrivate(PrivateTempFolder::Path());
    }
    // Three unusable session folders are tried: empty, relative and an absolute path that does not
    // exist. Each must fall back to TMPDIR.
    for (const QByteArray &runtime : {QByteArray(), QByteArray("relative/run"), QByteArray("/keine/sitzung")}) {
        EnvironmentVariable unusable("XDG_RUNTIME_DIR", runtime);
        EnvironmentVariable tmp("TMPDIR", temporary.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::Path(), temporary.path() + own) << runtime.constData();
    }
    // Checked once after the loop; every iteration resolved to this same folder.
    expectPrivate(temporary.path() + own);
}

// The kinds of entry placed under the wanted name before Below runs.
enum class Planted { OwnLink, OwnFile, OwnOpenFolder, ForeignLink, ForeignFolder, ForeignPrivateFolder };

struct PlantedCase
{
    const char *name;
    Planted planted;
    bool replacedInPlace; // the user's own entry gives way to the folder
};

// Only the user's own link and own plain file give way in place. Every other kind is left as
// found, and a sibling whose name starts with "lumo-7-" is used instead.
const PlantedCase PlantedCases[] = {
    {"own link to another folder", Planted::OwnLink, true},
    {"own file", Planted::OwnFile, true},
    {"own folder open to others", Planted::OwnOpenFolder, false},
    {"someone else's link", Planted::ForeignLink, false},
    {"someone else's folder", Planted::ForeignFolder, false},
    {"someone else's private folder", Planted::ForeignPrivateFolder, false},
};

// These three kinds need chown or lchown to another uid, and so need root.
bool isForeign(Planted planted)
{
    return planted == Planted::ForeignLink || planted == Planted::ForeignFolder
        || planted == Planted::ForeignPrivateFolder;
}

// Runs the cases whose foreignness matches the argument, each in a fresh QTemporaryDir that holds
// the wanted name and a separate trap folder.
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
            // QFile::link makes a symbolic link named wanted that points at trap.
            ASSERT_TRUE(QFile::link(trap, wanted));
            if (c.planted == Planted::ForeignLink) {
                // lchown changes the owner of the link itself; trap keeps the test user's
                // ownership.
                ASSERT_EQ(::lchown(wantedName.constData(), OtherUser, OtherUser), 0);
            }
            break;
        // Opening for writing creates an empty regular file. The braces scope the QFile, which
        // closes when the case ends.
        case Planted::OwnFile: {
            QFile file(wanted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case Planted::OwnOpenFolder:
        case Planted::ForeignFolder:
        case Planted::ForeignPrivateFolder:
            ASSERT_TRUE(QDir().mkdir(wanted));
            // A foreign private folder gets 0700 before being given away. The two open folders get
            // 0777.
            ASSERT_EQ(::chmod(wantedName.constData(), c.planted == Planted::ForeignPrivateFolder ? 0700 : 0777), 0);
            if (c.planted != Planted::OwnOpenFolder) {
                ASSERT_EQ(::chown(wantedName.constData(), OtherUser, OtherUser), 0);
            }
            break;
        }
        // Taken before Below runs, so the entry left beside the replacement can be compared
        // afterwards.
        const struct stat before = entry(wanted);

        const QString folder = PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-7"));
        expectPrivate(folder);
        QFile page(folder + QStringLiteral("lumocode_info.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly)) << c.name;
        page.close();
        // An empty trap shows the page was written in the new folder and did not go through the
        // link.
        EXPECT_TRUE(QDir(trap).isEmpty()) << c.name << ": nothing reached the link's target";

        if (c.replacedInPlace) {
            // The link or file was removed and a real folder now stands under the wanted name
            // itself.
            EXPECT_EQ(folder, wanted + u'/') << c.name;
        } else {
            EXPECT_TRUE(folder.startsWith(wanted + QStringLiteral("-"))) << c.name << ": " << qPrintable(folder);
            const struct stat after = entry(wanted);
            EXPECT_EQ(after.st_mode, before.st_mode) << c.name << ": left as it was";
            EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
            // A second call in the same process must return the replacement already chosen rather
            // than make another.
            EXPECT_EQ(PrivateTempFolder::Below(base.path(), QStringLiteral("lumo-7")), folder)
                << c.name << ": one replacement for the whole process";
        }
        // Only the page is removed here; the QTemporaryDir removes everything else when it goes
        // out of scope.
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
        // Neither /keine/basis nor anything below it exists, so no folder can be made. The error
        // names the full path that was wanted.
        PrivateTempFolder::Below(QStringLiteral("/keine/basis"), QStringLiteral("lumo"));
        FAIL() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), 75);
        EXPECT_EQ(error.description(), QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: /keine/basis/lumo"));
    }
}

// A program whose folder is taken keeps its lock, its browser socket and its
// preview page in one replacement folder, and leaves nothing behind.
TEST(PrivateTempFolder, OneReplacementPerProcessGoneAtExit)
{
    // Written without a leading slash because the probe prints paths relative to the temporary
    // folder.
    const QString own = QStringLiteral("lumo-") + QString::number(geteuid());
    const struct
    {
        const char *name;
        mode_t mode;
        bool foreign;
    } cases[] = {
        {"own folder open to others", 0755, false},
        {"someone else's private folder", 0700, true},
    };
    for (const auto &c : cases) {
        if (c.foreign && geteuid() != 0)
            continue; // planting another user's folder needs root
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const QString taken = base.filePath(own);
        const QByteArray takenName = QFile::encodeName(taken);
        ASSERT_TRUE(QDir().mkdir(taken));
        ASSERT_EQ(::chmod(takenName.constData(), c.mode), 0);
        if (c.foreign) {
            ASSERT_EQ(::chown(takenName.constData(), OtherUser, OtherUser), 0);
        }

        // The probe runs as its own process so that its start and its end both really happen. The
        // test sees the folder contents the probe printed while running, and the folder as it is
        // after exit.
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), base.path());
        // With XDG_RUNTIME_DIR removed, Path falls back to TMPDIR, which is base, where the taken
        // folder stands.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // A browser program that never connects: the socket stays until the end.
        environment.insert(QStringLiteral("LUMO_BROWSER_PROGRAM"), QStringLiteral("/bin/true"));
        probe.setProcessEnvironment(environment);
        // The compile-time macros give the probe binary and its one argument, the program folder.
        probe.start(QStringLiteral(LUMO_PRIVATE_FOLDER_PROBE), {QStringLiteral(LUMO_TEST_BIN_DIR)});
        ASSERT_TRUE(probe.waitForFinished(60000)) << c.name;
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << c.name;
        // Codes 2 to 4 come from the probe's own early returns; its standard error is shown with
        // the failure.
        ASSERT_EQ(probe.exitCode(), 0) << c.name << ": " << probe.readAllStandardError().constData();

        // While it ran: the taken folder untouched, one folder beside it.
        const QStringList seen = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Top-level entries are the lines without a slash. Apart from the taken folder, exactly
        // one is expected: the replacement.
        QStringList folders;
        for (const QString &entry : seen) {
            if (!entry.contains(u'/') && entry != own)
                folders << entry;
        }
        ASSERT_EQ(folders.size(), 1) << c.name << ": " << qPrintable(seen.join(u' '));
        const QString folder = folders[0];
        EXPECT_TRUE(folder.startsWith(own + u'-')) << c.name << ": " << qPrintable(folder);
        // anchoredPattern makes a line count only if it matches whole, so "x/LumoCodeMutex.bak"
        // would not pass as the lock.
        const auto holds = [&](const QString &pattern) {
            return !seen.filter(QRegularExpression(QRegularExpression::anchoredPattern(pattern))).isEmpty();
        };
        // The folder name is escaped because it may hold regular-expression characters.
        const QString inside = QRegularExpression::escape(folder + u'/');
        EXPECT_TRUE(holds(inside + QStringLiteral("LumoCodeMutex"))) << c.name << ": the lock";
        // "[^/]+" allows one folder level between the replacement and the socket.
        EXPECT_TRUE(holds(inside + QStringLiteral("browser-[^/]+/socket"))) << c.name << ": the browser's socket";
        EXPECT_TRUE(holds(inside + QStringLiteral("lumocode_prev\\.html"))) << c.name << ": the preview page";
        // No line may lie inside the taken folder: nothing was put into it.
        EXPECT_FALSE(holds(QRegularExpression::escape(own + u'/') + QStringLiteral(".*"))) << c.name;

        // After it: nothing but the taken folder, as it was.
        EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{own})
            << c.name;
        // The taken folder must keep exactly the mode and owner the test gave it, and stay empty.
        const struct stat after = entry(taken);
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(after.st_uid, c.foreign ? OtherUser : geteuid()) << c.name;
        EXPECT_TRUE(QDir(taken).isEmpty()) << c.name;
    }
}

}

} // namespace lumo
