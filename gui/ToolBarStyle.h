#pragma once

class QToolBar;

namespace lumo {

// The programs' toolbars: a soft gradient, rounded buttons that show hover,
// keyboard focus, pressed and checked states, and a separate arrow part on
// drop-down buttons.
namespace ToolBarStyle {
void Apply(QToolBar *toolBar);
}

} // namespace lumo
