/*
 * Qt's random UUID, braces dropped, hex letters made upper-case.
 */
#include "platform/Guid.h"
#include <QUuid>

namespace lumo {

QString NewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace lumo
