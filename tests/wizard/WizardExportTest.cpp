// The export commands of the wizards' window on real documents: the page is
// the lumo tool's, the framework files and pictures lie beside it, and the
// questions and notices are the wizards'.
#include "WizardFixture.h"

#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "platform/LumoError.h"
#include "windows/wizard/WizardExport.h"
#include "platform/cMRUList.h"
#include "export/PageExport.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace lumo {

namespace {

using Answer = UserDialogs::Answer;

// Titles of the questions the exporter can ask; tests compare the recorded message titles against
// them.
const QString overwriteTitle = QStringLiteral("Datei überschreiben...");
const QString picturesTitle = QStringLiteral("Bilder exportieren...");
const QString scriptsTitle = QStringLiteral("Scripte exportieren...");

class WizardExportTest : public WizardFixture
{
protected:
    // Message titles in the order they were shown, which lets a test check the sequence of
    // questions.
    QStringList titles() const
    {
        QStringList list;
        for (const auto &message : dialogs.messages)
            list.append(message.title);
        return list;
    }

    // Names of the framework files in the archive, the files copied beside a page that links the
    // framework.
    QStringList frameworkNames() const
    {
        QStringList names;
        for (int i = 0; i < context->archive.Count(); ++i)
            names.append(context->archive.GetKey(i));
        return names;
    }

    // What lumo export writes for the document, read from a folder of its own.
    QByteArray lumoPage(const QString &document, const QStringList &extra = {})
    {
        // The reference page goes to lumo/, apart from seite/ where the exporter under test
        // writes; the first test also compares the framework files found in both folders.
        const QString page = path(QStringLiteral("lumo/seite.html"));
        // A failing run is reported as a failure, and whatever lies at the page path is still
        // returned.
        const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export"), document, QStringLiteral("-o"), page} + extra);
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        return TestFiles::read(page);
    }
};

TEST_F(WizardExportTest, PageIsLumosWithFrameworkFilesAndPicturesBesideIt)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    cMRUList recent(path(QStringLiteral("mru.ini")));
    WizardExport exporter(*context, window.get());
    exporter.SetRecentFiles(&recent);

    // The answer has no extension; the exporter writes seite/test.html.
    dialogs.chooseFile(path(QStringLiteral("seite/test")));
    exporter.ToFile(document);

    // On failure the first message's text is printed.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    const auto &dialog = dialogs.fileDialogs[0];
    EXPECT_EQ(dialog.kind, RecordingDialogs::FileDialogKind::Save);
    EXPECT_EQ(dialog.title, QStringLiteral("Aufgabe exportieren..."));
    EXPECT_EQ(dialog.filters, QStringList{QStringLiteral("HTML Datei (*.html)")});
    EXPECT_EQ(dialog.filterIndex, 1);
    // The proposed name comes from the document's base name: fragen.lumoquiz gives fragen.html.
    EXPECT_EQ(dialog.proposedName, QStringLiteral("fragen.html"));
    // The first export starts beside the document.
    EXPECT_EQ(dialog.initialDir, QFileInfo(document).absolutePath() + u'/');

    const QString page = path(QStringLiteral("seite/test.html"));
    EXPECT_EQ(TestFiles::read(page), lumoPage(document));
    // Each framework file of the archive lies beside the page, equal to lumo export's copy.
    for (const QString &name : frameworkNames())
        EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + name)),
                  TestFiles::read(path(QStringLiteral("lumo/") + name)))
            << qPrintable(name);
    // The three picture paths (bilder\a.png, an absolute path with backslashes, and b.png) all
    // land directly in seite/ under their file names.
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/a.png"))), TestFiles::png("A"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/b.png"))), TestFiles::png("B"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/c.png"))), TestFiles::png("C"));
    // The folder of the last export is remembered with a trailing slash.
    EXPECT_EQ(recent.LastPathExport(), path(QStringLiteral("seite/")));

    // The next export starts in that folder; an untitled document proposes
    // no name.
    dialogs.cancelFileDialog();
    exporter.ToFile(QString());
    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    // The second dialog opens in the folder the recent list remembered.
    EXPECT_EQ(dialogs.fileDialogs[1].initialDir, path(QStringLiteral("seite/")));
    EXPECT_EQ(dialogs.fileDialogs[1].proposedName, QString());
}

TEST_F(WizardExportTest, PageThatEmbedsTheFrameworkGetsOnlyThePictures)
{
    // With the framework embedded, the folder gets the page and its pictures and no framework
    // file, as the exact list sorted by name shows; the .HTM answer keeps its extension.
    const QString document = quizDocument(true);
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    dialogs.chooseFile(path(QStringLiteral("seite/eins.HTM")));
    exporter.ToFile(document);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/eins.HTM"))), lumoPage(document));
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png"),
                           QStringLiteral("eins.HTM")}));
    // Without a recent list the exporter still remembers the export folder itself.
    EXPECT_EQ(exporter.LastPathExport(), path(QStringLiteral("seite/")));
}

