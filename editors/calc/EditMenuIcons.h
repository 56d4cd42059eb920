#pragma once

#include <QIcon>
#include <QString>

namespace lumo {

// Pictures of the editors' edit menu: "undo", "redo", "cut", "copy",
// "paste", "delete". An unknown key gives an empty picture.
namespace EditMenuIcons {
QIcon Icon(const QString &key);
}

} // namespace lumo
