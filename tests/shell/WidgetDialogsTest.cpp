/*
 * Tests WidgetDialogs against real QMessageBox and QFileDialog widgets. showAndPress and
 * answerFileDialog hand whenModalOpens a callback before the call that opens the dialog. When the
 * modal widget appears, the callback records what it shows into SeenBox or SeenFileDialog and then
 * answers it by a click, a key or accept/reject. Any other modal widget is closed so the blocking
 * call can return. The remaining tests check the standard error box, the name filters built from
 * file types, and how the open and save dialogs are set up.
 */
#include "platform/LumoError.h"
#include "ModalHelper.h"
#include "gui/WidgetDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using Answer = UserDialogs::Answer;
using Buttons = UserDialogs::Buttons;
using Icon = UserDialogs::Icon;

// What a message box showed, as captured by the callback before it answered.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    // Set only when an Alt access key closed the box within two seconds.
    bool answeredByKey = false;
};

// Shows a box, records what it showed and presses the button with the given
// text, or Escape when the text is empty, or Alt and the letter after "Alt+".
Answer showAndPress(WidgetDialogs &dialogs, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer,
                    const QString &press, SeenBox &seen)
{
    // press is captured by value and seen by reference, because seen belongs to the caller and is
    // filled in while the box is open.
    whenModalOpens([&seen, press](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Closing an unexpected modal widget lets the blocking call end instead of waiting for an
        // answer.
        if (!box) {
            modal->close();
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        // An empty press means Escape, which checks which answer the box gives when it is
        // dismissed.
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        if (press.startsWith(QStringLiteral("Alt+"))) {
            // An access key works in the active window only.
            box->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            // This maps the letter after "Alt+" to its key code, because Qt's letter keys are
            // consecutive: "Alt+N" gives 'N' - 'A' = 13, and Key_A + 13 is Key_N. Only upper-case
            // A to Z map correctly.
            const auto key = Qt::Key(Qt::Key_A + (press.at(4).unicode() - u'A'));
            QTest::keyClick(box, key, Qt::AltModifier);
            // The button shows itself pressed for a moment before it answers.
            seen.answeredByKey = QTest::qWaitFor([box] { return !box->isVisible(); }, 2000);
            // An access key that answers nothing leaves the box open.
            if (box->isVisible())
                box->reject();
            return;
        }
        // A button is matched by its full text, including the '&' of its access key.
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == press) {
                button->click();
                return;
            }
        }
        // No button has this text, so the box is rejected.
        box->reject();
    });
    // Every box gets the title "Titel...", which the test later checks against seen.title.
    return dialogs.message(text, QStringLiteral("Titel..."), icon, buttons, defaultAnswer);
}

