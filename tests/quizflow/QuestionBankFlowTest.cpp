// LumoQuiz's questions to and from a learning platform's question bank in the
// program's window: the dialog "Fragen importieren" for a file and for the
// clipboard, answered by keyboard (Enter imports, Escape cancels), a text
// that cannot be read, and the export as GIFT with the pictures to upload;
// a Moodle XML file imported with the pictures it carries and exported with
// them; both exports asking before they write questions the page export
// warns about.
#include "QuizFlowFixture.h"

#include "TestFiles.h"

#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "editors/quiz/ucQuestions.h"
#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "quiz/QuestionImport.h"
#include "windows/commands/questionbank/QuestionImportDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace lumo {

namespace {

// Extends the window fixture with two helpers: one runs an import command while a timer reads and
// answers its dialog, the other counts the body rows of the live document.
class QuestionBankFlowTest : public QuizFlowFixture
{
protected:
    // What the import dialog showed when it was first seen. seen stays false if the dialog never
    // appeared. Lists hidden inside the dialog stay empty.
    struct Shown
    {
        bool seen = false;
        QString title;
        QStringList questions;
        QStringList skipped;
        QStringList notes;
        QString notesName;
        QString questionsName;
        bool importEnabled = false;
        QString importName;
        QString cancelName;
    };

    // Runs the menu entry; the import dialog it opens is read and answered
    // with the key.
    Shown importWith(const QString &entry, Qt::Key answer)
    {
        // The timer polls every 10 ms. It runs only between start() and stop(), so only while
        // click() carries out the command.
        Shown shown;
        // The dialog is looked for until it shows and answered until it
        // closes; the command's end stops the looking.
        QTimer answering;
        answering.setInterval(10);
        // The window is the context object, so the connection ends if the window is destroyed.
        QObject::connect(&answering, &QTimer::timeout, window, [&] {
            auto *dialog = qobject_cast<QuestionImportDialog *>(QApplication::activeModalWidget());
            // Nothing happens while no import dialog is up, for example while a file is still
            // being read or a message box is modal instead.
            if (!dialog || !dialog->isVisible())
                return;
            // The key goes to the dialog's own focus whether or not the
            // window system has activated it yet; until it closes.
            QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            // After the first sight, every tick sends the key again until the dialog is gone, in
            // case an earlier key arrived before the dialog could take it.
            if (shown.seen) {
                QTest::keyClick(focus, answer);
                return;
            }
            shown.seen = true;
            shown.title = dialog->windowTitle();
            for (int i = 0; i < dialog->Questions()->count(); ++i)
                shown.questions.append(dialog->Questions()->item(i)->text());
            // isVisibleTo(dialog) asks whether the dialog hides the list itself, independent of
            // whether the dialog is already on screen.
            if (dialog->Skipped()->isVisibleTo(dialog)) {
                for (int i = 0; i < dialog->Skipped()->count(); ++i)
                    shown.skipped.append(dialog->Skipped()->item(i)->text());
            }
            if (dialog->Notes()->isVisibleTo(dialog)) {
                for (int i = 0; i < dialog->Notes()->count(); ++i)
                    shown.notes.append(dialog->Notes()->item(i)->text());
            }
            shown.notesName = dialog->Notes()->accessibleName();
            shown.questionsName = dialog->Questions()->accessibleName();
            shown.importEnabled = dialog->ImportButton()->isEnabled();
            shown.importName = dialog->ImportButton()->accessibleName();
            shown.cancelName = dialog->CancelButton()->accessibleName();
            // The first key follows the snapshot in the same tick, so the lists are read before
            // the answer changes anything.
            QTest::keyClick(focus, answer);
        });
        answering.start();
        click(entry);
        // Stopped once the command has returned, so a dialog opened by a later step is not
        // answered by this timer.
        answering.stop();
        return shown;
    }

    int rows() const
    {
        // Queries the window's document store, so unsaved changes are counted too.
        return window->Context().document.Store().Connection()->Scalar(QStringLiteral("SELECT COUNT(*) FROM body")).toInt();
    }

