/*
 * Declares the stream over an in-memory byte array with one cursor for reading and writing.
 * Content returns the whole buffer whatever the position, and SetContent replaces the buffer and
 * resets the cursor, so reading starts at the first byte.
 */
#pragma once
#include "platform/rc5/RichClient.h"

namespace lumo {

// Little-endian numbers; reading past the end is an error, never a silent 0.
class MemoryStream final : public rc5::cStream
{
public:
    void WriteInt32(qint32 value) override;
    qint32 ReadInt32() override;
    void WriteBytes(const QByteArray &bytes) override;
    QByteArray ReadBytes(qint64 count) override;
    qint64 Position() const override { return m_position; }
    void SetPosition(qint64 position) override;
    qint64 Size() const override { return m_data.size(); }
    QByteArray Content() const override { return m_data; }
    void SetContent(const QByteArray &content) override
    {
        m_data = content;
        m_position = 0;
    }

private:
    void write(const char *data, qint64 size);
    QByteArray m_data;
    qint64 m_position = 0;
};

} // namespace lumo
