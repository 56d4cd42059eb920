/*
 * Walks the RTF one character at a time, keeping the brace depth, whether it is inside the font
 * table or the colour table, and the Look in force. Control words either change that state or
 * build colour-table entries. Ordinary characters at depth 1, outside both tables, go into the
 * current Line, each with a copy of the Look. \par closes a line, and a line still holding text at
 * the end is kept too.
 */
#include "RtfReader.h"

#include <gtest/gtest.h>

namespace lumo {

namespace RtfReader {

namespace {

// A cursor over the string: at is the index of the next unread character, shared by Read and word.
// rtf is a reference, so the string must outlive the Reader.
struct Reader
{
    const QString &rtf;
    qsizetype at = 0;

    bool atEnd() const { return at >= rtf.size(); }

    // A control word after its backslash: letters, an optional signed
    // number, and one blank that belongs to it.
    void word(QString &name, int &number, bool &hasNumber)
    {
        name.clear();
        while (!atEnd() && rtf[at].isLetter())
            name += rtf[at++];
        QString digits;
        if (!atEnd() && rtf[at] == u'-')
            digits += rtf[at++];
        while (!atEnd() && rtf[at].isDigit())
            digits += rtf[at++];
        hasNumber = !digits.isEmpty();
        number = digits.toInt();
        if (!atEnd() && rtf[at] == u' ')
            ++at;
    }
};

}

QList<Line> Read(const QString &rtf)
{
    QList<Line> lines;
    // Colours in table order. Index 0 is the empty first entry, stored as an invalid QColor for
    // the automatic colour.
    QList<QColor> table;
    QColor entry;
    bool entrySet = false;
    bool inColorTable = false;
    // Holds the depth of the group that opened \fonttbl. 0 means no skipping, which works because
    // that group always lies inside the outer group at depth 1 or deeper.
    int skipDepth = 0; // inside the font table
    int depth = 0;
    Look look;
    Line line;
    Reader r{rtf};
    QString name;
    int number = 0;
    bool hasNumber = false;
    while (!r.atEnd()) {
        const QChar c = rtf[r.at];
        if (c == u'{') {
            ++depth;
            ++r.at;
            continue;
        }
        if (c == u'}') {
            // Only the closing brace of the group that opened the font table ends the skipping;
            // braces nested inside it leave it on.
            if (skipDepth == depth)
                skipDepth = 0;
            // The first closing brace after \colortbl ends the table.
            if (inColorTable)
                inColorTable = false;
            --depth;
            ++r.at;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++r.at;
            continue;
        }
        if (c == u'\\') {
            ++r.at;
            if (r.atEnd()) {
                ADD_FAILURE() << "backslash at the end";
                break;
            }
            const QChar next = rtf[r.at];
            if (next == u'\\' || next == u'{' || next == u'}') {
                ++r.at;
                // An escaped brace or backslash counts as text under the same rule as an ordinary
                // character.
                if (!skipDepth && !inColorTable && depth == 1) {
                    line.text += next;
                    line.looks.append(look);
                }
                continue;
            }
            r.word(name, number, hasNumber);
            if (name == u"fonttbl") {
                skipDepth = depth;
            } else if (name == u"colortbl") {
                inColorTable = true;
                // Each entry starts black. entrySet records whether any control word came before
                // the ';', so a bare ';' becomes the automatic colour.
                entry = QColor(0, 0, 0);
                entrySet = false;
            } else if (inColorTable) {
                entrySet = true;
                if (name == u"red")
                    entry.setRed(number);
                else if (name == u"green")
                    entry.setGreen(number);
                else if (name == u"blue")
                    entry.setBlue(number);
            } else if (skipDepth) {
            } else if (name == u"par") {
                // Lines may be empty: "\par\par" appends one line with no text.
                lines.append(line);
                line = Line{};
            } else if (name == u"cf") {
                // \cf0 goes back to the automatic colour. table.value returns an invalid QColor
                // for an index past the end, which the check below reports.
                look.color = number == 0 ? QColor() : table.value(number);
                if (number != 0 && !table.value(number).isValid())
                    ADD_FAILURE() << "colour " << number << " is not in the table";
            } else if (name == u"i") {
                // \i and \i1 switch italic on and \i0 switches it off; \b works the same way
                // below.
                look.italic = !hasNumber || number != 0;
            } else if (name == u"b") {
                look.bold = !hasNumber || number != 0;
            } else if (name == u"ul") {
                look.underline = true;
            } else if (name == u"ulnone") {
                look.underline = false;
            } else if (name == u"rtf" || name == u"ansi" || name == u"deff" || name == u"viewkind" || name == u"uc"
                       || name == u"pard" || name == u"lang" || name == u"fs" || name == u"f" || name == u"cb") {
            } else {
                ADD_FAILURE() << "unknown control word " << name.toStdString();
            }
            continue;
        }
        // In the colour table, ';' closes an entry and every other character is ignored.
        ++r.at;
        if (inColorTable) {
            if (c == u';') {
                // The first, empty entry is the automatic colour.
                table.append(entrySet ? entry : QColor());
                entry = QColor(0, 0, 0);
                entrySet = false;
            }
            continue;
        }
        // Text in nested groups outside the tables is dropped, since only depth 1 is shown.
        if (skipDepth || depth != 1)
            continue;
        line.text += c;
        line.looks.append(look);
    }
    // Text after the last \par still forms a line, but a document ending in \par gets no extra
    // empty line.
    if (!line.text.isEmpty())
        lines.append(line);
    return lines;
}

}

} // namespace lumo
