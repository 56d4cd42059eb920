/*
 * Checks that KeyNames writes key sequences with the labels of German keyboards, and that it
 * appends them to tooltip text in brackets. A table pairs sequences with the expected German text.
 */
#include "gui/KeyNames.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

TEST(KeyNames, WritesKeysAsGermanKeyboardsLabelThem)
{
    struct Row
    {
        QKeySequence keys;
        const char *german;
    };
    // Modifiers come in the order Strg, Alt, Umschalt. Backtab reads as Umschalt+Tab, with
    // Umschalt written once even when Shift is also given. Chords are joined with ", ", and an
    // empty sequence gives empty text.
    const Row rows[] = {
        {QKeySequence(), ""},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "Strg+N"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "Strg+Umschalt+C"},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S), "Strg+Alt+Umschalt+S"},
        {QKeySequence(Qt::CTRL | Qt::Key_1), "Strg+1"},
        {QKeySequence(Qt::Key_F1), "F1"},
        {QKeySequence(Qt::ALT | Qt::Key_Up), "Alt+↑"},
        {QKeySequence(Qt::ALT | Qt::Key_Down), "Alt+↓"},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), "Strg+Tab"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), "Strg+Umschalt+Tab"},
        {QKeySequence(Qt::Key_Backtab), "Umschalt+Tab"},
        {QKeySequence(Qt::Key_Delete), "Entf"},
        {QKeySequence(Qt::Key_Escape), "Esc"},
        {QKeySequence(Qt::Key_Return), "Eingabe"},
        {QKeySequence(Qt::Key_Home), "Pos1"},
        {QKeySequence(Qt::Key_Space), "Leertaste"},
        {QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_D), "Strg+K, Strg+D"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(KeyNames::German(row.keys), QString::fromUtf8(row.german)) << row.german;
}

TEST(KeyNames, TooltipsNameTheKeysInBrackets)
{
    EXPECT_EQ(KeyNames::WithKeys(QStringLiteral("Von String zu Char-Code"), QKeySequence(Qt::CTRL | Qt::Key_3)),
              QStringLiteral("Von String zu Char-Code (Strg+3)"));
    // Without keys, the text is returned with no brackets.
    EXPECT_EQ(KeyNames::WithKeys(QStringLiteral("Info"), QKeySequence()), QStringLiteral("Info"));
}

}

} // namespace lumo
