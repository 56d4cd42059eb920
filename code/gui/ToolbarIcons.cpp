/*
 * Draws the toolbar icons as vector shapes on a 24 by 24 unit grid, so each one stays sharp at any
 * size. ToolbarIcons::Icon wraps a ToolIconEngine around a key string. When Qt asks for the icon,
 * the engine's paint picks a Palette for the icon mode, maps the requested rectangle onto the grid
 * and hands control to the paint function chosen by the key. The shared helpers stroke, sheet,
 * drawSheet and drawText give the icons one line style and one page shape.
 */
#include "ToolbarIcons.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Colours for the Normal, Active and Selected modes. Only Disabled changes them.
struct Palette
{
    QColor ink{0x37, 0x47, 0x57};
    QColor paper{0xFF, 0xFF, 0xFF};
    QColor blue{0x25, 0x74, 0xD4};
    QColor blueLight{0xD9, 0xE8, 0xFA};
    QColor green{0x23, 0x9A, 0x5A};
    QColor orange{0xE3, 0x7B, 0x1C};

    // In Disabled mode ink and every accent colour become one grey, and blueLight becomes a pale
    // grey. Paper stays white, so sheets still stand apart from their outlines.
    static Palette forMode(QIcon::Mode mode)
    {
        Palette p;
        if (mode == QIcon::Disabled) {
            const QColor grey(0xA9, 0xB1, 0xBA);
            p.ink = p.blue = p.green = p.orange = grey;
            p.blueLight = QColor(0xEE, 0xF0, 0xF2);
        }
        return p;
    }
};

// Widths are in grid units and scale with the icon: 1.6 is 2.4 pixels at 36 pixels. Round caps and
// joins keep short strokes and arrow tips soft.
QPen stroke(const QColor &color, qreal width = 1.6)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet with a folded upper right corner inside the 24 x 24 grid.
QPainterPath sheet(qreal left, qreal top, qreal width, qreal height, qreal fold = 5)
{
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left + width - fold, top);
    path.lineTo(left + width, top + fold);
    path.lineTo(left + width, top + height);
    path.lineTo(left, top + height);
    path.closeSubpath();
    return path;
}

// The ear is drawn after the filled sheet and without a brush, so the fold lines lie on top of the
// fill. Its fold of 5 must match the fold passed to sheet, or the ear and the cut corner would not
// meet.
void drawSheet(QPainter &p, const Palette &c, qreal left, qreal top, qreal width, qreal height,
               const QColor &fill)
{
    const qreal fold = 5;
    p.setPen(stroke(c.ink));
    p.setBrush(fill);
    p.drawPath(sheet(left, top, width, height, fold));
    QPainterPath ear;
    ear.moveTo(left + width - fold, top);
    ear.lineTo(left + width - fold, top + fold);
    ear.lineTo(left + width, top + fold);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ear);
}

// The text is laid out at 100 pixels and then scaled down as a path, so the glyph outlines keep
// their detail at grid sizes. The scale is the smaller of the two box ratios, so the text fits the
// box without distortion and is centred in it. For example, bounds of 150 by 70 in a 16 by 7.6 box
// give min(0.107, 0.109) = 0.107. The glyphs are filled, not stroked.
void drawText(QPainter &p, const QString &text, const QRectF &box, const QColor &color, int weight = QFont::Bold,
              bool mono = false)
{
    QFont font(mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal scale = qMin(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(t.map(path));
}

void paintNew(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4.5, 2.5, 13, 18, c.paper);
    p.setPen(Qt::NoPen);
    p.setBrush(c.green);
    p.drawEllipse(QPointF(17.5, 17.5), 5, 5);
    p.setPen(stroke(c.paper, 1.8));
    p.drawLine(QPointF(17.5, 14.8), QPointF(17.5, 20.2));
    p.drawLine(QPointF(14.8, 17.5), QPointF(20.2, 17.5));
}

// Three blue lines of text; the last one ends at 13 instead of 16.5, like the end of a paragraph.
void paintFromText(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4, 2.5, 16, 19, c.paper);
    p.setPen(stroke(c.blue, 1.6));
    for (qreal y : {9.0, 12.5, 16.0})
        p.drawLine(QPointF(7.5, y), QPointF(y == 16.0 ? 13.0 : 16.5, y));
}

