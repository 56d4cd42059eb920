#pragma once

#include <QByteArrayView>
#include <QString>

namespace lumo {

// Text in the single-byte code page of Windows (the update description,
// question files written by older office programs). Bytes that the
// code page leaves undefined map to the control character of the same value,
// as the platform's own conversion does.
QString DecodeWindows1252(QByteArrayView bytes);

} // namespace lumo
