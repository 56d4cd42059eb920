#pragma once

#include <QColor>

namespace lumo {

// The red of the editors' warnings and failed checks: it keeps its contrast
// on the light window colour, so both wizards say "wrong" in one colour.
inline QColor WarningColour()
{
    return QColor(0xb3, 0x26, 0x1e);
}

} // namespace lumo
