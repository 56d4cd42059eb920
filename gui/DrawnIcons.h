#pragma once

#include <QColor>
#include <QIcon>
#include <QPen>
#include <QString>

#include <functional>

class QPainter;
class QRectF;

namespace lumo {

// Toolbar and menu pictures drawn as vector shapes in a box of 24 by 24
// units, at whatever size and pixel density they are asked for, so they
// stay sharp on any screen. Shared by the programs' picture sets; the shapes
// that more than one program shows live here too.
namespace DrawnIcons {

struct Palette
{
    QColor ink{0x37, 0x47, 0x57};
    QColor paper{0xFF, 0xFF, 0xFF};
    QColor blue{0x25, 0x74, 0xD4};
    QColor blueLight{0xD9, 0xE8, 0xFA};
    QColor green{0x23, 0x9A, 0x5A};
    QColor orange{0xE3, 0x7B, 0x1C};
    QColor yellow{0xF2, 0xC1, 0x4E};
    QColor red{0xD0, 0x3B, 0x3B};

    // Disabled pictures are drawn in greys.
    static Palette forMode(QIcon::Mode mode)
    {
        Palette p;
        if (mode == QIcon::Disabled) {
            const QColor grey(0xA9, 0xB1, 0xBA);
            p.ink = p.blue = p.green = p.orange = p.red = grey;
            p.yellow = p.blueLight = QColor(0xEE, 0xF0, 0xF2);
        }
        return p;
    }
};

QPen stroke(const QColor &color, qreal width = 1.6);
// A sheet with a folded upper right corner.
void drawSheet(QPainter &p, const Palette &c, qreal left, qreal top, qreal width, qreal height, const QColor &fill);
// Bold text fitted into box, drawn as outlines so it scales like the shapes.
void drawText(QPainter &p, const QString &text, const QRectF &box, const QColor &color, bool mono = false);

// A closed folder, or an open one for the open command.
void drawFolder(QPainter &p, const Palette &c, bool open);
void paintLineBreak(QPainter &p, const Palette &c);
void paintDownload(QPainter &p, const Palette &c);
void paintInfo(QPainter &p, const Palette &c);
// The edit menu: a curved arrow back and forward, scissors, two sheets, a
// clipboard with a sheet, an eraser.
void paintUndo(QPainter &p, const Palette &c);
void paintRedo(QPainter &p, const Palette &c);
void paintCut(QPainter &p, const Palette &c);
void paintCopy(QPainter &p, const Palette &c);
void paintPaste(QPainter &p, const Palette &c);
void paintErase(QPainter &p, const Palette &c);

using Painter = std::function<void(QPainter &, const Palette &)>;
// An icon that paint draws; key names the engine for Qt's caches. A null
// paint gives an empty picture.
QIcon Icon(Painter paint, const QString &key);
// The picture buttons' closed folder, drawn: asking the style for its folder
// icon searches the icon theme, which costs the first paint noticeably.
QIcon FolderIcon();

}

} // namespace lumo
