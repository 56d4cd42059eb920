#pragma once

#include <functional>

class QWidget;

namespace lumo {

// A program started with LUMO_EXIT_AFTER_FIRST_PAINT=1 ends with status 0
// as soon as its first window has been painted and handed to the window
// system, so that the start-up benchmark can time whole processes from their
// start to their first picture.
namespace FirstPaint {

bool ExitRequested();
// Does nothing unless ExitRequested().
void ExitAfterFirstPaint(QWidget *window);
// Runs action once, after the window's first paint has been handed to the
// window system (not when the window is deleted before).
void AfterFirstPaint(QWidget *window, std::function<void()> action);

}

} // namespace lumo
