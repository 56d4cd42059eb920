#pragma once

#include "export/PageExport.h"

#include <QString>

#include <functional>

class QWidget;

namespace lumo {

class Document;
class ExercisePane;
class cAssembly;
class cMRUList;
class cSettings;
struct ProgramContext;
struct StartupProgram;

// The help topics of the wizards' window: one page each.
enum class HelpContext { Head = 0, Exercise = 7 };

// Where a preview is shown; the number is the one stored as PrevBrowser.
enum class PreviewRoute { ProgramWindow = 0, OwnWindow = 1, SystemBrowser = 2 };

// What a command of the wizards' window stands on, and all it may reach: the
// open document (store, kind, path), the program's name, folder, settings
// and framework archive, the exercise pane, the window its dialogs belong
// to, and what the window shows for a command. The window makes one for its
// commands; a test makes one without window or pane.
struct CommandContext
{
    // Over the program's context; the rest is the window's to fill in.
    static CommandContext Of(ProgramContext &program, QWidget *window = nullptr);

    Document &document;
    // Title ("LumoCalc") and document extension.
    const StartupProgram &program;
    // The program folder, ending with "/".
    const QString &folder;
    const cAssembly &archive;
    // Null where the program keeps no settings.
    cSettings *settings = nullptr;
    // The window that owns the commands' dialogs; may be null.
    QWidget *window = nullptr;
    // The exercise editor; null where a command needs none.
    ExercisePane *pane = nullptr;
    // Keeps the folder of the last export beside the recent files; without
    // it a command keeps the folder for its own life.
    cMRUList *recentFiles = nullptr;
    // The exercise page shows the variant or question of this GUID.
    std::function<void(const QString &guid)> showRow;
    // The status bar says where a page, a package or a sheet went.
    std::function<void(const QString &path)> showSavedPage;
    // The help topic of the page the window shows.
    std::function<HelpContext()> shownHelpContext;

    const QString &Title() const;
    // Empty for an untitled document.
    QString DocumentPath() const;
    // The export engine on the document's store, with documentPath as the
    // start of relative picture paths; error 91 when there is no store.
    PageExport Exporter(const QString &documentPath) const;
    // "lumocalc" or "lumoquiz": the start of the names of the program's
    // files in the private temporary folder.
    QString FilePrefix() const;
};

} // namespace lumo
