/*
 * Wraps one request for the save dialog and asks again until the author cancels or picks a file
 * that is new or may be replaced. The static helpers derive a proposed name and the folder for the
 * next dialog.
 */
#include "windows/commands/SaveFileRequest.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

SaveFileRequest::SaveFileRequest(QString title, QString initialDir, QString types, QString typeDescription)
{
    m_request.title = std::move(title);
    m_request.initialDir = std::move(initialDir);
    // A single file type, so the dialog offers just this one filter.
    m_request.types = {{std::move(types), std::move(typeDescription)}};
}

SaveFileRequest &SaveFileRequest::Propose(const QString &name)
{
    m_request.proposedName = name;
    return *this;
}

QString SaveFileRequest::BesideDocument(const QString &documentPath, const QString &extension,
                                        const QString &untitled)
{
    // completeBaseName drops only the last suffix: "C:/a/rechnen.x" with ".pdf" gives
    // "rechnen.pdf"; an empty path returns untitled as it is.
    return documentPath.isEmpty() ? untitled : QFileInfo(documentPath).completeBaseName() + extension;
}

QString SaveFileRequest::Ask(const TargetOf &targetOf) const
{
    for (;;) {
        const QString chosen = UserDialogs::instance().saveFile(m_request);
        if (chosen.isEmpty())
            return {};
        // The existence check runs on the transformed name because that is the file the command
        // writes; answering No goes back to the dialog.
        const QString target = targetOf ? targetOf(chosen) : chosen;
        if (!QFileInfo::exists(target) || AskOverwrite(QDir::toNativeSeparators(target)))
            return target;
    }
}

QString SaveFileRequest::FolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + u'/';
}

bool SaveFileRequest::AskOverwrite(const QString &path)
{
    const QString text = QStringLiteral("Die Datei\r\n") + path
        + QStringLiteral("\r\nexistiert bereits.\r\n\r\nMöchten Sie diese Datei überschreiben?");
    // No is the default answer, so Enter keeps the existing file.
    return UserDialogs::instance().message(text, QStringLiteral("Datei überschreiben..."),
                                           UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo,
                                           UserDialogs::Answer::No)
        == UserDialogs::Answer::Yes;
}

} // namespace lumo
