/*
 * Implements the crypto service with zlib and libsodium. Pack and Unpack frame a zlib stream
 * behind an 8-byte header, which Unpack checks before it allocates. KeyedTransform XORs data with
 * a ChaCha20 key stream, HashText and Crc32 give check values, and Deflate gives a raw deflate
 * stream. No method keeps state between calls, but the constructor must have started libsodium
 * before any sodium call.
 */
#include "platform/rc5/Crypt.h"
#include "platform/LumoError.h"

#include <QtEndian>
#include <cstring>
#include <limits>
#include <sodium.h>
#include <zlib.h>

namespace lumo {

namespace {

// Packed data: "LZP1", the unpacked size as 32-bit little-endian number,
// then the zlib stream.
constexpr char Magic[4] = {'L', 'Z', 'P', '1'};
// Four magic bytes, then the four-byte size; the zlib stream starts at this offset.
constexpr qsizetype HeaderSize = 8;
// zlib cannot expand beyond about 1032:1; anything claiming more is damaged.
constexpr qint64 MaxRatio = 1100;

// Every malformed-input case in Unpack throws this same BadFileFormat error.
LumoError damaged()
{
    return LumoError(LumoErrors::BadFileFormat, QStringLiteral("Die gepackten Daten sind beschädigt."));
}

}

Crypt::Crypt()
{
    // sodium_init returns 1 when libsodium is already started, which also passes; only a negative
    // result is a failure.
    if (sodium_init() < 0)
        throw LumoError(LumoErrors::InvalidArgument, QStringLiteral("Die Kryptobibliothek konnte nicht gestartet werden."));
}

QByteArray Crypt::Pack(const QByteArray &data) const
{
    // compressBound is zlib's worst case, so one compress2 call always has room: for 1000 bytes it
    // is 1013, giving a 1021-byte buffer. compress2 then lowers bound to the real size, and the
    // resize trims the rest.
    uLongf bound = compressBound(uLong(data.size()));
    QByteArray packed(HeaderSize + qsizetype(bound), Qt::Uninitialized);
    std::memcpy(packed.data(), Magic, 4);
    qToLittleEndian(qint32(data.size()), packed.data() + 4);
    if (compress2(reinterpret_cast<Bytef *>(packed.data() + HeaderSize), &bound,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw LumoError::runtime(LumoErrors::OutOfMemory);
    packed.resize(HeaderSize + qsizetype(bound));
    return packed;
}

QByteArray Crypt::Unpack(const QByteArray &data) const
{
    // The default cap is the largest size the 32-bit header can state.
    return Unpack(data, std::numeric_limits<qint32>::max());
}

QByteArray Crypt::Unpack(const QByteArray &data, qint64 maxSize) const
{
    if (data.size() < HeaderSize || std::memcmp(data.constData(), Magic, 4) != 0)
        throw damaged();
    const qint32 size = qFromLittleEndian<qint32>(data.constData() + 4);
    const qint64 compressed = data.size() - HeaderSize;
    // The claimed size is checked against both the caller's cap and the ratio before anything is
    // allocated: 100 compressed bytes may claim at most 100 × 1100 + 64 = 110064, so a header
    // claiming a million bytes is rejected at once.
    if (size < 0 || qint64(size) > maxSize || qint64(size) > compressed * MaxRatio + 64)
        throw damaged();
    QByteArray out(size, Qt::Uninitialized);
    uLongf outSize = uLongf(size);
    const int rc = uncompress(reinterpret_cast<Bytef *>(out.data()), &outSize,
                              reinterpret_cast<const Bytef *>(data.constData() + HeaderSize), uLong(compressed));
    // The output must be exactly the claimed size. A stream that fills less, or needs more room
    // (zlib then returns Z_BUF_ERROR), is treated as damaged.
    if (rc != Z_OK || outSize != uLongf(size))
        throw damaged();
    return out;
}

void Crypt::KeyedTransform(QByteArray &data, const QByteArray &key) const
{
    unsigned char keyBytes[crypto_stream_chacha20_KEYBYTES];
    // crypto_stream_chacha20_KEYBYTES is 32: a key of exactly 32 bytes is used as it is, and a key
    // of any other length is hashed down to 32 bytes.
    if (key.size() == crypto_stream_chacha20_KEYBYTES)
        std::memcpy(keyBytes, key.constData(), sizeof keyBytes);
    else
        crypto_generichash(keyBytes, sizeof keyBytes, reinterpret_cast<const unsigned char *>(key.constData()),
                           size_t(key.size()), nullptr, 0);
    // A fixed nonce: the transformation must be its own inverse for one key.
    static const unsigned char nonce[crypto_stream_chacha20_NONCEBYTES] = {'L', 'u', 'm', 'o', 'R', 'C', '5', 0};
    if (data.isEmpty())
        return;
    auto *bytes = reinterpret_cast<unsigned char *>(data.data());
    // Works in place: the key stream is XORed over the bytes, so the same call with the same key
    // undoes it.
    crypto_stream_chacha20_xor(bytes, bytes, static_cast<unsigned long long>(data.size()), nonce, keyBytes);
    sodium_memzero(keyBytes, sizeof keyBytes);
}

QString Crypt::HashText(const QString &text) const
{
    const QByteArray utf8 = text.toUtf8();
    unsigned char hash[crypto_generichash_BYTES];
    // The generic hash with its default 32-byte output and no key, returned as 64 upper-case hex
    // digits.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(utf8.constData()), size_t(utf8.size()),
                       nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(hash), sizeof hash).toHex().toUpper());
}

QString Crypt::UTF8ToString(const QByteArray &bytes) const
{
    return QString::fromUtf8(bytes);
}

QByteArray Crypt::Deflate(const QByteArray &data) const
{
    z_stream stream{};
    // Negative window bits: the raw stream, without zlib's header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw LumoError::runtime(LumoErrors::OutOfMemory);
    // deflateBound sizes the buffer so that a single Z_FINISH call ends with Z_STREAM_END. The
    // count written is read before deflateEnd, which runs on both paths, so the zlib state is
    // freed even on failure.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        throw LumoError::runtime(LumoErrors::OutOfMemory);
    out.resize(written);
    return out;
}

quint32 Crypt::Crc32(const QByteArray &data) const
{
    // crc32(0, Z_NULL, 0) yields zlib's start value; crc32_z takes a size_t length, so the size is
    // not cut to 32 bits.
    return quint32(crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.constData()),
                           size_t(data.size())));
}

} // namespace lumo
