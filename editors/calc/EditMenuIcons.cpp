/*
 * Looks up the painter for a menu key in a table built once on first call and hands it to
 * DrawnIcons::Icon; QHash::value gives a default-constructed painter for any other key, and
 * "delete" draws with paintErase.
 */
#include "editors/calc/EditMenuIcons.h"

#include "gui/DrawnIcons.h"

#include <QHash>

namespace lumo {

QIcon EditMenuIcons::Icon(const QString &key)
{
    static const QHash<QString, DrawnIcons::Painter> table{
        {QStringLiteral("undo"), DrawnIcons::paintUndo},   {QStringLiteral("redo"), DrawnIcons::paintRedo},
        {QStringLiteral("cut"), DrawnIcons::paintCut},     {QStringLiteral("copy"), DrawnIcons::paintCopy},
        {QStringLiteral("paste"), DrawnIcons::paintPaste}, {QStringLiteral("delete"), DrawnIcons::paintErase},
    };
    return DrawnIcons::Icon(table.value(key), QStringLiteral("LumoEditMenuIcon"));
}

} // namespace lumo
