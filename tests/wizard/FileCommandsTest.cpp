/*
 * Tests the quiz window's file commands: Save, Save As and its rules for the file extension, the
 * overwrite question, Open and its starting folder, the recent-files menu, and the question about
 * unsaved changes before Close, New and Open. Each test starts the window with startQuiz(), types
 * a question into the pane, and queues the answers for the recorded dialogs before the command
 * that shows them. dialogs.chooseFile and cancelFileDialog answer file dialogs in the order they
 * were queued, and dialogs.questionAnswer answers every question. The checks read the recorded
 * messages and file dialogs, the window's path and title, and the saved file itself, opened again
 * through cModel.
 */
#include "WindowFixture.h"

#include "platform/cMRUList.h"
#include "document/cModel.h"
#include "TestFiles.h"
#include "windows/commands/file/cSpecialOrdner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

namespace lumo {

namespace {

// The only filter the save and open dialogs offer for a quiz; the dialog checks compare their
// recorded filters with it.
const QString quizFilter = QStringLiteral("Multiple Choice Aufgabe (*.lumoquiz)");

// Paths of the recent-file entries in menu order, taken from each visible entry's data. Hidden
// entries are skipped, so the list is empty when nothing is remembered. The loop starts at 1
// because mnuMRU0 is the separator, which the tests check on their own.
QStringList shownRecentFiles(const fMain &w)
{
    QStringList paths;
    for (int i = 1; i <= cMRUList::MaxEntries; ++i) {
        QAction *entry = w.Button(QStringLiteral("mnuMRU%1").arg(i));
        if (entry->isVisible())
            paths << entry->data().toString();
    }
    return paths;
}

// The question asked before unsaved changes are dropped; the closing and opening tests compare
// their messages with it.
QString question()
{
    return QStringLiteral("Möchten Sie die Änderungen in der aktuellen Datei speichern?");
}

}

// A name that already ends in the extension, in any case, is kept as typed. A name without an
// extension gets one. Any other extension is kept and the quiz extension is added after it, so
// "aufgabe.txt" becomes "aufgabe.txt.lumoquiz".
TEST_F(WizardTest, SaveAsAppliesTheExtensionRules)
{
    // answer is the name given in the save dialog; saved is the file that must appear.
    const struct
    {
        QString answer;
        QString saved;
    } cases[] = {
        {QStringLiteral("aufgabe.LUMOQUIZ"), QStringLiteral("aufgabe.LUMOQUIZ")},
        {QStringLiteral("aufgabe"), QStringLiteral("aufgabe.lumoquiz")},
        {QStringLiteral("aufgabe.txt"), QStringLiteral("aufgabe.txt.lumoquiz")},
    };
    // Each case starts a fresh window and types a question naming its own answer, so reading the
    // file back proves which save wrote it.
    for (const auto &c : cases) {
        fMain &w = startQuiz();
        pane->Type(QStringLiteral("Frage zu ") + c.answer);
        saveAs(path(c.answer));
        const QString saved = path(c.saved);
        EXPECT_TRUE(QFileInfo(saved).isFile()) << qPrintable(c.answer);
        EXPECT_EQ(w.DocumentPath(), saved);
        EXPECT_EQ(w.ShownTitle(), c.saved + QStringLiteral(" - LumoQuiz"));
        EXPECT_EQ(shownRecentFiles(w).value(0), saved);
        // The remembered folder is the saved file's folder, absolute and ending in a slash.
        EXPECT_EQ(w.MRUList()->LastPath(), QDir(dir.path()).absolutePath() + QLatin1Char('/'));
        EXPECT_FALSE(context->document.IsModified());

        // A separate model opens the file and reads the question back, which checks what was
        // written, not only that a file exists.
        cModel check(DocumentKind::Quiz);
        check.OpenFile(saved);
        EXPECT_EQ(check.Connection()->Scalar(QStringLiteral("SELECT bodyQuestion FROM body")).toString(),
                  QStringLiteral("Frage zu ") + c.answer);
    }
    // Every case shows the same dialog, so only the first is checked. With its single filter the
    // chosen index is 1.
    const RecordingDialogs::FileDialog &shown = dialogs.fileDialogs.first();
    EXPECT_EQ(shown.kind, RecordingDialogs::FileDialogKind::Save);
    EXPECT_EQ(shown.title, QStringLiteral("Aufgabe speichern unter..."));
    EXPECT_EQ(shown.filters, QStringList{quizFilter});
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The two queued names answer the first dialog and the one shown again after No. The old file must
// keep its bytes untouched.
TEST_F(WizardTest, SaveAsAsksBeforeOverwritingAndShowsTheDialogAgainOnNo)
{
    const QString existing = path(QStringLiteral("alt.lumoquiz"));
    TestFiles::write(existing, "alt");

    fMain &w = startQuiz();
    pane->Type(QStringLiteral("neu"));
    dialogs.questionAnswer = UserDialogs::Answer::No;
    dialogs.chooseFile(existing);
    dialogs.chooseFile(path(QStringLiteral("neu.lumoquiz")));
    w.mnuSaveAs_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Aufgabe überschreiben..."));
    // The lines of the message are separated by "\r\n".
    EXPECT_EQ(dialogs.messages.first().text, QStringLiteral("Die Datei\r\n") + existing
                                                 + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese Datei überschreiben?"));
    EXPECT_EQ(dialogs.messages.first().buttons, UserDialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.messages.first().icon, UserDialogs::Icon::Information);
    EXPECT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_EQ(TestFiles::read(existing), QByteArray("alt"));
    EXPECT_EQ(w.DocumentPath(), path(QStringLiteral("neu.lumoquiz")));
    // The second dialog proposes nothing new: the document was untitled.
    EXPECT_EQ(dialogs.fileDialogs.at(1).proposedName, QString());

    // Yes overwrites. Now the dialog proposes the document's current file and starts in its
    // folder.
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    saveAs(existing);
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.fileDialogs.last().proposedName, path(QStringLiteral("neu.lumoquiz")));
    EXPECT_EQ(dialogs.fileDialogs.last().initialDir, QDir(dir.path()).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(w.DocumentPath(), existing);
    cModel check(DocumentKind::Quiz);
    check.OpenFile(existing);
    EXPECT_EQ(check.Connection()->Scalar(QStringLiteral("SELECT bodyQuestion FROM body")).toString(),
              QStringLiteral("neu"));
}

// The assertion makes sure the typed text counts as a change before Save is tried.
TEST_F(WizardTest, SaveOfAnUntitledDocumentAsksForANameAndCancellingSavesNothing)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("Frage"));
    w.Button(QStringLiteral("btnBody"))->trigger();
    ASSERT_TRUE(context->document.IsModified());
    dialogs.cancelFileDialog();
    w.Button(QStringLiteral("btnSave"))->trigger();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(context->document.IsModified());
    EXPECT_EQ(w.DocumentPath(), QString());
    // The cancelled dialog leaves no quiz file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.lumoquiz")}), QStringList());

    // Bound to its file, Save writes without asking.
    saveAs(path(QStringLiteral("test.lumoquiz")));
    pane->Type(QStringLiteral("geändert"));
    w.Button(QStringLiteral("btnSave"))->trigger();
    // Still two dialogs: the one from the cancelled Save and the one from saveAs, so this Save
    // showed none.
    EXPECT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_FALSE(context->document.IsModified());
    // Both the document's flag and the pane's own changed flag are cleared by the save.
    EXPECT_FALSE(pane->DataChanged());
    cModel check(DocumentKind::Quiz);
    check.OpenFile(path(QStringLiteral("test.lumoquiz")));
    EXPECT_EQ(check.Connection()->Scalar(QStringLiteral("SELECT bodyQuestion FROM body")).toString(),
              QStringLiteral("geändert"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(WizardTest, OpenShowsTheDialogInTheRightFolderAndReadsTheDocument)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("Hauptstädte"));
    saveAs(path(QStringLiteral("erdkunde.lumoquiz")));
    w.mnuNewFile_Click();
    EXPECT_EQ(pane->Text(), QString());
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));