    // One question typed in and the document saved, so that a change shows.
    void startWithOneSavedQuestion()
    {
        // The save as test.lumoquiz leaves the document unmodified, so IsModified later shows only
        // the import's change. The document's name also gives the proposed export name
        // "test.gift".
        start();
        addQuestion(threeQuestions().at(0));
        dialogs.chooseFile(path(QStringLiteral("test.lumoquiz")));
        click(QStringLiteral("mnuSaveAs"));
        ASSERT_FALSE(window->Context().document.IsModified());
    }
};

const QByteArray GiftSample = "Welche Zahl ist gerade? {=4 ~3 ~5}\n\n"
                              "::Prim:: Welche Zahlen sind Primzahlen? {~%50%2 ~%50%3 ~%-100%4}\n\n"
                              "Erzähle von deinen Ferien. {}\n";

TEST_F(QuestionBankFlowTest, AFileIsImportedAfterTheDialogAndTheFirstNewQuestionShows)
{
    startWithOneSavedQuestion();
    // An edit of the shown question is kept.
    type(QStringLiteral("txtQuestion"), QStringLiteral("Geändert vor dem Import"));
    TestFiles::write(path(QStringLiteral("fragen.gift")), GiftSample);
    dialogs.chooseFile(path(QStringLiteral("fragen.gift")));

    const Shown shown = importWith(QStringLiteral("mnuImportQuestions"), Qt::Key_Return);

    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.title, QStringLiteral("Fragen importieren"));
    EXPECT_EQ(shown.questions, (QStringList{QStringLiteral("Zeile 1: Welche Zahl ist gerade?"),
                                            QStringLiteral("Zeile 3: Welche Zahlen sind Primzahlen?")}));
    EXPECT_EQ(shown.skipped, QStringList{QStringLiteral("Zeile 5: Freitextfrage: LumoQuiz übernimmt diese Art von "
                                                        "Fragen nicht.")});
    EXPECT_EQ(shown.questionsName, QStringLiteral("Neue Fragen"));
    EXPECT_EQ(shown.importName, QStringLiteral("Importieren"));
    EXPECT_EQ(shown.cancelName, QStringLiteral("Abbrechen"));
    ASSERT_FALSE(dialogs.fileDialogs.isEmpty());
    EXPECT_EQ(dialogs.fileDialogs.last().title, QStringLiteral("Fragen importieren"));

    // One saved question plus the two imported ones. The essay adds no row.
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(window->Context().document.IsModified());
    // Position is 1-based: 2 of 3 is the second row, the first imported question, after the edited
    // one at index 0.
    EXPECT_EQ(questions().Position(), 2);
    EXPECT_EQ(questions().Count(), 3);
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), QStringLiteral("Welche Zahl ist gerade?"));
    const QList<lumo::Question> all = QuestionRows::ReadAll(window->Context().document.Store());
    EXPECT_EQ(all.at(0).question, QStringLiteral("Geändert vor dem Import"));
    EXPECT_EQ(all.at(2).question, QStringLiteral("Welche Zahlen sind Primzahlen?"));
    EXPECT_TRUE(all.at(2).correct[0] && all.at(2).correct[1] && !all.at(2).correct[2]);

    // The import is one step: the slim bar takes it back whole, and the edit
    // saved before it stays.
    EXPECT_EQ(window->UndoBar()->Note(), QStringLiteral("2 Fragen importiert."));
    QTest::mouseClick(window->UndoBar()->UndoButton(), Qt::LeftButton);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(questions().Count(), 1);
    EXPECT_EQ(QuestionRows::ReadAll(window->Context().document.Store()).at(0).question,
              QStringLiteral("Geändert vor dem Import"));
}

