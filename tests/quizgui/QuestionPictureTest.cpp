// The picture of a question (dialog and thumbnail), the names a screen
// reader reads, the keyboard and the layout at the window's start size.
#include "QuestionEditorFixture.h"

#include "editors/quiz/PictureThumbnail.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace lumo {

namespace {

// Builds on the QuestionEditor fixture: it writes two real picture files into the temporary folder
// and passes open() an insert of one question with GUID G1 and no picture. The first file is a
// 40×30 PNG under bilder/ and the second a 20×20 SVG at the top. Tests can then point the picture
// field at files that exist, at relative paths inside that folder and at paths that lead nowhere.
class QuestionPicture : public QuestionEditor
{
protected:
    void SetUp() override
    {
        QuestionEditor::SetUp();
        // QImage::save does not create folders, so bilder/ must exist before the PNG is saved into
        // it.
        QDir(dir.path()).mkpath(QStringLiteral("bilder"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        pngPath = QDir(dir.path()).filePath(QStringLiteral("bilder/foto.png"));
        // A fatal failure in SetUp skips the test body, so no test runs against a PNG that was
        // never written.
        ASSERT_TRUE(image.save(pngPath));
        svgPath = QDir(dir.path()).filePath(QStringLiteral("kreis.svg"));
        TestFiles::write(svgPath, QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                                                    "<circle cx=\"10\" cy=\"10\" r=\"9\" fill=\"#c33\"/></svg>"));
        open(QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion) VALUES ('G1',1,'Was zeigt das Bild?');\n"));
    }

    QLineEdit *imageBox() { return named<QLineEdit>(QStringLiteral("Bild:")); }
    // The thumbnail is the first PictureThumbnail child of the editor; the tests read its state,
    // never set it.
    PictureThumbnail *thumbnail() { return editor->findChild<PictureThumbnail *>(); }

    QString pngPath;
    QString svgPath;
};

TEST_F(QuestionPicture, DialogChoosesThePictureAsAnEdit)
{
    // The chosen path is padded with blanks on both sides so the check below shows the editor
    // trims what the dialog returns.
    dialogs.chooseFile(QStringLiteral("  ") + pngPath + QStringLiteral(" "));
    named<QToolButton>(QStringLiteral("Bild einfügen"))->click();
    // Exactly one dialog must be shown, and it must be an open dialog with this title, a single
    // filter and filter index 1.
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    const auto &shown = dialogs.fileDialogs.constFirst();
    EXPECT_EQ(shown.kind, RecordingDialogs::FileDialogKind::Open);
    EXPECT_EQ(shown.title, QStringLiteral("Bild einfügen"));
    EXPECT_EQ(shown.filters, QStringList{QStringLiteral("Bilder (*.JPG; *.GIF; *.PNG; *.SVG)")});
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_EQ(imageBox()->text(), pngPath) << "trimmed of blanks";
    // Choosing a file counts as an edit and loads the thumbnail at once, before anything is saved.
    EXPECT_TRUE(editor->DataChanged());
    EXPECT_TRUE(thumbnail()->HasPicture());

    editor->Save();
    // Save writes the trimmed path into bodyImage of the row G1, and no message box appears on the
    // way.
    EXPECT_EQ(stored(QStringLiteral("bodyImage"), QStringLiteral("G1")).toString(), pngPath);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(QuestionPicture, CancelledDialogChangesNothing)
{
    // A path is set and the changed flag reset first, so the test can show that a cancelled dialog
    // leaves both the text and the flag as they were.
    imageBox()->setText(svgPath);
    editor->SetDataChanged(false);
    dialogs.cancelFileDialog();
    editor->ChooseImage();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(imageBox()->text(), svgPath);
    EXPECT_FALSE(editor->DataChanged());
}

TEST_F(QuestionPicture, ClickOnTheThumbnailOpensTheDialog)
{
    dialogs.chooseFile(svgPath);
    // A left click on the thumbnail runs the same choose-file path as the tool button: one dialog,
    // the path in the box, the picture shown.
    QTest::mouseClick(thumbnail(), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(imageBox()->text(), svgPath);
    EXPECT_TRUE(thumbnail()->HasPicture());
}

TEST_F(QuestionPicture, ThumbnailShowsExistingPicturesOnly)
{
    const QString folder = dir.path();
    // Each case sets the document folder, then the path text. Relative paths resolve against the
    // folder, backslashes work as separators there, and blanks are trimmed. A missing file, a
    // drive path, a folder, the document file itself and empty text give no picture. The document
    // file case shows that a file which exists but is no image is not enough.
    const struct
    {
        QString path;
        QString documentFolder;
        bool shown;
    } cases[] = {
        {pngPath, QString(), true},
        {svgPath, QString(), true},
        {QStringLiteral("bilder/foto.png"), folder, true},
        {QStringLiteral("bilder\\foto.png"), folder, true},
        {QStringLiteral("  kreis.svg "), folder, true},
        {QStringLiteral("bilder/fehlt.png"), folder, false},
        {QStringLiteral("C:\\Bilder\\foto.png"), folder, false},
        {QStringLiteral("bilder"), folder, false},
        {documentPath, QString(), false},
        {QString(), folder, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        editor->SetDocumentFolder(c.documentFolder);
        imageBox()->setText(c.path);
        EXPECT_EQ(thumbnail()->HasPicture(), c.shown);
        // The pixmap is null exactly when HasPicture is false, so the flag and what is drawn agree
        // in every case.
        EXPECT_EQ(thumbnail()->pixmap().isNull(), !c.shown);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a missing picture is no error";

    // A relative path waits for the document's folder.
    imageBox()->setText(QStringLiteral("kreis.svg"));
    // Here the text is set before the folder, so the thumbnail must also update when only the
    // folder changes, not just when the text does.
    editor->SetDocumentFolder(QString());
    EXPECT_FALSE(thumbnail()->HasPicture());
    editor->SetDocumentFolder(folder);
    EXPECT_TRUE(thumbnail()->HasPicture());
}

TEST_F(QuestionPicture, ThumbnailFollowsTheShownQuestion)
{
    // A second question G2 that holds the SVG path is written straight into the document file. The
    // store is then reopened and the editor reread, so it sees G1 first, with no picture, and then
    // G2.
    QuizDocuments::execute(documentPath, QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyImage) VALUES ('G2',2,?)"),
                           {svgPath});
    context.document.Store().OpenFile(documentPath);
    editor->Read(true);
    EXPECT_FALSE(thumbnail()->HasPicture());
    editor->MoveNext();
    EXPECT_TRUE(thumbnail()->HasPicture());
    // After the shown question is deleted, the thumbnail no longer shows the deleted question's
    // picture.
    editor->Delete();
    EXPECT_FALSE(thumbnail()->HasPicture());
}

TEST_F(QuestionPicture, EveryControlHasItsNameAndTheKeyboardReachesIt)
{
    // These are the accessible names in the order the tab key must reach them, before the ten
    // response rows are appended.
    QStringList names{QStringLiteral("Frage"), QStringLiteral("Bild:"), QStringLiteral("Bild einfügen"),
                      QStringLiteral("Bildbeschreibung"), QStringLiteral("Fragetyp"),
                      QStringLiteral("Anzahl der Antworten")};
    // With the slider at 10, all ten rows are shown. The loop builds each row's two expected names
    // and looks up each row's check box and response field.
    named<QSlider>(QStringLiteral("Anzahl der Antworten"))->setValue(10);
    for (int n = 1; n <= 10; ++n) {
        names << QStringLiteral("Antwort %1 richtig").arg(n) << QStringLiteral("Antwort %1").arg(n);
        named<QCheckBox>(QStringLiteral("Antwort %1 richtig").arg(n));
        response(n);
    }

    // The tab chain from the question box, in reading order.
    QStringList chain;
    QWidget *start = question();
    QWidget *widget = start;
    // The walk follows nextInFocusChain from the question box until it comes back round or hits
    // null. Only visible, enabled widgets that take tab focus count, and each one must carry an
    // accessible name.
    do {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
            chain << widget->accessibleName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != start && widget);
    EXPECT_EQ(chain, names);

    // The label's access key leads to the picture path.
    QLabel *imageLabel = nullptr;
    // Labels are matched by their raw text, where & marks the access key; if several match, the
    // last one found is used.
    for (QLabel *l : editor->findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("&Bild:"))
            imageLabel = l;
    }
    ASSERT_NE(imageLabel, nullptr);
    EXPECT_EQ(imageLabel->buddy(), imageBox());
    // Alt shortcuts from label mnemonics are only delivered to the active window, so the editor is
    // activated before the key is sent.
    editor->activateWindow();
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), imageBox());

    // Every visible label leads to its field by its access key.
    const struct { QString label; QWidget *field; Qt::Key key; } labels[] = {
        {QStringLiteral("&Frage:"), question(), Qt::Key_F},
        {QStringLiteral("Bildbe&schreibung:"), named<QLineEdit>(QStringLiteral("Bildbeschreibung")), Qt::Key_S},
        {QStringLiteral("Anzahl der &Antworten"), named<QSlider>(QStringLiteral("Anzahl der Antworten")), Qt::Key_A},
    };
    for (const auto &l : labels) {
        QLabel *found = nullptr;
        for (QLabel *candidate : editor->findChildren<QLabel *>()) {
            if (candidate->text() == l.label)
                found = candidate;
        }
        ASSERT_NE(found, nullptr) << l.label.toStdString();
        EXPECT_TRUE(found->isVisible()) << l.label.toStdString();
        EXPECT_EQ(found->buddy(), l.field) << l.label.toStdString();
        QTest::keyClick(editor.get(), l.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), l.field) << l.label.toStdString();
    }
    // The column of check boxes has its heading.
    bool heading = false;
    // The column of check boxes must have a visible label with the text richtig somewhere in the
    // editor.
    for (QLabel *candidate : editor->findChildren<QLabel *>())
        heading = heading || (candidate->text() == QStringLiteral("richtig") && candidate->isVisible());
    EXPECT_TRUE(heading);
}

// At the size the window gives it at start, all ten responses fit without
// anything cut off; LUMO_SCREENSHOT_DIR keeps a picture to look at.
TEST_F(QuestionPicture, TenResponsesFitTheStartSize)
{
    imageBox()->setText(pngPath);
    named<QSlider>(QStringLiteral("Anzahl der Antworten"))->setValue(10);
    for (int n = 1; n <= 10; ++n)
        response(n)->setText(QStringLiteral("Antwort Nummer %1").arg(n));
    named<QCheckBox>(QStringLiteral("Antwort 2 richtig"))->setChecked(true);
    // Pending layout events run before measuring, so the sizes reflect ten filled rows, a picture
    // and one checked box.
    QApplication::processEvents();
    EXPECT_LE(editor->minimumSizeHint().height(), 560);
    EXPECT_LE(editor->minimumSizeHint().width(), 569);
    const QRect pane = editor->rect();
    // Every visible descendant must lie inside the editor's rectangle and be at least as tall as
    // its own minimum size hint, which catches rows squeezed below their needs.
    for (QWidget *child : editor->findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        const QRect area(child->mapTo(editor.get(), QPoint(0, 0)), child->size());
        EXPECT_TRUE(pane.contains(area)) << child->objectName().toStdString() << " lies outside the pane";
        EXPECT_GE(child->height(), child->minimumSizeHint().height()) << child->objectName().toStdString();
    }
    const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The scale factor defaults to 1 and goes into the file name, so shots taken at different
        // scales do not overwrite each other.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        editor->grab().save(QDir(folder).filePath(QStringLiteral("questions-%1x.png").arg(scale)));
        // Two more shots follow: one at 800×560, and one after AddNew and two Deletes, saved with
        // the -empty suffix.
        editor->resize(800, 560);
        QApplication::processEvents();
        editor->grab().save(QDir(folder).filePath(QStringLiteral("questions-%1x-wide.png").arg(scale)));
        editor->AddNew();
        editor->Delete();
        editor->Delete();
        QApplication::processEvents();
        editor->grab().save(QDir(folder).filePath(QStringLiteral("questions-%1x-empty.png").arg(scale)));
    }
}

}

} // namespace lumo