void paintFromScript(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4, 2.5, 16, 19, c.paper);
    // Curly braces of a code block.
    p.setPen(stroke(c.orange, 1.7));
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(10.4, 8.5);
    left.cubicTo(8.2, 8.5, 9.2, 13, 7, 13);
    left.cubicTo(9.2, 13, 8.2, 17.5, 10.4, 17.5);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(13.6, 8.5);
    right.cubicTo(15.8, 8.5, 14.8, 13, 17, 13);
    right.cubicTo(14.8, 13, 15.8, 17.5, 13.6, 17.5);
    p.drawPath(right);
}

// toCodes puts "Ab" above and "&#" on the badge; false swaps them. "&#" is always the one drawn in
// the monospaced font. The badge is painted before the text so the lower text sits on its tint.
void paintConversion(QPainter &p, const Palette &c, bool toCodes)
{
    // The source above, the result below on a tinted badge, an arrow between.
    const QString text = QStringLiteral("Ab");
    const QString codes = QStringLiteral("&#");
    const QRectF upper(4, 0.8, 16, 7.6);
    const QRectF badge(1.5, 13.2, 21, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c.blueLight);
    p.drawRoundedRect(badge, 2.5, 2.5);
    const QRectF lower = badge.adjusted(2.5, 1.6, -2.5, -1.6);
    drawText(p, toCodes ? text : codes, upper, c.ink, QFont::Bold, !toCodes);
    drawText(p, toCodes ? codes : text, lower, c.blue, QFont::Bold, toCodes);
    p.setPen(stroke(c.green, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12, 9.4), QPointF(12, 12.2));
    QPainterPath head;
    head.moveTo(9.6, 10.3);
    head.lineTo(12, 12.5);
    head.lineTo(14.4, 10.3);
    p.drawPath(head);
}

void paintLineBreak(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 1.7));
    p.drawLine(QPointF(3, 5), QPointF(21, 5));
    p.drawLine(QPointF(3, 19), QPointF(10, 19));
    // The long line wraps back to the start of the next one.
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

// The back page is drawn first, so the tinted front page with its lines covers it where the two
// overlap.
void paintCopyAll(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(3.5, 2.5, 12, 15), 1.5, 1.5);
    p.setBrush(c.blueLight);
    p.setPen(stroke(c.blue));
    p.drawRoundedRect(QRectF(8.5, 6.5, 12, 15), 1.5, 1.5);
    p.setPen(stroke(c.blue, 1.4));
    for (qreal y : {11.0, 14.0, 17.0})
        p.drawLine(QPointF(11.5, y), QPointF(y == 17.0 ? 15.0 : 17.5, y));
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

// Holds only the key, so clone gives each copied QIcon an engine that draws the same image.
class ToolIconEngine final : public QIconEngine
{
public:
    explicit ToolIconEngine(QString key)
        : m_key(std::move(key))
    {
    }

    // Draws into the largest centred square of rect, with one grid unit being side / 24. For
    // example, a 32 by 24 rect gives side 24, an x offset of 4 and a scale of 1. The State
    // argument is ignored. A key that matches no branch draws nothing. save and restore give the
    // caller's painter back unchanged.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        const Palette c = Palette::forMode(mode);
        if (m_key == u"new")
            paintNew(*painter, c);
        else if (m_key == u"fromTXT")
            paintFromText(*painter, c);
        else if (m_key == u"fromJS")
            paintFromScript(*painter, c);
        else if (m_key == u"toCC")
            paintConversion(*painter, c, true);
        else if (m_key == u"toSTR")
            paintConversion(*painter, c, false);
        else if (m_key == u"linebreak")
            paintLineBreak(*painter, c);
        else if (m_key == u"copyall")
            paintCopyAll(*painter, c);
        else if (m_key == u"info")
            paintInfo(*painter, c);
        else if (m_key == u"download")
            paintDownload(*painter, c);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels already.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap is cleared to transparent before painting, so the space around the shapes
        // shows what lies behind the icon.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            // Painting uses the full device-pixel size. The painter is ended by its scope before
            // setDevicePixelRatio marks the pixmap as belonging to a high-density screen.
            QPainter painter(&pm);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // Any requested size can be drawn, so it is returned unchanged.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("LumoToolIcon"); }
    QIconEngine *clone() const override { return new ToolIconEngine(m_key); }

private:
    QString m_key;
};

}

// The returned QIcon takes the new engine. An unknown key gives a transparent icon rather than an
// error.
QIcon ToolbarIcons::Icon(const QString &key)
{
    return QIcon(new ToolIconEngine(key));
}
