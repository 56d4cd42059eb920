/*
 * Tests the start-up routine's Main for each program kind: it builds a program context (folder,
 * settings store, framework archive, document store), calls the window factory and takes a
 * document from the command line when it fits the program. The fixture's RecordingDialogs member
 * stays installed for each whole test, so every box start-up shows is recorded instead of shown.
 * The plainWindow factory counts its calls and hands back the window it made, so the test can
 * inspect the window after Main returns. A failed start must return 1 and record exactly one error
 * box.
 */
#include "PlainMainWindow.h"
#include "RecordingDialogs.h"
#include "apps/startup/Startup.h"
#include "TestPaths.h"
#include "gui/WidgetWindow.h"
#include "platform/LumoError.h"
#include "document/cModel.h"
#include "platform/cSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

// The start-up routine run inside the test process, which has bound the
// support library already (so binding is skipped here; the programs' own
// binding failures are tested by starting the built programs).
namespace {

// A fresh temporary folder and a fresh set of recording dialogs for each test.
class StartupTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingDialogs dialogs;

    // Paths inside the temporary folder, which is removed when the fixture ends.
    QString path(const QString &name) const { return dir.filePath(name); }
    // Each call increments *calls and stores the new window in *made, so a test can check both how
    // often Main built a window and the window itself.
    static Startup::WindowFactory plainWindow(const QString &caption, PlainMainWindow **made, int *calls)
    {
        return [caption, made, calls](ProgramContext &context) {
            ++*calls;
            auto *window = new PlainMainWindow(context, caption);
            *made = window;
            return WidgetWindow::Own(window);
        };
    }
};

