#pragma once

#include <QString>
#include <QStringView>

namespace lumo {

// Pieces shared by both highlighters' RTF output.
namespace RtfText {

// "\redR\greenG\blueB;" of a colour with red in the lowest byte.
QString ColorEntry(quint32 color);

// Appends text with backslash and braces escaped.
void AppendEscaped(QString &out, QStringView text);

// The document frame around the converted lines: everything before and
// after the lines, built once per highlighter from its style tables.
struct Frame
{
    QString head;
    QString tail;
};
Frame BuildFrame(const QString &styleInclude, const QString &firstStyle);

}

} // namespace lumo
