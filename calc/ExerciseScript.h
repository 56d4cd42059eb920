#pragma once

#include "document/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumo {

class PictureNames;
class cCompiler;
class cModel;

// What the variant editor hands to page generation, read from the document
// store: the exercise script of the whole document (export) or of one
// variant (preview), and the list of image files to copy beside the page.
// The variant editor delegates its ToHtml and ToImageList here; errors carry
// its tags (" ucExercise.ToHtml.", " ucExercise.ToImageList.").
class ExerciseScript
{
public:
    // PreviewMode false: all variants in order of exerciseId, statements of a
    // variant run together. PreviewMode true: only the variant with the given
    // GUID, every statement on its own line.
    static QString ToHtml(cModel &model, bool PreviewMode, const QString &VariantGuid = {});
    // The same from variants already read (in preview the shown one only),
    // their pictures named among themselves, or as given.
    static QString ToHtml(const QList<Variant> &variants, bool PreviewMode);
    static QString ToHtml(const QList<Variant> &variants, bool PreviewMode, const PictureNames &pictures);

    // The author's text shows a picture by its file name
    // (<img src="x.png">). Where that picture has another name beside the
    // page (two pictures of one file name, a name some file system
    // refuses), each src, href, background, poster or data attribute that
    // names it follows; a file name means the variant's own picture
    // (ownImage) first, else the first listed of that name.
    static QString FollowPictureNames(const QString &text, const PictureNames &pictures, const QString &ownImage);

    // The stored exerciseImage paths in order of exerciseId, in the shape of
    // ImageList.
    static QStringList ToImageList(cModel &model);

    // The first variant, in order of exerciseId, that does not compile, and
    // why, in the words of CodeMessage; nothing when all compile. With a
    // GUID only that variant is compiled.
    struct Problem
    {
        int Position = 0; // from 1
        QString Guid;
        QString Message;
    };
    static std::optional<Problem> FirstCompileProblem(cModel &model, const QString &OnlyGuid = {});

    // Hands a variant to the compiler the way page generation does (number
    // as 16-bit whole number, line ends as CR LF).
    static void AddVariant(cCompiler &compiler, const Variant &variant);
};

} // namespace lumo
