#pragma once

#include <QString>

class QVariant;

namespace lumo {

// How values read from a document are understood, the same way in every
// part that reads them.
namespace StoredValue {

// A stored cell as text; an empty cell (NULL) gives an empty text.
QString Text(const QVariant &stored);

// A yes/no column: any non-zero number is true, whatever its sign, as is the
// text "true" in any letter case; everything else is false.
bool IsTrue(const QVariant &stored);

// A file path stored in a document, made usable on this system: documents
// written on Windows separate folders with "\", so every "\" becomes "/"; a
// relative path is taken from the folder of the document (documentPath; with
// none it stays relative). Only paths read from documents go through here:
// paths typed by the user or given on the command line are used as they
// stand, since "\" is an ordinary file-name character on Linux.
QString LocalPath(const QString &stored, const QString &documentPath);

// The file name of a stored path: the text after its last "\" or "/".
QString FileName(const QString &stored);

} // namespace StoredValue

} // namespace lumo
