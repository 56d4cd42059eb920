// What the wizards' window tells about the document and where the hands
// are: the unsaved-changes mark in the title, the status bar after an
// export, the focus after start and New, and Ctrl+Tab.
#include "windows/wizard/fMain.h"

#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "editors/document/ucSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace lumo {

QString fMain::ShownTitle() const
{
    return GetFileTitle() + (isWindowModified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - ")
        + m_context.Title();
}

bool fMain::HasUnsavedChanges() const
{
    return m_context.document.IsModified() || m_head->DataChanged() || m_body->DataChanged();
}

void fMain::refreshModified()
{
    m_modifiedRefreshPending = false;
    if (!m_unloaded)
        setWindowModified(HasUnsavedChanges());
}

void fMain::scheduleModifiedRefresh()
{
    // Once per turn of the event loop, after the editors have taken the input.
    if (m_modifiedRefreshPending)
        return;
    m_modifiedRefreshPending = true;
    QTimer::singleShot(0, this, &fMain::refreshModified);
}

bool fMain::eventFilter(QObject *watched, QEvent *event)
{
    // The editors have no signal for an edit; every edit comes from the
    // keyboard, the mouse or a drop, wherever it lands (also in a pop-up
    // menu of an editor).
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ctrl+D and Alt+arrow are the exercise page's, also where a text
        // field would take them for itself.
        if (ExercisePageShown() && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this) {
            const QKeyCombination keys = static_cast<QKeyEvent *>(event)->keyCombination();
            // Alt+Down on a drop-down button opens its menu.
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
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        scheduleModifiedRefresh();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void fMain::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab moves on from every control that does not take it itself
    // (the picture field, the buttons), as from the editors that keep Tab
    // for their text.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void fMain::focusTitle()
{
    if (ExercisePageShown()) {
        setRecordButtonsVisible(false);
        m_pages->setCurrentWidget(m_head);
        Button(QStringLiteral("btnHead"))->setChecked(true);
    }
    if (auto *title = m_head->findChild<QWidget *>(QStringLiteral("txtTitle")))
        title->setFocus(Qt::OtherFocusReason);
    else
        m_head->setFocus(Qt::OtherFocusReason);
}

void fMain::focusPage()
{
    if (!ExercisePageShown()) {
        focusTitle();
        return;
    }
    // Typing goes on in the page's first field; an editor without a row
    // to edit leaves the keyboard on the button that makes one.
    m_body->FocusFirstField();
    if (!m_body->isAncestorOf(QApplication::focusWidget())) {
        // The toolbar shows the page's buttons once it is laid out.
        m_tb->layout()->activate();
        if (QWidget *add = m_tb->widgetForAction(Button(QStringLiteral("btnAdd"))))
            add->setFocus(Qt::OtherFocusReason);
    }
}

void fMain::ShowSavedPage(const QString &page)
{
    if (!m_savedPage) {
        QStatusBar *bar = statusBar();
        bar->setObjectName(QStringLiteral("statusBar"));
        bar->setAccessibleName(QStringLiteral("Statusleiste"));
        bar->setSizeGripEnabled(false);
        m_savedPage = new QLabel(bar);
        m_savedPage->setObjectName(QStringLiteral("lblSavedPage"));
        m_savedPage->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_openFolder = new QPushButton(QStringLiteral("Ordner öffnen"), bar);
        m_openFolder->setObjectName(QStringLiteral("cmdOpenFolder"));
        m_openFolder->setAccessibleName(QStringLiteral("Ordner öffnen"));
        bar->addWidget(m_savedPage);
        bar->addWidget(m_openFolder);
        connect(m_openFolder, &QPushButton::clicked, this, [this] { m_commands->OpenFolder(m_savedFolder); });
        // The bar takes its height from the window, not from the editors,
        // whose fields would be cut in LumoQuiz's fixed layout.
        if (!isMaximized() && !isFullScreen()) {
            const int grow = bar->sizeHint().height();
            if (minimumHeight() > 0)
                setMinimumHeight(minimumHeight() + grow);
            resize(width(), height() + grow);
        }
    }
    const QFileInfo info(page);
    m_savedFolder = info.absolutePath();
    // The package for learning platforms is no page; the line names what
    // the teacher finds in the folder.
    const bool package = info.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0;
    m_savedPage->setText((package ? QStringLiteral("Paket gespeichert: ") : QStringLiteral("Seite gespeichert: "))
                         + info.fileName());
    m_savedPage->setToolTip(QDir::toNativeSeparators(info.absoluteFilePath()));
    m_openFolder->show();
    statusBar()->show();
}

void fMain::hideSavedPage()
{
    // The bar stays, so that the window keeps its size; its message goes.
    if (!m_savedPage)
        return;
    m_savedPage->clear();
    m_savedPage->setToolTip(QString());
    m_openFolder->hide();
    m_savedFolder.clear();
}

} // namespace lumo
