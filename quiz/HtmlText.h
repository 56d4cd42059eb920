#pragma once

#include <QList>
#include <QString>

namespace lumo {

// Question texts between HTML and the plain text the quiz page shows: the
// page writes every character of a question as it is, so HTML from another
// program is turned into the text it displays.
namespace HtmlText {

// A picture an HTML fragment names: its source as written (a platform's
// "@@PLUGINFILE@@/" prefix taken off and percent escapes decoded for a
// file, a web address as it stands) and what it shows.
struct Picture
{
    QString source;
    QString alt;
};

// The text an HTML fragment shows: runs of white space as one space, line
// breaks for <br> and the ends of paragraphs, list items and headings, tags
// dropped, character references decoded. Every picture with a source goes
// to pictures, in order, when asked for. One pass over the text, whatever
// it holds.
QString ToPlain(const QString &html, QList<Picture> *pictures = nullptr);

// Plain text as HTML: & < > " as references, line breaks as <br>.
QString FromPlain(const QString &text);

} // namespace HtmlText

} // namespace lumo
