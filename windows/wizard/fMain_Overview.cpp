/*
 * Builds the exercise page as a horizontal splitter, with the overview list on the left and the
 * exercise editor on the right, and keeps the two in step. The editor's signals feed the list, and
 * the list's requests drive the editor through RunCommand. The flag m_overviewStale is shared
 * between the RowsChanged handler, the PositionChanged handler and refreshOverview, so that each
 * structural step rereads the entries once. The duplicate, overview and move commands are added as
 * window actions, and the list's context menu forwards to those same actions. buildOverview moves
 * m_body into the splitter, so m_body and m_pages must exist before it runs.
 */
#include "windows/wizard/fMain.h"

#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "gui/Icons.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "platform/cSettings.h"
#include "windows/wizard/OverviewList.h"
#include "windows/wizard/OverviewModel.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

namespace lumo {

namespace {

// A profile that leaves a caption empty gets the built-in German one; for example, an empty
// records.moveUp gives "Nach oben".
QString orDefault(const QString &caption, const QString &fallback)
{
    return caption.isEmpty() ? fallback : caption;
}

}

void fMain::buildOverview()
{
    m_bodyPage = new QSplitter(Qt::Horizontal, m_pages);
    m_bodyPage->setObjectName(QStringLiteral("bodyPage"));
    // Neither the list nor the editor can be dragged down to nothing.
    m_bodyPage->setChildrenCollapsible(false);
    auto *model = new OverviewModel(this);
    m_overview = new OverviewList(model, m_bodyPage);
    // Room for the number and a few words; the editor keeps the rest and
    // every bit the window gains.
    m_overview->setMinimumWidth(m_overview->fontMetrics().averageCharWidth() * 14);
    m_bodyPage->addWidget(m_overview);
    m_bodyPage->addWidget(m_body);
    m_bodyPage->setStretchFactor(0, 0);
    m_bodyPage->setStretchFactor(1, 1);
    // The list starts at 28 average characters, or 0 while hidden. The editor starts at the
    // profile's fixed pane width converted by twipsWidth; for example, 9000 becomes 600.
    m_bodyPage->setSizes({overviewWidth(), twipsWidth(m_profile.fixedPanes.width())});
    m_pages->addWidget(m_bodyPage);
    // Without settings the list is shown; otherwise the stored choice decides.
    m_overview->setVisible(!m_context.settings || m_context.settings->ShowOverview());

    // A structural step reports its rows before the editor shows the row it
    // ends on: the list is read once that row shows (PositionChanged), or
    // once the command is done.
    connect(m_body, &ExercisePane::RowsChanged, this, [this] {
        // The queued call runs only after control returns to the event loop. If PositionChanged
        // has already refreshed the list by then, the flag is false and the entries are not read a
        // second time.
        m_overviewStale = true;
        QMetaObject::invokeMethod(this, [this] {
            if (m_overviewStale)
                refreshOverview();
        }, Qt::QueuedConnection);
    });
    // An edit within one row updates that row in place instead of rereading every entry.
    connect(m_body, &ExercisePane::EntryChanged, model, &OverviewModel::UpdateEntry);
    // ShownPosition counts from 1 and the list's rows count from 0, so position 3 selects row 2.
    connect(m_body, &ExercisePane::PositionChanged, this, [this] {
        if (m_overviewStale)
            refreshOverview();
        else
            m_overview->SelectRow(m_body->ShownPosition() - 1);
    });
    connect(m_overview, &OverviewList::ShowRequested, this, [this](int row) {
        // Clicking the row that is already shown runs no command at all.
        if (row == m_body->ShownPosition() - 1)
            return;
        RunCommand(u" Main.lstOverview_Click.", [&] {
            m_body->EndUndoOffer();
            m_body->ShowPosition(row);
        }, m_context.Title());
        // Where the editor could not go, the list shows where it is.
        m_overview->SelectRow(m_body->ShownPosition() - 1);
    });
    // Enter in the list hands the keyboard to the editor's first field.
    connect(m_overview, &OverviewList::EnterPressed, this, [this] { m_body->FocusFirstField(); });
    connect(m_overview, &OverviewList::UndoRequested, this, &fMain::cmdUndoStep);
    // The delete goes through the toolbar action, so it runs every handler connected to that
    // action. trigger finishes those handlers, including any that move the focus into the editor,
    // before setFocus, so the list keeps the keyboard.
    connect(m_overview, &OverviewList::DeleteRequested, this, [this] {
        if (QAction *remove = Button(QStringLiteral("btnDelete")))
            remove->trigger();
        m_overview->setFocus();
    });
    // A drop gives "to" as the gap before a row in the list as it was before the move. Moving
    // down, the row's own removal shifts the target by one: from 1 to 4 calls MoveTo(3). Moving
    // up, from 4 to 1 calls MoveTo(1).
    connect(m_overview, &OverviewList::MoveRequested, this, [this](int from, int to) {
        RunCommand(u" Main.lstOverview_Drop.", [&] {
            m_body->ShowPosition(from);
            m_body->MoveTo(to > from ? to - 1 : to);
        }, m_context.Title());
    });
    connect(m_overview, &QWidget::customContextMenuRequested, this, &fMain::showOverviewMenu);
}

// A width of 0 while the list is hidden leaves the whole splitter to the editor.
int fMain::overviewWidth() const
{
    if (!m_overview || m_overview->isHidden())
        return 0;
    return m_overview->fontMetrics().averageCharWidth() * 28;
}

// Integer division truncates: 100 gives 6.
int fMain::twipsWidth(int value)
{
    return value / 15;
}

void fMain::addStructureButtons()
{
    const WizardProfile::RecordCaptions &records = m_profile.records;
    QAction *duplicate = addButton(QStringLiteral("btnDuplicate"), QStringLiteral("copy"),
                                   orDefault(records.duplicate, QStringLiteral("Duplizieren")), &fMain::cmdDuplicate);
    // On the exercise page, the window's event filter takes Ctrl+D away from text fields, so this
    // shortcut reaches the action.
    duplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *overview = addButton(QStringLiteral("btnOverview"), QStringLiteral("exercise"),
                                  QStringLiteral("Übersicht"), &fMain::cmdOverview);
    overview->setCheckable(true);
    // The button follows the same rule as the list's visibility in buildOverview, so both agree at
    // start.
    overview->setChecked(!m_context.settings || m_context.settings->ShowOverview());
    m_recordButtons.append({duplicate, overview});

    // Not on the toolbar: the moves by Alt+arrow and in the overview's menu.
    const auto command = [this](const QString &key, const QString &caption, const QKeySequence &keys,
                                void (fMain::*handler)()) {
        // These actions are added to the window itself, so their shortcuts work although no
        // toolbar shows them. Entering them in m_buttons lets the loop in buildDeleteUndo connect
        // them too, if that loop runs afterwards.
        auto *action = new QAction(caption, this);
        action->setObjectName(key);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        m_buttons.insert(key, action);
        addAction(action);
        return action;
    };
    m_recordButtons.append(command(QStringLiteral("mnuMoveUp"), orDefault(records.moveUp, QStringLiteral("Nach oben")),
                                   QKeySequence(Qt::ALT | Qt::Key_Up), &fMain::cmdMoveUp));
    m_recordButtons.append(command(QStringLiteral("mnuMoveDown"),
                                   orDefault(records.moveDown, QStringLiteral("Nach unten")),
                                   QKeySequence(Qt::ALT | Qt::Key_Down), &fMain::cmdMoveDown));
}

void fMain::refreshOverview()
{
    // While the list is hidden or another page is shown, the stale flag stays set; cmdOverview
    // refreshes the list when it is shown again.
    if (m_overview->isHidden() || !ExercisePageShown())
        return;
    m_overviewStale = false;
    QList<ExercisePane::OverviewEntry> entries;
    RunCommand(u" Main.lstOverview_Refresh.", [&] { entries = m_body->OverviewEntries(); }, m_context.Title());
    m_overview->Model()->SetEntries(std::move(entries));
    // The selection is set again after the model has been given the new entries.
    m_overview->SelectRow(m_body->ShownPosition() - 1);
}

void fMain::showOverviewMenu(const QPoint &at)
{
    const QModelIndex index = m_overview->indexAt(at);
    // A right-click on another row makes that row current in the list; the row that is already
    // shown is left as it is.
    if (index.isValid() && index.row() != m_body->ShownPosition() - 1)
        m_overview->setCurrentIndex(index);
    QMenu menu(m_overview);
    menu.setAccessibleName(QStringLiteral("Übersicht"));
    // Each entry mirrors an action: its icon, its tooltip (or else its text) and its shortcut. An
    // entry is enabled only while the action is and the editor shows a row (position above 0).
    // Triggering the entry triggers the action, so both behave the same.
    for (const QString &key : {QStringLiteral("btnDuplicate"), QStringLiteral("mnuMoveUp"),
                               QStringLiteral("mnuMoveDown"), QStringLiteral("btnDelete")}) {
        QAction *action = Button(key);
        QAction *entry = menu.addAction(action->icon(), action->toolTip().isEmpty() ? action->text() : action->toolTip());
        entry->setShortcut(action->shortcut());
        entry->setEnabled(action->isEnabled() && m_body->ShownPosition() > 0);
        connect(entry, &QAction::triggered, action, &QAction::trigger);
    }
    menu.addSeparator();
    QAction *undo = menu.addAction(Icons::Icon(QStringLiteral("undo")), QStringLiteral("Rückgängig"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(m_body->CanUndoStep());
    connect(undo, &QAction::triggered, this, &fMain::cmdUndoStep);
    // exec blocks until the menu closes; the menu lives on the stack, and its entries go with it.
    menu.exec(m_overview->viewport()->mapToGlobal(at));
}

void fMain::cmdDuplicate()
{
    runOnBody(&ExercisePane::Duplicate);
}

void fMain::cmdMoveUp()
{
    runOnBody(&ExercisePane::MoveUp);
}

void fMain::cmdMoveDown()
{
    runOnBody(&ExercisePane::MoveDown);
}

void fMain::cmdUndoStep()
{
    RunCommand(u" Main.cmdUndoStep_Click.", [this] { m_body->UndoStep(); }, m_context.Title());
}

void fMain::cmdOverview()
{
    // A checkable action has already flipped its checked state when triggered fires, so this is
    // the new choice.
    const bool show = Button(QStringLiteral("btnOverview"))->isChecked();
    RunCommand(u" Main.tb_ButtonClick.", [&] {
        if (m_context.settings)
            m_context.settings->SetShowOverview(show);
    }, m_context.Title());
    m_overview->setVisible(show);
    if (show) {
        // The window grows where the editor would no longer fit beside it.
        const QSize needed = minimumSizeHint();
        if (needed.width() > width())
            resize(needed.width(), height());
        // This refresh is needed because refreshOverview returns early while the list is hidden.
        refreshOverview();
    }
}

} // namespace lumo
