#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumo {

// Where an import's text comes from: the bytes of a file (never a pipe or a
// device, which could block or never end) and the text they hold in the
// encodings question files come in.
namespace QuestionSource {

// A file larger than this is refused before it is read: its text would not
// fit the import's memory.
constexpr qint64 MaxBytes = 128 * 1024 * 1024;

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
    // The 1-based lines (counted as the readers count them: LF, CR LF and a
    // lone CR each end one) where bytes could not be read and stand as
    // U+FFFD, each once, in order.
    QList<int> damagedLines;
};

// The bytes of the file at path. A path that is no regular file (a folder,
// a pipe, a device), one that cannot be read and one larger than MaxBytes
// fail with a German sentence naming it: error 75, tag
// " QuestionSource.ReadFile.". Opening never waits for a writer.
QByteArray ReadFile(const QString &path);

// At most MaxBytes of an open stream such as standard input; more fails
// as ReadFile does.
QByteArray ReadStream(int fileDescriptor, const QString &name);

// The text of a question file's bytes: UTF-16 (little or big endian) and
// UTF-8 by their byte-order mark; without one UTF-8 when the bytes are
// UTF-8, also when a few of them are not (those become U+FFFD and their
// lines are named); Windows-1252 as older office programs save it when the
// bytes are not UTF-8 at all. The mark itself is no part of the text.
Decoded Decode(const QByteArray &bytes);

// "Zeile 3: Bytes, die kein UTF-8 sind, stehen im Text als „�“." for the
// damaged lines of a decoded text, naming the encoding.
QString DamageReason(Encoding encoding);

} // namespace QuestionSource

} // namespace lumo
