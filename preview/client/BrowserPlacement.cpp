#include "preview/client/BrowserPlacement.h"

#include <QtGlobal>

namespace lumo {

QRect BrowserPlacement::Inside(const QRect &window, const QRect &available)
{
    if (available.isEmpty() || window.isEmpty())
        return window;
    const QSize size = window.size().boundedTo(available.size());
    const int left = qBound(available.left(), window.left(), available.right() - size.width() + 1);
    const int top = qBound(available.top(), window.top(), available.bottom() - size.height() + 1);
    return QRect(QPoint(left, top), size);
}

QRect BrowserPlacement::Beside(const QRect &mainWindow, const QSize &wanted, const QRect &available)
{
    if (available.isEmpty())
        return QRect(mainWindow.topLeft(), wanted);
    const int roomRight = available.right() - mainWindow.right();
    const int roomLeft = mainWindow.left() - available.left();
    const int room = qMax(roomRight, roomLeft);
    const int besideWidth = qMin(wanted.width(), room);
    if (besideWidth >= qMin(MinimumBesideWidth, wanted.width())) {
        const int left = roomRight >= roomLeft ? mainWindow.right() + 1 : mainWindow.left() - besideWidth;
        return Inside(QRect(left, mainWindow.top(), besideWidth, wanted.height()), available);
    }
    return Inside(QRect(mainWindow.topLeft(), wanted), available);
}

} // namespace lumo
