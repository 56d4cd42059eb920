#pragma once

#include <QString>

#include <optional>

namespace lumo {

// Which files an export copies as pictures: only the types the picture
// dialog offers (JPG, GIF, PNG, SVG), known by their extension and by their
// first bytes, so a document cannot publish any other file it names.
class PictureFile
{
public:
    // Why the file at path is not copied as a picture, or nothing when it
    // is one. Reads at most the first 64 KiB.
    static std::optional<QString> Refusal(const QString &path);

    // Whether the bytes begin like a JPG, GIF, PNG or SVG file; an SVG may
    // begin with a byte-order mark, white space, an XML declaration,
    // comments and a document type before its <svg element.
    static bool HasPictureContent(const QByteArray &head);
};

} // namespace lumo
