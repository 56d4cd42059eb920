// "Als SCORM-Paket exportieren…" in the window: the version chosen by
// keyboard in the real dialog, the package's name from the file dialog, the
// package written, the closing message and the status bar.
#include "WindowFixture.h"

#include "TestFiles.h"
#include "TestPaths.h"
#include "export/ScormPackage.h"
#include "tests/shell/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

namespace lumo {

namespace {

// Runs unzip -p to print the manifest entry of the zip to its output, waiting up to 60 seconds; a
// nonzero exit code yields an empty array, so a missing package or a package without a manifest
// fails the later contains check.
QByteArray manifestOf(const QString &zip)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, ScormPackage::ManifestName});
    unzip.waitForFinished(60000);
    return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray();
}

// Each case starts a fresh quiz window, saves it once so the document has a file name, edits the
// page again, then triggers the export command while the modal hook drives the version dialog by
// keys alone.
TEST_F(WizardTest, ScormPackageIsMadeFromTheSaveMenu)
{
    struct Case
    {
        const char *what;
        QList<int> keys; // pressed in the version dialog
        QString chosen;  // answer of the file dialog
        QString written; // package expected, empty: none
        QString schema;
    };
    // Enter keeps the preselected 1.2 and the bare answer "paket" becomes "paket.zip"; Down then
    // Enter picks 2004, and "neu.ZIP" is kept as given without a second extension; Escape ends the
    // command before any file dialog.
    const QList<Case> cases = {
        {"Enter takes 1.2", {Qt::Key_Return}, QStringLiteral("paket"), QStringLiteral("paket.zip"), QStringLiteral("<schemaversion>1.2</schemaversion>")},
        {"arrow down and Enter take 2004", {Qt::Key_Down, Qt::Key_Return}, QStringLiteral("neu.ZIP"), QStringLiteral("neu.ZIP"),
         QStringLiteral("<schemaversion>2004 4th Edition</schemaversion>")},
        {"Escape asks nothing more", {Qt::Key_Escape}, QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // startQuiz replaces both window and context, so no case sees the dialogs, store or
        // document of the one before.
        fMain &w = startQuiz();
        context->archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
        pane->Type(QStringLiteral("Frage"));
        // Saving gives the document the name formen.lumoquiz, from which the export later proposes
        // formen.zip.
        saveAs(path(QStringLiteral("formen.lumoquiz")));
        // Drops the Save As file dialog and any message, so the counts below see only what the
        // export asked and said.
        dialogs.messages.clear();
        dialogs.fileDialogs.clear();
        // An edit still in the editor goes into the package.
        pane->Type(QStringLiteral("Frage zum Paket"));

        // Filled with the accessible name of every button in the version dialog, in the order
        // findChildren returns them.
        QStringList names;
        whenModalOpens([&](QWidget *modal) {
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Als SCORM-Paket exportieren"));
            for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                names << button->accessibleName();
            auto *first = modal->findChild<QRadioButton *>(QStringLiteral("optScorm12"));
            // The focus comes with the window's activation, which a busy
            // machine reports a little after the dialog shows.
            (void)QTest::qWaitFor([&] { return first && first->hasFocus(); }, 5000);
            EXPECT_TRUE(first && first->isChecked() && first->hasFocus());
            // Keys go to whatever widget has focus, so Down moves on from the focused 1.2 button
            // and Return then acts on the dialog.
            for (int key : c.keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        // The file answer is queued before the trigger, because the file dialog opens while the
        // command runs; the Escape case queues none.
        if (!c.chosen.isEmpty())
            dialogs.chooseFile(path(c.chosen));
        w.Button(QStringLiteral("mnuExportToScorm"))->trigger();

        EXPECT_EQ(names, (QStringList{QStringLiteral("SCORM 1.2 (liest jede Lernplattform)"),
                                      QStringLiteral("SCORM 2004 (4. Ausgabe)"), QStringLiteral("Weiter"),
                                      QStringLiteral("Abbrechen")}));
        // The export saved the editor's text into the store, which clears the pane's flag but
        // leaves the document marked as modified.
        EXPECT_FALSE(pane->DataChanged()) << "the editor saved before the export";
        EXPECT_TRUE(context->document.IsModified()) << "the edit is in the store, not yet in the file";
        // Escape: no file dialog and no message, and there is no package to check, so the case
        // ends here.
        if (c.written.isEmpty()) {
            EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
            EXPECT_TRUE(dialogs.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.fileDialogs.size(), 1);
        EXPECT_EQ(dialogs.fileDialogs[0].filters, QStringList{QStringLiteral("SCORM-Paket (*.zip)")});
        // The proposed name takes the base name of formen.lumoquiz and the .zip extension.
        EXPECT_EQ(dialogs.fileDialogs[0].proposedName, QStringLiteral("formen.zip"));
        const QString zip = path(c.written);
        // The schema version in the manifest shows which version the keys picked.
        EXPECT_TRUE(QString::fromUtf8(manifestOf(zip)).contains(c.schema));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Als SCORM-Paket exportieren…"));
        EXPECT_TRUE(dialogs.messages[0].text.contains(QFileInfo(zip).fileName()));
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Information);
        // The status bar label ends with the written name, for the first case "paket.zip" built
        // from the answer "paket".
        auto *saved = w.findChild<QLabel *>(QStringLiteral("lblSavedPage"));
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(saved->text().endsWith(c.written));
    }
}

} // namespace

} // namespace lumo
