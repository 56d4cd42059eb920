#include "editors/calc/ExerciseHighlighter.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

namespace lumo {

namespace {

QColor toColor(quint32 rgb)
{
    return QColor(int(rgb & 255), int((rgb >> 8) & 255), int((rgb >> 16) & 255));
}

}

ExerciseHighlighter::ExerciseHighlighter(Language language, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , mLanguage(language)
{
    if (language == Language::Code) {
        for (int style = 0; style < cFormatLUMOC::StyleCount; ++style) {
            const CStyleProps &props = mCode.Style(style);
            QTextCharFormat &format = mFormats[size_t(style)];
            format.setForeground(toColor(props.ForeColor()));
            format.setFontItalic(props.Font()->italic);
            format.setFontWeight(props.Font()->bold ? QFont::Bold : QFont::Normal);
            format.setFontUnderline(props.Font()->underline);
        }
    } else {
        for (int index : {CFormatLUMOE::Value, CFormatLUMOE::Input, CFormatLUMOE::Bar})
            mFormats[size_t(index)].setForeground(toColor(mText.TableColor(index)));
    }
    mStep.setInterval(0);
    connect(&mStep, &QTimer::timeout, this, &ExerciseHighlighter::step);
}

void ExerciseHighlighter::ColourInSteps()
{
    mFrontier = FirstBlocks;
    mStep.start();
}

void ExerciseHighlighter::step()
{
    QTextDocument *doc = document();
    const int from = mFrontier;
    const int count = doc ? doc->blockCount() : 0;
    mFrontier = from + StepBlocks >= count ? NoFrontier : from + StepBlocks;
    const QScopedValueRollback stepping(mStepping, true);
    for (QTextBlock block = doc ? doc->findBlockByNumber(from) : QTextBlock();
         block.isValid() && (mFrontier == NoFrontier || block.blockNumber() < mFrontier); block = block.next())
        rehighlightBlock(block);
    if (mFrontier == NoFrontier) {
        mStep.stop();
        Q_EMIT Completed();
    }
}

QTextCharFormat ExerciseHighlighter::Format(int style) const
{
    return mFormats.at(size_t(style));
}

void ExerciseHighlighter::highlightBlock(const QString &text)
{
    // Formats cost Qt a new layout of the block: the blocks a later step
    // colours get none yet, only their carried colour.
    const bool coloured = currentBlock().blockNumber() < mFrontier && text.size() <= LongLine;
    // Qt drops a block's glyphs after each layout and shapes the whole line
    // again for every paint and caret position; on a line of megabytes
    // that is a second per blink of the caret.
    currentBlock().layout()->setCacheEnabled(text.size() > LongLine);
    const auto apply = [&](const HighlightSpan &span) {
        if (coloured)
            setFormat(span.start, span.length, mFormats[size_t(span.style)]);
    };
    if (mLanguage == Language::Code) {
        if (coloured) {
            for (const HighlightSpan &span : mCode.LineSpans(text))
                apply(span);
        }
        return;
    }
    // A colour left on at the end of a line runs on into the next one; the
    // block state carries it, and Qt recolours the following block when it
    // changes.
    int color = qMax(0, previousBlockState());
    for (const HighlightSpan &span : mText.LineSpans(text, color))
        apply(span);
    setCurrentBlockState(color);
}

} // namespace lumo
