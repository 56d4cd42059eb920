#include "windows/shell/CommandBar.h"

#include "gui/Icons.h"
#include "gui/ToolBarStyle.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace lumo {

namespace {

// Opens a drop-down button's menu from the keyboard (arrow down, Alt+arrow
// down or F4), since a click only runs the button's own command.
class DropDownKeys final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_F4) {
                if (auto *button = qobject_cast<QToolButton *>(watched)) {
                    button->showMenu();
                    return true;
                }
            }
        }
        return false;
    }
};

}

CommandBar::CommandBar(QMainWindow *window)
    : QObject(window)
    , m_window(window)
    , m_tb(new QToolBar(window))
{
    m_tb->setObjectName(QStringLiteral("tb"));
    m_tb->setAccessibleName(QStringLiteral("Symbolleiste"));
    m_tb->setMovable(false);
    m_tb->setFloatable(false);
    m_tb->toggleViewAction()->setEnabled(false);
    m_tb->setContextMenuPolicy(Qt::PreventContextMenu);
    m_tb->setIconSize(QSize(24, 24));
    m_tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Only the toolbar carries a style sheet: on the window it would restyle
    // every field of both editors, which costs the start and their native look.
    ToolBarStyle::Apply(m_tb);
    window->addToolBar(Qt::TopToolBarArea, m_tb);
}

void CommandBar::AddMenu(const QString &name, const QString &caption, const QString &accessibleName)
{
    auto *menu = new QMenu(caption, m_window);
    menu->setObjectName(name);
    menu->setAccessibleName(accessibleName);
    m_menus.insert(name, menu);
}

void CommandBar::Insert(QAction *action)
{
    m_actions.insert(action->objectName(), action);
}

void CommandBar::Add(const QList<Item> &items)
{
    for (const Item &item : items)
        Add(item);
}

QAction *CommandBar::Add(const Item &item)
{
    QAction *action = nullptr;
    QMenu *menu = m_menus.value(item.menu);
    switch (item.place) {
    case Place::Separator:
        action = m_tb->addSeparator();
        break;
    case Place::EntrySeparator:
        action = menu->addSeparator();
        break;
    case Place::Entry:
        action = menu->addAction(item.caption);
        if (!item.picture.isEmpty())
            action->setIcon(Icons::Icon(item.picture));
        // The menus never show in a menu bar; their keys work through the
        // window.
        if (!item.keys.isEmpty())
            m_window->addAction(action);
        break;
    case Place::Shortcut:
        action = new QAction(item.caption, m_window);
        m_window->addAction(action);
        break;
    case Place::Button:
        // A button without tooltip gets no text either, which Qt would show
        // as its tooltip.
        action = new QAction(Icons::Icon(item.picture), item.caption, m_window);
        action->setToolTip(item.caption);
        m_tb->addAction(action);
        if (QWidget *button = m_tb->widgetForAction(action)) {
            button->setObjectName(item.key);
            button->setAccessibleName(item.caption.isEmpty() ? item.accessibleName : item.caption);
            button->setFocusPolicy(Qt::TabFocus);
            // On the button, not on its action: an action with a menu shares
            // its text with the menu's title, and the title would become the
            // tooltip.
            auto *toolButton = qobject_cast<QToolButton *>(button);
            if (toolButton && menu) {
                toolButton->setMenu(menu);
                toolButton->setPopupMode(QToolButton::MenuButtonPopup);
                toolButton->installEventFilter(new DropDownKeys(toolButton));
            }
        }
        break;
    }
    if (!item.key.isEmpty()) {
        action->setObjectName(item.key);
        m_actions.insert(item.key, action);
    }
    if (!item.keys.isEmpty())
        action->setShortcut(item.keys);
    if (item.checkable || !item.group.isEmpty())
        action->setCheckable(true);
    if (!item.group.isEmpty()) {
        QActionGroup *&group = m_groups[item.group];
        if (!group) {
            group = new QActionGroup(this);
            group->setExclusive(true);
        }
        group->addAction(action);
    }
    if (item.run)
        connect(action, &QAction::triggered, this, item.run);
    if (item.record)
        m_records.append(action);
    return action;
}

void CommandBar::SetRecordsVisible(bool visible)
{
    for (QAction *action : std::as_const(m_records))
        action->setVisible(visible);
}

} // namespace lumo
