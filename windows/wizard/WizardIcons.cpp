/*
 * Draws the wizards' toolbar and window icons with QPainter as vector shapes, one painter function
 * per icon key. Each function draws in a fixed coordinate box centred on (12, 12) with shapes
 * reaching to about 22.5, using the shared palette and helpers from DrawnIcons; painters() maps
 * the string keys to these functions, some through small lambdas that fix the arguments of a
 * shared helper. Icon looks a key up and hands the painter to DrawnIcons::Icon, and Known reports
 * whether a key is in the table.
 */
#include "windows/wizard/WizardIcons.h"

#include "gui/DrawnIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace lumo {

namespace {

using DrawnIcons::Palette;
using DrawnIcons::drawSheet;
using DrawnIcons::drawText;
using DrawnIcons::paintDownload;
using DrawnIcons::paintInfo;
using DrawnIcons::drawFolder;
using DrawnIcons::paintLineBreak;
using DrawnIcons::stroke;



void drawPlusBadge(QPainter &p, const Palette &c, QPointF centre, qreal radius = 5)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.green);
    p.drawEllipse(centre, radius, radius);
    p.setPen(stroke(c.paper, 1.8));
    // The arms reach 54% of the radius: the default radius 5 gives arms of 2.7, a cross 5.4 long;
    // the Add icon's radius 9 gives 4.86.
    const qreal arm = radius * 0.54;
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
}

void drawFloppy(QPainter &p, const Palette &c, qreal left, qreal top, qreal side)
{
    // The disk is laid out on an 18-unit grid and scaled by k: side 18 gives k = 1, the 10.5
    // overlay on the save-as icons gives k of about 0.58.
    const qreal k = side / 18.0;
    p.setPen(stroke(c.ink, 1.5));
    p.setBrush(c.blue);
    QPainterPath body;
    body.moveTo(left, top);
    // The body path cuts the top-right corner by 3k, the disk's notch.
    body.lineTo(left + side - 3 * k, top);
    body.lineTo(left + side, top + 3 * k);
    body.lineTo(left + side, top + side);
    body.lineTo(left, top + side);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(c.paper);
    // The paper label at the top and the larger writing area below are punched out in paper
    // colour; the small blue rectangle drawn afterwards sits on the label as the shutter window.
    p.drawRect(QRectF(left + 3.5 * k, top + 1.2 * k, 9 * k, 5 * k));
    p.drawRoundedRect(QRectF(left + 2.8 * k, top + 9.5 * k, side - 5.6 * k, side - 11 * k), 1, 1);
    p.setBrush(c.blue);
    p.drawRect(QRectF(left + 9.5 * k, top + 2 * k, 2 * k, 3.4 * k));
}

