/*
 * Maps the wizards' special-folder numbers to QStandardPaths locations and builds the lumo folder
 * inside the user's documents, creating it so dialogs can start there.
 */
#include "windows/commands/file/cSpecialOrdner.h"

#include <QDir>
#include <QStandardPaths>

namespace lumo {

QString cSpecialOrdner::GetSpecialFolder(int number) const
{
    QStandardPaths::StandardLocation location;
    switch (number) {
    case Desktop: location = QStandardPaths::DesktopLocation; break;
    case Personal: location = QStandardPaths::DocumentsLocation; break;
    case MyMusic: location = QStandardPaths::MusicLocation; break;
    case MyVideo: location = QStandardPaths::MoviesLocation; break;
    case AppData: location = QStandardPaths::GenericConfigLocation; break;
    case LocalAppData: location = QStandardPaths::GenericDataLocation; break;
    case MyPictures: location = QStandardPaths::PicturesLocation; break;
    case Profile: location = QStandardPaths::HomeLocation; break;
    default: return {};
    }
    QString folder = QStandardPaths::writableLocation(location);
    // Trailing slashes are stripped but a lone "/" stays: "/home/u/Documents/" gives
    // "/home/u/Documents".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString cSpecialOrdner::LumoDocuments()
{
    // A temporary object is needed because GetSpecialFolder is not static.
    const QString folder = cSpecialOrdner().GetSpecialFolder(Personal) + QStringLiteral("/lumo/");
    QDir().mkpath(folder);
    return folder;
}

} // namespace lumo
