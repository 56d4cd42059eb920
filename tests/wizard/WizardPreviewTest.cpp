// Preview, information page and help of the wizards' window, shown by the
// build's browser program or handed to the system browser.
#include "WizardFixture.h"

#include "LumoRun.h"
#include "ProcessWatch.h"
#include "TestFiles.h"
#include "CalcDocuments.h"
#include "QuizDocuments.h"

#include "preview/client/BrowserClient.h"
#include "windows/commands/help/WizardHelp.h"
#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "windows/commands/preview/WizardPreview.h"
#include "platform/cSettings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUrl>

#include <csignal>

namespace lumo {

namespace {

// Receives what QDesktopServices would give the system's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // URLs in the order they were handed over.
    QList<QUrl> urls;
public Q_SLOTS:
    // The slot's name must match the method name given to setUrlHandler, which invokes it by name.
    void open(const QUrl &url) { urls.append(url); }
};

class WizardPreviewTest : public WizardFixture
{
protected:
    // The catchers are locals of each test, so the handler is removed before anything else is torn
    // down.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        WizardFixture::TearDown();
    }

    // What lumo export --preview writes for the document.
    QByteArray lumoPreviewPage(const QString &document, const QStringList &extra = {})
    {
        // The reference page goes to lumo/, where expectPreviewFiles also finds lumo export's
        // lumoquiz_prev picture copies.
        const QString page = path(QStringLiteral("lumo/vorschau.html"));
        const LumoRun run = LumoRun::of(
            QStringList{QStringLiteral("export"), document, QStringLiteral("--preview"), QStringLiteral("-o"), page}
            + extra);
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        return TestFiles::read(page);
    }

    // Runs a command and waits until the browser has loaded its page.
    template<typename F>
    void showAndWait(BrowserClient *(WizardPreview::*browser)() const, WizardPreview &preview, F &&command)
    {
        // A browser already running is watched before the command so its load cannot be missed; a
        // new one can only be watched once the command has made it.
        std::optional<QSignalSpy> loaded;
        // The member pointer chooses which browser, the program's window or the own one, is
        // watched.
        if ((preview.*browser)())
            loaded.emplace((preview.*browser)(), &BrowserClient::LoadFinished);
        command();
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
        ASSERT_NE((preview.*browser)(), nullptr);
        if (!loaded)
            loaded.emplace((preview.*browser)(), &BrowserClient::LoadFinished);
        ASSERT_TRUE(loaded->wait(60000));
        // The first argument of LoadFinished tells whether the page loaded.
        EXPECT_TRUE(loaded->first().at(0).toBool());
    }

    // The page is lumoquiz_prev.html and each picture is copied with that prefix, as
    // lumoquiz_preva.png for a.png.
    void expectPreviewFiles(const QString &document)
    {
        const QString folder = privateFolder();
        EXPECT_EQ(TestFiles::read(folder + QStringLiteral("lumoquiz_prev.html")), lumoPreviewPage(document));
        for (const QString &name : quizPictureNames())
            EXPECT_EQ(TestFiles::read(folder + QStringLiteral("lumoquiz_prev") + name),
                      TestFiles::read(path(QStringLiteral("lumo/lumoquiz_prev") + name)))
                << qPrintable(name);
    }
};

TEST_F(WizardPreviewTest, CaptionsAndStoredChoices)
{
    EXPECT_EQ(WizardPreview::BrowserCaptions(),
              (QStringList{QStringLiteral("Vorschaufenster"), QStringLiteral("Eigenes Vorschaufenster"),
                           QStringLiteral("System-Browser")}));
    // 1 and 2 pick the own window and the system browser; 0 and every value outside the three
    // captions, negative or beyond, give the program window.
    constexpr PreviewRoute program = PreviewRoute::ProgramWindow;
    const std::pair<int, PreviewRoute> routes[] = {{0, program},
                                                   {1, PreviewRoute::OwnWindow},
                                                   {2, PreviewRoute::SystemBrowser},
                                                   {3, program},
                                                   {5, program},
                                                   {7, program},
                                                   {-1, program}};
    for (const auto &[stored, route] : routes)
        EXPECT_EQ(WizardPreview::RouteOf(stored), route) << stored;
}

