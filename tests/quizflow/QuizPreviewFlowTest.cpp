// Previews from LumoQuiz's window by each route of its drop-down and by F5:
// the page shown is the lumo tool's preview page, and closing the program
// ends its browser windows and removes the preview files.
#include "QuizFlowFixture.h"

#include "ProcessWatch.h"
#include "TestFiles.h"

#include "preview/client/BrowserClient.h"
#include "windows/commands/help/WizardHelp.h"
#include "windows/commands/preview/WizardPreview.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <optional>

namespace lumo {

namespace {

// Once registered as the handler for "file" URLs, it receives the URLs that QDesktopServices would
// open, so the system-browser route can be checked without opening anything.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class QuizPreviewFlowTest : public QuizFlowFixture
{
protected:
    UrlCatcher catcher;

    // The URL handler is registered for the whole process, so it is removed before the fixture
    // tears down. Otherwise later tests could reach this catcher after it is destroyed.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QuizFlowFixture::TearDown();
    }

    // The saved test of three questions.
    QString writeTest()
    {
        // Starts the program, fills the head page, adds the three questions and saves them as
        // arbeit/formen.lumoquiz. The test expects the file to exist afterwards.
        start();
        fillHead();
        for (const Question &question : threeQuestions())
            addQuestion(question);
        const QString document = path(QStringLiteral("arbeit/formen.lumoquiz"));
        dialogs.chooseFile(document);
        click(QStringLiteral("mnuSaveAs"));
        EXPECT_TRUE(QFile::exists(document));
        return document;
    }

    // Chooses the drop-down entry and waits until its browser window has
    // loaded the page.
    BrowserClient *previewIn(int route)
    {
        WizardPreview *preview = window->Commands().PreviewCommands();
        // Route 0 is the program's browser and route 1 its own browser. The lambda reads them
        // again on each call because the click may create the browser.
        auto browser = [preview, route] {
            return route == 0 ? preview->ProgramBrowser() : preview->OwnBrowser();
        };
        // If the browser already exists, the spy is attached before the click so a LoadFinished
        // emitted during the click is not missed. If the click creates the browser, the spy is
        // attached afterwards.
        std::optional<QSignalSpy> loaded;
        if (browser())
            loaded.emplace(browser(), &BrowserClient::LoadFinished);
        click(QStringLiteral("mnuPreviewBrowser%1").arg(route));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
        // Returns nullptr when no browser exists after the click; callers assert on that.
        if (!browser())
            return nullptr;
        if (!loaded)
            loaded.emplace(browser(), &BrowserClient::LoadFinished);
        EXPECT_TRUE(loaded->wait(60000));
        return browser();
    }

    // The preview HTML must equal what lumoPage builds for the document with --preview. Each
    // picture must be copied next to it under the name lumoquiz_prev plus the picture name, byte
    // for byte.
    void expectPreviewPage(const QString &document)
    {
        EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumoquiz_prev.html")),
                  lumoPage(document, QStringLiteral("lumovorschau"), {QStringLiteral("--preview")}));
        for (const Question &question : threeQuestions())
            EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumoquiz_prev") + question.picture),
                      TestFiles::read(path(QStringLiteral("bilder/") + question.picture)))
                << qPrintable(question.picture);
    }
};

