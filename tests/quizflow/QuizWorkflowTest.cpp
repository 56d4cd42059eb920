// A teacher's whole test in LumoQuiz: head and three questions with
// pictures typed in, saved, the program ended and started again, the test
// reopened from the recent files and exported as the lumo tool exports it.
#include "QuizFlowFixture.h"

#include "TestFiles.h"

#include "editors/quiz/ucQuestions.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

namespace lumo {

namespace {

// Adds nothing to QuizFlowFixture; it gives these tests their own suite name.
class QuizWorkflowTest : public QuizFlowFixture
{
};

TEST_F(QuizWorkflowTest, TestWrittenSavedReopenedFromRecentFilesAndExported)
{
    start();
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
    click(QStringLiteral("btnBody"));
    // Before any question exists, the question page is disabled and shows the empty caption.
    EXPECT_FALSE(questions().Enabled());
    EXPECT_EQ(questions().Caption(), QStringLiteral("Fügen Sie einen neue Frage ein (+)"));

    fillHead();
    // chkInclude stays unticked after fillHead.
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkInclude"))->isChecked());
    for (const Question &question : threeQuestions())
        addQuestion(question);
    EXPECT_EQ(questions().Count(), 3);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 3 von 3"));

    // The chosen name has no extension; the program adds .lumoquiz, which the next lines check.
    dialogs.chooseFile(path(QStringLiteral("arbeit/formen")));
    click(QStringLiteral("mnuSaveAs"));
    const QString document = path(QStringLiteral("arbeit/formen.lumoquiz"));
    ASSERT_TRUE(QFileInfo::exists(document));
    // The Save As dialog is expected as the fourth file dialog recorded, after those of the
    // earlier steps.
    ASSERT_EQ(dialogs.fileDialogs.size(), 4);
    EXPECT_EQ(dialogs.fileDialogs[3].title, QStringLiteral("Aufgabe speichern unter..."));
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("formen.lumoquiz - LumoQuiz"));

    // Nothing is left to save: the window closes without a question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    // Stopping ends this run of the program, and the recent list must outlast it.
    stop();

    // Next day: the test waits in the Open drop-down.
    start();
    QAction *recent = window->Button(QStringLiteral("mnuMRU1"));
    ASSERT_TRUE(recent->isVisible());
    // The entry's text is the mnemonic &1, a space and the full path.
    EXPECT_EQ(recent->text(), QStringLiteral("&1 ") + document);
    EXPECT_TRUE(window->Menu(QStringLiteral("MOpen"))->actions().contains(recent));
    recent->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("formen.lumoquiz - LumoQuiz"));
    expectHeadAsFilled();
    click(QStringLiteral("btnBody"));
    EXPECT_EQ(questions().Count(), 3);
    // The three questions must come back in their order, each reached in turn by btnNext.
    for (const Question &question : threeQuestions()) {
        SCOPED_TRACE(question.text.toStdString());
        expectQuestionShown(question);
        click(QStringLiteral("btnNext"));
    }

    // The page, with the framework files and the pictures beside it.
    dialogs.chooseFile(path(QStringLiteral("seite/formen")));
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    ASSERT_EQ(dialogs.fileDialogs.last().title, QStringLiteral("Aufgabe exportieren..."));
    EXPECT_EQ(dialogs.fileDialogs.last().proposedName, QStringLiteral("formen.html"));
    const QByteArray page = TestFiles::read(path(QStringLiteral("seite/formen.html")));
    // The exported page must match byte for byte what lumoPage gives for the document and the lumo
    // folder.
    EXPECT_EQ(page, lumoPage(document, QStringLiteral("lumo")));
    const QStringList beside = QDir(path(QStringLiteral("lumo"))).entryList(QDir::Files);
    // There must be more than one file, so the loop below compares something besides the page.
    EXPECT_GT(beside.size(), 1) << qPrintable(beside.join(u' '));
    for (const QString &name : beside) {
        // Each framework file other than seite.html must be copied beside the page unchanged.
        if (name != u"seite.html") {
            EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + name)),
                      TestFiles::read(path(QStringLiteral("lumo/") + name)))
                << qPrintable(name);
        }
    }
    // Each picture must be copied from bilder into the page's folder and named in the page.
    for (const Question &question : threeQuestions()) {
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + question.picture)),
                  TestFiles::read(path(QStringLiteral("bilder/") + question.picture)));
        EXPECT_TRUE(page.contains(question.picture.toUtf8())) << qPrintable(question.picture);
    }

    // The bare script, to paste into a page of one's own.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    // The clipboard holds other text first, so the check below passes only if the export writes to
    // it.
    click(QStringLiteral("mnuExportToClipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), lumoScript(document));
    // Exactly one message is expected, the export's.
    ASSERT_EQ(messageTitles(), QStringList{QStringLiteral("Aufgabe exportieren...")});
}

TEST_F(QuizWorkflowTest, RecentFileThatWasDeletedIsReportedAndLeavesTheList)
{
    start();
    fillHead();
    dialogs.chooseFile(path(QStringLiteral("arbeit/weg")));
    click(QStringLiteral("mnuSaveAs"));
    const QString document = path(QStringLiteral("arbeit/weg.lumoquiz"));
    // The file is deleted while its entry stays in the recent list across the restart.
    ASSERT_TRUE(QFile::remove(document));
    stop();

    start();
    ASSERT_TRUE(window->Button(QStringLiteral("mnuMRU1"))->isVisible());
    window->Button(QStringLiteral("mnuMRU1"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message puts the path between CR LF pairs.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei\r\n") + document + QStringLiteral("\r\nexistiert nicht!"));
    // The entry leaves the list once the file is found missing.
    EXPECT_FALSE(window->Button(QStringLiteral("mnuMRU1"))->isVisible());
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
}

}

} // namespace lumo
