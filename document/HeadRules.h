#pragma once

#include "document/PageHead.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace lumo {

class cModel;

// What the head editor's Save makes of the fields before they go into the
// head row, and the writing itself, without widgets.
namespace HeadRules {

// The version to store: the text read as a number of the locale, rounded
// half to even and kept within 1 ... 999. A text that is no number gives 1;
// a number beyond any whole number (9e9) is kept within the range like any
// other instead of failing.
int Version(const QString &text, const QLocale &locale = QLocale());

// The date or date and time a field text stands for: day.month.year (also
// with "/" or "-" between them, a two-digit year 00-29 meaning 20xx, 30-99
// 19xx) or year-month-day, either followed by hours:minutes[:seconds].
// Invalid when the text is no date. The time is invalid when the text held
// none.
struct FieldDate
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid(); }
};
FieldDate ParseDate(const QString &text);

// The headDate to store, as text SQLite and the head reader both understand:
// "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" when the field held a time. A date
// after now becomes today, one before 1 January 2012 becomes that day, a
// text that is no date becomes today.
QString StoredDate(const QString &text, const QDateTime &now = QDateTime::currentDateTime());

// The content language list of the editor, in its order.
QStringList Languages();
// The language field's text when it is left: its first two characters.
QString LanguageCode(const QString &text);

// Writes the fields into the head row, adding the row when the document has
// none. Into a stored row only the fields that differ from what the row
// shows when read (HeadRecord) are written; the others leave their columns
// untouched. The version and the date go through the rules above. Whether
// the row held changes afterwards (the document was modified). Errors are
// passed on untagged; the editor adds its own tag.
bool Write(cModel &model, const PageHead &fields, const QDateTime &now = QDateTime::currentDateTime(),
           const QLocale &locale = QLocale());

} // namespace HeadRules

} // namespace lumo
