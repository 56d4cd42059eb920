#pragma once

#include <QIcon>
#include <QString>

namespace lumo {

// The converter's toolbar pictures, drawn as vector shapes at whatever size
// and pixel density they are asked for, so they stay sharp on any screen.
// Keys: "new", "fromTXT", "fromJS", "toCC", "toSTR", "linebreak", "copyall",
// "info", "download". An unknown key gives an empty picture.
namespace ToolbarIcons {
QIcon Icon(const QString &key);
}

} // namespace lumo