// The file is read on a thread of its own: while a large one reads, the
// window's event loop runs (a timer fires) and a progress bar with its name
// shows; the questions then come to the dialog as ever.
TEST_F(QuestionBankFlowTest, TheWindowAnswersWhileALargeFileIsRead)
{
    startWithOneSavedQuestion();
    QByteArray gift;
    constexpr int Count = 20000;
    for (int i = 1; i <= Count; ++i)
        gift += "::F" + QByteArray::number(i) + ":: Welche Zahl folgt auf " + QByteArray::number(i) + "? {="
            + QByteArray::number(i + 1) + " ~" + QByteArray::number(i + 2) + "}\n\n";
    TestFiles::write(path(QStringLiteral("gross.gift")), gift);
    dialogs.chooseFile(path(QStringLiteral("gross.gift")));

    bool progressSeen = false;
    QString progressName;
    QTimer watching;
    // An interval of 0 fires on every pass of the event loop. The progress dialog is found by its
    // object name.
    watching.setInterval(0);
    QObject::connect(&watching, &QTimer::timeout, window, [&] {
        auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("QuestionImportProgress"));
        if (progress && progress->isVisible()) {
            progressSeen = true;
            progressName = progress->accessibleName();
        }
    });
    watching.start();
    // Escape throws the read questions away, so the row count and the modified flag stay as they
    // were.
    const Shown shown = importWith(QStringLiteral("mnuImportQuestions"), Qt::Key_Escape);
    watching.stop();

    EXPECT_TRUE(progressSeen) << "the event loop ran while the file was read";
    EXPECT_EQ(progressName, QStringLiteral("Fortschritt des Imports"));
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.questions.size(), Count);
    EXPECT_EQ(shown.questions.last(), QStringLiteral("Zeile %1: Welche Zahl folgt auf %2?").arg(2 * Count - 1).arg(Count));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(window->Context().document.IsModified());
}

// What is read otherwise than written is listed with its line: bytes that
// are no UTF-8, a picture outside the file's folder; partial credit that
// is not kept by the number of the question.
TEST_F(QuestionBankFlowTest, TheDialogNamesDamagedBytesAndPicturesNotTaken)
{
    startWithOneSavedQuestion();
    TestFiles::write(path(QStringLiteral("fragen.gift")),
                     "Gr\xC3\xBC\xC3\x9F" "e {=a ~b}\n\n[html]Bild<img src=\"../../privat/x.png\"> {=c ~d\xFF}\n\n"
                     "Teil {~%25%x =y}\n");
    dialogs.chooseFile(path(QStringLiteral("fragen.gift")));
    const Shown shown = importWith(QStringLiteral("mnuImportQuestions"), Qt::Key_Return);
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.notesName, QStringLiteral("Hinweise"));
    EXPECT_EQ(shown.notes, (QStringList{
                               QStringLiteral("Zeile 3: Bytes, die kein UTF-8 sind, stehen im Text als „\uFFFD“."),
                               QStringLiteral("Zeile 3: Das Bild „../../privat/x.png“ liegt außerhalb des Ordners der "
                                              "Datei und wird nicht übernommen."),
                               QStringLiteral("Frage 3: Teilpunkte werden nicht übernommen."),
                           }));
    EXPECT_EQ(rows(), 4);
    // Row 2 is the second imported question, the one whose picture was refused, so its image stays
    // empty.
    EXPECT_EQ(QuestionRows::ReadAll(window->Context().document.Store()).at(2).image, QString());
}

TEST_F(QuestionBankFlowTest, EscapeCancelsTheImportAndNothingChanges)
{
    startWithOneSavedQuestion();
    TestFiles::write(path(QStringLiteral("fragen.gift")), GiftSample);
    dialogs.chooseFile(path(QStringLiteral("fragen.gift")));

    const Shown shown = importWith(QStringLiteral("mnuImportQuestions"), Qt::Key_Escape);

    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(window->Context().document.IsModified());
    EXPECT_EQ(questions().Count(), 1);
}

