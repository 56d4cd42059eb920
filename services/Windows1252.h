#pragma once

#include <QByteArrayView>
#include <QString>

namespace lumo {

// Text in the single-byte code page of the update description. Bytes that the
// code page leaves undefined map to the control character of the same value,
// as the platform's own conversion does.
QString DecodeWindows1252(QByteArrayView bytes);

} // namespace lumo
