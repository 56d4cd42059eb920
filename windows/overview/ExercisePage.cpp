/*
 * Joins the overview list and the exercise editor in a horizontal splitter and keeps the two in
 * step. A row change in the editor only marks the list stale and posts a queued refresh, so the
 * rows are read once, either when the editor shows its new row or when the event loop comes back.
 * List requests (click, Enter, undo, Delete, drop) go to the editor inside RunCommand, or to
 * window actions looked up by object name through m_action. Refresh reads only while the list is
 * visible and the page is current in a QStackedWidget parent; otherwise m_stale stays true until
 * RefreshIfStale or SetOverviewShown.
 */
#include "windows/overview/ExercisePage.h"

#include "gui/ExercisePane.h"
#include "gui/Icons.h"
#include "platform/RunCommand.h"
#include "platform/cSettings.h"
#include "windows/overview/OverviewList.h"
#include "windows/overview/OverviewModel.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace lumo {

ExercisePage::ExercisePage(ExercisePane *body, cSettings *settings, QString title, int panesWidth,
                           std::function<QAction *(const QString &)> action, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_body(body)
    , m_settings(settings)
    , m_title(std::move(title))
    , m_action(std::move(action))
{
    setObjectName(QStringLiteral("bodyPage"));
    setChildrenCollapsible(false);
    // The model is a child of the page, so it lives as long as the page, not the list.
    auto *model = new OverviewModel(this);
    m_overview = new OverviewList(model, this);
    // Room for the number and a few words; the editor keeps the rest and
    // every bit the window gains.
    m_overview->setMinimumWidth(m_overview->fontMetrics().averageCharWidth() * 14);
    // Index 0 is the list and 1 the editor; the stretch factors give every extra pixel to the
    // editor.
    addWidget(m_overview);
    addWidget(m_body);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // With an average character of 7 px, the list starts at 196 px and the editor at panesWidth.
    setSizes({OverviewWidth(), panesWidth});
    // Without settings the overview shows.
    m_overview->setVisible(!m_settings || m_settings->ShowOverview());

    // A structural step reports its rows before the editor shows the row it
    // ends on: the list is read once that row shows (PositionChanged), or
    // once the command is done.
    connect(m_body, &ExercisePane::RowsChanged, this, [this] {
        // Marked first, so a PositionChanged arriving before the queued call refreshes at once;
        // the queued call then finds m_stale false and does nothing, giving one read instead of
        // two.
        m_stale = true;
        QMetaObject::invokeMethod(this, [this] {
            if (m_stale)
                Refresh();
        }, Qt::QueuedConnection);
    });
    connect(m_body, &ExercisePane::EntryChanged, model, &OverviewModel::UpdateEntry);
    // Positions count from 1, rows from 0; a position of 0 gives row -1, which SelectRow turns
    // into no selection.
    connect(m_body, &ExercisePane::PositionChanged, this, [this] {
        if (m_stale)
            Refresh();
        else
            m_overview->SelectRow(m_body->ShownPosition() - 1);
    });
    connect(m_overview, &OverviewList::ShowRequested, this, [this](int row) {
        // Enter on the row already shown arrives here too and does nothing.
        if (row == m_body->ShownPosition() - 1)
            return;
        RunCommand(u" Main.lstOverview_Click.", [&] {
            // Leaving through the list ends the editor's undo offer before it moves.
            m_body->EndUndoOffer();
            m_body->ShowPosition(row);
        }, m_title);
        // Where the editor could not go, the list shows where it is.
        m_overview->SelectRow(m_body->ShownPosition() - 1);
    });
    connect(m_overview, &OverviewList::EnterPressed, this, [this] { m_body->FocusFirstField(); });
    connect(m_overview, &OverviewList::UndoRequested, this, &ExercisePage::undoStep);
    // btnDelete runs only when the window has that action; the list takes the focus back so
    // further keys stay with it.
    connect(m_overview, &OverviewList::DeleteRequested, this, [this] {
        if (QAction *remove = m_action(QStringLiteral("btnDelete")))
            remove->trigger();
        m_overview->setFocus();
    });
    connect(m_overview, &OverviewList::MoveRequested, this, [this](int from, int to) {
        RunCommand(u" Main.lstOverview_Drop.", [&] {
            m_body->ShowPosition(from);
            // to counts before the item leaves its place, so a move downward lands one lower: from
            // 1 to 4 gives MoveTo(3), while from 4 to 1 gives MoveTo(1).
            m_body->MoveTo(to > from ? to - 1 : to);
        }, m_title);
    });
    connect(m_overview, &QWidget::customContextMenuRequested, this, &ExercisePage::showMenu);
}

int ExercisePage::OverviewWidth() const
{
    if (!m_overview || m_overview->isHidden())
        return 0;
    // Twice the 14-character minimum set in the constructor.
    return m_overview->fontMetrics().averageCharWidth() * 28;
}

bool ExercisePage::pageShown() const
{
    // Only a page inside a QStackedWidget can count as shown; with any other parent Refresh never
    // reads.
    auto *pages = qobject_cast<QStackedWidget *>(parentWidget());
    return pages && pages->currentWidget() == this;
}

void ExercisePage::Refresh()
{
    if (m_overview->isHidden() || !pageShown())
        return;
    // Cleared before the read, so a queued refresh still waiting finds nothing to do.
    m_stale = false;
    QList<ExercisePane::OverviewEntry> entries;
    RunCommand(u" Main.lstOverview_Refresh.", [&] { entries = m_body->OverviewEntries(); }, m_title);
    // A model reset drops the selection, so the editor's row is selected again afterwards.
    m_overview->Model()->SetEntries(std::move(entries));
    m_overview->SelectRow(m_body->ShownPosition() - 1);
}

void ExercisePage::RefreshIfStale()
{
    if (m_stale)
        Refresh();
}

void ExercisePage::SetOverviewShown(bool show)
{
    RunCommand(u" Main.tb_ButtonClick.", [&] {
        if (m_settings)
            m_settings->SetShowOverview(show);
    }, m_title);
    // The list's visibility follows show even without settings.
    m_overview->setVisible(show);
    if (show) {
        // The window grows where the editor would no longer fit beside it.
        QWidget *frame = window();
        // Now that the list is visible, the window's minimum width includes it; only the width
        // grows, never the height.
        const QSize needed = frame->minimumSizeHint();
        if (needed.width() > frame->width())
            frame->resize(needed.width(), frame->height());
        // Reads the rows that changed while the list was hidden.
        Refresh();
    }
}

void ExercisePage::undoStep()
{
    RunCommand(u" Main.cmdUndoStep_Click.", [this] { m_body->UndoStep(); }, m_title);
}

void ExercisePage::showMenu(const QPoint &at)
{
    const QModelIndex index = m_overview->indexAt(at);
    // A right-click on another row makes it current, which emits ShowRequested, so the editor
    // shows that row before a menu entry acts on it.
    if (index.isValid() && index.row() != m_body->ShownPosition() - 1)
        m_overview->setCurrentIndex(index);
    QMenu menu(m_overview);
    menu.setAccessibleName(QStringLiteral("Übersicht"));
    // Each entry mirrors a window action: its icon, its tooltip (else its text) as the label, its
    // shortcut and its enabled state, and it is disabled while no row is shown (position 0);
    // triggering the entry triggers the action.
    for (const QString &key : {QStringLiteral("btnDuplicate"), QStringLiteral("mnuMoveUp"),
                               QStringLiteral("mnuMoveDown"), QStringLiteral("btnDelete")}) {
        QAction *action = m_action(key);
        QAction *entry = menu.addAction(action->icon(), action->toolTip().isEmpty() ? action->text() : action->toolTip());
        entry->setShortcut(action->shortcut());
        entry->setEnabled(action->isEnabled() && m_body->ShownPosition() > 0);
        connect(entry, &QAction::triggered, action, &QAction::trigger);
    }
    menu.addSeparator();
    QAction *undo = menu.addAction(Icons::Icon(QStringLiteral("undo")), QStringLiteral("Rückgängig"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(m_body->CanUndoStep());
    connect(undo, &QAction::triggered, this, &ExercisePage::undoStep);
    // exec blocks until the menu closes; the menu and its entries go away when the function
    // returns.
    menu.exec(m_overview->viewport()->mapToGlobal(at));
}

void ExercisePage::FocusFirstField()
{
    m_body->FocusFirstField();
    QAction *add = m_action(QStringLiteral("btnAdd"));
    // When the editor took the focus, or there is no btnAdd action, nothing more is done;
    // otherwise the focus goes to btnAdd's toolbar button.
    if (m_body->isAncestorOf(QApplication::focusWidget()) || !add)
        return;
    for (QObject *object : add->associatedObjects()) {
        if (auto *button = qobject_cast<QToolButton *>(object)) {
            // The toolbar shows the page's buttons once it is laid out.
            if (QWidget *bar = button->parentWidget(); bar && bar->layout())
                bar->layout()->activate();
            button->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace lumo
