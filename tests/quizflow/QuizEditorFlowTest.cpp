// LumoQuiz's editors as a teacher trusts them: the head reaches every page
// before the first save, the notes under the responses, a question of
// several lines, a delete put back, and documents of older versions.
#include "QuizFlowFixture.h"

#include "TestFiles.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "quiz/QuestionRecord.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/modRC5.h"
#include "editors/quiz/ucQuestions.h"
#include "WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace lumo {

namespace {

// Records the URLs handed to QDesktopServices instead of letting a browser open them;
// setUrlHandler calls the slot by its name "open", so the slot must keep that name and take one
// QUrl.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Filled in the order the URLs arrive; the preview test expects exactly one, so a second open
    // during the click shows up as a failure.
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Adds readers on top of the fixture for what the window holds beyond its fields: rows in the
// document's database, the undo bar's note and the notes label.
class QuizEditorFlowTest : public QuizFlowFixture
{
protected:
    void TearDown() override
    {
        // The handler is registered with a sink that is local to one test, so it is removed before
        // the base teardown; later tests then get no file URLs routed to a sink that no longer
        // exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QuizFlowFixture::TearDown();
    }

    QVariant stored(const QString &sql) const
    {
        // Runs the SQL on the open document's own connection and returns a single value, so a test
        // can check what actually reached the file rather than what the fields show.
        return window->Context().document.Store().Connection()->Scalar(sql);
    }
    QString undoNote() const { return window->UndoBar()->Note(); }
    QString notes() const
    {
        auto *label = window->findChild<QLabel *>(QStringLiteral("lblNotes"));
        // A missing or hidden label counts as no note, so tests compare against an empty QString
        // to say "nothing is noted".
        return label && label->isVisible() ? label->text() : QString();
    }
    // Saves the untitled document through the Save As dialog.
    void saveAs(const QString &relative)
    {
        // The chosen file is queued before the click because the click opens the dialog, which
        // takes the queued answer.
        dialogs.chooseFile(path(relative));
        click(QStringLiteral("mnuSaveAs"));
        // ASSERT in a void helper ends only this helper, not the calling test.
        ASSERT_FALSE(window->Context().document.IsModified());
    }
    QByteArray exportPage(const QString &relative)
    {
        // The path keeps its .html ending, while saveAs names like "arbeit/brueche" get
        // ".lumoquiz" added by the program, as the later file checks show.
        dialogs.chooseFile(path(relative));
        click(QStringLiteral("mnuExportToFile"));
        return TestFiles::read(path(relative));
    }
};

TEST_F(QuizEditorFlowTest, ANewDocumentWithStoredDefaultsShowsItsHeadOnEveryRouteBeforeAnySave)
{
    const QString title = QStringLiteral("Brüche erkennen");
    const QString author = QStringLiteral("Herr Lange");
    start();
    type(QStringLiteral("txtTitle"), title);
    type(QStringLiteral("txtAuthor"), author);
    // The head's own save button is pressed in a document that is never saved to a file; after
    // stop and start the new document shows the same title, which is what the next day's part
    // relies on.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSave")), Qt::LeftButton);
    stop();

    // Next day the new document starts from the stored defaults.
    start();
    EXPECT_EQ(text(QStringLiteral("txtTitle")), title);
    // The ID is read before any save so that the preview and both exports can be checked for the
    // same ID the new document started with.
    const QString id = text(QStringLiteral("txtID"));
    addQuestion(threeQuestions().first());

    UrlSink sink;
    // With the sink set for "file", mnuPreviewBrowser2 lands in sink.urls instead of a real
    // browser, and toLocalFile below turns that URL back into the preview's path.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    click(QStringLiteral("mnuPreviewBrowser2"));
    ASSERT_EQ(sink.urls.size(), 1);
    const QByteArray preview = TestFiles::read(sink.urls.first().toLocalFile());
    // On failure the start of the preview is printed, enough to see its head and title.
    EXPECT_TRUE(preview.contains((QStringLiteral("<title>") + title).toUtf8())) << preview.left(600).constData();
    EXPECT_TRUE(preview.contains(author.toUtf8()));
    EXPECT_TRUE(preview.contains(id.toUtf8()));

    const QByteArray before = exportPage(QStringLiteral("seite/vorher.html"));
    EXPECT_TRUE(before.contains((QStringLiteral("<title>") + title).toUtf8()));
    EXPECT_TRUE(before.contains(author.toUtf8()));
    EXPECT_TRUE(before.contains(id.toUtf8()));
    saveAs(QStringLiteral("arbeit/brueche"));
    const QByteArray after = exportPage(QStringLiteral("seite/nachher.html"));
    // Saving must not change the page: the export before and after Save As are compared byte for
    // byte.
    EXPECT_EQ(before, after);
    // The page must also equal what the fixture's lumoPage builds from the saved file, so the
    // editor and that route agree.
    EXPECT_EQ(after, lumoPage(path(QStringLiteral("arbeit/brueche.lumoquiz")), QStringLiteral("lumo")));
}

TEST_F(QuizEditorFlowTest, GapsAndMissingRightAnswersAreNotedInTheEditorAndAfterTheExport)
{
    start();
    fillHead();
    addQuestion(threeQuestions().first());
    EXPECT_EQ(notes(), QString());

    // An empty second response hides the third on the page.
    type(QStringLiteral("txtResponse1"), QString());
    // Field names count from zero and notes from one: emptying txtResponse1 is "Antwort 2", and
    // responses after it are then dropped from the page.
    EXPECT_EQ(notes(), QStringLiteral("Antwort 2 ist leer: die Antworten danach erscheinen nicht auf der Seite."));
    auto *label = control<QLabel>(QStringLiteral("lblNotes"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xb3, 0x26, 0x1e));
    // The accessible name carries the note's text, so a screen reader reads the same warning.
    EXPECT_EQ(label->accessibleName(), label->text());
    auto *first = control<QCheckBox>(QStringLiteral("chkResponse0"));
    // The press lands four pixels from the left at mid height, where the box itself is; unticking
    // the only right answer adds a second note, joined to the first by a newline.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, first->height() / 2));
    EXPECT_EQ(notes(), QStringLiteral("Antwort 2 ist leer: die Antworten danach erscheinen nicht auf der Seite.\n"
                                      "Keine Antwort ist als richtig markiert."));
    // A tick on the third response, plainly visible, is lost with it: the
    // note says so and why.
    auto *third = control<QCheckBox>(QStringLiteral("chkResponse2"));
    // Ticking the hidden third response means some answer is right again, so the "no right answer"
    // note goes and a single note explains why that tick is lost.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(4, third->height() / 2));
    const QString lostRight =
        QStringLiteral("Antwort 3 ist als richtig markiert, erscheint aber nicht auf der Seite: Antwort 2 ist leer.");
    EXPECT_EQ(notes(), lostRight);
    EXPECT_EQ(label->accessibleName(), lostRight);
    // The screenshot is only taken when LUMO_SCREENSHOT_DIR is set and not empty.
    if (const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QStringLiteral("lost-right-answer.png")));

