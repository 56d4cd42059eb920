#pragma once

#include "gui/ProgramContext.h"
#include "gui/StartupWindow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

namespace lumo {

// The start-up routine of the programs (mMain.Main; modModel.Main in
// LumoCode): a named lock that nobody examines, the program folder, the
// settings object (wizards), the support library bound from "RC5/" beside the
// program, the framework archive "lumotmpl.dll" and the document store
// (wizards), the first window, which gets them all in one ProgramContext, and
// the document named on the command line (wizards). A failure from the
// settings to the window is shown in the standard error box, which also goes
// to standard error, and the start ends.
class Startup
{
public:
    using WindowFactory = std::function<std::unique_ptr<StartupWindow>(ProgramContext &context)>;

    explicit Startup(StartupProgram program);
    // Releases the window first, then the context.
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // Empty (the default): the folder of the running executable.
    void SetProgramFolder(const QString &folder) { m_programFolder = folder; }
    // Empty (the default): the user's settings store.
    void SetSettingsStore(const QString &path) { m_settingsStore = path; }

    // Runs the start-up with the program's arguments (the first one names the
    // program). 0 when the window is up, 1 after a failure was reported.
    int Main(const QStringList &arguments, const WindowFactory &createWindow);

    const StartupProgram &Program() const { return m_program; }
    // Null before Main.
    ProgramContext *Context() const { return m_context.get(); }
    StartupWindow *Window() const { return m_window.get(); }

    // The arguments after the program name as one command line.
    static QString CommandLine(const QStringList &arguments);
    // The document that a command line names: trimmed of blanks, one trailing and then
    // one leading double quote dropped; an existing file whose name ends with
    // extension in any letter case. Empty for anything else.
    static QString CommandLineDocument(const QString &commandLine, const QString &extension);
    // The folder with exactly one final "/" added when it has none.
    static QString WithFinalSlash(const QString &folder);
    // Installs Qt's German translations once per process.
    static void LoadQtTranslations();

private:
    void createMutex();

    StartupProgram m_program;
    QString m_programFolder;
    QString m_settingsStore;
    std::unique_ptr<QLockFile> m_mutex;
    std::unique_ptr<ProgramContext> m_context;
    std::unique_ptr<StartupWindow> m_window;
};

} // namespace lumo