TEST_F(QuestionBankFlowTest, TheClipboardIsImportedAndBadTextIsNamedByItsLine)
{
    startWithOneSavedQuestion();
    // A question that cannot be read is listed with its line among the
    // skipped ones; the others are offered.
    QGuiApplication::clipboard()->setText(QStringLiteral("Gut {=a ~b}\n\nKaputt {=a ~b\n"));
    const Shown broken = importWith(QStringLiteral("mnuImportClipboard"), Qt::Key_Escape);
    ASSERT_TRUE(broken.seen);
    EXPECT_EQ(broken.questions, QStringList{QStringLiteral("Zeile 1: Gut")});
    EXPECT_EQ(broken.skipped,
              QStringList{QStringLiteral("Zeile 3: Die Klammer „{“ wird nicht mit „}“ geschlossen.")});
    // The dialog was answered with Escape, so nothing was added.
    EXPECT_EQ(rows(), 1);

    // A text without a single question is refused with what it holds.
    QGuiApplication::clipboard()->setText(QStringLiteral("$CATEGORY: Mathe\n\n// nur Kommentare\n"));
    const Shown refused = importWith(QStringLiteral("mnuImportClipboard"), Qt::Key_Escape);
    EXPECT_FALSE(refused.seen);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().title, QStringLiteral("Fragen importieren"));
    EXPECT_EQ(dialogs.messages.last().icon, UserDialogs::Icon::Warning);
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("Der Text enthält keine Fragen, nur Kategorien")))
        << qPrintable(dialogs.messages.last().text);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(window->Context().document.IsModified());

    // A table copied from a spreadsheet.
    QGuiApplication::clipboard()->setText(QStringLiteral("2+2?\t*4\t5\r\n3+3?\t*6\t7\r\n"));
    const Shown table = importWith(QStringLiteral("mnuImportClipboard"), Qt::Key_Return);
    ASSERT_TRUE(table.seen);
    EXPECT_EQ(table.questions, (QStringList{QStringLiteral("Zeile 1: 2+2?"), QStringLiteral("Zeile 2: 3+3?")}));
    EXPECT_TRUE(table.skipped.isEmpty());
    EXPECT_EQ(rows(), 3);
    // After the import the editor shows the first new question.
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), QStringLiteral("2+2?"));
}

TEST_F(QuestionBankFlowTest, TheGiftExportNamesThePicturesToUpload)
{
    startWithOneSavedQuestion();
    addQuestion(threeQuestions().at(1));
    // The chosen name "bank" has no extension, and the export writes bank.gift.
    dialogs.chooseFile(path(QStringLiteral("bank")));
    click(QStringLiteral("mnuExportGift"));

    const RecordingDialogs::FileDialog &dialog = dialogs.fileDialogs.last();
    EXPECT_EQ(dialog.kind, RecordingDialogs::FileDialogKind::Save);
    EXPECT_EQ(dialog.title, QStringLiteral("Als GIFT exportieren"));
    EXPECT_EQ(dialog.filters, QStringList{QStringLiteral("GIFT-Datei (*.gift)")});
    EXPECT_EQ(dialog.proposedName, QStringLiteral("test.gift"));
    const QByteArray gift = TestFiles::read(path(QStringLiteral("bank.gift")));
    ASSERT_FALSE(gift.isEmpty());
    const RecordingDialogs::Message &closing = dialogs.messages.last();
    EXPECT_EQ(closing.title, QStringLiteral("Als GIFT exportieren"));
    EXPECT_TRUE(closing.text.startsWith(QStringLiteral("2 Fragen als GIFT gespeichert:"))) << qPrintable(closing.text);
    // The closing message lists the picture names to upload, one per line after CRLF and two
    // spaces, in question order.
    EXPECT_TRUE(closing.text.endsWith(QStringLiteral("hoch:\r\n  ") + threeQuestions().at(0).picture + QStringLiteral("\r\n  ")
                                      + threeQuestions().at(1).picture))
        << qPrintable(closing.text);

    // Read back, the file holds the questions as the editor shows them.
    const QuestionImport::Result back = QuestionImport::Read(QuestionImport::DecodeBytes(gift));
    const QList<lumo::Question> stored = QuestionRows::ReadAll(window->Context().document.Store());
    ASSERT_EQ(back.questions.size(), stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(back.questions.at(i).question, stored.at(i).question);
        EXPECT_EQ(back.questions.at(i).image, threeQuestions().at(i).picture);
        for (int slot = 0; slot < back.questions.at(i).responseCount; ++slot) {
            EXPECT_EQ(back.questions.at(i).responses[slot], stored.at(i).responses[slot]);
            EXPECT_EQ(back.questions.at(i).correct[slot], stored.at(i).correct[slot]);
        }
    }
}

