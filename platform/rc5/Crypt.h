/*
 * Declares the cCrypt implementation; its constructor starts libsodium and throws when that fails,
 * and every other member is const and keeps no state, so one object can serve every caller.
 */
#pragma once
#include "platform/rc5/RichClient.h"

namespace lumo {

class Crypt final : public rc5::cCrypt
{
public:
    Crypt();
    QByteArray Pack(const QByteArray &data) const override;
    QByteArray Unpack(const QByteArray &data) const override;
    QByteArray Unpack(const QByteArray &data, qint64 maxSize) const override;
    void KeyedTransform(QByteArray &data, const QByteArray &key) const override;
    QString HashText(const QString &text) const override;
    QString UTF8ToString(const QByteArray &bytes) const override;
    QByteArray Deflate(const QByteArray &data) const override;
    quint32 Crc32(const QByteArray &data) const override;
};

} // namespace lumo
