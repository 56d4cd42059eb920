#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// The names the pictures of a document get beside its page, the same in
// every output: the page and its script, the preview, the package for
// learning platforms and the worksheet. Each distinct picture (stored path)
// gets a name of its own: its file name where that is free, with "-2",
// "-3", … before the extension where two pictures would share one, also
// when they differ only in letter case. Characters and names some file
// systems refuse (: * ? " < > | \, control characters, a blank or dot at
// the end, CON, NUL and the like, over-long names) are replaced first. The
// names depend only on the set of stored paths, not on their order, so the
// script and the copies, which read the rows apart, agree.
class PictureNames
{
public:
    struct Picture
    {
        QString stored;   // as first listed
        QString fileName; // the last part of its path
        QString name;     // beside the page
    };

    PictureNames() = default;
    // The stored paths of the pictures; empty ones are passed over.
    explicit PictureNames(const QStringList &storedPaths);
    // From a list of ImageList shape.
    static PictureNames FromImageList(const QStringList &images);

    // Each distinct picture once, in the order first listed.
    const QList<Picture> &Pictures() const { return m_pictures; }
    // The name of the picture stored as stored; a picture not listed gets
    // its safe file name.
    QString Name(const QString &stored) const;
    // The picture a reference in an author's text means: one's own picture
    // (ownStored) when the reference is its file name or its stored path,
    // else the first listed picture of that file name; nullptr for none.
    const Picture *Referenced(const QString &reference, const QString &ownStored) const;

    // The file name of a stored path as any file system and zip takes it,
    // before numbering.
    static QString SafeName(const QString &fileName);
    // What makes two stored paths the same picture: "\" and "/" alike,
    // "." and ".." steps resolved.
    static QString Key(const QString &stored);

    // Bytes of UTF-8 a name keeps at most, number and extension included,
    // so that a prefix of the preview and the folder fit any file system.
    static constexpr int MaxNameBytes = 120;

private:
    QList<Picture> m_pictures;
    QHash<QString, qsizetype> m_byKey;      // Key -> index
    QHash<QString, qsizetype> m_byFileName; // file name as stored -> first index
};

} // namespace lumo
