#include "gui/Icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace lumo {

namespace {

const QString folder = QStringLiteral(":/lumo/icons/");

QString pathOf(const QString &name)
{
    return folder + name + QStringLiteral(".svg");
}

// Renders the picture anew for every size and density, rather than scaling
// one bitmap, so a 2x screen gets the fine lines the drawing has. The file
// is read at the first paint, not when the toolbar is built, and each
// rendering is kept in Qt's pixmap cache for the paints after it.
class SvgIconEngine final : public QIconEngine
{
public:
    explicit SvgIconEngine(QString name)
        : m_name(std::move(name))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels already.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (size.isEmpty())
            return {};
        const bool disabled = mode == QIcon::Disabled;
        const QString cacheKey = QStringLiteral("lumo-icon:%1:%2x%3@%4%5")
                                     .arg(m_name)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(scale)
                                     .arg(disabled ? QStringLiteral(":disabled") : QString());
        QPixmap pm;
        if (!QPixmapCache::find(cacheKey, &pm)) {
            pm = disabled ? greyed(render(size)) : render(size);
            pm.setDevicePixelRatio(scale);
            QPixmapCache::insert(cacheKey, pm);
        }
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("LumoSvgIcon"); }
    QIconEngine *clone() const override { return new SvgIconEngine(*this); }
    bool isNull() override { return false; }

private:
    QPixmap render(const QSize &size)
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QSvgRenderer renderer(pathOf(m_name));
        // Square pictures keep their shape in a box that is not square.
        QSizeF drawn = renderer.defaultSize();
        drawn.scale(size, Qt::KeepAspectRatio);
        const QRectF box(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, box);
        return pm;
    }

    // Disabled pictures are greyed as the style greys any picture, so they
    // match the rest of the desktop. Selected ones, a menu entry under the
    // mouse, keep their colours.
    static QPixmap greyed(const QPixmap &pm)
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return pm;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        return generated.isNull() ? pm : generated;
    }

    QString m_name;
};

}

namespace Icons {

QIcon Icon(const QString &name)
{
    if (name.isEmpty() || !QFile::exists(pathOf(name)))
        return {};
    return QIcon(new SvgIconEngine(name));
}

QStringList Names()
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (QString &name : names)
        name.chop(4);
    names.sort();
    return names;
}

}

} // namespace lumo
