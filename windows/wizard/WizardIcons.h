#pragma once

#include <QIcon>
#include <QString>

namespace lumo {

// The wizards' toolbar and menu pictures, drawn as vector shapes at whatever
// size and pixel density they are asked for, so they stay sharp on any
// screen. Keys: "back", "exercise", "questions", "settings", "help", "new",
// "open", "search", "folder", "next", "save", "saveH", "saveC", "last",
// "prev", "first", "add", "delete", "preview", "linebreak", "download",
// "info", and "lumocalc"/"lumoquiz" for the window. An unknown key gives an
// empty picture.
namespace WizardIcons {
QIcon Icon(const QString &key);
bool Known(const QString &key);
}

} // namespace lumo