TEST_F(WizardPreviewTest, ProgramWindowShowsLumosPreviewPageAndIsReused)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    // A stored choice beyond the entries previews in the program's window.
    context->settings->SetPrevBrowser(5);
    EXPECT_EQ(preview.ChosenRoute(), PreviewRoute::ProgramWindow);
    showAndWait(&WizardPreview::ProgramBrowser, preview,
                [&] { preview.Preview(preview.ChosenRoute(), document, QString()); });
    EXPECT_EQ(preview.OwnBrowser(), nullptr);
    // The preview page goes to the private folder under the program's prefix.
    EXPECT_EQ(preview.PreviewPath(), privateFolder() + QStringLiteral("lumoquiz_prev.html"));
    expectPreviewFiles(document);

    BrowserClient *browser = preview.ProgramBrowser();
    // The process id shows later that the window is reused and that Close ends it.
    const qint64 pid = browser->ProcessId();
    auto state = browser->State();
    ASSERT_TRUE(state);
    // The title joins the program's name and the document's head title Formen.
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Formen"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(preview.PreviewPath()));
    EXPECT_EQ(state->windows, 1);

    // The information page comes in the same window.
    showAndWait(&WizardPreview::ProgramBrowser, preview, [&] { preview.ShowInfo(); });
    EXPECT_EQ(preview.ProgramBrowser(), browser);
    state = browser->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->processId, pid);
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Info"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(privateFolder() + QStringLiteral("lumoquiz_info.html")));
    const QString info = QString::fromUtf8(TestFiles::read(preview.InfoPath()));
    EXPECT_TRUE(info.startsWith(QStringLiteral("<!doctype html>\r\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("<title>LumoQuiz</title>")));
    EXPECT_TRUE(info.contains(QStringLiteral("Assistent zum Erzeugen von Multiple Choice Aufgaben")));

    // Unload: the window ends and only this program's files go.
    const QString other = privateFolder() + QStringLiteral("lumocalc_prev.html");
    TestFiles::write(other, "x");
    preview.Close();
    EXPECT_EQ(preview.ProgramBrowser(), nullptr);
    // Waits up to 15 seconds for the browser process to end.
    EXPECT_TRUE(WaitForProcessEnd(pid, 15000));
    const QStringList left = QDir(privateFolder()).entryList(QDir::Files);
    // Every file whose name contains lumoquiz_ is gone.
    EXPECT_EQ(left.filter(QStringLiteral("lumoquiz_")), QStringList()) << qPrintable(left.join(u' '));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(WizardPreviewTest, OwnWindowRemovesThePreviewFilesWhenClosed)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    // Choose, unlike Preview, stores the route: 1 in the context's settings and in settings.ini.
    showAndWait(&WizardPreview::OwnBrowser, preview,
                [&] { preview.Choose(PreviewRoute::OwnWindow, document, QString()); });
    EXPECT_EQ(context->settings->PrevBrowser(), 1);
    // A fresh cSettings on the same file proves the choice reached the disk.
    EXPECT_EQ(cSettings(QStringLiteral("LumoQuiz"), path(QStringLiteral("settings.ini"))).PrevBrowser(), 1);
    EXPECT_EQ(preview.ProgramBrowser(), nullptr);
    expectPreviewFiles(document);
    BrowserClient *browser = preview.OwnBrowser();
    auto state = browser->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Formen"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(preview.PreviewPath()));

    // The user closes the window: the browser program ends.
    const qint64 pid = browser->ProcessId();
    // The spy is set before the process is ended, so the Closed signal cannot be missed.
    QSignalSpy closed(browser, &BrowserClient::Closed);
    ::kill(pid_t(pid), SIGTERM);
    // The client reports Closed within 15 seconds of the SIGTERM ending its process.
    ASSERT_TRUE(closed.wait(15000));
    EXPECT_EQ(preview.OwnBrowser(), nullptr);
    // The page and its prefixed picture copies go with the window.
    EXPECT_FALSE(QFileInfo::exists(preview.PreviewPath()));
    EXPECT_EQ(QDir(privateFolder()).entryList({QStringLiteral("lumoquiz_prev*")}, QDir::Files), QStringList());

    // The next preview opens a new one.
    showAndWait(&WizardPreview::OwnBrowser, preview,
                [&] { preview.Preview(PreviewRoute::OwnWindow, document, QString()); });
    // The next preview runs in a new process.
    EXPECT_NE(preview.OwnBrowser()->ProcessId(), pid);
    preview.Close();
}

TEST_F(WizardPreviewTest, SystemBrowserGetsThePreviewFile)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    UrlCatcher catcher;
    // File URLs now go to the catcher's open slot instead of the system's browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    preview.Choose(PreviewRoute::SystemBrowser, document, QString());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    // Choose stored the system browser as 2.
    EXPECT_EQ(context->settings->PrevBrowser(), 2);
    // Exactly one URL, the preview page, was handed over.
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(preview.PreviewPath())});
    EXPECT_EQ(preview.ProgramBrowser(), nullptr);
    EXPECT_EQ(preview.OwnBrowser(), nullptr);
    expectPreviewFiles(document);
}