    // Notes belong to the current question: adding a second one moves to it, and its clean state
    // clears the label.
    addQuestion(threeQuestions().at(1));
    EXPECT_EQ(notes(), QString());
    // Two responses and an empty list of right answers, so this third question gets only the "no
    // right answer" note.
    addQuestion({QStringLiteral("Welche Form hat drei Ecken?"), QStringLiteral("dreieck.png"),
                 {QStringLiteral("Dreieck"), QStringLiteral("Quadrat")}, {}});
    EXPECT_EQ(notes(), QStringLiteral("Keine Antwort ist als richtig markiert."));

    // The page is made all the same; its closing message names the questions.
    exportPage(QStringLiteral("seite/formen.html"));
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("seite/formen.html"))));
    // The export still writes the file and shows one warning; its lines are joined with CRLF, each
    // prefixed "Frage n: ", and question 2 is left out because it has no note.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Diese Fragen erscheinen auf der Seite anders als im Editor:\r\n"
                             "Frage 1: ")
                  + lostRight
                  + QStringLiteral("\r\n"
                                   "Frage 3: Keine Antwort ist als richtig markiert.\r\n"));
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning);

    // So does the copy to the clipboard.
    click(QStringLiteral("mnuExportToClipboard"));
    ASSERT_EQ(dialogs.messages.size(), 2);
    // The clipboard message is the confirmation, a blank line, then the same warning text word for
    // word.
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Die HTML-Code der Aufgabe wurde in die Zwischenablage kopiert!\r\n\r\n")
                  + dialogs.messages[0].text);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Aufgabe exportieren..."));
}

