#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace lumo {

// A copy of an editor's text kept as a gap buffer: edits near the previous
// one cost as much as the characters they touch, not the length of the
// text.
class TextMirror
{
public:
    void Reset(QStringView text);
    qsizetype Size() const { return qsizetype(mBuffer.size()) - (mGapEnd - mGapStart); }
    QString Mid(qsizetype position, qsizetype length) const;
    QString Text() const { return Mid(0, Size()); }
    void Replace(qsizetype position, qsizetype removed, QStringView inserted);

private:
    void MoveGap(qsizetype position);

    std::vector<char16_t> mBuffer;
    qsizetype mGapStart = 0;
    qsizetype mGapEnd = 0;
};

} // namespace lumo
