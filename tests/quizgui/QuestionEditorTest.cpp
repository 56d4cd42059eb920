// The question editor on real documents: what it shows, what its Save
// writes, moving, adding and deleting questions.
#include "QuestionEditorFixture.h"

#include "platform/LumoError.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>

namespace lumo {

namespace {

// The caption the editor shows with no question, shared by the tests below.
const QString emptyCaption = QStringLiteral("Fügen Sie einen neue Frage ein (+)");

TEST_F(QuestionEditor, NewDocumentShowsTheEmptyState)
{
    open();
    EXPECT_FALSE(editor->Enabled());
    EXPECT_EQ(editor->Caption(), emptyCaption);
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_EQ(editor->Position(), 0);
    // With no question, the slider stands at 4 answers.
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 4);
    EXPECT_TRUE(question()->toPlainText().isEmpty());
    EXPECT_FALSE(editor->DataChanged());

    // Nothing to move to, delete or save; none of it fails or loops.
    editor->MoveFirst();
    editor->MovePrevious();
    editor->MoveNext();
    editor->MoveLast();
    editor->Delete();
    // Save(true) with nothing shown writes no row and leaves the document unmodified.
    editor->Save(true);
    EXPECT_EQ(editor->Caption(), emptyCaption);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(context.document.IsModified());
}

// The wizard starts on the head page; the question editor's controls are
// made when its page is first shown or it first shows a question, and the
// editor behaves the same before and after.
TEST_F(QuestionEditor, ControlsAreMadeWhenThePageShowsOrAQuestionIs)
{
    // The editor is made and read but never shown, so it has no line edits yet.
    QuizDocuments::writeFromSql(documentPath, QString());
    context.document.Store().OpenFile(documentPath);
    editor = std::make_unique<ucQuestions>(context);
    editor->Read(true);
    EXPECT_TRUE(editor->findChildren<QLineEdit *>().isEmpty());
    EXPECT_EQ(editor->Caption(), emptyCaption);
    EXPECT_FALSE(editor->DataChanged());
    // Even with the edit mark set, a save with no question changes nothing.
    editor->SetDataChanged(true);
    editor->Save(true);
    EXPECT_FALSE(context.document.IsModified());

    // Showing the editor at the start size makes its controls, which must show the same empty
    // state.
    editor->resize(569, 560);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QPlainTextEdit *questionBox = question();
    ASSERT_NE(questionBox, nullptr);
    EXPECT_TRUE(questionBox->isVisible());
    EXPECT_TRUE(questionBox->toPlainText().isEmpty());
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 4);
    EXPECT_EQ(editor->findChild<QGroupBox *>(QStringLiteral("fraQuestion"))->title(), emptyCaption);
    EXPECT_FALSE(editor->Enabled());
    EXPECT_FALSE(editor->DataChanged());

    // A hidden editor that reads a question makes its controls for it.
    editor.reset();
    // The file is rewritten with one row, G1 with id 3, and a new hidden editor reads it.
    QuizDocuments::writeFromSql(documentPath, QStringLiteral(
        "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('G1',3,'Eins','a',1,2);\n"));
    context.document.Store().OpenFile(documentPath);
    editor = std::make_unique<ucQuestions>(context);
    editor->Read(true);
    // The caption counts position, not bodyId: G1 has id 3 yet is question 1 of 1.
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 1"));
    EXPECT_EQ(question()->toPlainText(), QStringLiteral("Eins"));
    EXPECT_EQ(editor->findChild<QGroupBox *>(QStringLiteral("fraQuestion"))->title(), QStringLiteral("Frage 1 von 1"));
    EXPECT_FALSE(editor->DataChanged());
}