    // The chosen name has blanks before and after it, and the file still opens, so the answer is
    // trimmed.
    dialogs.chooseFile(QStringLiteral("  ") + path(QStringLiteral("erdkunde.lumoquiz")) + QStringLiteral(" "));
    w.Button(QStringLiteral("mnuOpenFile"))->trigger();
    const RecordingDialogs::FileDialog &shown = dialogs.fileDialogs.last();
    EXPECT_EQ(shown.kind, RecordingDialogs::FileDialogKind::Open);
    EXPECT_EQ(shown.title, QStringLiteral("Öffnen"));
    EXPECT_EQ(shown.filters, QStringList{quizFilter});
    EXPECT_EQ(shown.initialDir, QDir(dir.path()).absolutePath() + QLatin1Char('/')) << "the last folder";
    EXPECT_EQ(w.DocumentPath(), path(QStringLiteral("erdkunde.lumoquiz")));
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("erdkunde.lumoquiz - LumoQuiz"));
    EXPECT_EQ(pane->Text(), QStringLiteral("Hauptstädte"));
    EXPECT_FALSE(context->document.IsModified());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// HOME and XDG_CONFIG_HOME point into the test's folder, so both the documents folder and the
// configuration are looked up there. The guard puts them back, and unsets XDG_CONFIG_HOME when it
// was empty before.
TEST_F(WizardTest, FirstOpenStartsInTheLumoFolderOfTheDocumentsFolder)
{
    // The folder is made when missing: in the test's own home.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        config.isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    });
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    fMain &w = startQuiz();
    dialogs.cancelFileDialog();
    // An empty path makes OpenFile show the dialog. Cancelling it returns false.
    EXPECT_FALSE(w.OpenFile(QString()));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    // The start folder comes from the personal special folder plus "lumo", which under the test's
    // home is Documents/lumo.
    EXPECT_EQ(dialogs.fileDialogs.first().initialDir,
              cSpecialOrdner().GetSpecialFolder(cSpecialOrdner::Personal) + QStringLiteral("/lumo/"));
    EXPECT_EQ(dialogs.fileDialogs.first().initialDir, path(QStringLiteral("Documents/lumo/")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Documents/lumo"))).isDir());
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
}

// Five saves, newest first: the menu keeps four, so "a" drops out. Entry 3 is labelled "&3 "
// followed by the path.
TEST_F(WizardTest, RecentFilesAreListedReopenedAndWrittenOnClose)
{
    fMain &w = startQuiz();
    QStringList files;
    for (const char *name : {"a", "b", "c", "d", "e"}) {
        pane->Type(QString::fromLatin1(name));
        files << path(QString::fromLatin1(name) + QStringLiteral(".lumoquiz"));
        saveAs(files.last());
    }
    EXPECT_EQ(shownRecentFiles(w), (QStringList{files[4], files[3], files[2], files[1]})) << "the oldest dropped";
    EXPECT_TRUE(w.Button(QStringLiteral("mnuMRU0"))->isVisible());
    EXPECT_EQ(w.Button(QStringLiteral("mnuMRU3"))->text(), QStringLiteral("&3 ") + files[2]);

    // Reopening entry 3 ("c") moves it to the top. The others keep their order below it.
    w.Button(QStringLiteral("mnuMRU3"))->trigger();
    EXPECT_EQ(w.DocumentPath(), files[2]);
    EXPECT_EQ(pane->Text(), QStringLiteral("c"));
    EXPECT_EQ(shownRecentFiles(w), (QStringList{files[2], files[4], files[3], files[1]}));

    // Closing writes the list under MRUQUIZ with keys from 1 upwards, together with LastPath.
    w.show();
    ASSERT_TRUE(w.close());
    EXPECT_EQ(stored(QStringLiteral("MRUQUIZ"), QStringLiteral("1")), files[2]);
    EXPECT_EQ(stored(QStringLiteral("MRUQUIZ"), QStringLiteral("4")), files[1]);
    EXPECT_EQ(stored(QStringLiteral("MRUQUIZ"), QStringLiteral("LastPath")),
              QDir(dir.path()).absolutePath() + QLatin1Char('/'));

    // The next start lists them again.
    fMain &next = startQuiz();
    EXPECT_EQ(shownRecentFiles(next), (QStringList{files[2], files[4], files[3], files[1]}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// After both saves "offen" is entry 1 and "weg" entry 2. Deleting "weg" and choosing it shows the
// critical box, drops only that entry and leaves the open document as it was.
TEST_F(WizardTest, RecentFileThatWasDeletedSaysSoAndLeavesTheList)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("bleibt"));
    saveAs(path(QStringLiteral("weg.lumoquiz")));
    saveAs(path(QStringLiteral("offen.lumoquiz")));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("weg.lumoquiz"))));

    w.Button(QStringLiteral("mnuMRU2"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Datei öffnen..."));
    EXPECT_EQ(dialogs.messages.first().text,
              QStringLiteral("Die Datei\r\n") + path(QStringLiteral("weg.lumoquiz")) + QStringLiteral("\r\nexistiert nicht!"));
    EXPECT_EQ(dialogs.messages.first().icon, UserDialogs::Icon::Critical);
    EXPECT_EQ(shownRecentFiles(w), QStringList{path(QStringLiteral("offen.lumoquiz"))});
    EXPECT_EQ(w.DocumentPath(), path(QStringLiteral("offen.lumoquiz")));
    EXPECT_EQ(pane->Text(), QStringLiteral("bleibt"));

    // With the only entry gone, the separator goes too.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("offen.lumoquiz"))));
    w.Button(QStringLiteral("mnuMRU1"))->trigger();
    EXPECT_EQ(shownRecentFiles(w), QStringList());
    EXPECT_FALSE(w.Button(QStringLiteral("mnuMRU0"))->isVisible());
}

// The file is overwritten with bytes that are no SQLite database. Opening it fails with the error
// box, whose text names OpenFile and ends with the menu handler. Unlike a missing file, the entry
// stays in the list.
TEST_F(WizardTest, RecentFileThatIsNoDocumentShowsTheErrorBoxAndStaysListed)
{
    fMain &w = startQuiz();
    saveAs(path(QStringLiteral("kaputt.lumoquiz")));
    TestFiles::write(path(QStringLiteral("kaputt.lumoquiz")), "kein SQLite");
    w.mnuNewFile_Click();
    w.Button(QStringLiteral("mnuMRU1"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Fehler..."));
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral(" Main.OpenFile.")));
    EXPECT_TRUE(dialogs.messages.first().text.endsWith(QStringLiteral(" Main.mnuMRU_Click.0")));
    EXPECT_EQ(shownRecentFiles(w), QStringList{path(QStringLiteral("kaputt.lumoquiz"))});
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
}

// The question before closing, and what each answer does. A save that does
// not happen keeps the window open with the document as it was.
TEST_F(WizardTest, ClosingAsksAboutUnsavedChangesAndGoesOnOnlyAfterASave)
{
    // Untitled is never saved. File is saved to sub/close.lumoquiz. LostFolder is saved and then
    // loses its folder, so the save on Yes cannot write.
    enum class Bound { Untitled, File, LostFolder };
    const struct
    {
        const char *name;
        Bound bound;
        UserDialogs::Answer answer;
        bool cancelSaveAs;
        bool closes;
        QString written; // what the file holds afterwards
        // How many error boxes follow the question.
        int errorBoxes;
    } cases[] = {
        {"cancel", Bound::File, UserDialogs::Answer::Cancel, false, false, QStringLiteral("alt"), 0},
        {"no", Bound::File, UserDialogs::Answer::No, false, true, QStringLiteral("alt"), 0},
        {"yes", Bound::File, UserDialogs::Answer::Yes, false, true, QStringLiteral("neu"), 0},
        {"yes, untitled, save as", Bound::Untitled, UserDialogs::Answer::Yes, false, true, QStringLiteral("neu"), 0},
        {"yes, untitled, save as cancelled", Bound::Untitled, UserDialogs::Answer::Yes, true, false, QString(), 0},
        {"yes, write fails", Bound::LostFolder, UserDialogs::Answer::Yes, false, false, QString(), 1},
    };
    // Each case clears the messages, remakes the folder and removes the file from the case before,
    // so the check of what was written sees only this case's save.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        const QString file = path(QStringLiteral("sub/close.lumoquiz"));
        QFile::remove(file);
        fMain &w = startQuiz();
        // The window is shown so that w.isVisible() tells whether close really closed it.
        w.show();
        if (c.bound != Bound::Untitled) {
            pane->Type(QStringLiteral("alt"));
            saveAs(file);
        }
        if (c.bound == Bound::LostFolder) {
            ASSERT_TRUE(QDir(path(QStringLiteral("sub"))).removeRecursively());
        }
        pane->Type(QStringLiteral("neu"));

        dialogs.questionAnswer = c.answer;
        if (c.bound == Bound::Untitled) {
            if (c.cancelSaveAs)
                dialogs.cancelFileDialog();
            else
                dialogs.chooseFile(file);
        }
        // close returns whether the window went. A refused close leaves it visible.
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(w.isVisible(), !c.closes);
        ASSERT_GE(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Speichern"));
        EXPECT_EQ(dialogs.messages.first().text, question());
        EXPECT_EQ(dialogs.messages.first().buttons, UserDialogs::Buttons::YesNoCancel);
        EXPECT_EQ(dialogs.messages.first().icon, UserDialogs::Icon::Question);
        // Only LostFolder adds a box, whose text ends with the close handler's name.
        EXPECT_EQ(dialogs.messages.size(), 1 + c.errorBoxes);
        if (c.errorBoxes) {
            EXPECT_TRUE(dialogs.messages.last().text.endsWith(QStringLiteral(" Main.Form_QueryUnload.0")));
        }
        if (!c.closes) {
            EXPECT_TRUE(context->document.IsModified()) << "the document stays as it was";
            EXPECT_EQ(pane->Text(), QStringLiteral("neu"));
        }
        // An empty expectation means no file at that path: the untitled save was cancelled, or the
        // folder is gone.
        if (c.written.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(file));
        } else {
            cModel check(DocumentKind::Quiz);
            check.OpenFile(file);
            EXPECT_EQ(check.Connection()->Scalar(QStringLiteral("SELECT bodyQuestion FROM body")).toString(),
                      c.written);
        }
    }
}

// After a save nothing is modified, so close goes on without the question.
TEST_F(WizardTest, ClosingWithoutChangesAsksNothing)
{
    fMain &w = startQuiz();
    w.show();
    pane->Type(QStringLiteral("x"));
    saveAs(path(QStringLiteral("x.lumoquiz")));
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Each of the three OpenFile calls asks once, so three messages follow them. Only No opens the
// file, dropping the typed text.
TEST_F(WizardTest, OpenAfterAQuestionGoesOnOnlyWhenTheChangesWereSavedOrDropped)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("anderes"));
    saveAs(path(QStringLiteral("anderes.lumoquiz")));
    w.mnuNewFile_Click();

    // Yes, and the Save As of the untitled document is cancelled: no open.
    pane->Type(QStringLiteral("ungesichert"));
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    dialogs.cancelFileDialog();
    EXPECT_FALSE(w.OpenFile(path(QStringLiteral("anderes.lumoquiz"))));
    EXPECT_EQ(w.DocumentPath(), QString());
    EXPECT_EQ(pane->Text(), QStringLiteral("ungesichert"));
    EXPECT_TRUE(context->document.IsModified());

    // Cancel: nothing happens.
    dialogs.questionAnswer = UserDialogs::Answer::Cancel;
    EXPECT_FALSE(w.OpenFile(path(QStringLiteral("anderes.lumoquiz"))));
    EXPECT_EQ(w.DocumentPath(), QString());

    // No: the changes are dropped and the document opens.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    EXPECT_TRUE(w.OpenFile(path(QStringLiteral("anderes.lumoquiz"))));
    EXPECT_EQ(pane->Text(), QStringLiteral("anderes"));
    EXPECT_FALSE(context->document.IsModified());
    EXPECT_EQ(dialogs.messages.size(), 3);

    // The recent-file entry asks the same question first.
    pane->Type(QStringLiteral("wieder"));
    dialogs.questionAnswer = UserDialogs::Answer::Cancel;
    w.Button(QStringLiteral("mnuMRU1"))->trigger();
    EXPECT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages.last().text, question());
    EXPECT_EQ(pane->Text(), QStringLiteral("wieder"));
}

