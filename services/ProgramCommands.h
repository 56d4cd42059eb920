#pragma once

#include "services/ProgramIdentity.h"

#include <QString>

#include <memory>

namespace lumo {

class cUpdate;

// The help menu's information page and update check, as every program of
// the suite offers them. The page is written to the user's private temporary
// folder under the program's fixed name ("lumocode_info.html"); the window
// shows it in its browser window.
class ProgramCommands
{
public:
    // settingsStore: where the update check keeps its state; empty: the
    // user's settings store.
    explicit ProgramCommands(ProgramIdentity program, QString settingsStore = {});
    ~ProgramCommands();
    ProgramCommands(const ProgramCommands &) = delete;
    ProgramCommands &operator=(const ProgramCommands &) = delete;

    // "lumocode_info.html" and the like.
    static QString InfoFileName(const QString &programTitle);
    static QString InfoPath(const QString &programTitle);
    // Writes the program's information page to its InfoPath and gives the
    // page's address. Errors pass on.
    static QString WriteInfoPage(const ProgramIdentity &program);
    // The program's information page files are removed; a file in use
    // stays, without a message.
    static void RemoveInfoFiles(const QString &programTitle);

    // Starts the update check, which answers in its own dialogs while this
    // object lives. Errors pass on.
    void CheckUpdates();
    // Ends a running update check.
    void EndUpdateCheck();
    // The last update check; null before the first.
    cUpdate *Update() const { return m_update.get(); }

private:
    ProgramIdentity m_program;
    QString m_settingsStore;
    std::unique_ptr<cUpdate> m_update;
};

} // namespace lumo
