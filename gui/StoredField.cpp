#include "gui/StoredField.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace lumo {

namespace StoredField {

namespace {

// The limit a line edit is made with, until a longer text needs more.
constexpr int DefaultLimit = 32767;

}

void Show(QLineEdit *edit, const QString &text, int typingLimit)
{
    const int limit = typingLimit > 0 ? typingLimit : DefaultLimit;
    const qsizetype needed = std::min<qsizetype>(text.size(), std::numeric_limits<int>::max());
    edit->setMaxLength(int(std::max<qsizetype>(limit, needed)));
    edit->setText(text);
}

} // namespace StoredField

} // namespace lumo
