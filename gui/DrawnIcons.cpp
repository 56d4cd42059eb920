/*
 * Toolbar pictures are drawn as vector paths. Icon wraps a painter function in DrawnIconEngine,
 * which Qt asks for pictures at any size and mode. The engine centres the largest square in the
 * target rectangle and scales it so the 24-unit box fills it. It then calls the function with the
 * normal or grey palette. stroke, drawSheet and drawText are the shared pieces from which the
 * paint functions build their shapes in 24-unit coordinates.
 */
#include "gui/DrawnIcons.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumo {

namespace {

class DrawnIconEngine final : public QIconEngine
{
public:
    DrawnIconEngine(DrawnIcons::Painter paint, QString key)
        : m_paint(std::move(paint))
        , m_key(std::move(key))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // A null painter function draws nothing, which matches isNull.
        if (!m_paint)
            return;
        // Example: for a 40 by 32 rectangle, side is 32. The origin moves 4 units right, and the
        // scale is 32/24 ≈ 1.33, so the box fills the height.
        const qreal side = qMin(rect.width(), rect.height());
        // save and restore keep the centring transform, and any pen or brush the painter function
        // sets, from reaching the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        m_paint(*painter, DrawnIcons::Palette::forMode(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A plain pixmap request is treated as a density of 1.
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels already.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pm(size);
        // Transparent fill so areas the shapes leave untouched show what lies behind the icon.
        pm.fill(Qt::transparent);
        {
            QPainter painter(&pm);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        // A 48 by 48 pixmap at scale 2 then reports a logical size of 24 by 24.
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // Any size can be drawn, so the size Qt asks for is always the actual size.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return m_key; }
    QIconEngine *clone() const override { return new DrawnIconEngine(m_paint, m_key); }
    bool isNull() override { return !m_paint; }

private:
    DrawnIcons::Painter m_paint;
    QString m_key;
};

}

namespace DrawnIcons {

QPen stroke(const QColor &color, qreal width)
{
    // Round ends and joins keep short strokes and corners soft at every scale.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSheet(QPainter &p, const Palette &c, qreal left, qreal top, qreal width, qreal height,
               const QColor &fill)
{
    // The folded corner is cut 5 units each way. For drawSheet(3, 2.5, 11.5, …), the top edge
    // stops at x 9.5 and slants down to (14.5, 7.5).
    const qreal fold = 5;
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left + width - fold, top);
    path.lineTo(left + width, top + fold);
    path.lineTo(left + width, top + height);
    path.lineTo(left, top + height);
    path.closeSubpath();
    p.setPen(stroke(c.ink));
    p.setBrush(fill);
    p.drawPath(path);
    // The crease is drawn as an open path without fill, over the sheet drawn just before.
    QPainterPath ear;
    ear.moveTo(left + width - fold, top);
    ear.lineTo(left + width - fold, top + fold);
    ear.lineTo(left + width, top + fold);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ear);
}

void drawText(QPainter &p, const QString &text, const QRectF &box, const QColor &color, bool mono)
{
    QFont font(mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    font.setWeight(QFont::Bold);
    // The path is built at a fixed 100-pixel size and only scaled afterwards, so the result does
    // not depend on the painter's font.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The smaller ratio keeps the aspect, so the whole text fits. Example: bounds 200 by 80 in a
    // 16 by 8 box gives min(0.08, 0.1) = 0.08, and the text becomes 16 by 6.4.
    const qreal scale = qMin(box.width() / bounds.width(), box.height() / bounds.height());
    // Read from the last step: the text's centre moves to the origin, is scaled, and then moves to
    // the box's centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    // Glyphs are filled without an outline so their strokes are not thickened.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(t.map(path));
}

void drawFolder(QPainter &p, const Palette &c, bool open)
{
    p.setPen(stroke(c.ink, 1.5));
    // The back of the folder is filled slightly darker than the front, which is drawn over it
    // next.
    p.setBrush(c.yellow.darker(108));
    QPainterPath back;
    back.moveTo(2.5, 19.5);
    back.lineTo(2.5, 5);
    back.lineTo(9, 5);
    back.lineTo(11, 7.2);
    back.lineTo(20, 7.2);
    back.lineTo(20, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(c.yellow);
    QPainterPath front;
    if (open) {
        front.moveTo(2.5, 19.5);
        front.lineTo(6, 10.5);
        front.lineTo(22.5, 10.5);
        front.lineTo(19.5, 19.5);
    } else {
        front.moveTo(2.5, 19.5);
        front.lineTo(2.5, 10);
        front.lineTo(20, 10);
        front.lineTo(20, 19.5);
    }
    front.closeSubpath();
    p.drawPath(front);
}

void paintLineBreak(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 1.7));
    p.drawLine(QPointF(3, 5), QPointF(21, 5));
    p.drawLine(QPointF(3, 19), QPointF(10, 19));
    p.setPen(stroke(c.blue, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath wrap;
    wrap.moveTo(3, 12);
    wrap.lineTo(17, 12);
    wrap.cubicTo(21.5, 12, 21.5, 19, 17, 19);
    wrap.lineTo(14, 19);
    p.drawPath(wrap);
    QPainterPath head;
    head.moveTo(16.2, 16.3);
    head.lineTo(13.5, 19);
    head.lineTo(16.2, 21.7);
    p.drawPath(head);
}

void paintDownload(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 1.7));
    p.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(3.5, 15);
    tray.lineTo(3.5, 20.5);
    tray.lineTo(20.5, 20.5);
    tray.lineTo(20.5, 15);
    p.drawPath(tray);
    p.setPen(stroke(c.green, 2));
    p.drawLine(QPointF(12, 3), QPointF(12, 15));
    QPainterPath head;
    head.moveTo(7.5, 10.5);
    head.lineTo(12, 15);
    head.lineTo(16.5, 10.5);
    p.drawPath(head);
}

