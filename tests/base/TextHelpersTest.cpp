/*
 * Checks three text helpers: trimming that removes only blanks and keeps tabs and line breaks;
 * finding the last '/' or '\' of a path and the file name after it; and shortening text to its
 * first words on one line, with an ellipsis.
 */
#include "platform/TextHelpers.h"

#include <gtest/gtest.h>

namespace lumo {

// A tab or line break at an edge stops the trimming, so "\t a \n" is kept whole, while text of
// blanks alone trims to empty.
TEST(TextHelpersTest, OnlyBlanksAreTrimmed)
{
    const struct
    {
        QString text, both, left, right;
    } cases[] = {
        {QStringLiteral("  a b  "), QStringLiteral("a b"), QStringLiteral("a b  "), QStringLiteral("  a b")},
        {QStringLiteral("\t a \n"), QStringLiteral("\t a \n"), QStringLiteral("\t a \n"), QStringLiteral("\t a \n")},
        {QStringLiteral(" \ta\r\n "), QStringLiteral("\ta\r\n"), QStringLiteral("\ta\r\n "), QStringLiteral(" \ta\r\n")},
        {QStringLiteral("   "), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TextHelpers::TrimBlanks(c.text), c.both);
        // The QStringView overload must give the same result as the QString one.
        EXPECT_EQ(TextHelpers::TrimBlanks(QStringView(c.text)).toString(), c.both);
        EXPECT_EQ(TextHelpers::TrimBlanksLeft(c.text), c.left);
        EXPECT_EQ(TextHelpers::TrimBlanksRight(c.text), c.right);
    }
}

TEST(TextHelpersTest, FileNameAfterEitherSeparator)
{
    const struct
    {
        QString path;
        qsizetype separator;
        QString name;
    } cases[] = {
        {QStringLiteral("/home/a/b.png"), 7, QStringLiteral("b.png")},
        {QStringLiteral("C:\\Bilder\\c.png"), 9, QStringLiteral("c.png")},
        {QStringLiteral("bilder\\unter/d.png"), 12, QStringLiteral("d.png")},
        {QStringLiteral("bilder/unter\\e.png"), 12, QStringLiteral("e.png")},
        {QStringLiteral("f.png"), -1, QStringLiteral("f.png")},
        {QStringLiteral("ordner/"), 6, QString()},
        {QString(), -1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(TextHelpers::LastPathSeparator(c.path), c.separator);
        EXPECT_EQ(TextHelpers::FileNameOf(c.path), c.name);
    }
}

// Runs of blanks, tabs and line breaks become one blank. "Welche der folgenden Zahlen" is 27
// characters, or 28 with the ellipsis, while adding "ist" would pass 30. In the third case the
// only word end lies at 2, before half of 12, so the cut falls after 11 characters plus the
// ellipsis. Text exactly maxLength long gets no ellipsis.
TEST(TextHelpersTest, FirstWordsOnOneLineCutBetweenWords)
{
    const struct
    {
        QString text;
        qsizetype maxLength;
        QString words;
    } cases[] = {
        {QStringLiteral("Kurz\r\nund \t gut"), 20, QStringLiteral("Kurz und gut")},
        {QStringLiteral("Welche der folgenden Zahlen ist durch drei teilbar?"), 30,
         QStringLiteral("Welche der folgenden Zahlen\u2026")},
        // No word ends in the second half: cut inside the word.
        {QStringLiteral("Ab Donaudampfschifffahrtsgesellschaft"), 12, QStringLiteral("Ab Donaudam\u2026")},
        {QStringLiteral("genau zehn"), 10, QStringLiteral("genau zehn")},
        {QStringLiteral("  \n "), 10, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TextHelpers::FirstWords(c.text, c.maxLength), c.words);
    }
}

} // namespace lumo
