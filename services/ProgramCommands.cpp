/*
 * Writes and removes a program's information page in the private temporary folder, and owns the
 * update check for as long as it should run.
 */
#include "services/ProgramCommands.h"

#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"
#include "platform/modRC5.h"
#include "services/cInfo.h"
#include "services/cUpdate.h"

#include <QUrl>

namespace lumo {

ProgramCommands::ProgramCommands(ProgramIdentity program, QString settingsStore)
    : m_program(std::move(program))
    , m_settingsStore(std::move(settingsStore))
{
}

ProgramCommands::~ProgramCommands() = default;

QString ProgramCommands::InfoFileName(const QString &programTitle)
{
    // The title is lowered, so "Title" and "TITLE" both give "title_info.html".
    return programTitle.toLower() + QStringLiteral("_info.html");
}

QString ProgramCommands::InfoPath(const QString &programTitle)
{
    return PrivateTempFolder::Path() + InfoFileName(programTitle);
}

QString ProgramCommands::WriteInfoPage(const ProgramIdentity &program)
{
    const QString path = InfoPath(program.Title);
    QString why;
    // The page is written as UTF-8 through AtomicFile. A failed write throws PathFileAccess with
    // the path and the reason AtomicFile gave.
    if (!AtomicFile::Write(path, cInfo(program).ToHtml().toUtf8(), &why))
        throw LumoError(LumoErrors::PathFileAccess,
                        LumoError::standardDescription(LumoErrors::PathFileAccess) + QLatin1String(": ") + path
                            + QLatin1String(" (") + why + QLatin1Char(')'));
    return QUrl::fromLocalFile(path).toString();
}

void ProgramCommands::RemoveInfoFiles(const QString &programTitle)
{
    // The pattern also matches any other file whose name continues after "_info".
    PrivateTempFolder::RemoveFiles(programTitle.toLower() + QStringLiteral("_info*.*"));
}

void ProgramCommands::CheckUpdates()
{
    // A new cUpdate replaces any earlier one, which is destroyed by this assignment.
    m_update = std::make_unique<cUpdate>(m_program, m_settingsStore);
    m_update->CheckUpdates(RC5());
}

void ProgramCommands::EndUpdateCheck()
{
    // Afterwards Update() returns null until the next CheckUpdates.
    m_update.reset();
}

} // namespace lumo