// Yes saves the untitled document through Save As, and that saved document stays open instead of
// being replaced.
TEST_F(WizardTest, NewWithChangesSavesOnYesAndTheNextNewStartsEmpty)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("erste"));
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    dialogs.chooseFile(path(QStringLiteral("erste.lumoquiz")));
    w.Button(QStringLiteral("mnuNewFile"))->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(w.DocumentPath(), path(QStringLiteral("erste.lumoquiz")));
    EXPECT_EQ(pane->Text(), QStringLiteral("erste")) << "the saved document stays open";
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("erste.lumoquiz"))).isFile());

    // With nothing modified, the second New asks nothing and empties the window.
    w.Button(QStringLiteral("mnuNewFile"))->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1) << "nothing left to ask";
    EXPECT_EQ(w.DocumentPath(), QString());
    EXPECT_EQ(pane->Text(), QString());
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
}

// The folder "fehlt" does not exist, so the write fails and the error box ends with the Save As
// handler. Path, recent list and modified flag stay as before. The star in the title marks the
// unsaved changes.
TEST_F(WizardTest, FailedWriteLeavesPathTitleAndModifiedFlag)
{
    fMain &w = startQuiz();
    pane->Type(QStringLiteral("x"));
    saveAs(path(QStringLiteral("fehlt/x.lumoquiz")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.endsWith(QStringLiteral(" Main.mnuSaveAs_Click.0")));
    EXPECT_EQ(w.DocumentPath(), QString());
    EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt* - LumoQuiz"));
    EXPECT_TRUE(context->document.IsModified());
    EXPECT_EQ(shownRecentFiles(w), QStringList());
}

} // namespace lumo
