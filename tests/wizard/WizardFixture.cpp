/*
 * Sets up a temporary folder tree for the wizard tests: the document with its pictures, a runtime
 * folder, the program folder, the export target seite and the reference output folder lumo. SetUp
 * points XDG_RUNTIME_DIR at the test's runtime folder and LUMO_BROWSER_PROGRAM at the build's
 * browser, writes three pictures, and shows a plain window as parent for dialogs and previews;
 * TearDown puts XDG_RUNTIME_DIR back. open builds a ProgramContext on a document, and quizDocument
 * and calcDocument write the documents the tests export and preview.
 */
#include "WizardFixture.h"

#include "CalcDocuments.h"
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "platform/cSettings.h"
#include "platform/modRC5.h"

#include <QFile>
#include <QTest>

namespace lumo {

void WizardFixture::SetUp()
{
    // Without a valid temporary folder every path is meaningless; a failed ASSERT in SetUp ends
    // the test before its body runs.
    ASSERT_TRUE(dir.isValid());
    root = QDir(dir.path());
    // The && chain stops at the first folder that cannot be made.
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc/bilder")) && root.mkpath(QStringLiteral("run"))
                && root.mkpath(QStringLiteral("program")) && root.mkpath(QStringLiteral("seite"))
                && root.mkpath(QStringLiteral("lumo")));
    // A runtime folder as the session has it: the user's alone.
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Kept for TearDown, which treats an empty saved value as unset.
    oldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toUtf8());
    // The macro is joined directly to the name, so it has to end with a separator.
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    // The picture places match quizDocument's image paths: a.png in bilder, b.png and c.png beside
    // the document.
    TestFiles::write(path(QStringLiteral("doc/bilder/a.png")), TestFiles::png("A"));
    TestFiles::write(path(QStringLiteral("doc/b.png")), TestFiles::png("B"));
    TestFiles::write(path(QStringLiteral("doc/c.png")), TestFiles::png("C"));

    window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Hauptfenster"));
    window->resize(600, 500);
    window->show();
    // Tests start only once the window is exposed, so a parent for dialogs and browser windows is
    // really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WizardFixture::TearDown()
{
    // Window and context go before the environment is restored.
    window.reset();
    context.reset();
    if (oldRuntimeDir.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
}

QString WizardFixture::privateFolder() const
{
    // The folder where previews and info pages are written; tests compare files there.
    return RC5().FSO()->GetTmpPath();
}

void WizardFixture::open(const StartupProgram &program, const QString &document)
{
    // The program folder is the temporary program/, so help pages are looked for under
    // program/help.
    context = std::make_unique<ProgramContext>(program, path(QStringLiteral("program")));
    // Each test has its own settings.ini, which a fresh cSettings can read back.
    context->settings = std::make_unique<cSettings>(program.title, path(QStringLiteral("settings.ini")));
    context->archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    context->document.SetStore(std::make_unique<cModel>(program.documentKind));
    context->document.Store().OpenFile(document);
}

QString WizardFixture::quizDocument(bool includeScript, bool missingPicture)
{
    const QString document = path(QStringLiteral("doc/fragen.lumoquiz"));
    QuizDocuments::writeFromSql(document, QString());
    // headIncludes is 1 when includeScript is set, which the export tests see as the framework
    // embedded in the page.
    QuizDocuments::execute(document,
                           QStringLiteral("INSERT INTO head (headGUID,headTitle,headIncludes,headContentLanguage,"
                                          "headVersion,headDate) VALUES (?,?,?,?,?,?)"),
                           {QStringLiteral("ID"), QStringLiteral("Formen"), includeScript ? 1 : 0,
                            QStringLiteral("de"), 1, QStringLiteral("2024-01-02")});
    struct Question
    {
        QString text;
        QString image;
    };
    // Three forms of picture path: relative with a backslash into a subfolder, absolute with every
    // slash turned into a backslash, and a bare name.
    QList<Question> questions = {
        {QStringLiteral("Rund?"), QStringLiteral("bilder\\a.png")},
        {QStringLiteral("Eckig?"), path(QStringLiteral("doc/c.png")).replace(u'/', u'\\')},
        {QStringLiteral("Spitz?"), QStringLiteral("b.png")},
    };
    if (missingPicture)
        questions.append({QStringLiteral("Weg?"), QStringLiteral("C:\\fehlt\\d.png")});
    // GUIDs run Q1, Q2, … with ids 1, 2, …; each question has a correct answer ja (1) and a wrong
    // one nein (0).
    int id = 0;
    for (const Question &question : questions) {
        ++id;
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,"
                                              "bodyResponse1,bodyGuelty1,bodyResponse2,bodyGuelty2) "
                                              "VALUES (?,?,?,?,?,?,?,?)"),
                               {QStringLiteral("Q%1").arg(id), id, question.text, question.image,
                                QStringLiteral("ja"), 1, QStringLiteral("nein"), 0});
    }
    return document;
}

QString WizardFixture::calcDocument(bool brokenCode)
{
    const QString document = path(QStringLiteral("doc/rechnen.lumocalc"));
    // V1 (number 1) computes $a and $b and names b.png; V2 (number 2) sets $c, or with brokenCode
    // uses $unbekannt, which no line computes.
    CalcDocuments::write(document,
                         {{QStringLiteral("V1"), 1, QStringLiteral("{$a} + 1 = {$b}"),
                           QStringLiteral("$a = Zufall(1,9)\r\n$b = $a + 1"), QStringLiteral("b.png")},
                          {QStringLiteral("V2"), 2, QStringLiteral("{$c}"),
                           brokenCode ? QStringLiteral("$c = $unbekannt + 1") : QStringLiteral("$c = 2"),
                           QString()}});
    return document;
}

} // namespace lumo