TEST_F(QuestionEditor, FirstNewQuestionIsNumberOne)
{
    open();
    // The spy is set up before AddNew so its PositionChanged signal is caught.
    QSignalSpy positions(editor.get(), &ExercisePane::PositionChanged);
    editor->AddNew();
    EXPECT_TRUE(editor->Enabled());
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 1"));
    EXPECT_GE(positions.count(), 1);
    EXPECT_EQ(rows(), 1) << "the new row is in the store at once";
    const QString guid = editor->CurrentGuid();
    // The new GUID must be upper-case hex in groups of 8, 4, 4, 4 and 12, without braces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(guid).hasMatch()) << guid.toStdString();
    // On an empty document the first id is 1 and the response count 4, matching the slider.
    EXPECT_EQ(stored(QStringLiteral("bodyId"), guid).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("bodyResponses"), guid).toInt(), 4);
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 4);
    // The new row changes the document but leaves no edit mark on the editor.
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(context.document.IsModified());
    // Focus goes to the question box, ready for typing.
    EXPECT_EQ(QApplication::focusWidget(), question());
}

TEST_F(QuestionEditor, ShowsTheStoredQuestion)
{
    // Each doubled backslash in the C++ literal is one backslash, and SQLite keeps backslashes as
    // written, so the image box shows the path with single ones.
    open(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponse2,"
                        "bodyGuelty2,bodyResponse10,bodyGuelty10,bodyResponses) "
                        "VALUES ('G1',1,'Wie rund?','C:\\Bilder\\kreis.png','ja',-1,'nein',0,'zehn',1,10);\n"));
    EXPECT_TRUE(editor->Enabled());
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 1"));
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G1"));
    EXPECT_EQ(question()->toPlainText(), QStringLiteral("Wie rund?"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("Bild:"))->text(), QStringLiteral("C:\\Bilder\\kreis.png"));
    EXPECT_EQ(response(1)->text(), QStringLiteral("ja"));
    EXPECT_EQ(response(10)->text(), QStringLiteral("zehn"));
    EXPECT_TRUE(named<QCheckBox>(QStringLiteral("Antwort 1 richtig"))->isChecked()) << "-1 shows ticked";
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("Antwort 2 richtig"))->isChecked());
    // A stored 1 ticks the box as -1 does, while 0 leaves it clear.
    EXPECT_TRUE(named<QCheckBox>(QStringLiteral("Antwort 10 richtig"))->isChecked());
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 10);
    EXPECT_FALSE(editor->DataChanged());
}