TEST_F(QuizEditorFlowTest, AQuestionOfSeveralLinesIsStoredWithCrLf)
{
    start();
    fillHead();
    addQuestion(threeQuestions().first());
    // The editor text uses LF; the stored text below uses CRLF.
    type(QStringLiteral("txtQuestion"), QStringLiteral("Welche Form\nhat keine Ecken?"));
    auto *question = control<QPlainTextEdit>(QStringLiteral("txtQuestion"));
    EXPECT_EQ(question->accessibleName(), QStringLiteral("Frage"));
    // The question box is at least four lines tall, so several lines fit without scrolling.
    EXPECT_GE(question->height(), 4 * question->fontMetrics().lineSpacing());
    // Tab leaves the box for txtImage instead of typing a tab; after Shift+Tab the unchanged text
    // proves no tab character went in.
    QTest::keyClick(question, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtImage"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), question);
    EXPECT_EQ(question->toPlainText(), QStringLiteral("Welche Form\nhat keine Ecken?"));

    saveAs(QStringLiteral("arbeit/zeilen"));
    // Saving turns each LF into CRLF in bodyQuestion.
    EXPECT_EQ(stored(QStringLiteral("SELECT bodyQuestion FROM body")).toString(),
              QStringLiteral("Welche Form\r\nhat keine Ecken?"));
    stop();
    start(path(QStringLiteral("arbeit/zeilen.lumoquiz")));
    click(QStringLiteral("btnBody"));
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), QStringLiteral("Welche Form\nhat keine Ecken?"));
    // Loading turns CRLF back into LF without counting that as a change, so a reopened document is
    // not marked changed.
    EXPECT_FALSE(questions().DataChanged());
}

TEST_F(QuizEditorFlowTest, ADeletedQuestionComesBackAtItsPlaceWithEverything)
{
    start();
    fillHead();
    const QList<Question> three = threeQuestions();
    for (const Question &question : three)
        addQuestion(question);
    // The picture description goes onto the third question, the one current after the loop.
    type(QStringLiteral("txtImageAlt"), QStringLiteral("Ein rotes Dreieck"));
    saveAs(QStringLiteral("arbeit/formen"));
    click(QStringLiteral("btnFirst"));
    click(QStringLiteral("btnNext"));
    const QString guid = questions().CurrentGuid();
    // In SQLite "||" yields NULL if any part is NULL, so the non-empty check below also shows that
    // all four columns have values.
    const auto row = [&](const QString &g) {
        return stored(QStringLiteral("SELECT bodyId || '|' || bodyImage || '|' || bodyResponse4 || '|' || bodyGuelty2 "
                                     "FROM body WHERE bodyGUID='%1'").arg(g)).toString();
    };
    const QString storedRow = row(guid);
    ASSERT_FALSE(storedRow.isEmpty());

    // Deleted by keyboard: the typing goes on in the question, not on the
    // next delete.
    QWidget *deleteButton = window->ToolBar()->widgetForAction(window->Button(QStringLiteral("btnDelete")));
    deleteButton->setFocus();
    // On a real display the focus arrives with the window system's event.
    LUMO_WAIT_EQ(QApplication::focusWidget(), deleteButton, 5000);
    // Space on the focused toolbar button deletes, just as a click would.
    QTest::keyClick(deleteButton, Qt::Key_Space);
    EXPECT_EQ(questions().Count(), 2);
    EXPECT_EQ(undoNote(), QStringLiteral("Frage 2 gelöscht."));
    // Focus moves to txtQuestion, so further typing edits the next question rather than pressing
    // delete again.
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("txtQuestion")));
    EXPECT_TRUE(window->Context().document.IsModified());
    auto *undo = window->UndoBar()->UndoButton();
    // The "&" makes R the access key that the Alt+R below uses.
    EXPECT_EQ(undo->text(), QStringLiteral("&Rückgängig"));
    EXPECT_EQ(undo->accessibleName(), QStringLiteral("Rückgängig"));

    // The access key presses the button as a click would, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // The access key acts a moment later, so the test waits for the note to clear before checking
    // the count.
    LUMO_WAIT_EQ(undoNote(), QString(), 5000);
    EXPECT_EQ(questions().Count(), 3);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 2 von 3"));
    EXPECT_EQ(questions().CurrentGuid(), guid);
    // The same GUID and the same stored columns show the question came back at position 2 as it
    // was saved, not as a new row.
    EXPECT_EQ(row(guid), storedRow);
    expectQuestionShown(three[1]);
    // Undoing a delete in a saved document returns it to its saved state, so it is no longer
    // marked changed.
    EXPECT_FALSE(window->Context().document.IsModified()) << "the document is as saved";
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("txtQuestion")));
    click(QStringLiteral("btnNext"));
    expectQuestionShown(three[2]);
    EXPECT_EQ(text(QStringLiteral("txtImageAlt")), QStringLiteral("Ein rotes Dreieck"));

    // The last question with an edit not yet saved: the edit comes back too,
    // and the document stays changed by it.
    type(QStringLiteral("txtResponse0"), QStringLiteral("vier"));
    // This delete removes a question with an unsaved edit; undo brings back "vier" and the
    // document stays changed.
    click(QStringLiteral("btnDelete"));
    EXPECT_EQ(undoNote(), QStringLiteral("Frage 3 gelöscht."));
    QTest::mouseClick(window->UndoBar()->UndoButton(), Qt::LeftButton);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 3 von 3"));
    EXPECT_EQ(text(QStringLiteral("txtResponse0")), QStringLiteral("vier"));
    EXPECT_EQ(text(QStringLiteral("txtImageAlt")), QStringLiteral("Ein rotes Dreieck"));
    EXPECT_TRUE(window->Context().document.IsModified());

    // The bar goes with the next edit, move or command.
    const auto deleteThenExpectGoneAfter = [&](const std::function<void()> &step) {
        click(QStringLiteral("btnDelete"));
        ASSERT_FALSE(undoNote().isEmpty());
        step();
        EXPECT_EQ(undoNote(), QString());
        EXPECT_FALSE(questions().UndoOffered());
        EXPECT_TRUE(questions().CanUndoStep()) << "the overview still undoes it";
    };
    deleteThenExpectGoneAfter([&] { type(QStringLiteral("txtQuestion"), QStringLiteral("neu")); });
    deleteThenExpectGoneAfter([&] { click(QStringLiteral("btnFirst")); });
    deleteThenExpectGoneAfter([&] { click(QStringLiteral("btnHead")); });
    // Three questions, three deletes, none undone: zero remain.
    EXPECT_EQ(questions().Count(), 0);

    // Without questions the editor is locked: the keyboard waits on
    // "Rückgängig", which brings the last one back.
    addQuestion(three[0]);
    const QString last = questions().CurrentGuid();
    click(QStringLiteral("btnDelete"));
    // With no questions left the editor is disabled and focus goes to the undo button, so Space
    // there restores the last question.
    EXPECT_FALSE(questions().Enabled());
    QPushButton *button = window->UndoBar()->UndoButton();
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_TRUE(questions().Enabled());
    EXPECT_EQ(questions().CurrentGuid(), last);
    expectQuestionShown(three[0]);
}

