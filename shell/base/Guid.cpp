/*
 * Gives a random UUID as text, without braces, in upper case.
 */
#include "Guid.h"
#include <QUuid>

QString NewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
