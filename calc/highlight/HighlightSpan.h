#pragma once

#include <QList>

namespace lumo {

// A coloured stretch of one line: start and length in the line as the editor
// shows it (unescaped), and the highlighter's style number.
struct HighlightSpan
{
    int start = 0;
    int length = 0;
    int style = 0;

    friend bool operator==(const HighlightSpan &, const HighlightSpan &) = default;
};

using HighlightSpans = QList<HighlightSpan>;

} // namespace lumo
