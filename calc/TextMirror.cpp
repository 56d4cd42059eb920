/*
 * Keeps the text in one vector with a gap of unused characters at the last edit: the text before
 * the gap lies in [0, mGapStart), the text after it in [mGapEnd, size). Replace moves the gap to
 * the edit, widens it over the removed characters and writes the insertion into it; Mid reads
 * across the gap.
 */
#include "calc/TextMirror.h"

#include <algorithm>

namespace lumo {

void TextMirror::Reset(QStringView text)
{
    mBuffer.assign(text.utf16(), text.utf16() + text.size());
    mGapStart = text.size();
    // The whole text stands before a gap of 1024 characters, so the first insertions need no new
    // buffer.
    mBuffer.resize(size_t(text.size() + 1024));
    mGapEnd = qsizetype(mBuffer.size());
}

QString TextMirror::Mid(qsizetype position, qsizetype length) const
{
    QString result;
    if (length <= 0)
        return result;
    result.resize(length);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    const qsizetype end = position + length;
    // Example, gap 5..20: Mid(3, 4) gives end 7 and beforeGap 2; the other 2 characters start at
    // mGapEnd.
    const qsizetype beforeGap = std::max<qsizetype>(0, std::min(end, mGapStart) - position);
    if (beforeGap > 0)
        out = std::copy_n(mBuffer.data() + position, beforeGap, out);
    const qsizetype from = std::max(position, mGapStart);
    if (end > from)
        std::copy_n(mBuffer.data() + mGapEnd + (from - mGapStart), end - from, out);
    return result;
}

void TextMirror::MoveGap(qsizetype position)
{
    char16_t *data = mBuffer.data();
    if (position < mGapStart) {
        const qsizetype count = mGapStart - position;
        // Backward, as source and destination may overlap while text shifts right.
        std::copy_backward(data + position, data + mGapStart, data + mGapEnd);
        mGapStart -= count;
        mGapEnd -= count;
    } else if (position > mGapStart) {
        const qsizetype count = position - mGapStart;
        std::copy_n(data + mGapEnd, count, data + mGapStart);
        mGapStart += count;
        mGapEnd += count;
    }
}

void TextMirror::Replace(qsizetype position, qsizetype removed, QStringView inserted)
{
    MoveGap(position);
    // The removed characters follow the gap once it is moved, so widening the gap drops them.
    mGapEnd += removed;
    if (mGapEnd - mGapStart < inserted.size()) {
        const qsizetype tail = qsizetype(mBuffer.size()) - mGapEnd;
        // The new gap holds the insertion plus 1024 and an eighth of the text, so repeated growth
        // stays rare.
        const qsizetype gap = inserted.size() + 1024 + Size() / 8;
        std::vector<char16_t> grown(size_t(mGapStart + gap + tail));
        std::copy_n(mBuffer.data(), mGapStart, grown.data());
        std::copy_n(mBuffer.data() + mGapEnd, tail, grown.data() + mGapStart + gap);
        mBuffer.swap(grown);
        mGapEnd = mGapStart + gap;
    }
    std::copy_n(inserted.utf16(), inserted.size(), mBuffer.data() + mGapStart);
    mGapStart += inserted.size();
}

} // namespace lumo
