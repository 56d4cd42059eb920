/*
 * Encodes and decodes the message body with QDataStream: the command as text, a one-byte field
 * count, then for each field its name as text, a one-byte type tag and the value. Text is a qint32
 * byte count followed by UTF-8; a yes/no is one byte, 0 or 1, a number is a qint64, and a
 * rectangle is four qint32 for x, y, width and height. Decode checks each step against the table
 * from commands() and refuses the whole message at the first mismatch, so every field it returns
 * is listed for its command and holds its listed type.
 */
#include "preview/client/BrowserMessage.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QUrl>

#include <array>

namespace lumo {

namespace {

// These numbers travel as the type tags, so both sides must use the same ones.
enum class FieldType : quint8 { Bool = 1, Int = 2, Text = 3, Rect = 4 };

struct FieldLayout
{
    QStringView name;
    FieldType type;
};

struct CommandLayout
{
    QStringView command;
    std::initializer_list<FieldLayout> fields;
};

// Every field may be left out; a reader takes its default then. "State" is
// the question of the program (no fields) and the browser's answer.
const std::array<CommandLayout, 5> &commands()
{
    // Built once; the array size of five must match the number of entries.
    static const std::array<CommandLayout, 5> known{{
        {u"Show",
         {{u"address", FieldType::Text},
          {u"title", FieldType::Text},
          {u"geometry", FieldType::Rect},
          {u"folder", FieldType::Text},
          {u"placeAgain", FieldType::Bool}}},
        {u"Close", {}},
        {u"State",
         {{u"processId", FieldType::Int},
          {u"windows", FieldType::Int},
          {u"title", FieldType::Text},
          {u"address", FieldType::Text},
          {u"pageTitle", FieldType::Text},
          {u"visible", FieldType::Bool},
          {u"minimized", FieldType::Bool},
          {u"pageHasFocus", FieldType::Bool},
          {u"geometry", FieldType::Rect}}},
        {u"Loaded", {{u"ok", FieldType::Bool}, {u"pageTitle", FieldType::Text}}},
        {u"Help", {}},
    }};
    return known;
}

// Linear search; nullptr for a command not in the table, which Decode then refuses.
const CommandLayout *commandLayout(const QString &command)
{
    for (const CommandLayout &layout : commands())
        if (layout.command == command)
            return &layout;
    return nullptr;
}

std::optional<FieldType> fieldType(const CommandLayout &layout, const QString &name)
{
    for (const FieldLayout &field : layout.fields)
        if (field.name == name)
            return field.type;
    return std::nullopt;
}

// Unsigned numbers travel as qint64 too, and a QUrl as its text; any other type gives nothing, and
// Encode leaves that field out.
std::optional<FieldType> typeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return FieldType::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::Int;
    case QMetaType::QString:
    case QMetaType::QUrl:
        return FieldType::Text;
    case QMetaType::QRect:
        return FieldType::Rect;
    default:
        return std::nullopt;
    }
}

bool readText(QDataStream &in, QString &text)
{
    // The length comes first; a claim longer than the message ends the
    // reading with an error, never with a large allocation.
    qint32 bytes = 0;
    in >> bytes;
    // The byte bound allows three UTF-8 bytes per UTF-16 unit, the most one unit needs: with
    // LongestText 32768 that is 98304 bytes.
    if (in.status() != QDataStream::Ok || bytes < 0 || bytes > 3 * BrowserMessage::LongestText)
        return false;
    QByteArray data(bytes, Qt::Uninitialized);
    if (in.readRawData(data.data(), bytes) != bytes)
        return false;
    text = QString::fromUtf8(data);
    // The length in characters is checked again after decoding.
    return text.size() <= BrowserMessage::LongestText;
}

void writeText(QDataStream &out, const QString &text)
{
    const QByteArray data = text.toUtf8();
    // No limit here: Encode cuts field values to LongestText, but the command and field names are
    // written as given.
    out << qint32(data.size());
    out.writeRawData(data.constData(), int(data.size()));
}

bool inRange(qint32 value)
{
    return value >= -BrowserMessage::LargestCoordinate && value <= BrowserMessage::LargestCoordinate;
}

}

QByteArray BrowserMessage::Encode(const QString &command, const QVariantMap &fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeText(out, command);
    QList<QPair<QString, FieldType>> typed;
    // Unsupported fields are dropped before the count is written, so the count matches the fields
    // that follow.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (const auto type = typeOf(it.value()))
            typed.append({it.key(), *type});
    out << quint8(typed.size());
    for (const auto &[name, type] : std::as_const(typed)) {
        const QVariant &value = fields[name];
        writeText(out, name);
        out << quint8(type);
        switch (type) {
        case FieldType::Bool:
            out << quint8(value.toBool() ? 1 : 0);
            break;
        case FieldType::Int:
            out << qint64(value.toLongLong());
            break;
        case FieldType::Text:
            writeText(out, (value.typeId() == QMetaType::QUrl ? value.toUrl().toString() : value.toString()).left(LongestText));
            break;
        case FieldType::Rect: {
            const QRect rect = value.toRect();
            out << qint32(rect.x()) << qint32(rect.y()) << qint32(rect.width()) << qint32(rect.height());
            break;
        }
        }
    }
    return bytes;
}

std::optional<BrowserMessage::Message> BrowserMessage::Decode(const QByteArray &bytes)
{
    if (bytes.size() > qsizetype(LargestMessage))
        return std::nullopt;
    QDataStream in(bytes);
    Message message;
    if (!readText(in, message.command))
        return std::nullopt;
    const CommandLayout *layout = commandLayout(message.command);
    if (!layout)
        return std::nullopt;
    quint8 count = 0;
    in >> count;
    // Since a name seen twice is refused below, a valid message cannot hold more fields than its
    // command lists.
    if (in.status() != QDataStream::Ok || count > layout->fields.size())
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        QString name;
        quint8 type = 0;
        if (!readText(in, name))
            return std::nullopt;
        in >> type;
        const auto expected = fieldType(*layout, name);
        // The tag must equal the type listed for that name.
        if (in.status() != QDataStream::Ok || !expected || quint8(*expected) != type || message.fields.contains(name))
            return std::nullopt;
        QVariant value;
        switch (*expected) {
        case FieldType::Bool: {
            quint8 flag = 2;
            in >> flag;
            // Any byte other than 0 or 1 refuses the message.
            if (flag > 1)
                return std::nullopt;
            value = flag == 1;
            break;
        }
        case FieldType::Int: {
            qint64 number = 0;
            in >> number;
            value = number;
            break;
        }
        case FieldType::Text: {
            QString text;
            if (!readText(in, text))
                return std::nullopt;
            value = text;
            break;
        }
        case FieldType::Rect: {
            qint32 x = 0, y = 0, width = 0, height = 0;
            in >> x >> y >> width >> height;
            // Positions lie within plus or minus LargestCoordinate and sizes within 0 to
            // LargestCoordinate, so x plus width stays far from int overflow.
            if (!inRange(x) || !inRange(y) || width < 0 || height < 0 || width > LargestCoordinate
                || height > LargestCoordinate)
                return std::nullopt;
            value = QRect(x, y, width, height);
            break;
        }
        }
        // A read past the end shows only in the status, which catches a number or rectangle cut
        // short.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        message.fields.insert(name, value);
    }
    // Trailing bytes refuse the message: "Close" with no fields is exactly 10 bytes, 4 for the
    // length, 5 for the name and 1 for the count.
    if (!in.atEnd())
        return std::nullopt;
    return message;
}

} // namespace lumo