TEST_F(QuestionBankFlowTest, TheEntriesStandInTheOpenAndSaveMenus)
{
    start();
    const struct { const char *menu; const char *entry; QString caption; } entries[] = {
        {"MOpen", "mnuImportQuestions", QStringLiteral("Fragen importieren…")},
        {"MOpen", "mnuImportClipboard", QStringLiteral("Fragen aus der Zwischenablage importieren")},
        {"MSave", "mnuExportGift", QStringLiteral("Als GIFT exportieren…")},
        {"MSave", "mnuExportMoodleXml", QStringLiteral("Als Moodle-XML exportieren…")},
    };
    for (const auto &e : entries) {
        QAction *action = window->Button(QString::fromLatin1(e.entry));
        ASSERT_NE(action, nullptr) << e.entry;
        EXPECT_TRUE(window->Menu(QString::fromLatin1(e.menu))->actions().contains(action)) << e.entry;
        // Captions are compared with "&" removed, so the mnemonic marks do not matter.
        EXPECT_EQ(QString(action->text()).remove(QLatin1Char('&')), e.caption);
    }
    // The imports come before the recent files.
    const QList<QAction *> open = window->Menu(QStringLiteral("MOpen"))->actions();
    // mnuMRU0 is the first recent-file entry, and both imports must come before it.
    EXPECT_LT(open.indexOf(window->Button(QStringLiteral("mnuImportClipboard"))),
              open.indexOf(window->Button(QStringLiteral("mnuMRU0"))));
}

TEST_F(QuestionBankFlowTest, AMoodleXmlFileBringsItsPicturesIntoTheDocumentsFolder)
{
    startWithOneSavedQuestion();
    // Two different PNGs. One already lies beside the document under the name the XML carries.
    const QByteArray picture = TestFiles::png("aus Moodle");
    const QByteArray there = TestFiles::png("liegt schon da");
    TestFiles::write(path(QStringLiteral("bild.png")), there);
    // The XML lies in the subfolder bank/, while the carried picture must land in the document's
    // own folder.
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("bank")));
    TestFiles::write(path(QStringLiteral("bank/fragen.xml")),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                     "<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Welche Farbe?</p>"
                     "<p><img src=\"@@PLUGINFILE@@/bild.png\" alt=\"Ein Fleck\"></p>]]></text>"
                     "<file name=\"bild.png\" path=\"/\" encoding=\"base64\">"
                         + picture.toBase64()
                         + "</file><file name=\"alt.png\" path=\"/\" encoding=\"base64\">%%%</file></questiontext>"
                           "<single>true</single><answer fraction=\"100\"><text>Blau</text></answer>"
                           "<answer fraction=\"0\"><text>Rot</text></answer></question>\n</quiz>\n");
    dialogs.chooseFile(path(QStringLiteral("bank/fragen.xml")));

    const Shown shown = importWith(QStringLiteral("mnuImportQuestions"), Qt::Key_Return);

    ASSERT_TRUE(shown.seen);
    EXPECT_TRUE(dialogs.fileDialogs.last().filters.first().contains(QStringLiteral("*.xml")))
        << qPrintable(dialogs.fileDialogs.last().filters.first());
    EXPECT_EQ(shown.questions, QStringList{QStringLiteral("Zeile 3: Welche Farbe?")});
    EXPECT_EQ(shown.notes, QStringList{QStringLiteral("Zeile 3: Das Bild „alt.png“ ist kein gültiges Base64 und "
                                                      "wird nicht übernommen.")});
    EXPECT_EQ(rows(), 2);
    // Beside the document, the file that was there left as it was.
    EXPECT_EQ(text(QStringLiteral("txtImage")), QStringLiteral("bild-2.png"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("bild-2.png"))), picture);
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("bild.png"))), there);
}