// A true-or-false question a document marks neither or both ways is shown
// so, with a note that says what the page does; the author's choice mends
// it, and only then is the flag written.
TEST_F(QuizEditorFlowTest, TrueOrFalseMarkedNeitherOrBothWaysIsShownAndNotedAsThePageHasIt)
{
    const QString document = path(QStringLiteral("arbeit/aussagen.lumoquiz"));
    {
        // The file is built by hand in a separate connection and closed before start, so the
        // window opens exactly these rows: A with neither flag set, B with both.
        auto connection = RC5().Connection();
        connection->CreateNewDB(document);
        connection->Execute(cModel::QuizHeadTableSql());
        connection->Execute(cModel::QuizBodyTableSql());
        connection->Execute(QStringLiteral(
            "INSERT INTO head (headGUID,headTitle,headVersion,headDate) VALUES ('H','Aussagen',1,'2026-12-01')"));
        connection->Execute(QStringLiteral(
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyKind,bodyResponse1,bodyGuelty1,bodyResponse2,"
            "bodyGuelty2,bodyResponses) VALUES ('A',1,'Die Erde ist rund.',1,'Wahr',0,'Falsch',0,2), "
            "('B',2,'Der Mond ist ein Stern.',1,'Wahr',1,'Falsch',1,2)"));
        connection->Close();
    }
    start(document);
    click(QStringLiteral("btnBody"));
    auto *yes = control<QAbstractButton>(QStringLiteral("optTrue"));
    auto *no = control<QAbstractButton>(QStringLiteral("optFalse"));
    EXPECT_FALSE(yes->isChecked());
    EXPECT_FALSE(no->isChecked());
    EXPECT_EQ(notes(), QStringLiteral("Weder „wahr“ noch „falsch“ ist als richtig markiert: die Seite wertet jede "
                                      "Antwort als falsch."));
    click(QStringLiteral("btnNext"));
    EXPECT_TRUE(yes->isChecked());
    EXPECT_TRUE(no->isChecked());
    EXPECT_EQ(notes(), QStringLiteral("„Wahr“ und „falsch“ sind beide als richtig markiert: die Seite wertet jede "
                                      "Antwort als richtig."));
    dialogs.chooseFile(path(QStringLiteral("seite/aussagen.html")));
    click(QStringLiteral("mnuExportToFile"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Diese Fragen erscheinen auf der Seite anders als im Editor:\r\n"
                             "Frage 1: Weder „wahr“ noch „falsch“ ist als richtig markiert: die Seite wertet jede "
                             "Antwort als falsch.\r\n"
                             "Frage 2: „Wahr“ und „falsch“ sind beide als richtig markiert: die Seite wertet jede "
                             "Antwort als richtig.\r\n"));

    // The two choices exclude each other: pressing "no" on B clears "yes" and the note.
    QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(4, no->height() / 2));
    EXPECT_FALSE(yes->isChecked());
    EXPECT_TRUE(no->isChecked());
    EXPECT_EQ(notes(), QString());
    click(QStringLiteral("btnFirst"));
    // Leaving B writes its flags: bodyGuelty1 then bodyGuelty2, concatenated, give "01".
    EXPECT_EQ(stored(QStringLiteral("SELECT bodyGuelty1 || bodyGuelty2 FROM body WHERE bodyGUID='B'")).toString(),
              QStringLiteral("01"));
    // Choosing on A clears its note as well; only B's flags are checked in the database.
    QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(4, yes->height() / 2));
    EXPECT_TRUE(yes->isChecked());
    EXPECT_FALSE(no->isChecked());
    EXPECT_EQ(notes(), QString());
}