void paintInfo(QPainter &p, const Palette &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.blue);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(12, 7.3), 1.55, 1.55);
    p.drawRoundedRect(QRectF(10.6, 10.2, 2.8, 8.3), 1.2, 1.2);
}

namespace {

void drawTurnArrow(QPainter &p, const Palette &c, bool back)
{
    // Drawn for undo and mirrored for redo.
    p.save();
    // Translating by 24 and scaling x by -1 maps x to 24 - x. For example, the arrow tip at x 5
    // lands at 19.
    if (!back) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(stroke(c.blue, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(6, 9);
    arc.lineTo(14, 9);
    arc.cubicTo(22, 9, 22, 20, 14, 20);
    arc.lineTo(9, 20);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(9.5, 4.5);
    head.lineTo(5, 9);
    head.lineTo(9.5, 13.5);
    p.drawPath(head);
    p.restore();
}

}

void paintUndo(QPainter &p, const Palette &c)
{
    drawTurnArrow(p, c, true);
}

void paintRedo(QPainter &p, const Palette &c)
{
    drawTurnArrow(p, c, false);
}

void paintCut(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 1.8));
    p.drawLine(QPointF(8.5, 3), QPointF(15, 15.5));
    p.drawLine(QPointF(15.5, 3), QPointF(9, 15.5));
    p.setPen(stroke(c.red, 1.8));
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(7.5, 18), 3.2, 3.2);
    p.drawEllipse(QPointF(16.5, 18), 3.2, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawEllipse(QPointF(12, 9.3), 1, 1);
}

void paintCopy(QPainter &p, const Palette &c)
{
    // The light-blue back sheet is drawn first so the white front sheet, offset down and right,
    // overlaps it.
    drawSheet(p, c, 3, 2.5, 11.5, 14.5, c.blueLight);
    drawSheet(p, c, 9.5, 7, 11.5, 14.5, c.paper);
    p.setPen(stroke(c.blue, 1.2));
    // The text lines sit on the front sheet only.
    for (qreal y : {13.0, 15.5, 18.0})
        p.drawLine(QPointF(12, y), QPointF(18.5, y));
}

void paintPaste(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink));
    p.setBrush(c.yellow);
    p.drawRoundedRect(QRectF(3, 3.5, 13.5, 17), 1.5, 1.5);
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(6.5, 2, 6.5, 3.5), 1, 1);
    drawSheet(p, c, 10, 9, 11, 12.5, c.paper);
    p.setPen(stroke(c.blue, 1.2));
    for (qreal y : {14.5, 17.5})
        p.drawLine(QPointF(12.3, y), QPointF(18.7, y));
}

void paintErase(QPainter &p, const Palette &c)
{
    // An eraser tilted over a line it has wiped half away.
    p.setPen(stroke(c.ink, 1.4));
    p.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
    p.save();
    // The eraser is drawn around its own centre and then turned 40 degrees: the red half on the
    // left, the paper half on the right.
    p.translate(12.5, 11);
    p.rotate(-40);
    p.setPen(stroke(c.ink, 1.5));
    p.setBrush(c.red);
    p.drawRoundedRect(QRectF(-8, -4, 9, 8), 1.2, 1.2);
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(1, -4, 7, 8), 1.2, 1.2);
    // restore undoes the rotation so nothing drawn later on the same painter is tilted.
    p.restore();
}

QIcon FolderIcon()
{
    return Icon([](QPainter &p, const Palette &c) { drawFolder(p, c, false); }, QStringLiteral("LumoFolderIcon"));
}

QIcon Icon(Painter paint, const QString &key)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new DrawnIconEngine(std::move(paint), key));
}

}

} // namespace lumo
