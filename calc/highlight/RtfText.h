#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace lumo {

// Pieces shared by both highlighters' RTF output.
namespace RtfText {

// "\redR\greenG\blueB;" of a colour with red in the lowest byte.
QString ColorEntry(quint32 color);

// Appends text with backslash and braces escaped.
void AppendEscaped(QString &out, QStringView text);

// The RTF document both highlighters write: a frame built once from the
// highlighter's style tables, and the text's lines inside it, each written
// by the highlighter's own line rule and ended by a paragraph mark.
class Document
{
public:
    // Appends one line (without its end) to out.
    using LineWriter = std::function<void(QString &out, QStringView line)>;

    // styleInclude: the font and colour tables; firstStyle: the switch in
    // force before the first line.
    void SetFrame(const QString &styleInclude, const QString &firstStyle);

    // The complete document of a text with CR LF line ends; empty text
    // gives an empty text.
    QString Write(const QString &text, const LineWriter &writeLine);

private:
    QString m_head;
    QString m_tail;
    // Kept between calls, so that its memory is reused while typing.
    QString m_builder;
};

}

} // namespace lumo