// A question whose cells still hold their first form: NULL responses and a
// flag of -1. Which of them Save touches depends on the edit marks.
TEST_F(QuestionEditor, EditMarksDecideWhatSaveWrites)
{
    // Five ways to leave the question before Save; the table gives which columns each case is
    // expected to write.
    enum class Edit { None, Force, MarkAll, OneResponseAndFlag, SliderOnly };
    const struct
    {
        Edit edit;
        bool writesRow;      // question and image written
        bool writesAll;      // every response and flag written
        bool writesThird;    // response 3 and flag 5 as edited
    } cases[] = {
        {Edit::None, false, false, false},
        {Edit::Force, false, false, false},
        {Edit::MarkAll, true, true, false},
        {Edit::OneResponseAndFlag, false, false, true},
        {Edit::SliderOnly, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edit));
        // Each case starts from a new editor, an unmodified document and a file rewritten by
        // open().
        editor.reset();
        context.document.SetModified(false);
        // Question and image are NULL, flag 1 is -1 and the count is 4. Every other response and
        // flag is left out of the insert.
        open(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyGuelty1,bodyResponses) "
                            "VALUES ('G1',1,NULL,NULL,-1,4);\n"));
        switch (c.edit) {
        case Edit::None:
        case Edit::Force:
            break;
        case Edit::MarkAll:
            editor->SetDataChanged(true);
            EXPECT_TRUE(editor->DataChanged());
            break;
        case Edit::OneResponseAndFlag:
            // Types into the third response box and ticks the fifth flag, nothing else.
            type(response(3), QStringLiteral("drei"));
            named<QCheckBox>(QStringLiteral("Antwort 5 richtig"))->click();
            break;
        case Edit::SliderOnly:
            // One step right moves the count from 4 to 5.
            QTest::keyClick(named<QSlider>(QStringLiteral("Anzahl der Antworten")), Qt::Key_Right);
            break;
        }
        // Force sets no mark and only asks Save to run, while the three edit cases each set a
        // mark.
        EXPECT_EQ(editor->DataChanged(), c.edit != Edit::None && c.edit != Edit::Force);
        editor->Save(c.edit == Edit::Force);
        EXPECT_FALSE(editor->DataChanged());

        const QString g = QStringLiteral("G1");
        // MarkAll writes the empty question and image over NULL, so those cells are no longer
        // NULL.
        EXPECT_EQ(stored(QStringLiteral("bodyQuestion"), g).isNull(), !c.writesRow);
        EXPECT_EQ(stored(QStringLiteral("bodyImage"), g).isNull(), !c.writesRow);
        EXPECT_EQ(stored(QStringLiteral("bodyResponses"), g).toInt(), c.edit == Edit::SliderOnly ? 5 : 4);
        EXPECT_EQ(stored(QStringLiteral("bodyResponse1"), g).isNull(), !c.writesAll);
        EXPECT_EQ(stored(QStringLiteral("bodyResponse10"), g).isNull(), !c.writesAll);
        EXPECT_EQ(stored(QStringLiteral("bodyGuelty1"), g).toInt(), c.writesAll ? 1 : -1)
            << "a flag of -1 goes back as 1 only when its box is marked";
        if (c.writesThird)
            EXPECT_EQ(stored(QStringLiteral("bodyResponse3"), g).toString(), QStringLiteral("drei"));
        else
            EXPECT_EQ(stored(QStringLiteral("bodyResponse3"), g).isNull(), !c.writesAll);
        // A flag left out of the insert reads as 0 through toInt(); after the tick it is 1.
        EXPECT_EQ(stored(QStringLiteral("bodyGuelty5"), g).toInt(), c.writesThird ? 1 : 0);
        EXPECT_EQ(context.document.IsModified(), c.edit != Edit::None && c.edit != Edit::Force)
            << "the document changed where the author edited";
    }
}

TEST_F(QuestionEditor, MovesSaveTheShownQuestionAndStopAtTheEnds)
{
    // The ids are 3, 7 and 9, but the caption counts positions 1 to 3 regardless of the gaps.
    openThree();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 3"));
    // At the first question, MovePrevious stays on G1.
    editor->MovePrevious();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 3"));
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G1"));

    // Unedited questions are passed without writing.
    editor->MoveNext();
    editor->MoveLast();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 3 von 3"));
    EXPECT_EQ(question()->toPlainText(), QStringLiteral("Drei"));
    // At the last question, MoveNext stays on question 3.
    editor->MoveNext();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 3 von 3"));
    // Moving past unedited questions leaves the document unmodified.
    EXPECT_FALSE(context.document.IsModified());

    type(question(), QStringLiteral("Drei neu"));
    EXPECT_TRUE(editor->DataChanged());
    // The move first saves the edited G3, then shows G2.
    editor->MovePrevious();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 2 von 3"));
    EXPECT_EQ(stored(QStringLiteral("bodyQuestion"), QStringLiteral("G3")).toString(), QStringLiteral("Drei neu"));
    EXPECT_TRUE(context.document.IsModified());

    type(response(1), QStringLiteral("bb"));
    // Moving to the first saves G2's edited response, and G1's stored count of 2 then sets the
    // slider.
    editor->MoveFirst();
    EXPECT_EQ(stored(QStringLiteral("bodyResponse1"), QStringLiteral("G2")).toString(), QStringLiteral("bb"));
    EXPECT_EQ(editor->Position(), 1);
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 2);
}