// A triangle pointing left or right with an optional bar at its tip.
void drawStep(QPainter &p, const Palette &c, bool forward, bool bar)
{
    p.setPen(stroke(c.blue, 1.4));
    p.setBrush(c.blue);
    QPainterPath arrow;
    // With a bar the triangle steps 1.5 back from the bar's side to leave it room: "next" has its
    // tip at 17.5 and base at 8, "last" its tip at 16, base 6.5 and the bar at x 19; the backward
    // pair mirrors this, "first" with tip 8 and bar at x 5.
    const qreal tip = forward ? (bar ? 16 : 17.5) : (bar ? 8 : 6.5);
    const qreal base = forward ? tip - 9.5 : tip + 9.5;
    arrow.moveTo(base, 5.5);
    arrow.lineTo(tip, 12);
    arrow.lineTo(base, 18.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
    if (bar) {
        const qreal x = forward ? 19 : 5;
        p.setPen(stroke(c.blue, 2.4));
        p.drawLine(QPointF(x, 5.5), QPointF(x, 18.5));
    }
}

void paintBack(QPainter &p, const Palette &c)
{
    // A door left open and an arrow leaving through it.
    p.setPen(stroke(c.ink, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath frame;
    // The frame path starts and ends on the right edge at y 7 and 17, leaving a gap there for the
    // arrow drawn at y 12.
    frame.moveTo(13, 7);
    frame.lineTo(13, 3);
    frame.lineTo(3.5, 3);
    frame.lineTo(3.5, 21);
    frame.lineTo(13, 21);
    frame.lineTo(13, 17);
    p.drawPath(frame);
    p.setPen(stroke(c.red, 2));
    p.drawLine(QPointF(8.5, 12), QPointF(20.5, 12));
    QPainterPath head;
    head.moveTo(16.5, 8);
    head.lineTo(20.5, 12);
    head.lineTo(16.5, 16);
    p.drawPath(head);
}

void paintExercise(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4, 2.5, 16, 19, c.paper);
    p.setPen(stroke(c.blue, 1.7));
    p.drawLine(QPointF(7.5, 9), QPointF(11.5, 9));
    p.drawLine(QPointF(9.5, 7), QPointF(9.5, 11));
    p.drawLine(QPointF(13, 9), QPointF(17, 9));
    p.setPen(stroke(c.orange, 1.7));
    p.drawLine(QPointF(7.5, 15), QPointF(11.5, 15));
    p.drawLine(QPointF(7.5, 17.5), QPointF(11.5, 17.5));
    p.setPen(stroke(c.green, 1.7));
    p.drawLine(QPointF(13.2, 14.5), QPointF(16.8, 18.1));
    p.drawLine(QPointF(16.8, 14.5), QPointF(13.2, 18.1));
}

void paintQuestions(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4, 2.5, 16, 19, c.paper);
    for (int row = 0; row < 3; ++row) {
        // Rows sit at y 8.5, 13 and 17.5; only the middle box is filled green as the chosen
        // answer, and the last line ends at 15 instead of 17.
        const qreal y = 8.5 + row * 4.5;
        p.setPen(stroke(row == 1 ? c.green : c.ink, 1.3));
        p.setBrush(row == 1 ? c.green : Qt::NoBrush);
        p.drawRoundedRect(QRectF(6.8, y - 1.4, 2.8, 2.8), 0.6, 0.6);
        p.setPen(stroke(c.blue, 1.5));
        p.drawLine(QPointF(11.5, y), QPointF(row == 2 ? 15 : 17, y));
    }
}

void paintSettings(QPainter &p, const Palette &c)
{
    // A form: a card with labelled fields.
    p.setPen(stroke(c.ink));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(2.5, 3.5, 19, 17), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.blue);
    // The rounded header also rounds its lower corners; the plain rectangle from y 5.5 to 7.5
    // squares them off so the bar meets the card's body straight.
    p.drawRoundedRect(QRectF(2.5, 3.5, 19, 4), 2, 2);
    p.drawRect(QRectF(2.5, 5.5, 19, 2));
    for (int row = 0; row < 3; ++row) {
        // Field rows sit at y 10.5, 13.9 and 17.3: a short ink label and a light-blue box beside
        // it.
        const qreal y = 10.5 + row * 3.4;
        p.setPen(stroke(c.ink, 1.3));
        p.drawLine(QPointF(5, y), QPointF(8, y));
        p.setPen(stroke(c.blue, 1.1));
        p.setBrush(c.blueLight);
        p.drawRect(QRectF(10, y - 1.1, 9, 2.2));
    }
}

void paintHelp(QPainter &p, const Palette &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.blue);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    drawText(p, QStringLiteral("?"), QRectF(7.5, 5.5, 9, 13), c.paper);
}

void paintNew(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 4.5, 2.5, 13, 18, c.paper);
    drawPlusBadge(p, c, QPointF(17.5, 17.5));
}

void paintSearch(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 2));
    p.setBrush(c.blueLight);
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setPen(stroke(c.ink, 3));
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
}

void paintSaveHtml(QPainter &p, const Palette &c)
{
    drawSheet(p, c, 2.5, 1.5, 14, 17, c.paper);
    drawText(p, QStringLiteral("</>"), QRectF(4.3, 7, 10.4, 5), c.orange, true);
    // The floppy is drawn last so it overlaps the sheet's lower-right corner.
    drawFloppy(p, c, 12, 12, 10.5);
}

void paintSaveClipboard(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink));
    p.setBrush(c.yellow);
    p.drawRoundedRect(QRectF(3, 3.5, 13.5, 17), 1.5, 1.5);
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(6.5, 2, 6.5, 3.5), 1, 1);
    p.setPen(stroke(c.ink, 1.2));
    for (qreal y : {9.0, 12.0})
        p.drawLine(QPointF(5.8, y), QPointF(13.5, y));
    // As with the HTML variant, the floppy overlaps the clipboard's corner and is drawn on top.
    drawFloppy(p, c, 12, 12, 10.5);
}

