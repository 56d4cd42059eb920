// Where the hands are in the wizards' window: the focus after start and
// New, the page a command asks for, and the keys the window keeps for
// itself.
#include "windows/shell/fMain.h"

#include "editors/document/ucSettings.h"
#include "gui/ExercisePane.h"
#include "platform/RunCommand.h"
#include "windows/commands/file/FileCommands.h"
#include "windows/overview/ExercisePage.h"
#include "windows/shell/TitleMark.h"

#include <QAction>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>

namespace lumo {

QString fMain::GetFileTitle(QString path) const { return path.isEmpty() ? m_context.document.Title() : Document::TitleOf(path); }
QString fMain::DocumentPath() const { return m_context.document.FilePath(); }
QString fMain::ShownTitle() const { return m_title->Shown(); }
OverviewList *fMain::Overview() const { return m_exercisePage->Overview(); }
bool fMain::ExercisePageShown() const { return m_pages->currentWidget() == static_cast<QWidget *>(m_exercisePage); }
void fMain::SetCommands(std::unique_ptr<WizardCommands> commands) { m_commands = std::move(commands); }
void fMain::mnuNewFile_Click() { m_file->New(); }
void fMain::mnuSaveAs_Click() { m_file->SaveAs(); }

bool fMain::OpenFile(const QString &path)
{
    QString chosen = path;
    return m_file->OpenFile(chosen);
}

void fMain::showRow(const QString &guid)
{
    Button(m_profile.bodyKey)->setChecked(true);
    showPage(true);
    RunCommand(u" Main.ShowVariant.", [&] { m_body->ShowRow(guid); }, m_context.Title());
}

void fMain::focusTitle()
{
    if (ExercisePageShown()) {
        m_bar->SetRecordsVisible(false);
        m_pages->setCurrentWidget(m_head);
        Button(QStringLiteral("btnHead"))->setChecked(true);
    }
    if (auto *title = m_head->findChild<QWidget *>(QStringLiteral("txtTitle")))
        title->setFocus(Qt::OtherFocusReason);
    else
        m_head->setFocus(Qt::OtherFocusReason);
}

bool fMain::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+D and Alt+arrow are the exercise page's, also where a text field
    // would take them for itself; Alt+Down on a drop-down button opens its
    // menu.
    if (event->type() == QEvent::ShortcutOverride && ExercisePageShown() && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        const QKeyCombination keys = static_cast<QKeyEvent *>(event)->keyCombination();
        auto *dropDown = qobject_cast<QToolButton *>(watched);
        if (dropDown && dropDown->menu() && keys == QKeyCombination(Qt::AltModifier, Qt::Key_Down)) {
            event->accept();
            return true;
        }
        if (keys == QKeyCombination(Qt::ControlModifier, Qt::Key_D)
            || keys == QKeyCombination(Qt::AltModifier, Qt::Key_Up)
            || keys == QKeyCombination(Qt::AltModifier, Qt::Key_Down))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void fMain::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab moves on from every control that does not take it itself
    // (the picture field, the buttons), as from the editors that keep Tab
    // for their text.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab || !event->modifiers().testFlag(Qt::ControlModifier))
        return QMainWindow::keyPressEvent(event);
    focusNextPrevChild(!(event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier)));
    event->accept();
}

} // namespace lumo
