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

// The narrowest preview a page is shown in: pages adapt to narrow windows
// down to about a phone's width.
inline constexpr int MinimumPageWidth = 360;
// The share of the editor a preview leaves in sight at least, where it
// cannot open beside the main window.
inline constexpr double EditorInSight = 0.8;

// The share of rectangle of that cover leaves in sight (0 to 1; 1 for an
// empty rectangle).
double VisibleShare(const QRect &of, const QRect &cover);

// A preview and the main window it opens beside.
struct Layout
{
    QRect preview;
    // Where the main window goes; its own frame when it stays.
    QRect mainWindow;
};

// Where a preview opens so that the author sees the page and the editor
// (the part of the main window the page is checked against) together:
// beside the main window where its free side is MinimumBesideWidth wide;
// else beside it after the main window moved to the screen's edge (movable:
// not maximised), so that it keeps its size; else on the side of the screen
// that leaves more of the editor in sight, as wide as it may be while
// EditorInSight of the editor stays visible, but at least MinimumPageWidth.
// As high as wanted at most, inside the available area.
Layout ForPreview(const QRect &available, const QRect &mainWindow, const QRect &editor, const QSize &wanted,
                  bool movable);

// Where a window (the help) opens that must not cover another one (the
// preview, keep): beside the main window or over it, on the wider side of
// the screen beside keep; beside the main window as Beside puts it when
// keep is empty. Only a strip narrower than MinimumPageWidth beside keep
// makes it reach into keep.
QRect ClearOf(const QRect &available, const QRect &mainWindow, const QSize &wanted, const QRect &keep);

}

} // namespace lumo
