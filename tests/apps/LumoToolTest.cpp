// The lumo tool as a whole: messages reach the terminal with LF line ends,
// and a support library that cannot be bound ends every verb alike.
#include "LumoRun.h"
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LumoTool, MessagesUseLfWhileStoredTextsKeepCrLf)
{
    QTemporaryDir dir;
    // The archive error's description holds CR LF.
    const QString damaged = dir.filePath(QStringLiteral("kaputt.dll"));
    TestFiles::write(damaged, QByteArray(64, 'x'));
    LumoRun run = LumoRun::of({QStringLiteral("list"), damaged});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errText(), QStringLiteral("lumo list: Fehler in der Datei:\n") + damaged + QStringLiteral("\n"));

    // A failure of the work itself is shown as the standard error box's text.
    const QString document = dir.filePath(QStringLiteral("ohne Spalten.lumoquiz"));
    QuizDocuments::writeFromSql(document, QStringLiteral("DROP TABLE body;\nCREATE TABLE body (bodyId INTEGER);\n"
                                                         "INSERT INTO body (bodyId) VALUES (1);\n"));
    run = LumoRun::of({QStringLiteral("script"), document});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().startsWith(QStringLiteral("Error: "))) << run.err.toStdString();
    EXPECT_TRUE(run.errText().contains(QStringLiteral("\nSource: "))) << run.err.toStdString();
    EXPECT_TRUE(run.errText().endsWith(QStringLiteral(" ucQuestions.ToHTML.0\n Main.CreateCode.0\n lumo.script.0\n")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains('\r'));

    // The script itself keeps its CR LF.
    QuizDocuments::writeFromSql(document, QString());
    run = LumoRun::of({QStringLiteral("script"), document});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("function showExercise() {\r\n"));
}

TEST(LumoTool, FailedBindingEndsEveryVerbWithOne)
{
    QTemporaryDir dir;
    const QString lumo = dir.filePath(QStringLiteral("lumo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMO_TEST_BIN_DIR "lumo"), lumo));
    const QString document = dir.filePath(QStringLiteral("a.lumocalc"));
    const QString quiz = dir.filePath(QStringLiteral("a.lumoquiz"));
    TestFiles::write(document, QByteArray());
    TestFiles::write(quiz, QByteArray());
    const QStringList calls[] = {
        {QStringLiteral("export"), document},
        {QStringLiteral("script"), quiz},
        {QStringLiteral("check"), document},
        {QStringLiteral("list"), QStringLiteral(LUMO_TEST_ARCHIVE)},
        {QStringLiteral("pack"), dir.path(), dir.filePath(QStringLiteral("x.dll"))},
    };
    for (const QStringList &arguments : calls) {
        QProcess process;
        process.start(lumo, arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(u' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QStringLiteral("lumo: "))) << err.toStdString();
        EXPECT_FALSE(err.contains(QLatin1Char('\r')));
    }
}

} // namespace
