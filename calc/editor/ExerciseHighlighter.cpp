/*
 * Colours one editor document block by block. In the code language each line stands alone, and its
 * spans come from cFormatLUMOC. In the text language a colour can run across lines, so the colour
 * in force at a block's end is stored as the block state and read back by the next block.
 */
#include "ExerciseHighlighter.h"

namespace {

QColor toColor(quint32 rgb)
{
    // Red is in the lowest byte: 0xFF0080 gives red 128, green 0, blue 255.
    return QColor(int(rgb & 255), int((rgb >> 8) & 255), int((rgb >> 16) & 255));
}

}

ExerciseHighlighter::ExerciseHighlighter(Language language, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , mLanguage(language)
{
    if (language == Language::Code) {
        // One format per code style, taken from that style's fore colour and font flags.
        for (int style = 0; style < cFormatLUMOC::StyleCount; ++style) {
            const CStyleProps &props = mCode.Style(style);
            QTextCharFormat &format = mFormats[size_t(style)];
            format.setForeground(toColor(props.ForeColor()));
            format.setFontItalic(props.Font()->italic);
            format.setFontWeight(props.Font()->bold ? QFont::Bold : QFont::Normal);
            format.setFontUnderline(props.Font()->underline);
        }
    } else {
        // Only the value, input and bar indices get a colour; Automatic (0) and index 1 keep an
        // empty format, so they show in the editor's own colour.
        for (int index : {CFormatLUMOE::Value, CFormatLUMOE::Input, CFormatLUMOE::Bar})
            mFormats[size_t(index)].setForeground(toColor(mText.TableColor(index)));
    }
}

QTextCharFormat ExerciseHighlighter::Format(int style) const
{
    // at() throws std::out_of_range for a style outside 0 to 4.
    return mFormats.at(size_t(style));
}

void ExerciseHighlighter::highlightBlock(const QString &text)
{
    if (mLanguage == Language::Code) {
        for (const HighlightSpan &span : mCode.LineSpans(text))
            setFormat(span.start, span.length, mFormats[size_t(span.style)]);
        return;
    }
    // A colour left on at the end of a line runs on into the next one; the
    // block state carries it, and Qt recolours the following block when it
    // changes.
    int color = qMax(0, previousBlockState());
    for (const HighlightSpan &span : mText.LineSpans(text, color))
        setFormat(span.start, span.length, mFormats[size_t(span.style)]);
    // LineSpans has changed color to the colour in force at the line's end; storing it tells Qt to
    // recolour the next block when it differs.
    setCurrentBlockState(color);
}
