/*
 * Draws the converter's toolbar icons as painter functions on coordinates inside a square of about
 * 24 units. Icon looks the key up in a static table that mixes the local painters with shared ones
 * from DrawnIcons. The table's painter and a name go to DrawnIcons::Icon, which turns them into
 * the QIcon. Both conversion keys use one painter with a direction flag.
 */
#include "windows/code/ToolbarIcons.h"

#include "gui/DrawnIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace lumo {

namespace {

using DrawnIcons::Palette;
using DrawnIcons::drawSheet;
using DrawnIcons::drawText;
using DrawnIcons::stroke;




// A sheet whose lower right corner is covered by a green disc with a plus sign in paper colour.
// The disc is centred at (17.5, 17.5) with radius 5, and the plus reaches 2.7 units from the
// centre each way.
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

// A sheet with three blue text lines; the last one ends at 13 instead of 16.5, like the end of a
// paragraph.
void paintFromText(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4, 2.5, 16, 19, c.paper);
    p.setPen(stroke(c.blue, 1.6));
    for (qreal y : {9.0, 12.5, 16.0})
        p.drawLine(QPointF(7.5, y), QPointF(y == 16.0 ? 13.0 : 16.5, y));
}

// Each brace is two cubic curves meeting at its tip, (7, 13) on the left and (17, 13) on the
// right. The right brace mirrors the left one about x = 12.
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

// toCodes swaps which text sits above and which on the badge. The last argument to drawText is
// true exactly where "&#" is drawn. The arrow always points down, from the source to the result.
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
    drawText(p, toCodes ? text : codes, upper, c.ink, !toCodes);
    drawText(p, toCodes ? codes : text, lower, c.blue, toCodes);
    p.setPen(stroke(c.green, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12, 9.4), QPointF(12, 12.2));
    QPainterPath head;
    head.moveTo(9.6, 10.3);
    head.lineTo(12, 12.5);
    head.lineTo(14.4, 10.3);
    p.drawPath(head);
}


// Two overlapping rounded sheets: the back one in ink on paper, the front one tinted blue with
// three lines, the last one shorter.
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




}

// The table is built once, on the first call. For an unknown key, value() gives a
// default-constructed painter, which is handed on to DrawnIcons::Icon as it is.
QIcon ToolbarIcons::Icon(const QString &key)
{
    static const QHash<QString, DrawnIcons::Painter> painters{
        {QStringLiteral("new"), paintNew},
        {QStringLiteral("fromTXT"), paintFromText},
        {QStringLiteral("fromJS"), paintFromScript},
        {QStringLiteral("toCC"), [](QPainter &p, const Palette &c) { paintConversion(p, c, true); }},
        {QStringLiteral("toSTR"), [](QPainter &p, const Palette &c) { paintConversion(p, c, false); }},
        {QStringLiteral("linebreak"), DrawnIcons::paintLineBreak},
        {QStringLiteral("copyall"), paintCopyAll},
        {QStringLiteral("info"), DrawnIcons::paintInfo},
        {QStringLiteral("download"), DrawnIcons::paintDownload},
    };
    return DrawnIcons::Icon(painters.value(key), QStringLiteral("LumoToolIcon"));
}

} // namespace lumo
