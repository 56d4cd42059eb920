// A teacher's whole exercise in LumoCalc: head and three variants typed in,
// saved, the program ended and started again, the document reopened and
// exported, previewed and copied as the lumo tool writes them; a broken
// variant reported by its message alone on every route.
#include "CalcFlowFixture.h"

#include "TestFiles.h"

#include "preview/client/BrowserClient.h"
#include "editors/calc/ExerciseEdit.h"
#include "windows/commands/preview/WizardPreview.h"
#include "editors/calc/VariantStatus.h"
#include "editors/calc/ucExercise.h"
#include "WaitUntil.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QTextBlock>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>
#include <optional>

namespace lumo {

namespace {

// Stands in as the handler for file URLs, so a preview that would open the browser only records
// its URL here.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // Must stay a slot named open: setUrlHandler finds it by that name.
    void open(const QUrl &url) { urls.append(url); }
};

class CalcWorkflowTest : public CalcFlowFixture
{
protected:
    UrlCatcher catcher;

    // The handler is removed before the fixture ends, so no later test calls into a destroyed
    // catcher.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        CalcFlowFixture::TearDown();
    }

    // The saved exercise of three variants, the first with line breaks.
    QString writeExercise()
    {
        // Starts a fresh program and leaves it running with the document saved; callers go on in
        // that window.
        start();
        fillHead();
        click(QStringLiteral("btnExercise"));
        const QList<Variant> variants = threeVariants();
        for (qsizetype i = 0; i < variants.size(); ++i) {
            // The page starts with one empty variant, so only the second and third need a new one.
            if (i > 0)
                click(QStringLiteral("btnAdd"));
            typeVariant(variants[i]);
        }
        const QString document = path(QStringLiteral("arbeit/obst.lumocalc"));
        // The answer is queued before Save As, whose file dialog takes it.
        dialogs.chooseFile(document);
        click(QStringLiteral("mnuSaveAs"));
        EXPECT_TRUE(QFileInfo::exists(document));
        return document;
    }

    // Holds Shift down for the program's own query of the keyboard.
    void withShift(const std::function<void()> &action)
    {
        // Pressed on the window handle so that the program sees Shift held when it asks for the
        // keyboard state; it is released after the action.
        QTest::keyPress(window->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        action();
        QTest::keyRelease(window->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    }
};

TEST_F(CalcWorkflowTest, ExerciseWrittenSavedReopenedExportedPreviewedAndCopied)
{
    start();
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoCalc"));
    fillHead();
    click(QStringLiteral("btnExercise"));
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 1 von 1"));
    const QList<Variant> variants = threeVariants();
    for (qsizetype i = 0; i < variants.size(); ++i) {
        if (i > 0)
            click(QStringLiteral("btnAdd"));
        typeVariant(variants[i]);
    }
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));

    // The line-break button and the variant follow each other.
    QAction *lineBreak = window->Button(QStringLiteral("btnLineBreak"));
    // The line-break state belongs to each variant: switching on in the first must not carry over
    // to the second, and coming back shows it again.
    click(QStringLiteral("btnFirst"));
    EXPECT_FALSE(lineBreak->isChecked());
    click(QStringLiteral("btnLineBreak"));
    EXPECT_TRUE(exercise().LineBreak());
    EXPECT_TRUE(control<ExerciseEdit>(QStringLiteral("txtText"))->Wrap());
    click(QStringLiteral("btnNext"));
    EXPECT_FALSE(lineBreak->isChecked()) << "the second variant has no line breaks";
    click(QStringLiteral("btnPrev"));
    EXPECT_TRUE(lineBreak->isChecked());

    // The status line has checked the shown variant.
    VariantStatus &status = exercise().Status();
    LUMO_WAIT_UNTIL(!status.Pending(), 3000);
    // Stops the test if the wait ran out with the check still pending.
    ASSERT_FALSE(status.Pending());
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung: a = "))) << status.Text().toStdString();

