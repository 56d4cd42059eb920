/*
 * Shows a file's picture in a fixed-size label. ShowFile turns the path into an absolute file
 * path, or empty when no file is there, and returns early when nothing changed. render decodes the
 * image to the box and the screen's pixel ratio. Mouse press and release keep a pressed state that
 * draws a border, and emit clicked only for a left-button release inside the label after a press
 * began there.
 */
#include "editors/quiz/PictureThumbnail.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

namespace lumo {

PictureThumbnail::PictureThumbnail(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(BoxSize());
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(QStringLiteral("Bildvorschau"));
    setCursor(Qt::PointingHandCursor);
}

void PictureThumbnail::ShowFile(const QString &path)
{
    const QFileInfo info(path);
    const QString file = info.isFile() ? info.absoluteFilePath() : QString();
    // A missing file resets to empty. The same file is decoded again only when the last try gave
    // no picture, so a file that failed before is read anew on the next call.
    if (file == m_file && (m_hasPicture || file.isEmpty()))
        return;
    m_file = file;
    render();
}

void PictureThumbnail::render()
{
    m_hasPicture = false;
    clear();
    setToolTip(QString());
    if (m_file.isEmpty())
        return;
    QImageReader reader(m_file);
    reader.setAutoTransform(true);
    // Decoding at the shown size keeps large photos and SVG drawings cheap;
    // the device ratio keeps the picture sharp on scaled screens.
    const qreal ratio = devicePixelRatioF();
    // Two pixels of margin on each side: the 72×54 box leaves 68×50 for the picture.
    const QSize box = BoxSize() - QSize(4, 4);
    // Small pictures keep their own size, larger ones shrink to the box;
    // drawings fill it, they are sharp at any size.
    const bool drawing = reader.format().startsWith("svg");
    auto fitted = [&](QSize natural) {
        if (drawing || natural.width() > box.width() || natural.height() > box.height())
            natural.scale(box, Qt::KeepAspectRatio);
        // Example: an 800×600 photo becomes about 66×50, or twice that in device pixels at ratio
        // 2. expandedTo keeps a tiny result from reaching zero.
        return (QSizeF(natural) * ratio).toSize().expandedTo(QSize(1, 1));
    };
    const QSize natural = reader.size();
    if (natural.isValid())
        reader.setScaledSize(fitted(natural));
    QImage image = reader.read();
    if (image.isNull())
        return;
    // Formats that report no size are decoded whole and scaled afterwards.
    if (!natural.isValid())
        image = image.scaled(fitted(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
    setToolTip(QFileInfo(m_file).fileName());
    m_hasPicture = true;
}

void PictureThumbnail::setPressed(bool pressed)
{
    m_pressed = pressed;
    setFrameShape(pressed ? QFrame::Box : QFrame::NoFrame);
}

void PictureThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        setPressed(true);
    QLabel::mousePressEvent(event);
}

void PictureThumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    setPressed(false);
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumo
