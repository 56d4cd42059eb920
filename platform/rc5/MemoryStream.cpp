/*
 * Implements the stream over one byte array and a cursor. Every write goes through write, which
 * overwrites or extends the buffer at the cursor; every read checks the remaining length before it
 * takes bytes and moves the cursor.
 */
#include "platform/rc5/MemoryStream.h"
#include "platform/LumoError.h"
#include <QtEndian>
#include <cstring>

namespace lumo {

void MemoryStream::write(const char *data, qint64 size)
{
    // At the end the bytes are appended; inside the buffer they overwrite it and grow it only when
    // they run past its end. With 10 bytes and the cursor at 8, writing 4 bytes resizes the buffer
    // to 12 and fills bytes 8 to 11.
    if (m_position == m_data.size()) {
        m_data.append(data, size);
    } else {
        if (m_position + size > m_data.size())
            m_data.resize(m_position + size);
        std::memcpy(m_data.data() + m_position, data, size_t(size));
    }
    m_position += size;
}

void MemoryStream::WriteInt32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    write(bytes, 4);
}

qint32 MemoryStream::ReadInt32()
{
    if (m_data.size() - m_position < 4)
        throw LumoError::runtime(62);
    const qint32 value = qFromLittleEndian<qint32>(m_data.constData() + m_position);
    m_position += 4;
    return value;
}

void MemoryStream::WriteBytes(const QByteArray &bytes)
{
    write(bytes.constData(), bytes.size());
}

QByteArray MemoryStream::ReadBytes(qint64 count)
{
    if (count < 0 || count > m_data.size() - m_position)
        throw LumoError::runtime(62);
    QByteArray bytes = m_data.mid(m_position, count);
    m_position += count;
    return bytes;
}

void MemoryStream::SetPosition(qint64 position)
{
    // The position may equal Size: that is the end, where the next write appends.
    if (position < 0 || position > m_data.size())
        throw LumoError::runtime(LumoErrors::InvalidArgument);
    m_position = position;
}

} // namespace lumo
