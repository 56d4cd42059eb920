// LumoQuiz by keyboard alone: the shortcuts of the file commands, preview
// and help, the Tab order through both pages, the access keys of the
// captions, and a name for the screen reader on every control.
#include "QuizFlowFixture.h"
#include "RecordingCommands.h"
#include "WaitUntil.h"

#include "windows/wizard/OverviewList.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTest>

#include <functional>
#include <QToolBar>

namespace lumo {

namespace {

class QuizKeyboardTest : public QuizFlowFixture
{
protected:
    // The control that has the focus, an editable list for its line.
    static QString focused()
    {
        // An editable combo box has its own inner line edit, so that edit, not the combo, is the
        // focus widget.
        QWidget *widget = QApplication::focusWidget();
        // With nothing focused the result is an empty string, which matches no control name.
        if (!widget)
            return {};
        // Reporting the parent combo's name is how "cmbContentLanguage" shows up in the Tab orders
        // below, instead of the inner edit's name.
        if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()))
            widget = combo;
        return widget->objectName();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // When nothing has the focus, keys go to the window, so shortcuts still reach it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    QStringList tabFrom(const QString &first, int count)
    {
        control(first)->setFocus();
        // The list starts with the control the walk begins at, so a count of 15 means 14 Tab
        // presses.
        QStringList order{focused()};
        for (int i = 1; i < count; ++i) {
            press(Qt::Key_Tab);
            order.append(focused());
        }
        return order;
    }
};

TEST_F(QuizKeyboardTest, ShortcutsRunTheFileCommandsPreviewAndHelp)
{
    start();
    QList<HelpContext> helpContexts;
    // The recorder takes the place of the window's help and preview commands, so F1 and F5 only
    // count their calls.
    RecordingCommands &commands = RecordingCommands::Install(*window);
    commands.help = [&](HelpContext context) { helpContexts.append(context); };
    int previews = 0;
    commands.preview = [&](PreviewRoute) { ++previews; };

    type(QStringLiteral("txtTitle"), QStringLiteral("Formen"));
    // Ctrl+S on an untitled test asks for its name.
    dialogs.chooseFile(path(QStringLiteral("arbeit/tasten")));
    press(Qt::Key_S, Qt::ControlModifier);
    // Because the test is untitled, Ctrl+S must open exactly one file dialog, with the "save as"
    // title.
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].title, QStringLiteral("Aufgabe speichern unter..."));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("arbeit/tasten.lumoquiz"))));

    dialogs.chooseFile(path(QStringLiteral("arbeit/kopie")));
    // Ctrl+Shift+S always asks for a name, so a second dialog opens and the window title changes
    // to the new file.
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("kopie.lumoquiz - LumoQuiz"));

    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->ShownTitle(), QStringLiteral("Unbenannt - LumoQuiz"));
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QString());

    dialogs.chooseFile(path(QStringLiteral("arbeit/tasten.lumoquiz")));
    // Opening the first saved file brings back its title, "Formen". The dialog is the third one,
    // so it is index 2.
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.fileDialogs.size(), 3);
    EXPECT_EQ(dialogs.fileDialogs[2].title, QStringLiteral("Öffnen"));
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QStringLiteral("Formen"));

    // F1 reports the context of the page that is showing: Head while txtTitle has the focus, and
    // Exercise after the switch to btnBody. F5 between them counts as exactly one preview.
    control(QStringLiteral("txtTitle"))->setFocus();
    press(Qt::Key_F1);
    press(Qt::Key_F5);
    click(QStringLiteral("btnBody"));
    press(Qt::Key_F1);
    EXPECT_EQ(helpContexts, (QList<HelpContext>{HelpContext::Head, HelpContext::Exercise}));
    EXPECT_EQ(previews, 1);
    // No message box may appear during this run; if one does, its first text is printed.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
}

TEST_F(QuizKeyboardTest, TabGoesThroughBothPagesInReadingOrder)
{
    start();
    // The head page is walked from the title to cmdSave in reading order, 15 stops in all.
    EXPECT_EQ(tabFrom(QStringLiteral("txtTitle"), 15),
              (QStringList{"txtTitle", "txtDescription", "txtPageTopic", "txtAudience", "txtAuthor", "txtCopyright",
                           "txtID", "cmdNewId", "txtVersion", "cmbContentLanguage", "txtPageType", "txtDate",
                           "chkInclude", "cmdReset", "cmdSave"}));

    click(QStringLiteral("btnBody"));
    click(QStringLiteral("btnAdd"));
    // A new question puts the caret in its text. In the 11 stops after it, each response's check
    // box comes before that response's text field.
    EXPECT_EQ(focused(), QStringLiteral("txtQuestion"));
    EXPECT_EQ(tabFrom(QStringLiteral("txtQuestion"), 11),
              (QStringList{"txtQuestion", "txtImage", "cmdImage", "txtImageAlt", "cmbKind", "sliResponse", "chkResponse0",
                           "txtResponse0", "chkResponse1", "txtResponse1", "chkResponse2"}));
}

