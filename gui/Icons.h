#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace lumo {

// The programs' toolbar and menu pictures, drawn from the SVG files of the
// icons/ folder (compiled in) at whatever size and pixel density they are
// asked for, so they stay sharp on any screen.
namespace Icons {

// The picture of icons/<name>.svg; an unknown name gives a null icon.
QIcon Icon(const QString &name);
// Every picture there is, by name, sorted.
QStringList Names();

}

} // namespace lumo