void paintAdd(QPainter &p, const Palette &c)
{
    drawPlusBadge(p, c, QPointF(12, 12), 9);
}

void paintDelete(QPainter &p, const Palette &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.red);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(stroke(c.paper, 2.2));
    p.drawLine(QPointF(8.3, 8.3), QPointF(15.7, 15.7));
    p.drawLine(QPointF(15.7, 8.3), QPointF(8.3, 15.7));
}

void paintPreview(QPainter &p, const Palette &c)
{
    // A browser window with an eye on its page.
    p.setPen(stroke(c.ink));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(2, 3.5, 20, 17), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.blueLight);
    p.drawRect(QRectF(2.8, 4.3, 18.4, 3.4));
    p.setBrush(c.ink);
    // Two dots in the title strip stand for window buttons.
    for (qreal x : {5.0, 7.5})
        p.drawEllipse(QPointF(x, 6), 0.8, 0.8);
    QPainterPath eye;
    eye.moveTo(5.5, 14);
    // The eye is two quadratic curves between (5.5, 14) and (18.5, 14), bulging up and down
    // through control points at y 7.5 and 20.5.
    eye.quadTo(12, 7.5, 18.5, 14);
    eye.quadTo(12, 20.5, 5.5, 14);
    p.setPen(stroke(c.blue, 1.5));
    p.setBrush(c.paper);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(c.blue);
    p.drawEllipse(QPointF(12, 14), 2.4, 2.4);
}




void paintProgram(QPainter &p, const Palette &c, bool quiz)
{
    p.setPen(Qt::NoPen);
    // The quiz icon is green with "?", the calc icon blue with "+".
    p.setBrush(quiz ? c.green : c.blue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
    drawText(p, quiz ? QStringLiteral("?") : QStringLiteral("+"), QRectF(6, 5, 12, 14), c.paper);
}

using DrawnIcons::Painter;

const QHash<QString, Painter> &painters()
{
    // Function-local static: the table is built once on first use, and C++ makes that
    // initialisation thread-safe.
    static const QHash<QString, Painter> table{
        {QStringLiteral("back"), paintBack},
        {QStringLiteral("exercise"), paintExercise},
        {QStringLiteral("questions"), paintQuestions},
        {QStringLiteral("settings"), paintSettings},
        {QStringLiteral("help"), paintHelp},
        {QStringLiteral("new"), paintNew},
        {QStringLiteral("open"), [](QPainter &p, const Palette &c) { drawFolder(p, c, true); }},
        {QStringLiteral("search"), paintSearch},
        {QStringLiteral("folder"), [](QPainter &p, const Palette &c) { drawFolder(p, c, false); }},
        {QStringLiteral("first"), [](QPainter &p, const Palette &c) { drawStep(p, c, false, true); }},
        {QStringLiteral("prev"), [](QPainter &p, const Palette &c) { drawStep(p, c, false, false); }},
        {QStringLiteral("next"), [](QPainter &p, const Palette &c) { drawStep(p, c, true, false); }},
        {QStringLiteral("last"), [](QPainter &p, const Palette &c) { drawStep(p, c, true, true); }},
        {QStringLiteral("save"), [](QPainter &p, const Palette &c) { drawFloppy(p, c, 3, 3, 18); }},
        {QStringLiteral("saveH"), paintSaveHtml},
        {QStringLiteral("saveC"), paintSaveClipboard},
        {QStringLiteral("add"), paintAdd},
        {QStringLiteral("delete"), paintDelete},
        {QStringLiteral("preview"), paintPreview},
        {QStringLiteral("linebreak"), paintLineBreak},
        {QStringLiteral("download"), paintDownload},
        {QStringLiteral("info"), paintInfo},
        {QStringLiteral("lumocalc"), [](QPainter &p, const Palette &c) { paintProgram(p, c, false); }},
        {QStringLiteral("lumoquiz"), [](QPainter &p, const Palette &c) { paintProgram(p, c, true); }},
    };
    return table;
}


}

QIcon WizardIcons::Icon(const QString &key)
{
    // An unknown key yields a default-constructed Painter from value; the icon is still asked for,
    // so callers that must tell keys apart use Known first.
    return DrawnIcons::Icon(painters().value(key), QStringLiteral("LumoWizardIcon"));
}

bool WizardIcons::Known(const QString &key)
{
    return painters().contains(key);
}

} // namespace lumo
