#include "calc/highlight/RtfText.h"

#include "platform/modSpeedUp.h"

namespace lumo {

namespace RtfText {

QString ColorEntry(quint32 color)
{
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color & 255).arg((color >> 8) & 255).arg((color >> 16) & 255);
}

void AppendEscaped(QString &out, QStringView text)
{
    qsizetype done = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out.append(text.mid(done, i - done));
            out.append(u'\\');
            out.append(c);
            done = i + 1;
        }
    }
    out.append(text.mid(done));
}

void Document::SetFrame(const QString &styleInclude, const QString &firstStyle)
{
    static const QString codeMarker = QStringLiteral("%CODE_INCLUDE%");
    QString frame = QStringLiteral("{\\rtf1\\ansi\\deff0%STYLE_INCLUDE%"
                                   "\\viewkind4\\uc1\\pard\\lang1031\\fs20 %STYLE%%CODE_INCLUDE%}\r\n");
    modSpeedUp::ReplaceIn(frame, u"%STYLE_INCLUDE%", styleInclude);
    modSpeedUp::ReplaceIn(frame, u"%STYLE%", firstStyle);
    // The lines go where the marker stands; keeping the halves apart saves
    // a replace over the whole converted text on every call.
    const qsizetype at = frame.indexOf(codeMarker);
    m_head = frame.left(at);
    m_tail = frame.mid(at + codeMarker.size());
}

QString Document::Write(const QString &text, const LineWriter &writeLine)
{
    m_builder.clear();
    if (text.isEmpty())
        return {};
    m_builder.reserve(text.size() * 2 + 64);
    // Escaping maps each character on its own, so the lines can be split
    // first and escaped piece by piece as they are written.
    for (const QString &line : modSpeedUp::Split(text, u"\r\n")) {
        writeLine(m_builder, line);
        m_builder.append(u"\\par\r\n");
    }
    QString result;
    result.reserve(m_head.size() + m_builder.size() + m_tail.size());
    result.append(m_head).append(m_builder).append(m_tail);
    return result;
}

}

} // namespace lumo
