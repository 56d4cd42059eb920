// LumoCalc's exercise page by keyboard alone: the Tab order, the way out of
// the editors (which take Tab themselves), the access keys of the captions
// and the function list, and a name for the screen reader on every control.
#include "CalcFlowFixture.h"

#include "editors/calc/ExerciseEdit.h"
#include "windows/wizard/OverviewList.h"

#include <QAccessible>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace lumo {

namespace {

class CalcKeyboardTest : public CalcFlowFixture
{
protected:
    static QString focused()
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

TEST_F(CalcKeyboardTest, TabAccessKeysAndTheFunctionListWork)
{
    start();
    click(QStringLiteral("btnExercise"));
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtText"));
    // The editors keep Tab for the text; Ctrl+Tab leaves them.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtImage"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("imgImage"));
    press(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtCode"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), QStringLiteral("cmdNewValues"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("lstFunctions"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtCode"));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("imgImage"));
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("lstFunctions"));

    // The list inserts the chosen function at the code's caret.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("txtCode")), QStringLiteral("ZufallAus(erst,zweit,dritt,...)"));
    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("txtImage"));

    // Ctrl+Tab moves on from the picture field and the buttons too.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), QStringLiteral("imgImage"));
    press(Qt::Key_E, Qt::AltModifier);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), QStringLiteral("cmdNewValues"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), QStringLiteral("lstFunctions"));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("cmdNewValues"));
}

// After a page switch, by the button or by its key, typing goes on in the
// page's first field, not in the overview or on the button.
TEST_F(CalcKeyboardTest, TheFocusFollowsThePage)
{
    start();
    const auto byKey = [this](const QString &key) {
        QWidget *button = window->ToolBar()->widgetForAction(window->Button(key));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), key);
        press(Qt::Key_Space);
    };
    const auto byButton = [this](const QString &key) { click(key); };
    const std::pair<const char *, std::function<void(const QString &)>> ways[] = {{"button", byButton},
                                                                                   {"key", byKey}};
    for (const auto &[how, switchTo] : ways) {
        SCOPED_TRACE(how);
        window->Overview()->setFocus();
        switchTo(QStringLiteral("btnExercise"));
        EXPECT_TRUE(window->ExercisePageShown());
        EXPECT_EQ(focused(), QStringLiteral("txtText"));
        // From the overview as well.
        window->Overview()->setFocus();
        switchTo(QStringLiteral("btnHead"));
        EXPECT_FALSE(window->ExercisePageShown());
        EXPECT_EQ(focused(), QStringLiteral("txtTitle"));
        switchTo(QStringLiteral("btnExercise"));
        EXPECT_EQ(focused(), QStringLiteral("txtText"));
        switchTo(QStringLiteral("btnHead"));
    }
}

TEST_F(CalcKeyboardTest, EveryControlHasANameForTheScreenReader)
{
    start();
    click(QStringLiteral("btnExercise"));
    int checked = 0;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className() << " " << qPrintable(widget->objectName());
        EXPECT_FALSE(name.contains(u'&')) << qPrintable(name);
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

}

} // namespace lumo
