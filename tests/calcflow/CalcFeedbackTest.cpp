// What LumoCalc's window tells the author and where it puts the hands: the
// focus after start, New and "Neue Aufgabe", the unsaved-changes mark in the
// title, the status bar after an export and the folders the first dialogs
// open in.
#include "CalcFlowFixture.h"
#include "RecordingCommands.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace lumo {

namespace {

class CalcFeedbackTest : public CalcFlowFixture
{
protected:
    void SetUp() override
    {
        CalcFlowFixture::SetUp();
        // The user's documents folder lies in the test's own home.
        for (const char *name : {"HOME", "XDG_CONFIG_HOME"})
            saved.append({name, qgetenv(name)});
        ASSERT_TRUE(root.mkpath(QStringLiteral("home/.config")));
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toUtf8());
    }
    void TearDown() override
    {
        CalcFlowFixture::TearDown();
        for (const auto &[name, value] : saved) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    static QString focused()
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    // The title once the window has taken the last input.
    QString title()
    {
        QCoreApplication::processEvents();
        return window->ShownTitle();
    }
    QString lastDialogFolder(const QString &dialogTitle) const
    {
        for (qsizetype i = dialogs.fileDialogs.size() - 1; i >= 0; --i) {
            if (dialogs.fileDialogs[i].title == dialogTitle)
                return dialogs.fileDialogs[i].initialDir;
        }
        return QStringLiteral("(no dialog)");
    }

    QList<std::pair<const char *, QByteArray>> saved;
};

TEST_F(CalcFeedbackTest, FocusGoesToTheTitleAtStartAndNewAndToTheNewVariantsText)
{
    start();
    EXPECT_EQ(focused(), QStringLiteral("txtTitle"));

    click(QStringLiteral("btnExercise"));
    type(QStringLiteral("txtCode"), QStringLiteral("$a = 1"));
    EXPECT_EQ(focused(), QStringLiteral("txtCode"));
    click(QStringLiteral("btnAdd"));
    EXPECT_EQ(focused(), QStringLiteral("txtText"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Neu"));
    EXPECT_EQ(text(QStringLiteral("txtText")), QStringLiteral("Neu"));
    EXPECT_EQ(text(QStringLiteral("txtCode")), QString());

    // New from the exercise page: the head page shows with its title.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(messageTitles(), QStringList{QStringLiteral("Speichern")});
    EXPECT_FALSE(window->ExercisePageShown());
    EXPECT_TRUE(window->Button(QStringLiteral("btnHead"))->isChecked());
    EXPECT_EQ(focused(), QStringLiteral("txtTitle"));
}

TEST_F(CalcFeedbackTest, TitleStatusBarAndFirstDialogsTellWhereThingsAre)
{
    start();
    const QString lumoFolder = path(QStringLiteral("home/Documents/lumo/"));
    EXPECT_EQ(title(), QStringLiteral("Unbenannt - LumoCalc"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unbenannt[*] - LumoCalc"));

    fillHead();
    EXPECT_EQ(title(), QStringLiteral("Unbenannt* - LumoCalc"));
    click(QStringLiteral("btnExercise"));
    typeVariant(threeVariants()[0]);

    // An untitled document: the first export dialog opens in the lumo
    // folder of the documents, not in the picture's folder.
    dialogs.cancelFileDialog();
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_EQ(lastDialogFolder(QStringLiteral("Aufgabe exportieren...")), lumoFolder);

    // Saving asks for a name there too.
    dialogs.chooseFile(path(QStringLiteral("arbeit/plus.lumocalc")));
    click(QStringLiteral("btnSave"));
    EXPECT_EQ(lastDialogFolder(QStringLiteral("Aufgabe speichern unter...")), lumoFolder);
    EXPECT_EQ(title(), QStringLiteral("plus.lumocalc - LumoCalc"));
    type(QStringLiteral("txtCode"), QStringLiteral("$a = Zufall(2,9)\n$b = 3\n$c = $a + $b"));
    EXPECT_EQ(title(), QStringLiteral("plus.lumocalc* - LumoCalc"));
    EXPECT_TRUE(window->isWindowModified());

    // A saved document: the first export starts beside it; the status bar
    // names the page and opens its folder.
    QStringList openedFolders;
    RecordingCommands::Install(*window).openFolder = [&](const QString &folder) { openedFolders.append(folder); };
    dialogs.chooseFile(path(QStringLiteral("seite/seite.html")));
    click(QStringLiteral("mnuExportToFile"));
    EXPECT_EQ(lastDialogFolder(QStringLiteral("Aufgabe exportieren...")), path(QStringLiteral("arbeit/")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("seite/seite.html"))));
    auto *saved = control<QLabel>(QStringLiteral("lblSavedPage"));
    auto *openFolder = control<QPushButton>(QStringLiteral("cmdOpenFolder"));
    ASSERT_TRUE(saved && openFolder);
    EXPECT_TRUE(saved->isVisible());
    EXPECT_EQ(saved->text(), QStringLiteral("Seite gespeichert: seite.html"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(saved)->text(QAccessible::Name),
              QStringLiteral("Seite gespeichert: seite.html"));
    EXPECT_TRUE(openFolder->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(openFolder)->text(QAccessible::Name),
              QStringLiteral("Ordner öffnen"));
    QTest::mouseClick(openFolder, Qt::LeftButton);
    EXPECT_EQ(openedFolders, QStringList{QDir(path(QStringLiteral("seite"))).absolutePath()});
    EXPECT_EQ(title(), QStringLiteral("plus.lumocalc* - LumoCalc")) << "an export saves nothing";

    // Saved: the mark goes. New: the message goes, the title is untitled again.
    window->Button(QStringLiteral("btnSave"))->trigger();
    EXPECT_EQ(title(), QStringLiteral("plus.lumocalc - LumoCalc"));
    window->Button(QStringLiteral("mnuNewFile"))->trigger();
    EXPECT_EQ(title(), QStringLiteral("Unbenannt - LumoCalc"));
    EXPECT_TRUE(saved->text().isEmpty());
    EXPECT_FALSE(openFolder->isVisible());
    // Save As of the new document starts in the folder last saved to.
    dialogs.cancelFileDialog();
    window->Button(QStringLiteral("mnuSaveAs"))->trigger();
    EXPECT_EQ(lastDialogFolder(QStringLiteral("Aufgabe speichern unter...")), path(QStringLiteral("arbeit/")));
}

}

} // namespace lumo
