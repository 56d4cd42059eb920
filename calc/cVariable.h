#pragma once

#include <QString>

namespace lumo {

// One variable of an exercise variant, as the compiler's variable table holds
// it under its Key.
struct cVariable
{
    // Output placeholder as it first occurs in the text, braces included
    // ({$a,2}); empty when the variable occurs only in code.
    QString WithFormat;
    // Variant number followed by the name without "$" (5a); set by the first
    // translated assignment.
    QString WithVariant;
    // Decimals parameter of the first output placeholder with its sign.
    QString Format;
    // Name with "$" ($a).
    QString Key;
    bool Defined = false;
};

} // namespace lumo
