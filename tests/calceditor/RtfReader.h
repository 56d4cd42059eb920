#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace lumo {

// Reads back what the highlighters' RTF shows: the text of every line and,
// per character, the colour and font style in force, as a rich-text box
// would display them. Knows the control words those documents use.
namespace RtfReader {

struct Look
{
    QColor color; // invalid: the automatic colour
    bool italic = false;
    bool bold = false;
    bool underline = false;

    friend bool operator==(const Look &, const Look &) = default;
};

struct Line
{
    QString text;
    QList<Look> looks; // one per character of text
};

// Fails the current test and returns what it read so far on anything it
// does not understand.
QList<Line> Read(const QString &rtf);

}

} // namespace lumo
