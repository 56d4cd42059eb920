#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace lumo {

// Runs action on the next modal window as soon as it is open; the dialog
// under test blocks in its own event loop meanwhile.
inline void whenModalOpens(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

} // namespace lumo