// The buttons must have German texts, the default must follow defaultAnswer, and each way of
// answering must give the expected Answer.
TEST(WidgetDialogsTest, MessageBoxesHaveGermanButtonsAndTheirDefault)
{
    struct Case
    {
        const char *name;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer;
        QString press;
        QMessageBox::Icon expectedIcon;
        QStringList expectedButtons;
        QString expectedDefault;
        Answer expected;
    };
    // The '&' marks each button's access key, which the Alt cases rely on: J, N, O and A.
    const QString ja = QStringLiteral("&Ja"), nein = QStringLiteral("&Nein"), ok = QStringLiteral("&OK"),
                  abbrechen = QStringLiteral("&Abbrechen");
    // Escape gives Cancel where there is a cancel button, No on Yes/No boxes and Ok on a plain
    // notice. An Alt key gives the answer of its button whatever the default is.
    const Case cases[] = {
        {"notice", Icon::Information, Buttons::Ok, Answer::Ok, ok, QMessageBox::Information, {ok}, ok, Answer::Ok},
        {"question answered no", Icon::Question, Buttons::YesNo, Answer::Yes, nein, QMessageBox::Question,
         {ja, nein}, ja, Answer::No},
        {"question with cancel, default no", Icon::Question, Buttons::YesNoCancel, Answer::No, ja,
         QMessageBox::Question, {ja, nein, abbrechen}, nein, Answer::Yes},
        {"escape cancels", Icon::Warning, Buttons::YesNoCancel, Answer::Yes, QString(), QMessageBox::Warning,
         {ja, nein, abbrechen}, ja, Answer::Cancel},
        {"escape on yes/no says no", Icon::Question, Buttons::YesNo, Answer::Yes, QString(), QMessageBox::Question,
         {ja, nein}, ja, Answer::No},
        {"ok/cancel", Icon::Critical, Buttons::OkCancel, Answer::Ok, abbrechen, QMessageBox::Critical,
         {ok, abbrechen}, ok, Answer::Cancel},
        {"escape on ok/cancel cancels", Icon::Question, Buttons::OkCancel, Answer::Ok, QString(),
         QMessageBox::Question, {ok, abbrechen}, ok, Answer::Cancel},
        {"escape on a notice", Icon::Information, Buttons::Ok, Answer::Ok, QString(), QMessageBox::Information, {ok},
         ok, Answer::Ok},
        {"Alt+N says no", Icon::Question, Buttons::YesNoCancel, Answer::Yes, QStringLiteral("Alt+N"),
         QMessageBox::Question, {ja, nein, abbrechen}, ja, Answer::No},
        {"Alt+J says yes", Icon::Question, Buttons::YesNo, Answer::No, QStringLiteral("Alt+J"), QMessageBox::Question,
         {ja, nein}, nein, Answer::Yes},
        {"Alt+A cancels", Icon::Question, Buttons::YesNoCancel, Answer::Yes, QStringLiteral("Alt+A"),
         QMessageBox::Question, {ja, nein, abbrechen}, ja, Answer::Cancel},
        {"Alt+O agrees", Icon::Critical, Buttons::OkCancel, Answer::Cancel, QStringLiteral("Alt+O"),
         QMessageBox::Critical, {ok, abbrechen}, abbrechen, Answer::Ok},
    };
    WidgetDialogs dialogs;
    for (const Case &c : cases) {
        SeenBox seen;
        const Answer answer = showAndPress(dialogs, QStringLiteral("Zeile 1\r\nZeile 2"), c.icon, c.buttons,
                                           c.defaultAnswer, c.press, seen);
        EXPECT_EQ(answer, c.expected) << c.name;
        EXPECT_EQ(seen.title, QStringLiteral("Titel...")) << c.name;
        // The "\r\n" passed in is shown as a single "\n".
        EXPECT_EQ(seen.text, QStringLiteral("Zeile 1\nZeile 2")) << c.name;
        EXPECT_EQ(seen.icon, c.expectedIcon) << c.name;
        // Both lists are sorted, so only the set of buttons is compared and not their order.
        QStringList shown = seen.buttons;
        QStringList expected = c.expectedButtons;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(seen.defaultButton, c.expectedDefault) << c.name;
        // For Alt cases the answer must come from the key itself, not from the reject that follows
        // a timeout.
        if (c.press.startsWith(QStringLiteral("Alt+")))
            EXPECT_TRUE(seen.answeredByKey) << c.name;
    }
}

// ShowErrorBox reaches the box through the installed UserDialogs instance, which is why one is set
// here and cleared afterwards.
TEST(WidgetDialogsTest, TheStandardErrorBoxShowsTheErrorInFourLines)
{
    WidgetDialogs dialogs;
    UserDialogs::setInstance(&dialogs);
    SeenBox seen;
    whenModalOpens([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                seen.buttons.append(button->text());
        }
        // Every modal widget is closed after recording, so ShowErrorBox returns.
        modal->close();
    });
    LumoError error(53, QStringLiteral("Datei nicht gefunden"), QStringLiteral("cModel.OpenFile"));
    // The text must end with this tag followed by "0", and there is one line each for the number,
    // description and source.
    ShowErrorBox(error, QStringLiteral(" Main.mnuOpenFile_Click."));
    // Clearing the instance keeps later code from reaching this stack object after the test.
    UserDialogs::setInstance(nullptr);

    EXPECT_EQ(seen.title, QStringLiteral("Fehler..."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("&OK")}));
    EXPECT_EQ(seen.text, QStringLiteral("Error: 53\nDescription: Datei nicht gefunden\nSource: cModel.OpenFile\n"
                                        " Main.mnuOpenFile_Click.0"));
}