    const QString document = path(QStringLiteral("arbeit/obst.lumocalc"));
    // Chosen without an extension; the file appears as obst.lumocalc.
    dialogs.chooseFile(path(QStringLiteral("arbeit/obst")));
    click(QStringLiteral("mnuSaveAs"));
    ASSERT_TRUE(QFileInfo::exists(document));
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("obst.lumocalc - LumoCalc"));
    // A close with nothing unsaved returns true and shows no box.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    // Ending and starting again keeps only what the settings hold, so the first recent file must
    // be the saved document.
    stop();

    // Next day, from the recent files.
    start();
    window->Button(QStringLiteral("mnuMRU1"))->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QStringLiteral("Rechnen mit Obst"));
    click(QStringLiteral("btnExercise"));
    lineBreak = window->Button(QStringLiteral("btnLineBreak"));
    EXPECT_TRUE(lineBreak->isChecked());
    // After the third variant btnNext has nowhere to go, so the caption stays at 3 of 3.
    for (const Variant &variant : variants) {
        SCOPED_TRACE(variant.text.toStdString());
        expectVariantShown(variant);
        click(QStringLiteral("btnNext"));
    }
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));

    // The page, with the framework files and the pictures beside it.
    dialogs.chooseFile(path(QStringLiteral("seite/obst")));
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    // The file dialog proposed the document's name with .html.
    EXPECT_EQ(dialogs.fileDialogs.last().proposedName, QStringLiteral("obst.html"));
    const QByteArray page = TestFiles::read(path(QStringLiteral("seite/obst.html")));
    // Byte for byte the same as lumoPage gives for the saved document with the lumo program.
    EXPECT_EQ(page, lumoPage(document, QStringLiteral("lumo")));
    for (const QString &picture : {QStringLiteral("aepfel.png"), QStringLiteral("birnen.png")})
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + picture)),
                  TestFiles::read(path(QStringLiteral("bilder/") + picture)));

    // The preview shows the shown variant, the second.
    click(QStringLiteral("btnFirst"));
    // First and then next makes the second variant shown whatever was shown before, matching
    // --variant 2 below.
    click(QStringLiteral("btnNext"));
    // Set right before the preview so that its opening of the browser is caught.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    click(QStringLiteral("mnuPreviewBrowser2"));
    const QString previewFile = privateFolder() + QStringLiteral("lumocalc_prev.html");
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(previewFile)});
    EXPECT_EQ(TestFiles::read(previewFile),
              lumoPage(document, QStringLiteral("lumovorschau"),
                       {QStringLiteral("--preview"), QStringLiteral("--variant"), QStringLiteral("2")}));
    // The second variant's picture is copied beside the preview page with the lumocalc_prev
    // prefix.
    EXPECT_EQ(TestFiles::read(privateFolder() + QStringLiteral("lumocalc_prevbirnen.png")),
              TestFiles::read(path(QStringLiteral("bilder/birnen.png"))));

    // The bare script: all variants, or with Shift the shown one only.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    click(QStringLiteral("mnuExportToClipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), lumoScript(document));
    // With Shift held the script holds only the shown variant, the second.
    withShift([&] { window->Button(QStringLiteral("mnuExportToClipboard"))->trigger(); });
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
              lumoScript(document, {QStringLiteral("--preview"), QStringLiteral("--variant"), QStringLiteral("2")}));
    // Since the page export left no message, exactly two were recorded, one for each clipboard
    // export, both with this title.
    EXPECT_EQ(messageTitles(), QStringList(2, QStringLiteral("Aufgabe exportieren...")));
}

// The window starts on the head page; the editors are made when the
// exercise page first shows. Until then the commands work on the document
// as it is: the export before that is the one lumo writes, and the first
// variant shows when the page does.
TEST_F(CalcWorkflowTest, EditorsAreMadeWhenTheExercisePageFirstShows)
{
    // The document is written in one run and opened in the next, so the editors in this run are
    // not yet made.
    const QString document = writeExercise();
    EXPECT_TRUE(window->close());
    stop();

    start(document);
    EXPECT_EQ(window->findChild<ExerciseEdit *>(QStringLiteral("txtText")), nullptr);
    // The caption and the unchanged state come from the document alone, without editors.
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 1 von 3"));
    EXPECT_FALSE(exercise().DataChanged());
    dialogs.chooseFile(path(QStringLiteral("seite/obst")));
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/obst.html"))), lumoPage(document, QStringLiteral("lumo")));

    // The first show of the page makes the editors; loading the variant into them must not count
    // as a change.
    click(QStringLiteral("btnExercise"));
    auto *txtText = control<ExerciseEdit>(QStringLiteral("txtText"));
    ASSERT_NE(txtText, nullptr);
    EXPECT_TRUE(txtText->isVisible());
    expectVariantShown(threeVariants().first());
    EXPECT_FALSE(exercise().DataChanged());
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
}

