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

double BrowserPlacement::VisibleShare(const QRect &of, const QRect &cover)
{
    if (of.isEmpty())
        return 1.0;
    const QRect covered = of.intersected(cover);
    const double area = double(of.width()) * double(of.height());
    return covered.isEmpty() ? 1.0 : 1.0 - double(covered.width()) * double(covered.height()) / area;
}

namespace {

// The widest preview at one edge of the available area (right or left)
// that leaves EditorInSight of the editor visible, at least
// MinimumPageWidth wide; its top where the main window's is.
QRect atEdge(const QRect &available, const QRect &mainWindow, const QRect &editor, const QSize &wanted, bool right)
{
    const int widest = qMin(wanted.width(), available.width());
    const int narrowest = qMin(BrowserPlacement::MinimumPageWidth, widest);
    const auto placed = [&](int width) {
        const int left = right ? available.right() - width + 1 : available.left();
        return BrowserPlacement::Inside(QRect(left, mainWindow.top(), width, wanted.height()), available);
    };
    // The editor's share in sight only grows as the preview narrows.
    int low = narrowest;
    int high = widest;
    if (BrowserPlacement::VisibleShare(editor, placed(low)) < BrowserPlacement::EditorInSight)
        return placed(low);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (BrowserPlacement::VisibleShare(editor, placed(middle)) >= BrowserPlacement::EditorInSight)
            low = middle;
        else
            high = middle - 1;
    }
    return placed(low);
}

// The main window moved to the left or right edge of the available area.
QRect toEdge(const QRect &available, const QRect &mainWindow, bool left)
{
    const int x = left ? available.left() : available.right() - mainWindow.width() + 1;
    return BrowserPlacement::Inside(QRect(QPoint(x, mainWindow.top()), mainWindow.size()), available);
}

}

BrowserPlacement::Layout BrowserPlacement::ForPreview(const QRect &available, const QRect &mainWindow,
                                                      const QRect &editor, const QSize &wanted, bool movable)
{
    if (available.isEmpty())
        return {QRect(mainWindow.topLeft(), wanted), mainWindow};
    const auto room = [&](const QRect &main) {
        return qMax(available.right() - main.right(), main.left() - available.left());
    };
    const int besideWidth = qMin(MinimumBesideWidth, wanted.width());
    if (room(mainWindow) >= besideWidth)
        return {Beside(mainWindow, wanted, available), mainWindow};

    // The main window keeps its size and goes to the edge it is nearer, so
    // that the other side has room.
    const bool nearerLeft = mainWindow.center().x() <= available.center().x();
    if (movable && mainWindow.width() + besideWidth <= available.width()) {
        const QRect moved = toEdge(available, mainWindow, nearerLeft);
        return {Beside(moved, wanted, available), moved};
    }

    // Over the main window: on the side that leaves more width, the main
    // window at the other edge where it may move.
    const QRect sight = editor.isEmpty() ? mainWindow : editor;
    Layout best;
    int bestWidth = -1;
    double bestShare = -1;
    for (const bool right : {nearerLeft, !nearerLeft}) {
        const QRect main = movable ? toEdge(available, mainWindow, right) : mainWindow;
        const QRect seen = sight.translated(main.topLeft() - mainWindow.topLeft());
        const QRect preview = atEdge(available, main, seen, wanted, right);
        const double share = VisibleShare(seen, preview);
        const bool enough = share >= EditorInSight;
        const bool bestEnough = bestShare >= EditorInSight;
        if (bestWidth < 0 || (enough && !bestEnough) || (enough == bestEnough && (enough ? preview.width() > bestWidth : share > bestShare))) {
            best = {preview, main};
            bestWidth = preview.width();
            bestShare = share;
        }
    }
    return best;
}

QRect BrowserPlacement::ClearOf(const QRect &available, const QRect &mainWindow, const QSize &wanted,
                                const QRect &keep)
{
    if (available.isEmpty() || keep.isEmpty() || !keep.intersects(available))
        return Beside(mainWindow, wanted, available);
    const QRect left(available.left(), available.top(), qMax(0, keep.left() - available.left()), available.height());
    const QRect right(keep.right() + 1, available.top(), qMax(0, available.right() - keep.right()),
                      available.height());
    QRect strip = left.width() >= right.width() ? left : right;
    if (strip.width() < MinimumPageWidth) {
        // No room clear of it: the narrowest page, as little over it as may be.
        const int width = qMin(MinimumPageWidth, available.width());
        strip = strip == left ? QRect(available.left(), available.top(), width, available.height())
                              : QRect(available.right() - width + 1, available.top(), width, available.height());
    }
    return Beside(mainWindow, wanted, strip);
}

} // namespace lumo