TEST_F(QuestionBankFlowTest, BothExportsAskBeforeWritingWhatTheyChange)
{
    startWithOneSavedQuestion();
    // No response ticked right: the page export warns about it.
    Question unticked = threeQuestions().at(1);
    // No response ticked right, which the page export warns about, so both exports must ask first.
    unticked.correct = {};
    addQuestion(unticked);

    for (const auto &[entry, where, file] :
         {std::tuple{QStringLiteral("mnuExportMoodleXml"), QStringLiteral("in der Moodle-XML-Datei"),
                     QStringLiteral("bank.xml")},
          std::tuple{QStringLiteral("mnuExportGift"), QStringLiteral("in der GIFT-Datei"), QStringLiteral("bank.gift")}}) {
        // Answered No: nothing is asked further, nothing written.
        dialogs.questionAnswer = UserDialogs::Answer::No;
        // Counted before the click to prove that answering No opens no save dialog.
        const qsizetype fileDialogs = dialogs.fileDialogs.size();
        click(entry);
        ASSERT_FALSE(dialogs.messages.isEmpty());
        const RecordingDialogs::Message asked = dialogs.messages.last();
        EXPECT_EQ(asked.text, QStringLiteral("Diese Fragen erscheinen ") + where
                                  + QStringLiteral(" anders als im Editor:\r\nFrage 2: Keine Antwort ist als richtig "
                                                   "markiert.\r\n\r\nTrotzdem exportieren?"));
        EXPECT_EQ(asked.buttons, UserDialogs::Buttons::YesNo);
        // No is the default button, so simply confirming the question writes nothing.
        EXPECT_EQ(asked.defaultAnswer, UserDialogs::Answer::No);
        EXPECT_EQ(asked.icon, UserDialogs::Icon::Warning);
        EXPECT_EQ(dialogs.fileDialogs.size(), fileDialogs);
        EXPECT_FALSE(QFileInfo::exists(path(file)));

        // Yes: the file with both questions.
        dialogs.questionAnswer = UserDialogs::Answer::Yes;
        // A name is chosen only for the Yes round. The format's extension is added to "bank".
        dialogs.chooseFile(path(QStringLiteral("bank")));
        click(entry);
        EXPECT_TRUE(QFileInfo::exists(path(file))) << qPrintable(file);
        EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("2 Fragen als ")))
            << qPrintable(dialogs.messages.last().text);
    }

    // The Moodle XML file carries both pictures, byte for byte, and reads
    // back as the questions.
    QuestionImport::Result back = QuestionImport::ReadFile(path(QStringLiteral("bank.xml")));
    ASSERT_EQ(back.questions.size(), 2);
    ASSERT_EQ(back.carried.size(), 2);
    EXPECT_EQ(back.carried.at(0).bytes, TestFiles::read(path(QStringLiteral("bilder/") + threeQuestions().at(0).picture)));
    EXPECT_EQ(back.carried.at(1).bytes, TestFiles::read(path(QStringLiteral("bilder/") + unticked.picture)));
    const QList<lumo::Question> stored = QuestionRows::ReadAll(window->Context().document.Store());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(back.questions.at(i).question, stored.at(i).question);
        for (int slot = 0; slot < back.questions.at(i).responseCount; ++slot) {
            EXPECT_EQ(back.questions.at(i).responses[slot], stored.at(i).responses[slot]);
            EXPECT_EQ(back.questions.at(i).correct[slot], stored.at(i).correct[slot]);
        }
    }
}

} // namespace

} // namespace lumo
