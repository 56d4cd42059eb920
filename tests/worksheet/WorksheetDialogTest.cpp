// The worksheet dialog and command of the wizards' window, offscreen, worked
// by keyboard and through the recorded dialogs.

#include "PdfText.h"
#include "TestFiles.h"
#include "WorksheetFixture.h"

#include "windows/wizard/WorksheetCommand.h"
#include "windows/wizard/WorksheetDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>

namespace lumo {

namespace {

// Adds only a TearDown that clears the dialog hook; the tests build their dialogs and commands on
// the fixture's window, context and recorded dialogs.
class WorksheetDialogTest : public WorksheetFixture
{
protected:
    void TearDown() override
    {
        // Clears whatever hook a test installed, so no lambda from one test answers a dialog in
        // the next.
        WorksheetCommand::SetDialogHook({});
        WorksheetFixture::TearDown();
    }
};

} // namespace

TEST_F(WorksheetDialogTest, DialogOffersCopiesKeyAndSeedWithNamesAndKeys)
{
    // The 3 and 4711 are what the checks below expect in the number box and the seed field.
    WorksheetDialog dialog(window.get(), 3, 4711);
    dialog.show();
    // Offscreen, the dialog must be made active by hand before the focus checks and Tab presses
    // can work.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Arbeitsblatt als PDF"));
    ASSERT_TRUE(dialog.CopiesBox() && dialog.SpaceBox() && dialog.SeedField() && dialog.NewSeedButton());
    EXPECT_EQ(dialog.SpaceBox()->value(), Worksheet::DefaultSpace);
    EXPECT_EQ(dialog.SpaceBox()->minimum(), 0);
    EXPECT_EQ(dialog.SpaceBox()->maximum(), Worksheet::MaxSpace);
    EXPECT_EQ(dialog.CopiesBox()->value(), 3);
    EXPECT_EQ(dialog.CopiesBox()->minimum(), 1);
    EXPECT_EQ(dialog.CopiesBox()->maximum(), 40);
    EXPECT_TRUE(dialog.KeyBox()->isChecked());
    EXPECT_EQ(dialog.KeyBox()->text(), QStringLiteral("&Lösungsblatt anhängen"));
    EXPECT_EQ(dialog.SeedField()->text(), QStringLiteral("4711"));
    for (QWidget *control : std::initializer_list<QWidget *>{dialog.CopiesBox(), dialog.SpaceBox(), dialog.KeyBox(),
                                                             dialog.SeedField(), dialog.NewSeedButton(), dialog.OkButton()})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << qPrintable(control->objectName());
    EXPECT_EQ(dialog.CopiesBox()->accessibleName(), QStringLiteral("Anzahl"));
    EXPECT_EQ(dialog.SpaceBox()->accessibleName(), QStringLiteral("Platz zum Rechnen"));
    EXPECT_EQ(dialog.SeedField()->accessibleName(), QStringLiteral("Startwert"));

    // By keyboard: the number first, Tab on to the room to work, the key and the seed.
    EXPECT_TRUE(dialog.CopiesBox()->hasFocus());
    // Selecting the spin box's text first makes the typed "12" replace the 3 instead of adding to
    // it.
    dialog.CopiesBox()->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(dialog.CopiesBox(), QStringLiteral("12"));
    QTest::keyClick(&dialog, Qt::Key_Tab);
    EXPECT_TRUE(dialog.SpaceBox()->hasFocus());
    // One step up, which the options later show as DefaultSpace + 1.
    QTest::keyClick(dialog.SpaceBox(), Qt::Key_Up);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    EXPECT_TRUE(dialog.KeyBox()->hasFocus());
    // Space toggles the solution-key box that started checked, so options.key ends up false.
    QTest::keyClick(dialog.KeyBox(), Qt::Key_Space);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    EXPECT_TRUE(dialog.SeedField()->hasFocus());
    dialog.SeedField()->selectAll();
    QTest::keyClick(dialog.SeedField(), Qt::Key_Backspace);
    // Letters are rejected by the field, so it stays empty after the backspace.
    QTest::keyClicks(dialog.SeedField(), QStringLiteral("zwei"));
    // Letters are not taken; an empty seed cannot be confirmed.
    EXPECT_EQ(dialog.SeedField()->text(), QString());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.SeedField(), QStringLiteral("99999999999"));
    // Eleven nines typed, ten kept: the field takes at most ten characters, and 9999999999 is
    // still above 4294967295, so OK stays disabled.
    EXPECT_EQ(dialog.SeedField()->text(), QStringLiteral("9999999999"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()); // beyond 4294967295
    // Alt+N draws a new seed (the button shows its press first).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Worksheet::ParseSeed(dialog.SeedField()->text()).has_value(); }));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // A fixed seed makes the value read back from Options predictable.
    dialog.SeedField()->setText(QStringLiteral("77"));

    const Worksheet::Options options = dialog.Options();
    EXPECT_EQ(options.copies, 12);
    EXPECT_EQ(options.space, Worksheet::DefaultSpace + 1);
    EXPECT_FALSE(options.key);
    EXPECT_EQ(options.seed, 77u);
    // Return in the seed field confirms the dialog now that the seed is valid.
    QTest::keyClick(dialog.SeedField(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A quiz sheet draws nothing: no number and no seed.
    WorksheetDialog quiz(window.get(), 0, 1);
    EXPECT_EQ(quiz.CopiesBox(), nullptr);
    EXPECT_EQ(quiz.SeedField(), nullptr);
    EXPECT_EQ(quiz.SpaceBox(), nullptr);
    EXPECT_TRUE(quiz.Options().key);
}

TEST_F(WorksheetDialogTest, CommandAsksThenWritesThePdfAndSaysWhereWithTheSeed)
{
    // The default calc document has the three variants V1 to V3, which is the 3 the hook expects.
    const QString document = calcDocument();
    open(StartupProgram::LumoCalc(), document);
    WorksheetCommand::SetDialogHook([](WorksheetDialog &dialog) {
        EXPECT_EQ(dialog.CopiesBox()->value(), 3); // one per variant
        dialog.CopiesBox()->setValue(2);
        dialog.SeedField()->setText(QStringLiteral("321"));
        dialog.accept();
    });
    // The name typed without extension; an existing file is replaced only after asking.
    TestFiles::write(path(QStringLiteral("seite/blatt.pdf")), "alt");
    // The answer given when the overwrite question comes up for the existing "alt" file.
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    // Queues the path the next file dialog returns; later calls queue one answer per dialog, in
    // order.
    dialogs.chooseFile(path(QStringLiteral("seite/blatt")));
    const QString pdf = WorksheetCommand(*context, window.get()).Run(document);

    // ".pdf" is added to the name typed without an extension.
    EXPECT_EQ(pdf, path(QStringLiteral("seite/blatt.pdf")));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].title, QStringLiteral("Arbeitsblatt als PDF…"));
    EXPECT_EQ(dialogs.fileDialogs[0].filters, QStringList{QStringLiteral("PDF-Datei (*.pdf)")});
    EXPECT_EQ(dialogs.fileDialogs[0].proposedName, QStringLiteral("rechnen.pdf"));
    EXPECT_EQ(dialogs.fileDialogs[0].initialDir, path(QStringLiteral("doc/")));
    // Two copies were asked for, and the finished PDF is expected to have three pages.
    EXPECT_EQ(PdfText::pageCount(pdf), 3);
    // First the overwrite question, then the notice of where the file went and with which seed.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Datei überschreiben..."));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Arbeitsblatt als PDF…"));
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Das Arbeitsblatt wurde gespeichert:\r\n") + pdf
                  + QStringLiteral("\r\n\r\nStartwert: 321 (damit entstehen dieselben "
                                   "Blätter noch einmal)"));