TEST_F(QuestionEditor, AddNewSavesTheShownQuestionAndAppendsAfterTheLast)
{
    openThree();
    type(question(), QStringLiteral("Eins neu"));
    // AddNew writes the edited G1 before adding.
    editor->AddNew();
    EXPECT_EQ(stored(QStringLiteral("bodyQuestion"), QStringLiteral("G1")).toString(), QStringLiteral("Eins neu"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 4 von 4"));
    // The new id is the last id plus one, 9 + 1 = 10, ignoring the gaps before it.
    EXPECT_EQ(stored(QStringLiteral("bodyId"), editor->CurrentGuid()).toInt(), 10);
    EXPECT_TRUE(question()->toPlainText().isEmpty());
    EXPECT_TRUE(response(1)->text().isEmpty());
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("Antwort 1 richtig"))->isChecked());
}

TEST_F(QuestionEditor, DeleteShowsTheNextRowAndTheEmptyStateAfterTheLast)
{
    openThree();
    editor->MoveNext();
    // Deletes G2, shown second, so G3 moves up to 2 of 2.
    editor->Delete();
    EXPECT_EQ(rows(), 2) << "the deletion is in the store at once";
    EXPECT_TRUE(context.document.IsModified());
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 2 von 2"));
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G3"));

    // Deleting the last question shows the new last one.
    editor->Delete();
    // After G3 is deleted, G1 is the one left.
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 1"));
    EXPECT_EQ(editor->CurrentGuid(), QStringLiteral("G1"));

    // The spy is set up before the last delete, which must signal the new position.
    QSignalSpy positions(editor.get(), &ExercisePane::PositionChanged);
    editor->Delete();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(editor->Enabled());
    EXPECT_EQ(editor->Caption(), emptyCaption);
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_GE(positions.count(), 1);
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(question()->toPlainText().isEmpty());
    EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), 4);

    // The numbering goes on from the last number the editor remembered.
    editor->AddNew();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 1"));
    // On this fresh empty state the next id is 1.
    EXPECT_EQ(stored(QStringLiteral("bodyId"), editor->CurrentGuid()).toInt(), 1);
    // Ids 1, 2 and 3 are made, then deleted from the first, each Delete showing the next. The
    // question added after is expected to get 3.
    editor->AddNew();
    editor->AddNew();
    editor->MoveFirst();
    editor->Delete();
    editor->Delete();
    editor->Delete();
    editor->AddNew();
    EXPECT_EQ(stored(QStringLiteral("bodyId"), editor->CurrentGuid()).toInt(), 3);
}

TEST_F(QuestionEditor, SliderShowsOnlyItsNumberOfResponses)
{
    openThree();
    // Its range, 1 to 10, matches the number of response rows.
    auto *slider = named<QSlider>(QStringLiteral("Anzahl der Antworten"));
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    // Counts the visible response boxes, checking that each tick box shows with its text box and
    // that the visible rows are the first n.
    auto shownRows = [&] {
        int shown = 0;
        for (int n = 1; n <= 10; ++n) {
            const bool text = response(n)->isVisible();
            EXPECT_EQ(named<QCheckBox>(QStringLiteral("Antwort %1 richtig").arg(n))->isVisible(), text);
            if (text) {
                EXPECT_EQ(shown, n - 1) << "the shown rows are the first ones";
                ++shown;
            }
        }
        return shown;
    };
    // G1 stores 2 responses and G3 stores 5.
    EXPECT_EQ(shownRows(), 2);
    editor->MoveLast();
    EXPECT_EQ(shownRows(), 5);
    slider->setValue(10);
    EXPECT_EQ(shownRows(), 10);
    // Going down to 1 hides rows 2 to 5 but does not clear them.
    slider->setValue(1);
    EXPECT_EQ(shownRows(), 1);
    // Hidden responses keep their texts.
    EXPECT_EQ(editor->DataChanged(), true);
    // Moving the slider sets the edit mark, so this Save writes the count 1, while response 1
    // keeps G3's c.
    editor->Save();
    EXPECT_EQ(stored(QStringLiteral("bodyResponses"), QStringLiteral("G3")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("bodyResponse1"), QStringLiteral("G3")).toString(), QStringLiteral("c"));
}