TEST_F(WizardExportTest, OverwriteQuestionLoopsUntilANewNameOrYes)
{
    const QString document = quizDocument(true);
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    const QString old = path(QStringLiteral("seite/alt.html"));
    TestFiles::write(old, "alt");

    // No: the dialog comes again; the second name is free.
    dialogs.questionAnswer = Answer::No;
    // Two file answers are queued: the existing page first, then a free name without extension.
    dialogs.chooseFile(old);
    dialogs.chooseFile(path(QStringLiteral("seite/neu")));
    exporter.ToFile(document);
    // Two file dialogs but one question show that No reopens the file dialog and that the free
    // name is not asked about.
    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, overwriteTitle);
    // The question's lines are joined with \r\n.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei\r\n") + old
                                            + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese Datei "
                                                             "überschreiben?"));
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::YesNo);
    EXPECT_EQ(TestFiles::read(old), QByteArray("alt"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("seite/neu.html"))));

    // No, then cancelled: nothing is written.
    dialogs.messages.clear();
    dialogs.chooseFile(old);
    // No, then a cancelled file dialog: only the overwrite question was asked and the old page
    // keeps its bytes.
    dialogs.cancelFileDialog();
    exporter.ToFile(document);
    EXPECT_EQ(titles(), QStringList{overwriteTitle});
    EXPECT_EQ(TestFiles::read(old), QByteArray("alt"));

    // Yes replaces the page; the pictures beside it are asked about once.
    dialogs.messages.clear();
    // The pictures lie in seite/ from the first part's export, so after Yes to the page the
    // picture question comes once.
    dialogs.questionAnswer = Answer::Yes;
    dialogs.chooseFile(old);
    exporter.ToFile(document);
    EXPECT_EQ(titles(), (QStringList{overwriteTitle, picturesTitle}));
    EXPECT_EQ(TestFiles::read(old), lumoPage(document));
}

TEST_F(WizardExportTest, CancelAtThePictureQuestionKeepsThePageAndStopsCopying)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    // The second picture is there already; the framework files are not.
    TestFiles::write(path(QStringLiteral("seite/c.png")), "C-alt");
    dialogs.questionAnswer = Answer::Cancel;
    dialogs.chooseFile(path(QStringLiteral("seite/test.html")));
    exporter.ToFile(document);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, picturesTitle);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Mindestens ein Bild, dass Sie exportieren wollen existiert bereits. Sollen vorhandene "
                             "Bilder überschrieben werden?"));
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::YesNoCancel);
    // The page was written before the pictures were copied, and Cancel leaves it.
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/test.html"))), lumoPage(document));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/a.png"))), TestFiles::png("A"));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/c.png"))), QByteArray("C-alt"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/b.png"))));
}

TEST_F(WizardExportTest, ScriptQuestionAnswersKeepOrEndTheExport)
{
    // The framework is linked, so its files are copied, and the fourth question's picture does not
    // exist.
    const QString document = quizDocument(false, true);
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    const QString first = frameworkNames().value(0);
    ASSERT_FALSE(first.isEmpty());
    // The existing framework file brings up the script question.
    TestFiles::write(path(QStringLiteral("seite/") + first), "eigene");

    // Cancel: the page stays, no picture is copied, no closing message.
    dialogs.questionAnswer = Answer::Cancel;
    dialogs.chooseFile(path(QStringLiteral("seite/test.html")));
    exporter.ToFile(document);
    ASSERT_EQ(titles(), QStringList{scriptsTitle});
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Mindestens eine Script-Datei die Sie exportieren wollen existiert bereits.\r\n"
                             "Sollen vorhandene Script-Dateien überschrieben werden?"));
    EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::YesNoCancel);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("seite/test.html"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/a.png"))));

    // No keeps the teacher's file and goes on to the pictures.
    dialogs.messages.clear();
    // No keeps the existing framework file; the last message, titled LumoQuiz, is the notice about
    // the missing d.png.
    dialogs.questionAnswer = Answer::No;
    dialogs.chooseFile(path(QStringLiteral("seite/zwei.html")));
    exporter.ToFile(document);
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("seite/") + first)), QByteArray("eigene"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("seite/a.png"))));
    EXPECT_EQ(titles().last(), QStringLiteral("LumoQuiz"));
}

TEST_F(WizardExportTest, MissingPicturesAreListedAtTheEnd)
{
    // The embedded framework keeps the script question away, so the missing-picture notice is the
    // only message.
    const QString document = quizDocument(true, true);
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    dialogs.chooseFile(path(QStringLiteral("seite/test.html")));
    exporter.ToFile(document);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("LumoQuiz"));
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning);
    // The missing picture is listed with its path as stored in the document, each line ending in
    // \r\n.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Es konnten nicht alle Bilddateien exportiert werden. Folgende Dateien wurden im "
                             "angegebenen Pfad nicht gefunden:\r\nC:\\fehlt\\d.png\r\n"));
    // The pictures that exist are copied all the same.
    for (const QString &name : quizPictureNames())
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("seite/") + name))) << qPrintable(name);
}