TEST_F(WizardPreviewTest, CalcPreviewIsTheShownVariantsPage)
{
    const QString document = calcDocument();
    open(StartupProgram::LumoCalc(), document);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    // The GUID V2 is the variant with number 2, hence --variant 2 in the reference run below.
    preview.Preview(PreviewRoute::SystemBrowser, document, QStringLiteral("V2"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(preview.PreviewPath(), privateFolder() + QStringLiteral("lumocalc_prev.html"));
    EXPECT_EQ(TestFiles::read(preview.PreviewPath()),
              lumoPreviewPage(document, {QStringLiteral("--variant"), QStringLiteral("2")}));
    // The prefixed copy of b.png, the picture V1 names, lies in the private folder though V2 is
    // shown.
    EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumocalc_prevb.png")), TestFiles::png("B"));
    // The author's text names its picture as beside an exported page, so
    // the preview holds it under its own name too, until it is closed.
    EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("b.png")), TestFiles::png("B"));
    // Close removes the unprefixed copy as well as the page.
    preview.Close();
    EXPECT_FALSE(QFileInfo::exists(privateFolder() + QStringLiteral("b.png")));
    EXPECT_FALSE(QFileInfo::exists(preview.PreviewPath()));
}

TEST_F(WizardPreviewTest, TwinPicturesKeepTheirOwnNamesInThePreview)
{
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc/a")) && root.mkpath(QStringLiteral("doc/b")));
    TestFiles::write(path(QStringLiteral("doc/a/x.png")), TestFiles::png("Ax"));
    TestFiles::write(path(QStringLiteral("doc/b/x.png")), TestFiles::png("Bx"));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    // A LumoCalc variant shows its own picture, under the name the export gives it.
    const QString calc = path(QStringLiteral("doc/zwillinge.lumocalc"));
    // Both variants name x.png in their text, while the files are a/x.png and b/x.png.
    CalcDocuments::write(calc, {{QStringLiteral("V1"), 1, QStringLiteral("<img src=\"x.png\" alt=\"eins\">"), {},
                                 QStringLiteral("a/x.png")},
                                {QStringLiteral("V2"), 2, QStringLiteral("<img src=\"x.png\" alt=\"zwei\">"), {},
                                 QStringLiteral("b/x.png")}});
    open(StartupProgram::LumoCalc(), calc);
    {
        WizardPreview preview(CommandContext::Of(*context, window.get()));
        preview.Preview(PreviewRoute::SystemBrowser, calc, QStringLiteral("V2"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
        // V2's picture is renamed x-2.png in the page; the expected bytes carry backslashes before
        // the quotes.
        EXPECT_TRUE(TestFiles::read(preview.PreviewPath()).contains(R"(<img src=\"x-2.png\" alt=\"zwei\">)"));
        // V1's a/x.png keeps the plain name x.png and V2's b/x.png gets the suffix -2.
        EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("x-2.png")), TestFiles::png("Bx"));
        EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("x.png")), TestFiles::png("Ax"));
        EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumocalc_prevx-2.png")), TestFiles::png("Bx"));
        // Closed inside the block, so the first preview ends before the quiz context replaces the
        // calc one.
        preview.Close();
    }

    // A LumoQuiz question names its own picture's preview copy.
    const QString quiz = path(QStringLiteral("doc/zwillinge.lumoquiz"));
    QuizDocuments::writeFromSql(quiz, QString());
    int id = 0;
    // Q1 gets b\x.png (Bx) and Q2 gets a/x.png (Ax).
    for (const QString &image : {QStringLiteral("b\\x.png"), QStringLiteral("a/x.png")}) {
        ++id;
        QuizDocuments::execute(quiz,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("Q%1").arg(id), id, QStringLiteral("Frage"), image, QStringLiteral("ja"), 1});
    }
    open(StartupProgram::LumoQuiz(), quiz);
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    preview.Preview(PreviewRoute::SystemBrowser, quiz, QString());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    const QByteArray page = TestFiles::read(preview.PreviewPath());
    // The first question's picture is set to the -2 copy in the page's script.
    EXPECT_TRUE(page.contains(R"(q.image="lumoquiz_prevx-2.png";q.addResponse)")) << page.toStdString();
    // Q1's copy comes first in the page, yet it is the one with the suffix, while Q2's a/x.png
    // gets lumoquiz_prevx.png.
    EXPECT_LT(page.indexOf("lumoquiz_prevx-2.png"), page.indexOf("lumoquiz_prevx.png"));
    EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumoquiz_prevx.png")), TestFiles::png("Ax"));
    EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumoquiz_prevx-2.png")), TestFiles::png("Bx"));
    // The whole page equals lumo export --preview for the same document.
    EXPECT_EQ(page, lumoPreviewPage(quiz));
}

