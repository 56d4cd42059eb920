#pragma once

#include "windows/commands/CommandContext.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace lumo {

class WorksheetDialog;

// "Arbeitsblatt als PDF…" of the wizards' window: asks for the copies, the
// key and the seed, then for the file, makes the worksheet of the saved
// document (Worksheet) and says where it went. Errors come as LumoError for
// the window's standard error box; nothing is written before the file is
// chosen, and an existing file is only replaced once the new one is whole.
class WorksheetCommand
{
public:
    explicit WorksheetCommand(const CommandContext &context);

    // The PDF written, or nothing when cancelled.
    QString Run(const QString &documentPath);

    // Tests reach the dialog while it is open.
    static void SetDialogHook(std::function<void(WorksheetDialog &)> hook);

private:
    CommandContext m_context;
    QPointer<QWidget> m_window;
};

} // namespace lumo
