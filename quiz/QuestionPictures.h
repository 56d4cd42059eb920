#pragma once

#include <QString>

namespace lumo {

// The pictures an imported file names: a question bank is untrusted, so a
// picture is taken only from the imported file's own folder and below,
// never by an absolute path, a ".." or a link leading out of it, nor from
// the web.
namespace QuestionPictures {

struct Taken
{
    // The path to store: the picture's canonical path inside the folder
    // (links resolved), or, for a text that came from no file, the relative
    // name as written, which the document's own folder resolves. Empty when
    // the picture is not taken.
    QString path;
    // Why it is not taken, as a sentence: "Das Bild „x“ liegt außerhalb des
    // Ordners der Datei und wird nicht übernommen."; empty when it is.
    QString refusal;
};

// source: the picture as the file names it (a file path, relative or not,
// with "/" or "\", or an address); folder: the imported file's folder,
// empty for a text from the clipboard or standard input.
Taken Take(const QString &source, const QString &folder);

// The sentence for a picture of a question that already has one.
QString SecondPicture(const QString &source);

// The sentence for a picture in an answer, which shows text alone.
QString InAnswer(const QString &source);

} // namespace QuestionPictures

} // namespace lumo
