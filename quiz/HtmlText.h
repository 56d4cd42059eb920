#pragma once

#include <QString>

namespace lumo {

// Question texts between HTML and the plain text the quiz page shows: the
// page writes every character of a question as it is, so HTML from another
// program is turned into the text it displays.
namespace HtmlText {

// The text an HTML fragment shows: runs of white space as one space, line
// breaks for <br> and the ends of paragraphs, list items and headings, tags
// dropped, character references decoded. The first picture's source (a
// platform's "@@PLUGINFILE@@/" prefix taken off, percent escapes decoded)
// and description go to image and imageAlt when asked for; a picture on
// the web is not taken.
QString ToPlain(const QString &html, QString *image = nullptr, QString *imageAlt = nullptr);

// Plain text as HTML: & < > " as references, line breaks as <br>.
QString FromPlain(const QString &text);

} // namespace HtmlText

} // namespace lumo
