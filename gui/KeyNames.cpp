/*
 * Turns a QKeySequence into German key text. German walks the sequence's combinations, and
 * combinationName writes each one as its held modifiers, in the fixed order Strg, Alt, Meta,
 * Umschalt, followed by the key. keyName gives the German label of the key itself and falls back
 * to Qt's portable text for keys that German writes the same way. WithKeys appends that text in
 * brackets to a command's label.
 */
#include "gui/KeyNames.h"

#include <QStringList>

namespace lumo {

namespace KeyNames {

namespace {

// Tab and Backtab share one label, as do Return and the keypad's Enter, so both physical keys read
// the same in help texts.
QString keyName(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QStringLiteral("Tab");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Eingabe");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    case Qt::Key_Delete:
        return QStringLiteral("Entf");
    case Qt::Key_Insert:
        return QStringLiteral("Einfg");
    case Qt::Key_Backspace:
        return QStringLiteral("Rücktaste");
    case Qt::Key_Space:
        return QStringLiteral("Leertaste");
    case Qt::Key_Home:
        return QStringLiteral("Pos1");
    case Qt::Key_End:
        return QStringLiteral("Ende");
    case Qt::Key_PageUp:
        return QStringLiteral("Bild↑");
    case Qt::Key_PageDown:
        return QStringLiteral("Bild↓");
    case Qt::Key_Up:
        return QStringLiteral("↑");
    case Qt::Key_Down:
        return QStringLiteral("↓");
    case Qt::Key_Left:
        return QStringLiteral("←");
    case Qt::Key_Right:
        return QStringLiteral("→");
    default:
        // Letters, digits, signs and F1 to F35 are written alike in German.
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

// Example: Ctrl+Shift+C gives "Strg+Umschalt+C". Shift+Backtab and a bare Backtab both give
// "Umschalt+Tab", because Umschalt is added at most once.
QString combinationName(QKeyCombination combination)
{
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QStringList parts;
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Strg");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("Meta");
    // Backtab is the key Tab with Shift held, whether Shift is named or not.
    if ((modifiers & Qt::ShiftModifier) || combination.key() == Qt::Key_Backtab)
        parts << QStringLiteral("Umschalt");
    parts << keyName(combination.key());
    return parts.join(u'+');
}

}

// Each keys[i] is one combination, so a two-chord sequence such as Ctrl+K, Ctrl+C gives "Strg+K,
// Strg+C".
QString German(const QKeySequence &keys)
{
    QStringList combinations;
    for (int i = 0; i < keys.count(); ++i)
        combinations << combinationName(keys[i]);
    return combinations.join(QStringLiteral(", "));
}

QString WithKeys(const QString &text, const QKeySequence &keys)
{
    if (keys.isEmpty())
        return text;
    return text + QStringLiteral(" (") + German(keys) + u')';
}

}

} // namespace lumo
