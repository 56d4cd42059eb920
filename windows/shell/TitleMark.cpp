/*
 * Keeps the window title and its unsaved-changes mark in step with the document and both editors.
 * Path changes rebuild the title. Modified changes, and any user input seen by an application-wide
 * filter, refresh the mark, and input schedules at most one refresh per event-loop turn. Stop ends
 * all of this before the editors go.
 */
#include "windows/shell/TitleMark.h"

#include "document/Document.h"
#include "editors/document/ucSettings.h"
#include "gui/ExercisePane.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lumo {

TitleMark::TitleMark(QWidget *window, Document &document, ucSettings *head, ExercisePane *body, QString program)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_head(head)
    , m_body(body)
    , m_program(std::move(program))
{
    connect(&m_document, &Document::modifiedChanged, this, &TitleMark::Refresh);
    connect(&m_document, &Document::filePathChanged, this, &TitleMark::Update);
    qApp->installEventFilter(this);
}

TitleMark::~TitleMark()
{
    qApp->removeEventFilter(this);
}

void TitleMark::Update()
{
    // "[*]" is where the window system shows the unsaved-changes mark; one
    // written in the file name stays as it is.
    const QString name = m_document.Title().replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    m_window->setWindowTitle(name + QLatin1String("[*] - ") + m_program);
    // Relative picture paths of the exercise editor are taken from here.
    m_body->SetDocumentPath(m_document.FilePath());
}

void TitleMark::Refresh()
{
    // Cleared first, so input after this refresh queues a new one.
    m_pending = false;
    if (!m_stopped)
        m_window->setWindowModified(HasUnsavedChanges());
}

bool TitleMark::HasUnsavedChanges() const
{
    return m_document.IsModified() || m_head->DataChanged() || m_body->DataChanged();
}

QString TitleMark::Shown() const
{
    return m_document.Title() + (m_window->isWindowModified() ? QStringLiteral("*") : QString())
        + QStringLiteral(" - ") + m_program;
}

void TitleMark::Stop()
{
    m_stopped = true;
    // Drops every document connection to this object; queued refreshes then do nothing, because
    // m_stopped is set.
    disconnect(&m_document, nullptr, this, nullptr);
}

bool TitleMark::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        if (!m_pending) {
            m_pending = true;
            // A zero timer runs after the widget has handled the event, so several key releases in
            // one turn cost one refresh.
            QTimer::singleShot(0, this, &TitleMark::Refresh);
        }
        break;
    default:
        break;
    }
    // The filter only watches; every event goes on unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace lumo
