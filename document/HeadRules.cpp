#include "document/HeadRules.h"

#include "document/HeadRecord.h"

#include "document/cModel.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace lumo {

namespace HeadRules {

namespace {

constexpr int MinVersion = 1;
constexpr int MaxVersion = 999;
const QDate Earliest(2012, 1, 1);

// Two-digit years as the Windows date parser reads them.
int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// The time after the date; false when it is no time of day (24:00, 10:61).
bool readTime(const QRegularExpressionMatch &m, int first, QTime &time)
{
    if (!m.hasCaptured(first))
        return true;
    const int hours = m.captured(first).toInt();
    const int minutes = m.captured(first + 1).toInt();
    const int seconds = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    if (!QTime::isValid(hours, minutes, seconds))
        return false;
    time = QTime(hours, minutes, seconds);
    return true;
}

}

int Version(const QString &text, const QLocale &locale)
{
    bool number = false;
    double value = locale.toDouble(text.trimmed(), &number);
    if (!number || std::isnan(value))
        return MinVersion;
    // Clamped before rounding, so that numbers beyond any whole number type
    // (9e9, 1e300) end at the top of the range instead of failing.
    value = std::clamp(value, double(MinVersion - 1), double(MaxVersion + 1));
    const int rounded = int(std::nearbyint(value)); // half to even under the default rounding mode
    return std::clamp(rounded, MinVersion, MaxVersion);
}

FieldDate ParseDate(const QString &text)
{
    static const QString time = QStringLiteral(R"((?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?)");
    static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})([./-])(\d{1,2})\2(\d{4}|\d{2}))") + time
                                             + QStringLiteral("$"));
    static const QRegularExpression yearFirst(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2}))") + time
                                              + QStringLiteral("$"));
    const QString trimmed = text.trimmed();
    FieldDate result;
    bool timeOk = true;
    if (const auto m = dayFirst.match(trimmed); m.hasMatch()) {
        result.date = QDate(fullYear(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
        timeOk = readTime(m, 5, result.time);
    } else if (const auto m = yearFirst.match(trimmed); m.hasMatch()) {
        result.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        timeOk = readTime(m, 4, result.time);
    }
    if (!result.date.isValid() || !timeOk)
        return {};
    return result;
}

QString StoredDate(const QString &text, const QDateTime &now)
{
    const QString dateOnly = QStringLiteral("yyyy-MM-dd");
    const FieldDate field = ParseDate(text);
    if (!field.isValid())
        return now.date().toString(dateOnly);
    const QDateTime moment(field.date, field.time.isValid() ? field.time : QTime(0, 0));
    if (moment > now)
        return now.date().toString(dateOnly);
    if (field.date < Earliest)
        return Earliest.toString(dateOnly);
    if (field.time.isValid())
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return field.date.toString(dateOnly);
}

QStringList Languages()
{
    return {QStringLiteral("de Deutsch"), QStringLiteral("en Englisch"), QStringLiteral("fr Französisch"),
            QStringLiteral("it Italienisch"), QStringLiteral("es Spanisch")};
}

QString LanguageCode(const QString &text)
{
    return text.left(2);
}

bool Write(cModel &model, const PageHead &fields, const QDateTime &now, const QLocale &locale)
{
    const auto rs = model.GetRecordset(QStringLiteral("Select * from head"));
    const bool newRow = rs->RecordCount() < 1;
    if (newRow)
        rs->AddNew();
    else
        rs->MoveFirst();
    // Only what the fields changed goes into a stored row: a field that
    // still shows its column as read leaves the column as it is, byte for
    // byte (a GUID in braces, a date with its time, a version beyond 999,
    // a type other than text).
    const PageHead shown = newRow ? PageHead() : HeadRecord::FromRow(*rs);
    auto set = [&](const char *column, bool differs, const QVariant &value) {
        if (newRow || differs)
            rs->SetValue(QLatin1String(column), value);
    };
    // Values of the types the store reads back, so that an unchanged field
    // is no change.
    set("headGUID", fields.id != shown.id, fields.id);
    set("headTitle", fields.title != shown.title, fields.title);
    set("headDescription", fields.description != shown.description, fields.description);
    set("headPageTopic", fields.pageTopic != shown.pageTopic, fields.pageTopic);
    set("headAudience", fields.audience != shown.audience, fields.audience);
    set("headPageType", fields.pageType != shown.pageType, fields.pageType);
    set("headAuthor", fields.author != shown.author, fields.author);
    set("headCopyright", fields.copyright != shown.copyright, fields.copyright);
    set("HeadIncludes", fields.includeScript != shown.includeScript, qlonglong(fields.includeScript ? 1 : 0));
    set("headContentLanguage", fields.contentLanguage != shown.contentLanguage, fields.contentLanguage);
    if (newRow || fields.version != shown.version)
        rs->SetValue(QStringLiteral("headVersion"), qlonglong(Version(fields.version, locale)));
    if (newRow || fields.date != shown.date)
        rs->SetValue(QStringLiteral("headDate"), StoredDate(fields.date, now));
    const bool changed = rs->HasPendingChanges();
    rs->UpdateBatch();
    return changed;
}

} // namespace HeadRules

} // namespace lumo
