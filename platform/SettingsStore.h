#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace lumo {

// The per-user store of what the programs remember between runs: one INI
// file per application name, sections and keys as the programs use them.
// The default file of application "Lumo" is <config>/Lumo/Lumo.ini, on Linux
// $XDG_CONFIG_HOME/Lumo/Lumo.ini or ~/.config/Lumo/Lumo.ini. Objects that read
// or write the store take an explicit file path instead, so tests and tools
// can keep to a store of their own.
namespace SettingsStore {

// The user's store of an application ("Lumo" for the programs).
QString DefaultPath(const QString &application = QStringLiteral("Lumo"));

// The store at path; an empty path means the user's store of application.
// A path that names no plain file (a pipe, a device, a folder) is not read:
// a line on standard error says so, the store starts empty, and Commit fails
// naming that path.
std::unique_ptr<QSettings> Open(const QString &path, const QString &application = QStringLiteral("Lumo"));

// Text under section and key, or the default when absent or unreadable.
QString ReadText(QSettings &store, const QString &section, const QString &key, const QString &defaultValue = {});

// Writes pending changes to the file; a store that cannot be written fails
// with error 75 (path/file access).
void Commit(QSettings &store);

}

} // namespace lumo