// After a page switch, by the button or by its key, typing goes on in the
// page's first field: the question (or, without one, the button that makes
// one) and the title.
TEST_F(QuizKeyboardTest, TheFocusFollowsThePage)
{
    start();
    // The toolbar button gets the focus with TabFocusReason and is then pressed with Space, the
    // way a keyboard user would press it. The ASSERTs only leave this lambda, not the test.
    const auto byKey = [this](const QString &key) {
        QWidget *button = window->ToolBar()->widgetForAction(window->Button(key));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), key);
        press(Qt::Key_Space);
    };
    const auto byButton = [this](const QString &key) { click(key); };
    // A new document has no question yet: "Neue Frage" is where to go on.
    click(QStringLiteral("btnBody"));
    // With no question yet, switching pages leaves the focus on btnAdd, and Space there creates a
    // question.
    EXPECT_EQ(focused(), QStringLiteral("btnAdd"));
    press(Qt::Key_Space);
    EXPECT_EQ(focused(), QStringLiteral("txtQuestion"));
    type(QStringLiteral("txtQuestion"), QStringLiteral("Wie viele Beine hat eine Spinne?"));
    click(QStringLiteral("btnHead"));
    // Both ways run through one loop; SCOPED_TRACE labels every failure with "button" or "key".
    const std::pair<const char *, std::function<void(const QString &)>> ways[] = {{"button", byButton},
                                                                                   {"key", byKey}};
    for (const auto &[how, switchTo] : ways) {
        SCOPED_TRACE(how);
        // The focus is moved to the overview first, so the field expected afterwards can only have
        // been focused by the switch itself.
        window->Overview()->setFocus();
        switchTo(QStringLiteral("btnBody"));
        EXPECT_TRUE(window->ExercisePageShown());
        EXPECT_EQ(focused(), QStringLiteral("txtQuestion"));
        window->Overview()->setFocus();
        switchTo(QStringLiteral("btnHead"));
        EXPECT_FALSE(window->ExercisePageShown());
        EXPECT_EQ(focused(), QStringLiteral("txtTitle"));
    }
}

TEST_F(QuizKeyboardTest, AccessKeysOfTheCaptionsReachTheirFields)
{
    start();
    struct Key
    {
        Qt::Key key;
        const char *field;
    };
    // "&Titel:" and "&Typ:" share their key, as "&Zielgruppe:" and
    // "&Zurücksetzen" do: a key that two captions share moves the focus
    // between them and presses no button.
    const Key head[] = {{Qt::Key_T, "txtTitle"},     {Qt::Key_B, "txtDescription"}, {Qt::Key_H, "txtPageTopic"},
                        {Qt::Key_Z, "txtAudience"},  {Qt::Key_A, "txtAuthor"},      {Qt::Key_U, "txtCopyright"},
                        {Qt::Key_I, "txtID"},        {Qt::Key_V, "txtVersion"},     {Qt::Key_S, "cmbContentLanguage"},
                        {Qt::Key_D, "txtDate"},      {Qt::Key_T, "txtPageType"}};
    // The walk starts on txtDate. Each key is pressed once, and once more if the focus landed on
    // the other caption with the same key. For example, the last Alt+T may reach txtTitle first
    // and txtPageType only on the second press.
    control(QStringLiteral("txtDate"))->setFocus();
    for (const Key &k : head) {
        press(k.key, Qt::AltModifier);
        if (focused() != QLatin1String(k.field))
            press(k.key, Qt::AltModifier);
        EXPECT_EQ(focused(), QLatin1String(k.field)) << k.field << " " << qPrintable(focused());
    }
    type(QStringLiteral("txtTitle"), QStringLiteral("bleibt"));
    // Pressing Alt+Z twice moves between "&Zielgruppe:" and "&Zurücksetzen". The 300 ms wait gives
    // a delayed button press time to happen, and the unchanged title shows that reset was never
    // pressed.
    press(Qt::Key_Z, Qt::AltModifier);
    press(Qt::Key_Z, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QStringLiteral("bleibt"));
    const QString id = text(QStringLiteral("txtID"));
    // Alt+N must produce a new ID. The test waits up to 5000 ms for txtID to differ from the old
    // value.
    press(Qt::Key_N, Qt::AltModifier);
    LUMO_WAIT_UNTIL(text(QStringLiteral("txtID")) != id, 5000);

    click(QStringLiteral("btnBody"));
    click(QStringLiteral("btnAdd"));
    // On the questions page Alt+B reaches the picture field, because the head page that also uses
    // B is hidden.
    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtImage"));
}

TEST_F(QuizKeyboardTest, EveryControlHasANameForTheScreenReader)
{
    start();
    auto check = [this](const char *page) {
        int checked = 0;
        // Only visible widgets that take Tab focus are checked. Each must have a non-empty
        // accessible name without "&", and each page must have more than 10 such widgets.
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            const QString name = accessible->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << page << ": " << widget->metaObject()->className() << " "
                                         << qPrintable(widget->objectName());
            EXPECT_FALSE(name.contains(u'&')) << page << ": " << qPrintable(name);
            ++checked;
        }
        EXPECT_GT(checked, 10) << page;
    };
    check("Kopfdaten");
    click(QStringLiteral("btnBody"));
    check("Fragen, leer");
    click(QStringLiteral("btnAdd"));
    check("Fragen");
    for (QAction *action : window->ToolBar()->actions()) {
        // Separators and actions without a tooltip are skipped. Every other toolbar button must be
        // named exactly by its action's tooltip.
        if (QWidget *button = window->ToolBar()->widgetForAction(action); button && !action->isSeparator()
            && !action->toolTip().isEmpty())
            EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), action->toolTip());
    }
}

}

} // namespace lumo