TEST_F(QuizPreviewFlowTest, EachRouteShowsTheLumoPreviewPage)
{
    const QString document = writeTest();
    const QString previewFile = privateFolder() + QStringLiteral("lumoquiz_prev.html");

    BrowserClient *program = previewIn(0);
    ASSERT_NE(program, nullptr);
    expectPreviewPage(document);
    auto state = program->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Formen erkennen"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(previewFile));
    EXPECT_TRUE(window->Button(QStringLiteral("mnuPreviewBrowser0"))->isChecked());

    BrowserClient *own = previewIn(1);
    ASSERT_NE(own, nullptr);
    expectPreviewPage(document);
    state = own->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Formen erkennen"));
    // The two routes run in separate processes. Both ids are kept in pids so the test can wait for
    // both to end after the window closes.
    EXPECT_NE(own->ProcessId(), program->ProcessId());
    const qint64 pids[] = {program->ProcessId(), own->ProcessId()};

    // The system browser gets the file; F5 previews again by the stored
    // choice, with the edit that is not saved yet.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    click(QStringLiteral("mnuPreviewBrowser2"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(previewFile)});
    expectPreviewPage(document);
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Formen und Farben"));
    // F5 repeats the last route, the system browser, so the catcher gets a second URL. The preview
    // file is rewritten with the unsaved title.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(catcher.urls.size(), 2);
    EXPECT_TRUE(TestFiles::read(previewFile).contains("Formen und Farben"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);

    // Closing the program (without saving) ends both browser windows and
    // takes the preview files along.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    EXPECT_TRUE(window->close());
    for (qint64 pid : pids)
        EXPECT_TRUE(WaitForProcessEnd(pid, 15000)) << pid;
    // After closing, no file matching lumoquiz_* may remain in the private folder.
    EXPECT_EQ(QDir(privateFolder()).entryList({QStringLiteral("lumoquiz_*")}, QDir::Files), QStringList());
}

TEST_F(QuizPreviewFlowTest, BrowserStartsAfterThePaintOpensBesideAndStaysWhenTheHelpOpens)
{
    // The scope guard sets the variable back to "0" on every exit, including a failed ASSERT that
    // returns early.
    qputenv("LUMO_BROWSER_PRESTART", "1");
    const auto restore = qScopeGuard([] { qputenv("LUMO_BROWSER_PRESTART", "0"); });
    start();
    WizardPreview *preview = window->Commands().PreviewCommands();
    // Started once the window has painted, before any preview.
    ASSERT_TRUE(QTest::qWaitFor(
        [preview] { return preview->ProgramBrowser() && preview->ProgramBrowser()->IsRunning(); }, 10000));
    BrowserClient *program = preview->ProgramBrowser();
    const qint64 pid = program->ProcessId();
    const QString previewFile = privateFolder() + QStringLiteral("lumoquiz_prev.html");

    // F5: busy until the first page is there, in the browser already running.
    QSignalSpy loaded(program, &BrowserClient::LoadFinished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // The busy cursor must be set while the page loads and cleared once LoadFinished has arrived.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // F5 must reuse the prestarted browser: the same object and the same process id.
    EXPECT_EQ(preview->ProgramBrowser(), program);
    EXPECT_EQ(program->ProcessId(), pid);
    auto state = program->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->address, QUrl::fromLocalFile(previewFile));
    // The preview window must lie inside the screen's available area. The message prints its
    // geometry as x,y widthxheight.
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(state->geometry)) << state->geometry.x() << "," << state->geometry.y() << " "
                                                     << state->geometry.width() << "x" << state->geometry.height();

    // F1, in the main window or in the preview: the help in a window of its
    // own, the preview stays.
    const struct { const char *where; std::function<void()> press; } helpKeys[] = {
        {"main window", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
        {"preview window", [program] { emit program->HelpRequested(); }},
    };
    for (const auto &helpKey : helpKeys) {
        SCOPED_TRACE(helpKey.where);
        WizardHelp *help = window->Commands().HelpCommands();
        std::optional<QSignalSpy> helpLoaded;
        // Same spy ordering as in previewIn: attach before the key press if the help browser
        // already exists, otherwise afterwards.
        if (help->OwnBrowser())
            helpLoaded.emplace(help->OwnBrowser(), &BrowserClient::LoadFinished);
        helpKey.press();
        ASSERT_NE(help->OwnBrowser(), nullptr);
        if (!helpLoaded)
            helpLoaded.emplace(help->OwnBrowser(), &BrowserClient::LoadFinished);
        ASSERT_TRUE(helpLoaded->wait(60000));
        auto helpState = help->OwnBrowser()->State();
        ASSERT_TRUE(helpState);
        EXPECT_EQ(helpState->title, QStringLiteral("LumoQuiz - Hilfe"));
        // With the head page shown, help opens kopfdaten.html in a process other than the
        // preview's, and the preview keeps its address.
        EXPECT_EQ(helpState->address.fileName(), QStringLiteral("kopfdaten.html"));
        EXPECT_NE(help->OwnBrowser()->ProcessId(), pid);
        state = program->State();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->address, QUrl::fromLocalFile(previewFile)) << "the preview stays";
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    }
}

}

} // namespace lumo

#include "QuizPreviewFlowTest.moc"
