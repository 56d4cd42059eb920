#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

namespace lumo {

// The toolbar and the drop-down menus of the wizards' window, made from one
// table of entries: each button and menu entry with its object name,
// caption, picture, keys and handler. Buttons whose menu is named get it
// as a drop-down that the keyboard opens too (arrow down, Alt+arrow down,
// F4). Menu entries with keys work through the window, since the menus
// never show in a menu bar.
class CommandBar : public QObject
{
    Q_OBJECT
public:
    enum class Place {
        Button,         // on the toolbar; caption is its tooltip
        Separator,      // on the toolbar
        Entry,          // in the menu named
        EntrySeparator, // in the menu named
        Shortcut,       // only its keys, through the window; caption for the overview's menu
    };
    struct Item
    {
        Place place = Place::Button;
        QString key;
        QString caption;
        QString picture;
        std::function<void()> run;
        QKeySequence keys = {};
        // An entry's menu; a button's drop-down menu.
        QString menu = {};
        // Entries of one group are checked one at a time.
        QString group = {};
        bool checkable = false;
        // Shown with the exercise page only.
        bool record = false;
        // A button without tooltip is known by this name.
        QString accessibleName = {};
    };

    explicit CommandBar(QMainWindow *window);

    void AddMenu(const QString &name, const QString &caption, const QString &accessibleName);
    QAction *Add(const Item &item);
    void Add(const QList<Item> &items);
    // An entry made elsewhere, known by its object name from now on.
    void Insert(QAction *action);

    QToolBar *ToolBar() const { return m_tb; }
    QAction *Action(const QString &key) const { return m_actions.value(key); }
    QMenu *Menu(const QString &name) const { return m_menus.value(name); }
    const QHash<QString, QAction *> &Actions() const { return m_actions; }
    void SetRecordsVisible(bool visible);

private:
    QMainWindow *m_window;
    QToolBar *m_tb;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QActionGroup *> m_groups;
    QList<QAction *> m_records;
};

} // namespace lumo
