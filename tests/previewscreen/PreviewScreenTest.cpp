// The preview beside LumoCalc's and LumoQuiz's windows on a real X screen,
// whose size CTest chooses (LUMO_TEST_SCREEN): the preview lies on the
// screen, at least 80 % of the editor the page is checked against (LumoCalc's
// code, LumoQuiz's question form) stays in sight, and the help, by F1 in
// either window, opens clear of the preview.
#include "WizardFlowFixture.h"

#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "gui/ExercisePane.h"
#include "preview/client/BrowserClient.h"
#include "preview/client/BrowserPlacement.h"
#include "windows/commands/help/WizardHelp.h"
#include "windows/commands/preview/WizardPreview.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace lumo {

namespace {

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The editor where the screen shows it.
QRect onScreen(QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// LUMO_SCREEN_SHOTS=FOLDER: the whole screen as a picture at each stage,
// for a person to look at.
void shot(const fMain &window, const QString &stage)
{
    const QString folder = qEnvironmentVariable("LUMO_SCREEN_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(1500);
    const QSize size = window.screen()->size();
    const QString name = QStringLiteral("%1/%2-%3x%4-%5-%6.png")
                             .arg(folder, window.Profile().program.title)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(qRound(window.devicePixelRatio() * 100))
                             .arg(stage);
    window.screen()->grabWindow(0).save(name, "PNG");
}

class PreviewScreen
{
public:
    // Opens the exercise page, previews by F5, then asks for help by F1 in
    // the main window and in the preview.
    static void Check(fMain &window, const std::function<void()> &fillPage, const std::function<QStringList()> &messages)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        if (const QString screen = qEnvironmentVariable("LUMO_TEST_SCREEN"); !screen.isEmpty())
            EXPECT_EQ(QStringLiteral("%1x%2").arg(window.screen()->size().width()).arg(window.screen()->size().height()),
                      screen);
        window.Button(window.Profile().bodyKey)->trigger();
        fillPage();
        QTest::qWait(200);

        WizardPreview *preview = window.Commands().PreviewCommands();
        window.Button(QStringLiteral("btnPreview"))->trigger();
        BrowserClient *browser = preview->ProgramBrowser();
        ASSERT_NE(browser, nullptr);
        QSignalSpy loaded(browser, &BrowserClient::LoadFinished);
        ASSERT_TRUE(loaded.wait(60000));
        QRect shown;
        // The window manager's answer may take a moment.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto state = browser->State();
            shown = state && state->visible ? state->geometry : QRect();
            return shown.isValid();
        }, 20000));
        QTest::qWait(200);
        const QRect editor = onScreen(window.Body()->EditorInSight());
        SCOPED_TRACE("preview " + text(shown) + ", editor " + text(editor) + ", main window "
                     + text(window.frameGeometry()) + ", screen " + text(available));
        EXPECT_TRUE(available.contains(shown));
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        EXPECT_GE(BrowserPlacement::VisibleShare(editor, shown), BrowserPlacement::EditorInSight);
        EXPECT_GE(shown.width(), BrowserPlacement::MinimumPageWidth);
        shot(window, QStringLiteral("vorschau"));

        WizardHelp *help = window.Commands().HelpCommands();
        for (const char *where : {"main window", "preview"}) {
            SCOPED_TRACE(where);
            if (std::string(where) == "main window")
                window.Button(QStringLiteral("btnHelp"))->trigger();
            else
                emit browser->HelpRequested();
            ASSERT_NE(help->OwnBrowser(), nullptr);
            QRect helpShown;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const auto state = help->OwnBrowser()->State();
                helpShown = state && state->visible && state->pageTitle.size() ? state->geometry : QRect();
                return helpShown.isValid();
            }, 60000));
            EXPECT_FALSE(helpShown.intersects(shown)) << "help " << text(helpShown);
            EXPECT_TRUE(available.contains(helpShown)) << "help " << text(helpShown);
            if (std::string(where) == "preview")
                shot(window, QStringLiteral("hilfe"));
        }
        EXPECT_EQ(messages(), QStringList());
    }
};

class CalcPreviewScreenTest : public WizardFlowFixture
{
public:
    CalcPreviewScreenTest()
        : WizardFlowFixture(StartupProgram::LumoCalc(), &LumoCalcWindow::Create, {})
    {
    }
};

class QuizPreviewScreenTest : public WizardFlowFixture
{
public:
    QuizPreviewScreenTest()
        : WizardFlowFixture(StartupProgram::LumoQuiz(), &LumoQuizWindow::Create, {})
    {
    }
};

TEST_F(CalcPreviewScreenTest, TheCodeStaysInSightAndHelpKeepsClearOfThePreview)
{
    fMain &w = start();
    PreviewScreen::Check(w, [this] {
        type(QStringLiteral("txtText"), QStringLiteral("Was ist {$a} plus {$b}? {?c}"));
        type(QStringLiteral("txtCode"), QStringLiteral("$a = Zufall(1,9)\n$b = Zufall(1,9)\n$c = $a + $b"));
    }, [this] { return messageTitles(); });
}

TEST_F(QuizPreviewScreenTest, TheQuestionStaysInSightAndHelpKeepsClearOfThePreview)
{
    fMain &w = start();
    PreviewScreen::Check(w, [this] {
        click(QStringLiteral("btnAdd"));
        type(QStringLiteral("txtQuestion"), QStringLiteral("Wie viele Beine hat eine Spinne?"));
        type(QStringLiteral("txtResponse0"), QStringLiteral("acht"));
    }, [this] { return messageTitles(); });
}

}

} // namespace lumo