// A file type becomes "description (patterns)", and the "; " between patterns becomes a single
// space.
TEST(WidgetDialogsTest, FileTypesBecomeNameFilters)
{
    using FileType = UserDialogs::FileType;
    EXPECT_EQ(WidgetDialogs::NameFilter({QStringLiteral("*.lumocalc"), QStringLiteral("LumoCalc Datei")}),
              QStringLiteral("LumoCalc Datei (*.lumocalc)"));
    EXPECT_EQ(WidgetDialogs::NameFilter({QStringLiteral("*.JPG; *.GIF; *.PNG; *.SVG"), QStringLiteral("Bilder")}),
              QStringLiteral("Bilder (*.JPG *.GIF *.PNG *.SVG)"));

    UserDialogs::FileRequest request;
    request.types = {FileType{QStringLiteral("*.html"), QStringLiteral("HTML Datei")},
                     FileType{QStringLiteral("*.*"), QStringLiteral("Alle Dateien")}};
    // filterIndex counts from 1: 1 selects the first type and 2 the second. The out-of-range
    // values 0 and 3 fall back to the first type.
    const struct { int index; const char *expected; } cases[] = {
        {0, "HTML Datei (*.html)"}, {1, "HTML Datei (*.html)"}, {2, "Alle Dateien (*.*)"}, {3, "HTML Datei (*.html)"}};
    for (const auto &c : cases) {
        request.filterIndex = c.index;
        EXPECT_EQ(WidgetDialogs::InitialFilter(request), QString::fromUtf8(c.expected)) << "index " << c.index;
    }
}

// What a file dialog showed when it opened, as captured before it was answered.
struct SeenFileDialog
{
    QString title;
    QString directory;
    QStringList filters;
    QString selectedFilter;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QStringList selectedFiles;
};

// An empty choose cancels the dialog; otherwise the file is selected and accepted.
void answerFileDialog(SeenFileDialog &seen, const QString &choose)
{
    whenModalOpens([&seen, choose](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        seen.title = dialog->windowTitle();
        seen.directory = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.selectedFilter = dialog->selectedNameFilter();
        seen.mode = dialog->acceptMode();
        seen.selectedFiles = dialog->selectedFiles();
        if (choose.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(choose);
        // QFileDialog's accept override is protected, so it is called through QDialog's public
        // accept, which still dispatches to QFileDialog's override.
        static_cast<QDialog *>(dialog)->accept();
    });
}

TEST(WidgetDialogsTest, OpenDialogHonoursFolderTypesAndTitle)
{
    QTemporaryDir dir;
    // The canonical path has symbolic links resolved, so it can be compared with the folder the
    // dialog reports.
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString document = folder + QStringLiteral("/aufgabe.lumocalc");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    UserDialogs::FileRequest request;
    request.title = QStringLiteral("Aufgabe öffnen");
    request.initialDir = folder;
    request.types = {{QStringLiteral("*.lumocalc"), QStringLiteral("LumoCalc Datei")},
                     {QStringLiteral("*.*"), QStringLiteral("Alle Dateien")}};
    // Index 2 makes "Alle Dateien (*.*)" the selected filter.
    request.filterIndex = 2;

    WidgetDialogs dialogs;
    SeenFileDialog seen;
    answerFileDialog(seen, document);
    EXPECT_EQ(dialogs.openFile(request), document);
    EXPECT_EQ(seen.title, QStringLiteral("Aufgabe öffnen"));
    EXPECT_EQ(seen.directory, folder);
    EXPECT_EQ(seen.filters, QStringList({QStringLiteral("LumoCalc Datei (*.lumocalc)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("Alle Dateien (*.*)"));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);

    SeenFileDialog cancelled;
    answerFileDialog(cancelled, QString());
    // A cancelled open dialog returns an empty path.
    EXPECT_EQ(dialogs.openFile(request), QString());
}

TEST(WidgetDialogsTest, SaveDialogProposesTheNameAndLeavesOverwritingToTheCaller)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString existing = folder + QStringLiteral("/seite.html");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    UserDialogs::FileRequest request;
    request.title = QStringLiteral("Exportieren");
    request.initialDir = folder;
    request.types = {{QStringLiteral("*.html"), QStringLiteral("HTML Datei")}};
    request.proposedName = QStringLiteral("seite.html");

    WidgetDialogs dialogs;
    SeenFileDialog seen;
    answerFileDialog(seen, existing);
    // The chosen file already exists, and its path still comes back unchanged, with no question
    // about overwriting.
    EXPECT_EQ(dialogs.saveFile(request), existing);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    // The proposed name inside initialDir is what the dialog shows as selected.
    EXPECT_EQ(seen.selectedFiles, QStringList({existing}));
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("HTML Datei (*.html)"));
}

}

} // namespace lumo
