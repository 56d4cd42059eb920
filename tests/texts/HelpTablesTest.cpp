// The help's tables of toolbar buttons and keys against the real windows:
// every button in its place with its menu's entries, every command with
// keys under the keys the window gives it, and the editors' context menu,
// so that the help cannot drift from the programs again.
#include "HelpTables.h"
#include "TestPaths.h"
#include "WizardFlowFixture.h"

#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "editors/calc/ExerciseEdit.h"
#include "gui/KeyNames.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace lumo {

namespace {

// A menu entry's text as the menu shows it: the access key's "&" gone.
QString shownText(const QAction *action)
{
    QString text = action->text().section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QString joined(const QStringList &cells)
{
    return cells.join(QStringLiteral(" | "));
}

struct HelpCase
{
    StartupProgram program;
    Startup::WindowFactory create;
    const char *folder;
    const char *bodyKey;
};

void PrintTo(const HelpCase &c, std::ostream *os)
{
    *os << c.folder;
}

class HelpTablesTest : public WizardFlowFixture, public ::testing::WithParamInterface<HelpCase>
{
protected:
    HelpTablesTest()
        : WizardFlowFixture(GetParam().program, GetParam().create, {})
    {
    }

    QString help(const char *page) const
    {
        return HelpTables::Page(QStringLiteral(LUMO_TEST_BIN_DIR "help/") + QLatin1String(GetParam().folder)
                                + u'/' + QLatin1String(page));
    }

    // The window on its exercise page, where every button shows.
    void showExercisePage()
    {
        start();
        click(QString::fromLatin1(GetParam().bodyKey));
        ASSERT_TRUE(window->ExercisePageShown());
    }

    QToolButton *buttonOf(QAction *action) const
    {
        return qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(action));
    }

    // A command's name: a button's as a screen reader reads it, an entry's
    // as its menu shows it.
    QString nameOf(QAction *action) const
    {
        if (QToolButton *button = buttonOf(action))
            return button->accessibleName();
        return shownText(action);
    }
};

// Each button from left to right: its name, and the entries of its menu as
// the page names them in <span class="ui">.
TEST_P(HelpTablesTest, ToolbarTableEqualsTheButtonsAndTheirMenus)
{
    showExercisePage();
    QStringList program;
    for (QAction *action : window->ToolBar()->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QStringList entries;
        if (QToolButton *button = buttonOf(action); button && button->menu()) {
            for (QAction *entry : button->menu()->actions()) {
                if (!entry->isSeparator() && entry->isVisible())
                    entries << shownText(entry);
            }
        }
        program << joined(QStringList{nameOf(action)} + entries);
    }

    const QList<QStringList> rows = HelpTables::Rows(help("index.html"), QStringLiteral("knoepfe"));
    ASSERT_FALSE(rows.isEmpty());
    QStringList page;
    for (const QStringList &row : rows)
        page << joined(QStringList{HelpTables::Plain(row.value(0))} + HelpTables::UiNames(row.value(2)));
    EXPECT_EQ(page, program);
}

// Every command that has keys, by name and keys as German keyboards label
// them; the page may order them as it explains them.
TEST_P(HelpTablesTest, KeyTableEqualsTheCommandsWithKeys)
{
    showExercisePage();
    QList<QAction *> actions = window->actions() + window->ToolBar()->actions();
    for (const char *menu : {"MOpen", "MSave", "MPreviewBrowser", "MHelp"})
        actions += window->Menu(QString::fromLatin1(menu))->actions();
    QStringList program;
    for (QAction *action : std::as_const(actions)) {
        if (action->shortcut().isEmpty())
            continue;
        const QString entry = nameOf(action) + QStringLiteral(" | ") + KeyNames::German(action->shortcut());
        if (!program.contains(entry))
            program << entry;
    }
    ASSERT_GE(program.size(), 9);

    QStringList page;
    for (const QStringList &row : HelpTables::Rows(help("index.html"), QStringLiteral("befehle")))
        page << HelpTables::CommandName(row.value(0)) + QStringLiteral(" | ") + HelpTables::Plain(row.value(1));
    std::sort(program.begin(), program.end());
    std::sort(page.begin(), page.end());
    EXPECT_EQ(page, program);
}

INSTANTIATE_TEST_SUITE_P(
    Wizards, HelpTablesTest,
    ::testing::Values(HelpCase{StartupProgram::LumoCalc(), &LumoCalcWindow::Create, "lumocalc", "btnExercise"},
                      HelpCase{StartupProgram::LumoQuiz(), &LumoQuizWindow::Create, "lumoquiz", "btnBody"}),
    [](const ::testing::TestParamInfo<HelpCase> &info) { return std::string(info.param.folder); });

// LumoCalc's editors share one context menu; the help lists its entries
// with their keys.
TEST(CalcHelpTables, ContextMenuTableEqualsTheEditorsMenu)
{
    ExerciseEdit edit(ExerciseEdit::Language::Code);
    const std::unique_ptr<QMenu> menu(edit.CreateEditMenu());
    QStringList program;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // "Löschen\tEntf": the keys the menu shows beside the entry.
        const QString keys = action->shortcut().isEmpty() ? action->text().section(u'\t', 1)
                                                          : KeyNames::German(action->shortcut());
        program << shownText(action) + QStringLiteral(" | ") + keys;
    }
    QStringList page;
    const QString html = HelpTables::Page(QStringLiteral(LUMO_TEST_BIN_DIR "help/lumocalc/aufgabe.html"));
    for (const QStringList &row : HelpTables::Rows(html, QStringLiteral("kontextmenue")))
        page << HelpTables::Plain(row.value(0)) + QStringLiteral(" | ") + HelpTables::Plain(row.value(1));
    EXPECT_EQ(page, program);
}

} // namespace

} // namespace lumo
