#pragma once

#include <QString>
#include <QStringList>

namespace lumo {

// What poppler's tools read from a PDF; empty when a tool fails.
namespace PdfText {

// The text of each page, in reading order, blanks and line ends as
// pdftotext writes them.
QStringList pages(const QString &pdf);
// pdfinfo's "Pages" and "Page size" lines.
int pageCount(const QString &pdf);
QString pageSize(const QString &pdf);
// The number of pictures (pdfimages -list) on each page, counted from 1.
QList<int> picturesPerPage(const QString &pdf, int pages);
// The pixel size of each picture ("40x20"), in the order pdfimages lists
// them.
QStringList pictureSizes(const QString &pdf);
// Runs of digits with an optional decimal comma ("5,40", "1780") in the text.
QStringList numbers(const QString &text);

} // namespace PdfText

} // namespace lumo
