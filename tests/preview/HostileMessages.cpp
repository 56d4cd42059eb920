/*
 * Builds the table of malformed and oversized messages used against both ends of the browser
 * socket, each ready for the wire with a four-byte big-endian length in front. Most rows are
 * written by hand through text and withField so that lengths and type tags can contradict the
 * bytes that follow. A few use BrowserMessage::Encode for well-formed messages with an unknown
 * command or field. browserSide picks command and field names so each row fits the reader under
 * test.
 */
#include "HostileMessages.h"

#include "preview/client/BrowserMessage.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QVariantMap>
#include <QtEndian>

namespace lumo {

namespace {

QByteArray lengthOf(quint32 length)
{
    // Four bytes, most significant first: 5 becomes 00 00 00 05.
    const quint32 big = qToBigEndian(length);
    return QByteArray(reinterpret_cast<const char *>(&big), sizeof(big));
}

// A map of the older format, QVariant lists nested depth times: the reader
// that took any QVariant recursed once per level.
QByteArray nestedVariants(const QString &command, int depth)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The command, a count of one field and the field name; the raw levels written next stand in
    // the place of that field's value.
    out << command << quint32(1) << QStringLiteral("geometry");
    const QByteArray level = QByteArray::fromHex("00000009" "00" "00000001");
    for (int i = 0; i < depth; ++i)
        out.writeRawData(level.constData(), int(level.size()));
    // A final int value closes the innermost level.
    out << quint32(QMetaType::Int) << quint8(0) << qint32(1);
    return bytes;
}

// A length-prefixed byte string, the form the hand-written rows use for command, names and text
// values.
QByteArray text(const QByteArray &utf8)
{
    return lengthOf(quint32(utf8.size())) + utf8;
}

// One field written by hand, so that its type tag and value may lie.
QByteArray withField(const QByteArray &command, const QByteArray &name, quint8 type, const QByteArray &value)
{
    // A count byte of 1, then the name, a type-tag byte and the raw value, which need not match
    // the tag.
    return text(command) + QByteArray(1, char(1)) + text(name) + QByteArray(1, char(type)) + value;
}

}

QByteArray Framed(const QByteArray &message)
{
    // An empty message gives just four zero bytes, the leere Nachricht row.
    return lengthOf(quint32(message.size())) + message;
}

QList<HostileMessage> HostileMessages(bool browserSide)
{
    const QByteArray command = browserSide ? "Show" : "Loaded";
    const QByteArray textField = browserSide ? "title" : "pageTitle";
    const QByteArray flagField = browserSide ? "address" : "ok";
    // The same level bytes repeated 100000 times, put behind a type tag the row name calls
    // unknown; that row is expected to be passed over.
    const QByteArray deepLevel = QByteArray::fromHex("00000009" "00" "00000001").repeated(100000);
    // Only three rows set ends: 400000 levels, a length of 0xffffffff and 16 MB of text; every
    // other row must be passed over. The Text länger row claims 0x7ffffff0 bytes but carries
    // three, the abgeschnittene row stops after the field name, and Feld doppelt counts two fields
    // with the same name.
    return {
        {"100.000 Ebenen verschachtelt", Framed(nestedVariants(QString::fromLatin1(command), 100000)), false},
        {"400.000 Ebenen verschachtelt", Framed(nestedVariants(QString::fromLatin1(command), 400000)), true},
        {"verschachtelt hinter einem unbekannten Typ", Framed(withField(command, textField, 9, deepLevel)), false},
        {"unbekannter Befehl", Framed(BrowserMessage::Encode(QStringLiteral("Run"), {})), false},
        {"unbekanntes Feld",
         Framed(BrowserMessage::Encode(QString::fromLatin1(command), {{QStringLiteral("script"), QStringLiteral("x")}})),
         false},
        {"Feld vom falschen Typ", Framed(withField(command, flagField, 2, QByteArray(8, '\0'))), false},
        {"Text länger als die Nachricht", Framed(withField(command, textField, 3, lengthOf(0x7ffffff0) + "abc")), false},
        {"Text mit negativer Länge", Framed(withField(command, textField, 3, lengthOf(0xfffffff0))), false},
        {"Rechteck von 2^31", Framed(withField(browserSide ? "Show" : "State", "geometry", 4,
                                             lengthOf(0) + lengthOf(0) + lengthOf(0x7fffffff) + lengthOf(0x7fffffff))),
         false},
        {"Feld doppelt", Framed(text(command) + QByteArray(1, char(2)) + text(textField) + QByteArray(1, char(3))
                                + text("a") + text(textField) + QByteArray(1, char(3)) + text("b")),
         false},
        {"abgeschnittene Nachricht", Framed(text(command) + QByteArray(1, char(1)) + text(textField)), false},
        {"leere Nachricht", Framed({}), false},
        {"Länge von 4 GB", lengthOf(0xffffffff) + "x", true},
        {"16 MB Text", Framed(withField(command, textField, 3, text(QByteArray(16 << 20, 'a')))), true},
    };
}

} // namespace lumo