TEST_F(QuestionEditor, ResponseCountsOutOfRangeAreShownInRangeWithoutAnEdit)
{
    // Stored counts are clamped to the slider's 1 to 10: 0 and -3 show 1, 15 shows 10, and
    // clamping sets no edit mark.
    const struct { int storedCount, shown; } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {10, 10}, {15, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storedCount);
        editor.reset();
        open(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyResponses) VALUES ('G1',1,%1);\n").arg(c.storedCount));
        EXPECT_EQ(named<QSlider>(QStringLiteral("Anzahl der Antworten"))->value(), c.shown);
        EXPECT_FALSE(editor->DataChanged());
    }
}

TEST_F(QuestionEditor, DataChangedFollowsEditsAndItsSetter)
{
    openThree();
    EXPECT_FALSE(editor->DataChanged());
    editor->SetDataChanged(true);
    EXPECT_TRUE(editor->DataChanged());
    editor->SetDataChanged(false);
    EXPECT_FALSE(editor->DataChanged());

    // Typing without selecting first still marks an edit.
    QTest::keyClicks(response(2), QStringLiteral("x"));
    EXPECT_TRUE(editor->DataChanged());
    // Read() reloads the stored G1, so the typed x is gone.
    editor->Read();
    EXPECT_FALSE(editor->DataChanged()) << "reading shows the stored question again";
    EXPECT_TRUE(response(2)->text().isEmpty());

    named<QCheckBox>(QStringLiteral("Antwort 1 richtig"))->click();
    EXPECT_TRUE(editor->DataChanged());
    // The second click returns the box to its stored state, yet the mark remains.
    named<QCheckBox>(QStringLiteral("Antwort 1 richtig"))->click();
    EXPECT_TRUE(editor->DataChanged()) << "toggling back still counts as an edit";
}

// The question takes several lines; its limit counts the stored text, in
// which a line end takes two characters.
TEST_F(QuestionEditor, QuestionOfSeveralLinesKeepsToItsStoredLength)
{
    openThree();
    QPlainTextEdit *box = question();
    box->selectAll();
    // 509 a's, a Return and three more letters. In the stored text the line end takes two
    // characters, so 509 + 2 + 1 = 512, and only b fits before c and d are refused.
    QTest::keyClicks(box, QString(509, u'a'));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("bcd"));
    EXPECT_EQ(box->toPlainText(), QString(509, u'a') + QStringLiteral("\nb"));
    EXPECT_TRUE(editor->DataChanged());
    editor->Save();
    // Stored with CR LF where the box holds LF.
    EXPECT_EQ(stored(QStringLiteral("bodyQuestion"), QStringLiteral("G1")).toString(),
              QString(509, u'a') + QStringLiteral("\r\nb"));
}

TEST_F(QuestionEditor, ANewDocumentReplacesTheList)
{
    openThree();
    // CreateDB replaces the store's document with an empty one, and Read(true) rebuilds the list
    // from it.
    context.document.Store().CreateDB();
    editor->Read(true);
    EXPECT_FALSE(editor->Enabled());
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_EQ(editor->Caption(), emptyCaption);
    // Opening the file again brings the three questions back.
    context.document.Store().OpenFile(documentPath);
    editor->Read(true);
    EXPECT_EQ(editor->Caption(), QStringLiteral("Frage 1 von 3"));
}

TEST_F(QuestionEditor, ErrorsCarryTheEditorsTags)
{
    // A store without a document cannot give the list.
    editor = std::make_unique<ucQuestions>(context);
    try {
        editor->Read(true);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        // The source lists the procedure tags, each after CR LF and a space, with the inner
        // getQuestions before Read.
        EXPECT_TRUE(error.source().contains(QStringLiteral("\r\n ucQuestions.getQuestions.0\r\n ucQuestions.Read.0")))
            << error.source().toStdString();
    }
    // After the failure the editor stays disabled and no dialog is recorded.
    EXPECT_FALSE(editor->Enabled());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "inner procedures show nothing";
}

}

} // namespace lumo