    // No at the question: the file stays and the file dialog comes again;
    // cancelled there, nothing is written.
    WorksheetCommand::SetDialogHook([](WorksheetDialog &dialog) { dialog.accept(); });
    // Kept to prove below that answering No leaves the file byte for byte.
    const QByteArray printed = TestFiles::read(pdf);
    dialogs.messages.clear();
    dialogs.questionAnswer = UserDialogs::Answer::No;
    // The existing file is chosen and refused with No, which reopens the file dialog; the empty
    // path then cancels it. That makes two more file dialogs, three in all.
    dialogs.chooseFile(pdf);
    dialogs.chooseFile(QString());
    EXPECT_EQ(WorksheetCommand(*context, window.get()).Run(document), QString());
    EXPECT_EQ(dialogs.fileDialogs.size(), 3);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Datei überschreiben..."));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei\r\n") + pdf
                                            + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese "
                                                             "Datei überschreiben?"));
    EXPECT_EQ(TestFiles::read(pdf), printed);

    // Cancelled in the dialog: nothing asked, nothing written.
    WorksheetCommand::SetDialogHook([](WorksheetDialog &dialog) { dialog.reject(); });
    // Rejecting the worksheet dialog returns before any file dialog, so the count stays at three.
    EXPECT_EQ(WorksheetCommand(*context, window.get()).Run(document), QString());
    EXPECT_EQ(dialogs.fileDialogs.size(), 3);
}

TEST_F(WorksheetDialogTest, QuizCommandWritesItsSheetWithPictures)
{
    // Two of the quiz's three questions carry a picture, so the sheet should show one on each of
    // two pages.
    const QString document = quizWithPictures();
    open(StartupProgram::LumoQuiz(), document);
    WorksheetCommand::SetDialogHook([](WorksheetDialog &dialog) {
        EXPECT_EQ(dialog.CopiesBox(), nullptr);
        dialog.accept();
    });
    dialogs.chooseFile(path(QStringLiteral("seite/quiz.pdf")));
    const QString pdf = WorksheetCommand(*context, window.get()).Run(document);
    ASSERT_EQ(pdf, path(QStringLiteral("seite/quiz.pdf")));
    EXPECT_EQ(PdfText::picturesPerPage(pdf, 2), (QList<int>{1, 1}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // A quiz has no seed, so the saved notice ends after the path.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Das Arbeitsblatt wurde gespeichert:\r\n") + pdf);
}

} // namespace lumo
