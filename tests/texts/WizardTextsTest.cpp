// Every text of both wizards against the reviewed lists in golden/: the
// window on both pages, its menus, the editors in each of their states,
// the dialogs of its commands (opened and walked while open) and the
// messages and file dialogs of the main commands, as a teacher meets them.
// LUMO_UPDATE_GOLDEN=1 rewrites the lists; review the diff.
#include "TestFiles.h"
#include "TestPaths.h"
#include "TextInventory.h"
#include "WaitUntil.h"
#include "WizardFlowFixture.h"

#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/VariantMarks.h"
#include "editors/calc/VariantStatus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace lumo {

namespace {

const QString GoldenDir = QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/texts/golden/");

class WizardTexts : public WizardFlowFixture
{
protected:
    using WizardFlowFixture::WizardFlowFixture;

    // The window's texts once LumoCalc's checks beside it are done: the
    // status line and the overview's marks follow them.
    void addWindow()
    {
        const auto busy = [this] {
            for (const VariantStatus *status : window->findChildren<VariantStatus *>()) {
                if (status->Pending())
                    return true;
            }
            for (const VariantMarks *marks : window->findChildren<VariantMarks *>()) {
                if (marks->Waiting() > 0)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !busy(); }, 60000));
        QCoreApplication::processEvents();
        texts.AddWidgets(window);
        texts.AddDialogs(dialogs);
    }

    void startProgram()
    {
        start();
        texts.Replace(root.path(), QStringLiteral("<Ordner>"));
        texts.Replace(QStringLiteral(LUMO_TEST_BIN_DIR), QStringLiteral("<Programm>/"));
    }

    void pressButton(const QString &name)
    {
        auto *button = control<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The head page, its buttons and their questions.
    void headPage()
    {
        addWindow();
        pressButton(QStringLiteral("cmdNewId"));
        pressButton(QStringLiteral("cmdReset"));
        type(QStringLiteral("txtTitle"), QStringLiteral("Probe"));
        texts.AddDialogs(dialogs);
    }

    // Record commands and the overview's steps on the exercise page.
    void recordCommands()
    {
        click(QStringLiteral("btnAdd"));
        addWindow();
        click(QStringLiteral("btnDelete"));
        addWindow();
        click(QStringLiteral("btnDuplicate"));
        addWindow();
        click(QStringLiteral("mnuMoveUp"));
        addWindow();
        click(QStringLiteral("mnuMoveDown"));
        addWindow();
    }

    // Save As twice into the same file (the second asks), the exports,
    // the package and the worksheet dialogs, a recent file that is gone,
    // and New with unsaved changes.
    void fileCommands(const QString &extension)
    {
        dialogs.chooseFile(path(QStringLiteral("arbeit/probe")));
        click(QStringLiteral("mnuSaveAs"));
        dialogs.chooseFile(path(QStringLiteral("arbeit/probe")));
        click(QStringLiteral("mnuSaveAs"));
        addWindow();

        click(QStringLiteral("mnuExportToClipboard"));
        for (int i = 0; i < 2; ++i) {
            dialogs.chooseFile(path(QStringLiteral("seite/probe.html")));
            click(QStringLiteral("mnuExportToFile"));
        }
        addWindow();

        dialogs.chooseFile(path(QStringLiteral("seite/probe.zip")));
        EXPECT_TRUE(texts.AddModalDialog([&] { click(QStringLiteral("mnuExportToScorm")); },
                                         [](QDialog &dialog) { dialog.accept(); }));
        texts.AddDialogs(dialogs);
        EXPECT_TRUE(texts.AddModalDialog([&] { click(QStringLiteral("mnuWorksheet")); },
                                         [](QDialog &dialog) { dialog.reject(); }));
        texts.AddDialogs(dialogs);

        // The recent file moved away.
        ASSERT_TRUE(QFile::rename(path(QStringLiteral("arbeit/probe") + extension),
                                  path(QStringLiteral("arbeit/weg") + extension)));
        click(QStringLiteral("mnuMRU1"));
        addWindow();

        type(QStringLiteral("txtTitle"), QStringLiteral("Geändert"));
        dialogs.questionAnswer = UserDialogs::Answer::Cancel;
        click(QStringLiteral("mnuNewFile"));
        dialogs.questionAnswer = UserDialogs::Answer::Yes;
        texts.AddDialogs(dialogs);
    }

    void expectGolden(const QString &program)
    {
        texts.AddDialogs(dialogs);
        EXPECT_TRUE(TestFiles::matchesGolden(GoldenDir + program + QStringLiteral(".txt"), texts.Lines()));
    }

    TextInventory texts;
};

class CalcTexts : public WizardTexts
{
protected:
    CalcTexts()
        : WizardTexts(StartupProgram::LumoCalc(), &LumoCalcWindow::Create, {})
    {
    }
};

class QuizTexts : public WizardTexts
{
protected:
    QuizTexts()
        : WizardTexts(StartupProgram::LumoQuiz(), &LumoQuizWindow::Create, {})
    {
    }
};

TEST_F(CalcTexts, EveryTextEqualsTheReviewedList)
{
    startProgram();
    headPage();
    click(QStringLiteral("btnExercise"));
    addWindow();
    // Values that every check draws the same.
    type(QStringLiteral("txtText"), QStringLiteral("{$a} + 1 = {?b}"));
    type(QStringLiteral("txtCode"), QStringLiteral("$a = 3\n$b = $a + 1"));
    addWindow();
    // The editors' context menu, made when it opens.
    auto *code = control<ExerciseEdit>(QStringLiteral("txtCode"));
    ASSERT_NE(code, nullptr);
    const std::unique_ptr<QMenu> menu(code->CreateEditMenu());
    texts.AddWidgets(menu.get());
    recordCommands();
    click(QStringLiteral("btnLineBreak"));
    fileCommands(QStringLiteral(".lumocalc"));
    expectGolden(QStringLiteral("LumoCalc"));
}

TEST_F(QuizTexts, EveryTextEqualsTheReviewedList)
{
    startProgram();
    headPage();
    click(QStringLiteral("btnBody"));
    addWindow();

    // Questions from the clipboard: none, then one and one that is skipped.
    QGuiApplication::clipboard()->clear();
    click(QStringLiteral("mnuImportClipboard"));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("::Probe:: Wie viel ist 2 + 2? {=4 ~5 ~22}\n\nErzählen Sie etwas. {}\n"));
    EXPECT_TRUE(texts.AddModalDialog([&] { click(QStringLiteral("mnuImportClipboard")); },
                                     [](QDialog &dialog) { dialog.accept(); }));
    addWindow();

    // Each kind of question shows its own captions.
    auto *kind = control<QComboBox>(QStringLiteral("cmbKind"));
    ASSERT_NE(kind, nullptr);
    for (int i = kind->count() - 1; i >= 0; --i) {
        kind->setCurrentIndex(i);
        Q_EMIT kind->activated(i);
        addWindow();
    }
    recordCommands();

    dialogs.chooseFile(path(QStringLiteral("seite/probe.gift")));
    click(QStringLiteral("mnuExportGift"));
    texts.AddDialogs(dialogs);
    fileCommands(QStringLiteral(".lumoquiz"));
    expectGolden(QStringLiteral("LumoQuiz"));
}

} // namespace

} // namespace lumo
