/*
 * Checks the program's icon set: every named picture loads, draws at 16 and 24 pixels at densities
 * 1 and 2 with enough ink, and matches Icons::Names one for one and in order. The 2x pixmap must
 * come straight from the SVG resource rather than from scaling up, and a disabled picture must
 * turn grey without changing its outline. The pictures table drives every test. Helpers count
 * inked or differing pixels and draw an SVG directly for comparison.
 */
#include "gui/Icons.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>

namespace lumo {

namespace {

// Every picture of the programs and where it shows.
struct Picture
{
    // Bare resource name without ".svg"; the lookup is exact, as the unknown-names test shows.
    const char *name;
    // Used only in the failure trace, to tell where a broken picture would show.
    const char *shownOn;
};

// Entries must keep the order Icons::Names returns, because the check at the end of the first test
// compares both lists joined in order.
const Picture pictures[] = {
    {"add", "wizards: new exercise or question"},
    {"back", "wizards: quit"},
    {"copy", "edit menu: copy"},
    {"copy-all", "converter: copy all"},
    {"cut", "edit menu: cut"},
    {"delete", "wizards: delete exercise or question"},
    {"download", "wizards and converter: look for updates"},
    {"erase", "edit menu: delete"},
    {"exercise", "no button"},
    {"first", "wizards: first record"},
    {"folder", "editors: choose a picture file"},
    {"from-script", "converter: source is script"},
    {"from-text", "converter: source is text"},
    {"help", "wizards: help"},
    {"info", "wizards and converter: information"},
    {"last", "wizards: last record"},
    {"line-break", "wizards and converter: line break"},
    {"lumocalc", "LumoCalc's window"},
    {"lumoquiz", "LumoQuiz's window"},
    {"new", "wizards: new document; converter: new"},
    {"next", "wizards: next record"},
    {"open", "wizards: open"},
    {"paste", "edit menu: paste"},
    {"prev", "wizards: previous record"},
    {"preview", "wizards: preview"},
    {"questions", "wizards: exercise or question page"},
    {"redo", "edit menu: redo"},
    {"save", "wizards: save, save as"},
    {"save-clipboard", "wizards: script to the clipboard"},
    {"save-html", "wizards: export as page"},
    {"save-package", "wizards: export as a package for learning platforms"},
    {"save-worksheet", "wizards: worksheet as PDF"},
    {"search", "no button"},
    {"settings", "wizards: head page"},
    {"to-codes", "converter: text to codes, its window"},
    {"to-text", "converter: codes to text"},
    {"undo", "edit menu: undo"},
};

// Any pixel with nonzero alpha counts, so faint antialiased edges count as ink too.
int inkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

// Brings a pixmap's image to the same format as renderedDirectly's and resets its device pixel
// ratio to 1, the value a freshly made QImage has, so the two compare as plain pixel grids.
QImage argb(const QImage &image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    converted.setDevicePixelRatio(1.0);
    return converted;
}

// Draws the SVG resource over the whole side-by-side transparent image with antialiasing. This is
// the reference that a 2x pixmap must equal exactly.
QImage renderedDirectly(const char *name, int side)
{
    QSvgRenderer renderer(QStringLiteral(":/lumo/icons/%1.svg").arg(QLatin1String(name)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Pixels whose colour or cover differ by more than a faint edge shade.
int differingPixels(const QImage &a, const QImage &b)
{
    // A pixel counts when any channel differs by more than 48 out of 255. Smaller gaps are treated
    // as edge shading. b must be at least as large as a.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += most > 48;
        }
    }
    return differing;
}

}

TEST(IconsTest, EveryPictureLoadsAndDrawsAtBothSizesAndDensities)
{
    QStringList names;
    for (const Picture &picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        // Adds the picture's name and where it shows to every failure inside this loop.
        SCOPED_TRACE(std::string(picture.name) + " (" + picture.shownOn + ")");
        names << name;
        const QIcon icon = Icons::Icon(name);
        ASSERT_FALSE(icon.isNull());
        for (int side : {16, 24}) {
            for (qreal scale : {1.0, 2.0}) {
                // The pixel size is side times scale, e.g. 24 at 2.0 gives a 48×48 pixmap carrying
                // ratio 2.
                const QPixmap pixmap = icon.pixmap(QSize(side, side), scale);
                EXPECT_EQ(pixmap.size(), QSize(side, side) * scale) << side << " at " << scale;
                EXPECT_EQ(pixmap.devicePixelRatio(), scale) << side << " at " << scale;
                const QImage image = pixmap.toImage();
                // More than a twentieth of the pixels must be inked, e.g. more than 28 of the 576
                // at 24×24, so a blank or nearly blank render fails.
                EXPECT_GT(inkedPixels(image), image.width() * image.height() / 20) << side << " at " << scale;
            }
        }
    }
    // Compared as std::string so a failure prints both lists readably. A missing, extra or
    // reordered name fails.
    EXPECT_EQ(Icons::Names().join(u' ').toStdString(), names.join(u' ').toStdString())
        << "every picture file is in this table and every entry has its file";
}

TEST(IconsTest, UnknownNamesGiveNoPicture)
{
    // Empty, unknown, differently cased and suffixed names all give a null icon.
    for (const QString &name : {QString(), QStringLiteral("nothing"), QStringLiteral("Add"), QStringLiteral("add.svg")})
        EXPECT_TRUE(Icons::Icon(name).isNull()) << qPrintable(name);
}

TEST(IconsTest, TwoTimesIsDrawnFromTheSvgNotScaledUpFromOneTime)
{
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QIcon icon = Icons::Icon(QString::fromLatin1(picture.name));
        const QImage twice = argb(icon.pixmap(QSize(24, 24), 2.0).toImage());
        // The 2x pixmap must equal, pixel for pixel, the SVG drawn directly at 48×48.
        EXPECT_EQ(twice, renderedDirectly(picture.name, 48));
        const QImage onceScaledUp =
            argb(icon.pixmap(QSize(24, 24), 1.0).toImage().scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // More than 1% of the 2304 pixels, i.e. at least 24, must differ from the 1x pixmap
        // smoothly scaled up. That shows the 2x pixmap was not made by scaling.
        EXPECT_GT(differingPixels(twice, onceScaledUp), 48 * 48 / 100);
    }
}

TEST(IconsTest, DisabledPicturesAreGreyAndKeepTheirShape)
{
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QIcon icon = Icons::Icon(QString::fromLatin1(picture.name));
        const QImage normal = icon.pixmap(QSize(24, 24), 1.0).toImage();
        const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
        ASSERT_EQ(disabled.size(), normal.size());
        int colourful = 0;
        int greyed = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                // Equal alpha at every pixel means the disabled picture keeps the exact shape.
                EXPECT_EQ(qAlpha(disabled.pixel(x, y)), qAlpha(normal.pixel(x, y))) << x << "," << y;
                // Only fully opaque pixels judge colour, so edge pixels do not decide saturation.
                if (qAlpha(normal.pixel(x, y)) < 255)
                    continue;
                // HSV saturation runs 0–255. The normal picture needs pixels above 80, while the
                // disabled one may have none above 40.
                colourful += QColor(normal.pixel(x, y)).hsvSaturation() > 80;
                greyed += QColor(disabled.pixel(x, y)).hsvSaturation() > 40;
            }
        }
        EXPECT_GT(colourful, 0) << "every picture has some colour";
        EXPECT_EQ(greyed, 0);
    }
}

} // namespace lumo
