#pragma once

#include <QRect>
#include <QSize>

namespace lumo {

// Where a browser window opens next to a program's main window. All
// rectangles are outer ones (with the window frame) in the screen's
// coordinates.
namespace BrowserPlacement {

// A page narrower than this is not worth a place beside the main window.
inline constexpr int MinimumBesideWidth = 480;

// Beside the main window, on the side with more room, when that room is at
// least MinimumBesideWidth wide (the window then takes at most the room);
// else over the main window, starting at its corner. Either way as high as
// wanted at most, and moved and cut to lie inside the available area.
QRect Beside(const QRect &mainWindow, const QSize &wanted, const QRect &available);

// The window moved, and where that is not enough cut, to lie inside the
// available area; an empty area changes nothing.
QRect Inside(const QRect &window, const QRect &available);

}

} // namespace lumo