TEST_F(WizardPreviewTest, CalcCompilerErrorShowsItsDescriptionAndNoPage)
{
    const QString document = calcDocument(true);
    open(StartupProgram::LumoCalc(), document);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    preview.Preview(PreviewRoute::SystemBrowser, document, QStringLiteral("V2"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler"));
    // The compiler's description is shown alone, without the Error: number header of the general
    // error box.
    EXPECT_FALSE(dialogs.messages[0].text.startsWith(QStringLiteral("Error:")));
    EXPECT_TRUE(catcher.urls.isEmpty());
    // No page was written and no URL handed over.
    EXPECT_FALSE(QFileInfo::exists(preview.PreviewPath()));
}

TEST_F(WizardPreviewTest, MissingBrowserProgramShowsTheErrorBox)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    // Points the browser at a file that does not exist, for the rest of this test.
    qputenv("LUMO_BROWSER_PROGRAM", path(QStringLiteral("LumoBrowser")).toUtf8());
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    preview.Preview(PreviewRoute::OwnWindow, document, QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString text = dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler..."));
    // Error 53, followed by the call lines from the browser client up to the toolbar click.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error: 53\r\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" BrowserClient.Show.0\r\n Main.PreviewExerciseWK.0\r\n Main.tb_ButtonClick.0")))
        << qPrintable(text);
    EXPECT_EQ(preview.OwnBrowser(), nullptr);
}

TEST_F(WizardPreviewTest, HelpShowsTheTopicsPageInTheProgramWindow)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardPreview preview(CommandContext::Of(*context, window.get()));
    // Given the preview, help shows its pages in the preview's program window.
    WizardHelp help(CommandContext::Of(*context), LumoQuizWindow::Profile().help, &preview);
    const QString folder = path(QStringLiteral("program/help/lumoquiz/"));
    // The help folder lies under the context's program folder, program/help/lumoquiz/.
    EXPECT_EQ(help.HelpFolder(), folder);
    EXPECT_EQ(help.HelpPage(HelpContext::Head), folder + QStringLiteral("kopfdaten.html"));
    EXPECT_EQ(help.HelpPage(HelpContext::Exercise), folder + QStringLiteral("fragen.html"));
    // A context without a page gives an empty path.
    EXPECT_EQ(help.HelpPage(static_cast<HelpContext>(3)), QString());

    // No help folder: nothing happens.
    help.Help(HelpContext::Head);
    help.Help(HelpContext::Exercise);
    EXPECT_EQ(preview.ProgramBrowser(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    ASSERT_TRUE(root.mkpath(QStringLiteral("program/help/lumoquiz")));
    // Each help page has its own file name as title.
    for (const QString &name : {QStringLiteral("kopfdaten.html"), QStringLiteral("fragen.html")})
        TestFiles::write(folder + name, "<!doctype html><html><head><title>" + name.toUtf8()
                                            + "</title></head><body>Hilfe</body></html>");
    // The context without a page still opens nothing once the folder exists.
    help.Help(static_cast<HelpContext>(3));
    EXPECT_EQ(preview.ProgramBrowser(), nullptr);
    showAndWait(&WizardPreview::ProgramBrowser, preview, [&] { help.Help(HelpContext::Exercise); });
    auto state = preview.ProgramBrowser()->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->address, QUrl::fromLocalFile(folder + QStringLiteral("fragen.html")));
    EXPECT_EQ(state->title, QStringLiteral("LumoQuiz - Hilfe"));
    // pageTitle is the page's own title element, while the window title is the program's name with
    // Hilfe.
    EXPECT_EQ(state->pageTitle, QStringLiteral("fragen.html"));
    preview.Close();
}

TEST_F(WizardPreviewTest, CalcHelpWithoutPreviewOpensAWindowOfItsOwn)
{
    open(StartupProgram::LumoCalc(), calcDocument());
    // Without a preview, help keeps a browser of its own.
    WizardHelp help(CommandContext::Of(*context), LumoCalcWindow::Profile().help);
    const QString folder = path(QStringLiteral("program/help/lumocalc/"));
    EXPECT_EQ(help.HelpPage(HelpContext::Head), folder + QStringLiteral("kopfdaten.html"));
    // The calc exercise page is aufgabe.html, where the quiz has fragen.html.
    EXPECT_EQ(help.HelpPage(HelpContext::Exercise), folder + QStringLiteral("aufgabe.html"));

    ASSERT_TRUE(root.mkpath(QStringLiteral("program/help/lumocalc")));
    TestFiles::write(folder + QStringLiteral("kopfdaten.html"),
                     "<!doctype html><html><head><title>Kopfdaten</title></head><body>Hilfe</body></html>");
    help.Help(HelpContext::Head);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    ASSERT_NE(help.OwnBrowser(), nullptr);
    // The spy is made after Help, as the client exists only then.
    QSignalSpy loaded(help.OwnBrowser(), &BrowserClient::LoadFinished);
    ASSERT_TRUE(loaded.wait(60000));
    // The second argument of LoadFinished is the page's title.
    EXPECT_EQ(loaded.first().at(1).toString(), QStringLiteral("Kopfdaten"));
    auto state = help.OwnBrowser()->State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("LumoCalc - Hilfe"));
}

}

} // namespace lumo

#include "WizardPreviewTest.moc"
