#include "gui/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lumo {

namespace {

class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget *window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The backing store is flushed in the same pass as the paint, so a
        // zero timer runs only after the picture has left the process.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

}

bool FirstPaint::ExitRequested()
{
    return qEnvironmentVariableIntValue("LUMO_EXIT_AFTER_FIRST_PAINT") == 1;
}

void FirstPaint::ExitAfterFirstPaint(QWidget *window)
{
    if (!window || !ExitRequested())
        return;
    AfterFirstPaint(window, [] { QCoreApplication::exit(0); });
}

void FirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> action)
{
    if (window && action)
        window->installEventFilter(new FirstPaintWatcher(window, std::move(action)));
}

} // namespace lumo