TEST_F(CalcWorkflowTest, BrokenVariantIsReportedByItsMessageOnEveryRoute)
{
    writeExercise();
    click(QStringLiteral("btnLast"));
    // The code's second line has "=" with no name before it.
    type(QStringLiteral("txtCode"), QStringLiteral("$w = Zufall(2,12)\n$=4"));
    const QString sentence = QStringLiteral("Zeile 2: Vor dem „=“ fehlt der Name der Variablen: $=4");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    // The export names the variant and shows it after the box, whichever
    // page and variant the window showed.
    const qsizetype fileDialogs = dialogs.fileDialogs.size();
    for (const QString &command : {QStringLiteral("mnuExportToFile"), QStringLiteral("mnuExportToClipboard")}) {
        SCOPED_TRACE(command.toStdString());
        // Each round starts from the first variant on the head page, so showing variant 3 on the
        // exercise page is the command's doing.
        click(QStringLiteral("btnFirst"));
        click(QStringLiteral("btnHead"));
        dialogs.messages.clear();
        click(command);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Variante 3: ") + sentence);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Critical);
        EXPECT_TRUE(window->ExercisePageShown());
        EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));
    }
    dialogs.messages.clear();
    // The clipboard export of the shown variant only refuses as well, since variant 3 is shown
    // after the jump.
    withShift([&] { window->Button(QStringLiteral("mnuExportToClipboard"))->trigger(); });
    EXPECT_EQ(messageTitles(), QStringList{QStringLiteral("Fehler")});
    EXPECT_EQ(dialogs.messages.value(0).text, QStringLiteral("Variante 3: ") + sentence);

    // The preview shows the compiler's message.
    const QString message = QStringLiteral("Ergebnisberechnung: Syntax-Fehler in der Code-Zeile:\r\n$=4");
    // The three browser entries and the button each refuse with the same box.
    for (const QString &command : {QStringLiteral("mnuPreviewBrowser0"), QStringLiteral("mnuPreviewBrowser1"),
                                   QStringLiteral("mnuPreviewBrowser2"), QStringLiteral("btnPreview")}) {
        SCOPED_TRACE(command.toStdString());
        dialogs.messages.clear();
        click(command);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.messages[0].text, message);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Critical);
    }
    EXPECT_EQ(dialogs.fileDialogs.size(), fileDialogs) << "no file name is asked for";
    EXPECT_TRUE(catcher.urls.isEmpty());
    // No program browser was made and no preview file was written.
    EXPECT_FALSE(window->Commands().PreviewCommands()->ProgramBrowser());
    EXPECT_EQ(QDir(privateFolder()).entryList({QStringLiteral("lumocalc_prev*")}, QDir::Files), QStringList());

    // The status line has named it too, and underlined the line.
    VariantStatus &status = exercise().Status();
    status.CheckNow();
    LUMO_WAIT_UNTIL(!status.Pending(), 5000);
    EXPECT_EQ(status.Text(), sentence);
    EXPECT_EQ(control<ExerciseEdit>(QStringLiteral("txtCode"))->MarkedLine(), 1);
}

