#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The backing store is flushed in the same pass as the paint, so a
        // zero timer runs only after the picture has left the process.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            deleteLater();
        }
        return false;
    }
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
    window->installEventFilter(new FirstPaintWatcher(window));
}