TEST_F(StartupTest, WizardStartsWithItsWindowAndOpensTheCommandLineDocument)
{
    // An empty file is enough here, because only its existence and name are checked.
    const QString document = path(QStringLiteral("Bruch.LumoCalc"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    PlainMainWindow *window = nullptr;
    int calls = 0;
    {
        Startup startup(StartupProgram::LumoCalc());
        startup.SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
        startup.SetSettingsStore(path(QStringLiteral("Lumo.ini")));
        // The document argument is wrapped in double quotes, and the window must still report the
        // bare path, so Main strips the quotes.
        const int status = startup.Main({QStringLiteral("LumoCalc"), QLatin1Char('"') + document + QLatin1Char('"')},
                                        plainWindow(QStringLiteral("Unbenannt - LumoCalc"), &window, &calls));
        // On failure the first recorded message text is printed, which shows why start-up gave up.
        ASSERT_EQ(status, 0) << (dialogs.messages.isEmpty() ? std::string() : dialogs.messages.first().text.toStdString());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_EQ(calls, 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Unbenannt - LumoCalc"));
        EXPECT_EQ(window->DocumentPath(), document);

        // The window holds the context that start-up made.
        ProgramContext &context = window->Context();
        // The window's context and the one Startup reports are the same object, not a copy.
        EXPECT_EQ(&context, startup.Context());
        EXPECT_EQ(context.Title(), QStringLiteral("LumoCalc"));
        EXPECT_EQ(context.folder, QStringLiteral(LUMO_TEST_BIN_DIR));
        ASSERT_NE(context.settings, nullptr);
        EXPECT_EQ(context.settings->Section(), QStringLiteral("LumoCalc"));
        EXPECT_EQ(context.settings->StorePath(), path(QStringLiteral("Lumo.ini")));
        EXPECT_GT(context.archive.Count(), 0) << "the framework archive was read";
        ASSERT_TRUE(context.document.HasStore());
        EXPECT_EQ(context.document.Store().program(), DocumentKind::Calc);
        // The store exists and has the Calc kind, yet IsOpen is false even though a document path
        // was taken.
        EXPECT_FALSE(context.document.Store().IsOpen());
    }
}

TEST_F(StartupTest, EachWizardGetsADocumentStoreOfItsKind)
{
    // One row per wizard, with the document kind and the head-table SQL that cModel expects for
    // it.
    const struct
    {
        StartupProgram program;
        DocumentKind kind;
        QString headTable;
    } wizards[] = {
        {StartupProgram::LumoCalc(), DocumentKind::Calc, cModel::CalcHeadTableSql()},
        {StartupProgram::LumoQuiz(), DocumentKind::Quiz, cModel::QuizHeadTableSql()},
    };
    for (const auto &wizard : wizards) {
        PlainMainWindow *window = nullptr;
        int calls = 0;
        Startup startup(wizard.program);
        startup.SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
        startup.SetSettingsStore(path(QStringLiteral("Lumo.ini")));
        // The arguments hold only the program title, so no document is opened.
        ASSERT_EQ(startup.Main({wizard.program.title}, plainWindow(wizard.program.title, &window, &calls)), 0);
        cModel *model = &window->Context().document.Store();
        ASSERT_NE(model, nullptr) << qPrintable(wizard.program.title);
        EXPECT_EQ(model->program(), wizard.kind);
        EXPECT_EQ(model->programName(), wizard.program.title);
        // CreateDB builds the schema, and the stored SQL of the table named head must be exactly
        // this kind's head table.
        model->CreateDB();
        EXPECT_EQ(model->Connection()->Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'head'")),
                  wizard.headTable);
    }
}

TEST_F(StartupTest, DocumentsOfTheOtherWizardAreIgnoredSilently)
{
    // A lower-case ".lumocalc" file handed to LumoQuiz must neither be taken as its document nor
    // cause any message.
    const QString document = path(QStringLiteral("bruch.lumocalc"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    PlainMainWindow *window = nullptr;
    int calls = 0;
    Startup startup(StartupProgram::LumoQuiz());
    startup.SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
    startup.SetSettingsStore(path(QStringLiteral("Lumo.ini")));
    EXPECT_EQ(startup.Main({QStringLiteral("LumoQuiz"), document},
                           plainWindow(QStringLiteral("Unbenannt - LumoQuiz"), &window, &calls)), 0);
    EXPECT_EQ(window->DocumentPath(), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The program folder is the empty temporary folder, so no framework archive is found there.
TEST_F(StartupTest, WizardWithoutFrameworkArchiveStopsWithError53)
{
    for (const StartupProgram &program : {StartupProgram::LumoCalc(), StartupProgram::LumoQuiz()}) {
        // The dialogs are shared by both loop rounds, so each round starts with an empty list.
        dialogs.messages.clear();
        PlainMainWindow *window = nullptr;
        int calls = 0;
        Startup startup(program);
        startup.SetProgramFolder(dir.path());
        startup.SetSettingsStore(path(QStringLiteral("Lumo.ini")));
        // Main returns 1 without ever calling the factory.
        EXPECT_EQ(startup.Main({program.title}, plainWindow(program.title, &window, &calls)), 1);
        EXPECT_EQ(calls, 0) << "no window after a failed start";
        ASSERT_EQ(dialogs.messages.size(), 1);
        const auto &box = dialogs.messages.first();
        EXPECT_EQ(box.title, QStringLiteral("Fehler..."));
        EXPECT_EQ(box.icon, UserDialogs::Icon::Critical);
        // The box text uses "\r\n" between lines: it begins with the error number and description
        // and ends with the start-up tag " mMain.Main.0".
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error: 53\r\nDescription: Datei nicht gefunden")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n mMain.Main.0"))) << box.text.toStdString();
    }
}

// LumoCode is given no settings store and an empty folder, yet it starts, and its document
// argument is ignored.
TEST_F(StartupTest, LumoCodeNeedsNoArchiveSettingsOrCommandLine)
{
    const QString document = path(QStringLiteral("x.lumocalc"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    PlainMainWindow *window = nullptr;
    int calls = 0;
    Startup startup(StartupProgram::LumoCode());
    startup.SetProgramFolder(dir.path());
    EXPECT_EQ(startup.Main({QStringLiteral("LumoCode"), document},
                           plainWindow(QStringLiteral("Lumo toCharCode Converter"), &window, &calls)), 0);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumo toCharCode Converter"));
    EXPECT_EQ(window->DocumentPath(), QString());
    const ProgramContext &context = window->Context();
    EXPECT_EQ(context.Title(), QStringLiteral("LumoCode"));
    // The folder gets a trailing slash: for example "/tmp/abc" becomes "/tmp/abc/".
    EXPECT_EQ(context.folder, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(context.settings, nullptr);
    EXPECT_FALSE(context.document.HasStore());
    EXPECT_EQ(context.archive.Count(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The factory throws, so Main has to catch the error, return 1 and show one box.
TEST_F(StartupTest, AFailingWindowIsReportedWithTheStartUpTag)
{
    Startup startup(StartupProgram::LumoCode());
    startup.SetProgramFolder(dir.path());
    const int status = startup.Main({QStringLiteral("LumoCode")}, [](ProgramContext &) -> std::unique_ptr<StartupWindow> {
        throw LumoError(LumoErrors::app(1), QStringLiteral("Fenster kaputt"), QStringLiteral("frmMain.Form_Load"));
    });
    EXPECT_EQ(status, 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Four lines: the number that LumoErrors::app(1) yields, the description, the source, and then
    // the start-up tag " modModel.Main.0".
    EXPECT_EQ(dialogs.messages.first().text,
              QStringLiteral("Error: -2147221503\r\nDescription: Fenster kaputt\r\nSource: frmMain.Form_Load\r\n"
                             " modModel.Main.0"));
}

}

} // namespace lumo