TEST_F(WizardExportTest, FailedPageWriteShowsAGermanErrorAndWritesNothingElse)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    // A folder where the page should go cannot be replaced by the page.
    ASSERT_TRUE(root.mkpath(QStringLiteral("seite/test.html")));
    dialogs.chooseFile(path(QStringLiteral("seite/test.html")));
    exporter.ToFile(document);
    ASSERT_EQ(titles(), (QStringList{overwriteTitle, QStringLiteral("Fehler...")}));
    const QString text = dialogs.messages[1].text;
    // Error 75, then the description naming the page path; the text ends with the call line of the
    // menu command.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error: 75\r\nDescription: Die Seite „") + path(QStringLiteral("seite/test.html"))))
        << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Main.mnuExportToFile_Click.0"))) << qPrintable(text);
    // The folder stays, and no file at all lies in seite/: neither pictures nor framework files
    // were copied after the failed page.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("seite/test.html"))).isDir());
    EXPECT_EQ(QDir(path(QStringLiteral("seite"))).entryList(QDir::Files), QStringList());
}

TEST_F(WizardExportTest, QuizScriptGoesToTheClipboard)
{
    const QString document = quizDocument();
    open(StartupProgram::LumoQuiz(), document);
    WizardExport exporter(*context, window.get());
    // LumoQuiz knows no shown-variant-only script.
    exporter.ToClipboard(document, QStringLiteral("Q2"), true);
    const LumoRun run = LumoRun::of({QStringLiteral("script"), document});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), run.outText());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Aufgabe exportieren..."));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Die HTML-Code der Aufgabe wurde in die Zwischenablage kopiert!"));
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Information);
}

TEST_F(WizardExportTest, CalcScriptOfAllVariantsOrOfTheShownOne)
{
    const QString document = calcDocument();
    open(StartupProgram::LumoCalc(), document);
    WizardExport exporter(*context, window.get());
    struct Case
    {
        bool shownOnly;
        QStringList lumoArguments;
    };
    // Only the shown variant gives a preview script of variant 2, the number calcDocument gives
    // the GUID V2; otherwise the whole document's script is copied.
    const Case cases[] = {
        {false, {}},
        {true, {QStringLiteral("--preview"), QStringLiteral("--variant"), QStringLiteral("2")}},
    };
    for (const Case &c : cases) {
        dialogs.messages.clear();
        // The clipboard is preset to alt so a copy that never happened would show.
        QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
        exporter.ToClipboard(document, QStringLiteral("V2"), c.shownOnly);
        const LumoRun run = LumoRun::of(QStringList{QStringLiteral("script"), document} + c.lumoArguments);
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), run.outText()) << c.shownOnly;
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Der HTML-Code der Aufgabe wurde in die Zwischenablage kopiert!"));
    }
}

TEST_F(WizardExportTest, CalcCompilerErrorNamesTheVariantAndItsLineAndAsksNothing)
{
    const QString document = calcDocument(true);
    open(StartupProgram::LumoCalc(), document);
    // Confirms directly that the document fails to compile with the compiler error number, so the
    // checks below are about the exporter's handling.
    try {
        PageExport(DocumentKind::Calc, *context->model, context->archive, document).CreateCode({}, false);
        ADD_FAILURE() << "the document compiles";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.number(), LumoErrors::Compiler);
    }

    WizardExport exporter(*context, window.get());
    QStringList shown;
    // The callback records the GUID of the variant the exporter wants shown for the error.
    exporter.SetShowVariant([&](const QString &guid) { shown.append(guid); });
    dialogs.chooseFile(path(QStringLiteral("seite/test.html")));
    exporter.ToFile(document);
    // Even the whole-document script fails on the broken second variant.
    exporter.ToClipboard(document, QString(), false);
    exporter.ToClipboard(document, QStringLiteral("V2"), true);
    // The file export ends before its file dialog.
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 3);
    for (const auto &message : dialogs.messages) {
        EXPECT_EQ(message.title, QStringLiteral("Fehler"));
        // The message names the variant's number and the line of its code.
        EXPECT_EQ(message.text, QStringLiteral("Variante 2: Zeile 1: Die Variable $unbekannt wird im Code nicht berechnet."));
        EXPECT_EQ(message.icon, UserDialogs::Icon::Critical);
    }
    // Each of the three commands asked once to show V2.
    EXPECT_EQ(shown, QStringList(3, QStringLiteral("V2")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("seite/test.html"))));
}

}

} // namespace lumo
