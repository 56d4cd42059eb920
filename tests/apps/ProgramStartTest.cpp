#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace lumo {

// The built programs, started from a copy of the bin folder with parts of
// it taken away. No screen is needed: the offscreen platform has no person to
// answer a message box, so a failed start reports on standard error alone.
namespace {

enum class Damage { None, NoCairoModule, NoRC5Folder, NoArchive };

struct Program
{
    const char *name;
    const char *errorTag;
    bool needsArchive;
};

const Program Programs[] = {
    {"LumoCalc", " mMain.Main.", true},
    {"LumoQuiz", " mMain.Main.", true},
    {"LumoCode", " modModel.Main.", false},
};

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

class ProgramStartTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder; // the program folder, canonical, with a final "/"

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
    }

    // Copies the program, its support library and the archive, then damages
    // the copy.
    void install(const Program &program, Damage damage)
    {
        const QString bin = QStringLiteral(LUMO_TEST_BIN_DIR);
        ASSERT_TRUE(QFile::copy(bin + QString::fromLatin1(program.name), folder + QString::fromLatin1(program.name)));
        ASSERT_TRUE(copyFolder(bin + QStringLiteral("RC5"), folder + QStringLiteral("RC5")));
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("lumotmpl.dll"), folder + QStringLiteral("lumotmpl.dll")));
        switch (damage) {
        case Damage::None: break;
        case Damage::NoCairoModule:
            ASSERT_TRUE(QFile::remove(folder + QStringLiteral("RC5/vb_cairo_sqlite.dll")));
            break;
        case Damage::NoRC5Folder:
            ASSERT_TRUE(QDir(folder + QStringLiteral("RC5")).removeRecursively());
            break;
        case Damage::NoArchive:
            ASSERT_TRUE(QFile::remove(folder + QStringLiteral("lumotmpl.dll")));
            break;
        }
    }

    void start(QProcess &process, const Program &program, const QStringList &arguments = {},
               const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("config"));
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QDir::rootPath());
        process.start(folder + QString::fromLatin1(program.name), arguments);
        ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    }

    // Runs a program that must fail and returns what it wrote to standard
    // error.
    QString runFailing(const Program &program)
    {
        QProcess process;
        start(process, program);
        // A start that fails ends by itself; a start that got through would
        // keep running, and then the expectations below report it.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << program.name << " did not stop after a failed start";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.name;
        EXPECT_NE(process.exitCode(), 0) << program.name;
        return QString::fromLocal8Bit(process.readAllStandardError());
    }

    // Starts a program, sees that it is still running once its event loop
    // has had time to fail, and ends it.
    void expectRunning(const Program &program, const QStringList &arguments = {})
    {
        QProcess process;
        start(process, program, arguments);
        const bool ended = process.waitForFinished(5000);
        EXPECT_FALSE(ended) << program.name << " ended with status " << process.exitCode() << ":\n"
                            << process.readAllStandardError().toStdString();
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
    }

    QString bindingError(const Program &program, const QString &description) const
    {
        return QStringLiteral("Error: -2147221248\r\nDescription: ") + description
            + QStringLiteral("\r\nSource: modRC5.gRC5_Init\r\n") + QString::fromLatin1(program.errorTag)
            + QLatin1Char('0');
    }
};

TEST_F(ProgramStartTest, MissingCairoModuleStopsEveryProgram)
{
    for (const Program &program : Programs) {
        QTemporaryDir own;
        folder = QDir(own.path()).canonicalPath() + QLatin1Char('/');
        install(program, Damage::NoCairoModule);
        const QString error = runFailing(program);
        EXPECT_TRUE(error.contains(bindingError(
            program, QStringLiteral("vb_cairo_sqlite.dll not found in ") + folder + QStringLiteral("RC5/"))))
            << program.name << " wrote:\n" << error.toStdString();
    }
}

TEST_F(ProgramStartTest, MissingSupportLibraryFolderStopsEveryProgram)
{
    for (const Program &program : Programs) {
        QTemporaryDir own;
        folder = QDir(own.path()).canonicalPath() + QLatin1Char('/');
        install(program, Damage::NoRC5Folder);
        const QString error = runFailing(program);
        EXPECT_TRUE(error.contains(
            bindingError(program, QStringLiteral("Not a directory or directory is currently inaccessible"))))
            << program.name << " wrote:\n" << error.toStdString();
    }
}

TEST_F(ProgramStartTest, MissingFrameworkArchiveStopsOnlyTheWizards)
{
    for (const Program &program : Programs) {
        QTemporaryDir own;
        folder = QDir(own.path()).canonicalPath() + QLatin1Char('/');
        install(program, Damage::NoArchive);
        if (!program.needsArchive) {
            expectRunning(program);
            continue;
        }
        const QString error = runFailing(program);
        EXPECT_TRUE(error.contains(QStringLiteral("Error: 53\r\nDescription: Datei nicht gefunden")))
            << program.name << " wrote:\n" << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\r\n mMain.Main.0"))) << error.toStdString();
    }
}

TEST_F(ProgramStartTest, EveryProgramStartsToItsWindowAndStaysUp)
{
    for (const Program &program : Programs) {
        QTemporaryDir own;
        folder = QDir(own.path()).canonicalPath() + QLatin1Char('/');
        install(program, Damage::None);
        expectRunning(program);
    }
}

TEST_F(ProgramStartTest, ASecondInstanceStartsAsWell)
{
    const Program &program = Programs[0];
    install(program, Damage::None);
    QProcess first;
    start(first, program);
    expectRunning(program, {QStringLiteral("/keine/datei.lumocalc")});
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Another user on the same machine has a session folder or a temporary
// folder of their own; each LumoCode keeps its fixed names in a private
// folder there, so neither sees the other's files.
TEST_F(ProgramStartTest, ASecondUsersLumoCodeRunsBesideTheFirst)
{
    const Program &program = Programs[2];
    install(program, Damage::None);
    QTemporaryDir firstSession;
    QTemporaryDir secondTmp;
    QProcessEnvironment first;
    first.insert(QStringLiteral("XDG_RUNTIME_DIR"), firstSession.path());
    QProcessEnvironment second;
    second.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    second.insert(QStringLiteral("TMPDIR"), secondTmp.path());

    const QString firstFolder = firstSession.path() + QStringLiteral("/lumo/");
    const QString secondFolder = secondTmp.path() + QStringLiteral("/lumo-") + QString::number(getuid()) + u'/';
    QProcess one;
    QProcess two;
    start(one, program, {}, first);
    start(two, program, {}, second);
    // The lock file is the first thing each start makes in its folder.
    for (int i = 0; i < 100 && !(QFile::exists(firstFolder + QStringLiteral("LumoCodeMutex"))
                                 && QFile::exists(secondFolder + QStringLiteral("LumoCodeMutex"))); ++i)
        QThread::msleep(50);
    EXPECT_FALSE(one.waitForFinished(3000)) << one.readAllStandardError().toStdString();
    EXPECT_EQ(two.state(), QProcess::Running) << two.readAllStandardError().toStdString();
    for (const QString &own : {firstFolder, secondFolder}) {
        EXPECT_TRUE(QFile::exists(own + QStringLiteral("LumoCodeMutex"))) << qPrintable(own);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(own.chopped(1)).constData(), &st), 0) << qPrintable(own);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << qPrintable(own);
    }
    for (QProcess *process : {&one, &two}) {
        process->kill();
        process->waitForFinished();
    }
}

}

} // namespace lumo