// A variable shown in the text but computed nowhere is named by the text's
// line in the status line and the export's box, and the text editor
// underlines the placeholder as the code editor underlines a line.
TEST_F(CalcWorkflowTest, ErrorInTheTextIsNamedByItsLineAndUnderlined)
{
    start();
    fillHead();
    click(QStringLiteral("btnExercise"));
    // The third line of the text shows $x, while the code computes $a, $b and $u.
    typeVariant({QStringLiteral("Ein Rechteck ist {$a} cm lang\nund {$b} cm breit.\nSein Umfang ist {$x} cm."),
                 QStringLiteral("$a = Zufall(2,9)\n$b = Zufall(2,9)\n$u = 2 * ( $a + $b )"), QString()});
    const QString sentence = QStringLiteral("Aufgabentext, Zeile 3: Aufgabe: Die Variable $x wird im Text verwendet, "
                                            "aber im Code nicht berechnet.");
    VariantStatus &status = exercise().Status();
    LUMO_WAIT_UNTIL(!status.Pending(), 5000);
    EXPECT_EQ(status.Text(), sentence);
    auto *text = control<ExerciseEdit>(QStringLiteral("txtText"));
    // The third line of the text, counted from 0.
    EXPECT_EQ(text->MarkedLine(), 2);
    const QList<QTextEdit::ExtraSelection> marks = text->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("{$x}"));
    // "Sein Umfang ist " is 16 characters, so the placeholder starts 16 after the block's start.
    EXPECT_EQ(marks[0].cursor.selectionStart(), text->document()->findBlockByNumber(2).position() + 16);
    EXPECT_EQ(marks[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_EQ(control<ExerciseEdit>(QStringLiteral("txtCode"))->MarkedLine(), -1);
    // A picture is written only when the environment names a folder for it.
    if (const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR"); !folder.isEmpty()) {
        // The layout follows the new status at the next turn of the loop.
        QTest::qWait(100);
        window->grab().save(QDir(folder).filePath(QStringLiteral("text-error.png")));
    }

    for (const QString &command : {QStringLiteral("mnuExportToFile"), QStringLiteral("mnuExportToClipboard")}) {
        SCOPED_TRACE(command.toStdString());
        click(QStringLiteral("btnHead"));
        dialogs.messages.clear();
        click(command);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Variante 1: ") + sentence);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Critical);
        EXPECT_TRUE(window->ExercisePageShown());
    }

    // Computed, the variable is no error, and the mark goes.
    typeVariant({QStringLiteral("Ein Rechteck ist {$a} cm lang\nund {$b} cm breit.\nSein Umfang ist {$u} cm."),
                 QStringLiteral("$a = Zufall(2,9)\n$b = Zufall(2,9)\n$u = 2 * ( $a + $b )"), QString()});
    // Checks at once rather than waiting for the status line's own timing.
    status.CheckNow();
    LUMO_WAIT_UNTIL(!status.Pending(), 5000);
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung"))) << status.Text().toStdString();
    EXPECT_EQ(text->MarkedLine(), -1);
    EXPECT_TRUE(text->extraSelections().isEmpty());
}

// A variant that compiles but calls itself without end is named, with its
// line, before any export; the author may export anyway.
TEST_F(CalcWorkflowTest, CalculationThatCallsItselfWithoutEndIsNamedBeforeTheExport)
{
    writeExercise();
    click(QStringLiteral("btnLast"));
    type(QStringLiteral("txtCode"),
         QStringLiteral("$w = Zufall(2,12)\nfunction f(n) { return f(n + 1) + 1 }\n$q = f( $w )"));
    // Compiling works; only running finds the endless recursion, and the export asks instead of
    // refusing.
    const QString sentence = QStringLiteral("Zeile 2: Die Berechnung ruft sich ohne Ende selbst auf.");
    const qsizetype fileDialogs = dialogs.fileDialogs.size();
    // Answering No ends each export before any file dialog.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    for (const QString &command : {QStringLiteral("mnuExportToFile"), QStringLiteral("mnuExportToClipboard")}) {
        SCOPED_TRACE(command.toStdString());
        click(QStringLiteral("btnFirst"));
        click(QStringLiteral("btnHead"));
        dialogs.messages.clear();
        click(command);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Aufgabe exportieren..."));
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Variante 3: ") + sentence
                      + QStringLiteral("\r\n\r\nSo wird die Seite nicht richtig funktionieren. Trotzdem exportieren?"));
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning);
        EXPECT_TRUE(window->ExercisePageShown());
        EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 3 von 3"));
    }
    EXPECT_EQ(dialogs.fileDialogs.size(), fileDialogs) << "no file name is asked for";

    // Answering Yes lets the export go on to its file dialog, which takes the queued name.
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    const QString page = path(QStringLiteral("arbeit/obst.html"));
    dialogs.chooseFile(page);
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_TRUE(QFileInfo::exists(page));

    VariantStatus &status = exercise().Status();
    status.CheckNow();
    LUMO_WAIT_UNTIL(!status.Pending(), 5000);
    EXPECT_EQ(status.Text(), sentence);
    EXPECT_EQ(control<ExerciseEdit>(QStringLiteral("txtCode"))->MarkedLine(), 1);
}

TEST_F(CalcWorkflowTest, InfoPageHasTheProgramsTitle)
{
    start();
    click(QStringLiteral("mnuInfo"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    const QString info = privateFolder() + QStringLiteral("lumocalc_info.html");
    EXPECT_TRUE(QFileInfo::exists(info));
    BrowserClient *browser = window->Commands().PreviewCommands()->ProgramBrowser();
    ASSERT_NE(browser, nullptr);
    QSignalSpy loaded(browser, &BrowserClient::LoadFinished);
    std::optional<BrowserState> state;
    // Polls the browser's state after each load signal or second, up to 60 times, until it shows
    // the info page; loads of other pages may come first.
    for (int i = 0; i < 60 && (!state || state->address != QUrl::fromLocalFile(info)); ++i) {
        loaded.wait(1000);
        state = browser->State();
    }
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("LumoCalc - Info"));
    EXPECT_EQ(state->address, QUrl::fromLocalFile(info));
}

}

} // namespace lumo

#include "CalcWorkflowTest.moc"
