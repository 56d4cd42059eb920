// The names pictures get beside a page: one per distinct stored path, safe
// on every file system and in a zip, numbered where two would be one file,
// the same whatever order the pictures come in.
#include "document/PictureNames.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

namespace lumo {

namespace {

// Every stored path is mapped to its name in input order, duplicates included, so a result can be
// compared row by row with the expected list.
QStringList namesOf(const QStringList &stored)
{
    const PictureNames names(stored);
    QStringList result;
    for (const QString &path : stored)
        result.append(names.Name(path));
    return result;
}

} // namespace

// Names are compared without regard to case, so "x.png" and "X.png" need two files.
TEST(PictureNames, EachDistinctPictureGetsItsOwnName)
{
    const struct
    {
        const char *what;
        QStringList stored;
        QStringList names;
    } cases[] = {
        {"twins in two folders", {QStringLiteral("a/x.png"), QStringLiteral("b/x.png")},
         {QStringLiteral("x.png"), QStringLiteral("x-2.png")}},
        {"the same twins the other way round", {QStringLiteral("b/x.png"), QStringLiteral("a/x.png")},
         {QStringLiteral("x-2.png"), QStringLiteral("x.png")}},
        {"one picture twice shares one file", {QStringLiteral("C:\\Bilder\\x.png"), QStringLiteral("C:/Bilder/./x.png")},
         {QStringLiteral("x.png"), QStringLiteral("x.png")}},
        {"case twins", {QStringLiteral("x.png"), QStringLiteral("X.png")},
         {QStringLiteral("x-2.png"), QStringLiteral("X.png")}},
        {"a free name is never given to a numbered one",
         {QStringLiteral("a/x.png"), QStringLiteral("b/x.png"), QStringLiteral("c/x-2.png"), QStringLiteral("d/X.PNG")},
         {QStringLiteral("x.png"), QStringLiteral("x-3.png"), QStringLiteral("x-2.png"), QStringLiteral("X-4.PNG")}},
        {"twins in Unicode forms", {QStringLiteral("a/Gr\u00f6\u00dfe.svg"), QStringLiteral("b/Gro\u0308\u00dfe.svg")},
         {QStringLiteral("Gr\u00f6\u00dfe.svg"), QStringLiteral("Gro\u0308\u00dfe-2.svg")}},
        {"a colon twin", {QStringLiteral("a/a_b.png"), QStringLiteral("/x/a:b.png")},
         {QStringLiteral("a_b.png"), QStringLiteral("a_b-2.png")}},
        {"no extension", {QStringLiteral("a/bild"), QStringLiteral("b/bild")},
         {QStringLiteral("bild"), QStringLiteral("bild-2")}},
        {"an empty path is no picture", {QString(), QStringLiteral("x.png")}, {QStringLiteral("bild"), QStringLiteral("x.png")}},
    };
    // The expected names do not change when the same twins come in the other order.
    for (const auto &c : cases)
        EXPECT_EQ(namesOf(c.stored), c.names) << c.what;
}

TEST(PictureNames, NamesSomeFileSystemRefusesAreMadeSafe)
{
    // 300 ASCII letters and 100 two-byte umlauts, both longer than the byte limit.
    const QString longStem(300, u'a');
    const QString longUmlauts(100, QChar(0x00e4));
    // The characters ':', '*', '?', '"', '<', '>' and '|' are replaced with "_". So are control
    // characters, NEL and a lone surrogate, while an emoji is kept. Trailing dots and blanks are
    // cut, and a name of only dots becomes "bild". Reserved device names get a leading "_" in any
    // case and with any extension, including "com" followed by a superscript digit. "CONSOLE" is
    // not reserved.
    const struct
    {
        QString fileName;
        QString safe;
    } cases[] = {
        {QStringLiteral("bild.png"), QStringLiteral("bild.png")},
        {QStringLiteral("Größe 1 (neu).jpg"), QStringLiteral("Größe 1 (neu).jpg")},
        {QStringLiteral("a:b.png"), QStringLiteral("a_b.png")},
        {QStringLiteral("*?\"<>|.gif"), QStringLiteral("______.gif")},
        {QStringLiteral("tab\there\x01.png"), QStringLiteral("tab_here_.png")},
        {QStringLiteral("x.png."), QStringLiteral("x.png")},
        {QStringLiteral("x.png . "), QStringLiteral("x.png")},
        {QStringLiteral("..."), QStringLiteral("bild")},
        {QString(), QStringLiteral("bild")},
        {QStringLiteral("CON.png"), QStringLiteral("_CON.png")},
        {QStringLiteral("nul"), QStringLiteral("_nul")},
        {QStringLiteral("Lpt9.tar.gif"), QStringLiteral("_Lpt9.tar.gif")},
        {QStringLiteral("com\u00b9.png"), QStringLiteral("_com\u00b9.png")},
        {QStringLiteral("CONSOLE.png"), QStringLiteral("CONSOLE.png")},
        {QStringLiteral("a\u0085b.png"), QStringLiteral("a_b.png")},
        {QString(QChar(0xd800)) + QStringLiteral("x.png"), QStringLiteral("_x.png")},
        {QStringLiteral("\U0001F600.png"), QStringLiteral("\U0001F600.png")},
        {longStem + QStringLiteral(".png"), QString(116, u'a') + QStringLiteral(".png")},
        // Two bytes each: 58 of them and the extension fill 120 bytes.
        {longUmlauts + QStringLiteral(".svg"), QString(58, QChar(0x00e4)) + QStringLiteral(".svg")},
    };
    for (const auto &c : cases) {
        const QString safe = PictureNames::SafeName(c.fileName);
        EXPECT_EQ(safe, c.safe) << c.fileName.toStdString();
        // The limit is counted in UTF-8 bytes, not in characters.
        EXPECT_LE(safe.toUtf8().size(), PictureNames::MaxNameBytes) << c.fileName.toStdString();
    }
}

TEST(PictureNames, LongTwinsStayWithinTheLimitAndApart)
{
    const QString stem(200, u'b');
    // Three twins whose stem alone is over the limit.
    const QStringList stored = {QStringLiteral("1/") + stem + QStringLiteral(".png"),
                                QStringLiteral("2/") + stem + QStringLiteral(".png"),
                                QStringLiteral("3/") + stem + QStringLiteral(".png")};
    const QStringList names = namesOf(stored);
    // The first twin keeps the plain name, cut to 116 characters.
    EXPECT_EQ(names.at(0), QString(116, u'b') + QStringLiteral(".png"));
    // Each numbered twin loses two more characters, so that "-2" fits: 114 plus 6 makes 120.
    EXPECT_EQ(names.at(1), QString(114, u'b') + QStringLiteral("-2.png"));
    EXPECT_EQ(names.at(2), QString(114, u'b') + QStringLiteral("-3.png"));
}

TEST(PictureNames, ManyTwinsAreNumberedOnceEach)
{
    // One name wanted by 20,000 pictures, and every numbered name also
    // wanted by a picture of its own: all names apart, the free ones kept.
    QStringList stored;
    // 20000 twins with the same file name in different folders.
    for (int i = 0; i < 20000; ++i)
        stored.append(QStringLiteral("ordner%1/x.png").arg(i));
    // The names x-2 to x-99 each belong to a picture of their own, so the first numbered twin has
    // to get x-100.
    for (int i = 2; i < 100; ++i)
        stored.append(QStringLiteral("eigen/x-%1.png").arg(i));
    const PictureNames names(stored);
    // Every stored path differs, so there is one picture per path.
    ASSERT_EQ(names.Pictures().size(), stored.size());
    QSet<QString> seen;
    for (const PictureNames::Picture &picture : names.Pictures())
        seen.insert(picture.name.toCaseFolded());
    EXPECT_EQ(seen.size(), stored.size());
    for (int i = 2; i < 100; ++i)
        EXPECT_EQ(names.Name(QStringLiteral("eigen/x-%1.png").arg(i)), QStringLiteral("x-%1.png").arg(i));
    EXPECT_EQ(names.Name(QStringLiteral("ordner0/x.png")), QStringLiteral("x.png"));
    EXPECT_EQ(names.Name(QStringLiteral("ordner1/x.png")), QStringLiteral("x-100.png"));

    // The same names whatever the order.
    QStringList reversed = stored;
    // Reversing the input must give every path the same name, which shows that naming does not
    // depend on input order.
    std::reverse(reversed.begin(), reversed.end());
    const PictureNames again(reversed);
    for (const QString &path : stored)
        ASSERT_EQ(again.Name(path), names.Name(path)) << path.toStdString();
}

TEST(PictureNames, ImageListsAndReferences)
{
    // The first entry is the number of pictures. Only that many entries are read, so "nicht
    // gezählt.png" is left out. "a\x.png" is the same picture as "a/x.png", which leaves two
    // pictures.
    const QStringList images = {QStringLiteral("3"), QStringLiteral("a/x.png"), QStringLiteral("b/x.png"),
                                QStringLiteral("a\\x.png"), QStringLiteral("nicht gezählt.png")};
    const PictureNames names = PictureNames::FromImageList(images);
    ASSERT_EQ(names.Pictures().size(), 2);
    EXPECT_EQ(names.Pictures().at(0).stored, QStringLiteral("a/x.png"));
    EXPECT_EQ(names.Pictures().at(1).name, QStringLiteral("x-2.png"));
    // A picture not listed: its safe file name.
    EXPECT_EQ(names.Name(QStringLiteral("c/d:e.png")), QStringLiteral("d_e.png"));

    // A file name means one's own picture first, else the first listed.
    EXPECT_EQ(names.Referenced(QStringLiteral("x.png"), QStringLiteral("b/x.png"))->name, QStringLiteral("x-2.png"));
    // A path instead of a file name finds that picture directly.
    EXPECT_EQ(names.Referenced(QStringLiteral("b/x.png"), QStringLiteral("b/x.png"))->name, QStringLiteral("x-2.png"));
    // With no own picture given, the first listed picture with that file name is taken.
    EXPECT_EQ(names.Referenced(QStringLiteral("x.png"), QString())->name, QStringLiteral("x.png"));
    EXPECT_EQ(names.Referenced(QStringLiteral("x.png"), QStringLiteral("c/y.png"))->name, QStringLiteral("x.png"));
    // A name that no picture has, or an empty one, gives nullptr.
    EXPECT_EQ(names.Referenced(QStringLiteral("y.png"), QStringLiteral("b/x.png")), nullptr);
    EXPECT_EQ(names.Referenced(QString(), QStringLiteral("b/x.png")), nullptr);

    EXPECT_TRUE(PictureNames::FromImageList({}).Pictures().isEmpty());
    // A count with no entries after it gives no pictures.
    EXPECT_TRUE(PictureNames::FromImageList({QStringLiteral("7")}).Pictures().isEmpty());
}

} // namespace lumo
