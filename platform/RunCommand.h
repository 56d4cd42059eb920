#pragma once

#include "platform/LumoError.h"
#include "platform/UserDialogs.h"

#include <QString>
#include <utility>

namespace lumo {

// Runs the handler of a user command (button, menu entry, window event). An
// error leaving it ends the command and is shown in the standard error box
// with the handler's tag; nothing is retried. An exception that is not a
// LumoError gets source as its source, which is the program title for the
// programs' windows. Whether the command ran without error.
template<typename F>
bool RunCommand(QStringView handlerTag, F &&command, const QString &source = {})
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(source), handlerTag.toString());
        return false;
    }
}

} // namespace lumo
