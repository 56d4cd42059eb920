#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lumo {

// The pictures a question bank carries inside itself (Moodle XML's files in
// Base64) written as files into a document's folder. The bank is untrusted:
// a picture gets a name of its own making (no folder, no "..", no hidden
// name, no character or name a file system refuses, the extension of what
// it really is), is written only when it is a JPG, GIF, PNG or SVG picture,
// and never takes the place of a file that is there.
namespace CarriedPictures {

struct Picture
{
    QString name; // as the bank names it
    QByteArray bytes;
};

struct Placed
{
    QString path;    // the file written (or one written for the same picture), absolute
    QString failure; // why nothing was written, a German sentence; empty when path is set
};

// The name a picture gets before numbering: the last part of its name made
// safe, with the extension its content has ("bild.png" for a PNG without a
// usable name).
QString SafeName(const QString &name, const QByteArray &bytes);

// Why the bytes are not written as a picture; nothing when they are one.
std::optional<QString> Refusal(const QString &name, const QByteArray &bytes);

// Each picture into folder under its SafeName, numbered ("bild-2.png")
// where a file of that name is there or another picture of the call took
// it; the same name with the same bytes twice is one file. Each file is
// written whole or not at all (AtomicFile::WriteNew). One result per
// picture, in order.
QList<Placed> Place(const QList<Picture> &pictures, const QString &folder);

} // namespace CarriedPictures

} // namespace lumo