TEST_F(QuizEditorFlowTest, AnOldDocumentOpensAsItWasAndGainsThePictureDescriptionWhenSaved)
{
    const QString document = path(QStringLiteral("arbeit/alt.lumoquiz"));
    {
        auto connection = RC5().Connection();
        connection->CreateNewDB(document);
        connection->Execute(cModel::QuizHeadTableSql());
        // The CREATE statement is stripped of its bodyImageAlt column; if the fixed text stops
        // matching, replace changes nothing and the table keeps the column.
        connection->Execute(cModel::QuizBodyTableSql().replace(QStringLiteral(", bodyImageAlt TEXT(512))"),
                                                               QStringLiteral(")")));
        connection->Execute(QStringLiteral(
            "INSERT INTO head (headGUID,headTitle,headVersion,headDate) VALUES ('H','Alt',1,'2020-05-04')"));
        connection->Execute(QStringLiteral(
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponses) VALUES "
            "('A',1,'Eins?','bilder\\kreis.png','ja',1,2), ('B',2,'Zwei?','','nein',0,3)"));
        connection->Close();
    }
    start(document);
    click(QStringLiteral("btnBody"));
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), QStringLiteral("Eins?"));
    EXPECT_EQ(text(QStringLiteral("txtImageAlt")), QString());
    // Opening an older document without the column does not mark it changed.
    EXPECT_FALSE(window->Context().document.IsModified());
    type(QStringLiteral("txtImageAlt"), QStringLiteral("Ein blauer Kreis"));
    // Ctrl+S saves to the opened file with no dialog, and no message must appear.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);

    // A separate cModel reads the saved file, so the check does not depend on the window's state.
    cModel saved(DocumentKind::Quiz);
    saved.OpenFile(document);
    const auto rs = saved.GetRecordset(QStringLiteral("SELECT * FROM body ORDER BY bodyId"), true);
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    QuestionRecord::Question first = QuestionRows::FromRow(*rs);
    EXPECT_EQ(first.question, QStringLiteral("Eins?"));
    EXPECT_EQ(first.image, QStringLiteral("bilder\\kreis.png"));
    EXPECT_EQ(first.imageAlt, QStringLiteral("Ein blauer Kreis"));
    // bodyGuelty1 maps to correct[0], counting from zero.
    EXPECT_TRUE(first.correct[0]);
    rs->MoveNext();
    QuestionRecord::Question second = QuestionRows::FromRow(*rs);
    EXPECT_EQ(second.question, QStringLiteral("Zwei?"));
    EXPECT_EQ(second.responses[0], QStringLiteral("nein"));
    // responseCount comes from bodyResponses, 3 here, even though only one response text was
    // stored.
    EXPECT_EQ(second.responseCount, 3);
    // The added column stays empty for rows whose picture description was never typed.
    EXPECT_TRUE(second.imageAlt.isEmpty());
    EXPECT_EQ(saved.Connection()->Scalar(QStringLiteral("SELECT headTitle FROM head")).toString(), QStringLiteral("Alt"));
}

}

} // namespace lumo

#include "QuizEditorFlowTest.moc"
