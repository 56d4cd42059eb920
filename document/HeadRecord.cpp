/*
 * Reads the head row of a document into PageHead fields as the head editor shows them. Text
 * columns are read through StoredValue::Text, the include box through StoredValue::IsTrue, and the
 * date is shown as dd.MM.yyyy. Read falls back to the caller's defaults when the table has no row,
 * and tags its errors.
 */
#include "document/HeadRecord.h"

#include "platform/LumoError.h"
#include "platform/rc5/RichClient.h"
#include "document/StoredValue.h"
#include "document/cModel.h"

#include <QDateTime>
#include <QVariant>

namespace lumo {

namespace HeadRecord {

namespace {

const QString ShortDate = QStringLiteral("dd.MM.yyyy");

}

QString DateText(const QVariant &stored)
{
    // A missing date shows as an empty field.
    if (stored.isNull())
        return QString();
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().toString(ShortDate);
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date().toString(ShortDate);
    const QString text = stored.toString().trimmed();
    // The attempts run in order: ISO date and time, then date and time with a space, then the
    // first ten characters as an ISO date, then the short form. For example, "2015-03-07 10:20:00"
    // becomes "07.03.2015".
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // left(10) drops anything after the date, so "2015-03-07xyz" still reads as 7 March 2015.
    QDate date = dateTime.isValid() ? dateTime.date() : QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, ShortDate);
    // A text no attempt understood is returned trimmed, as stored.
    return date.isValid() ? date.toString(ShortDate) : text;
}

PageHead NewQuizDefaults()
{
    PageHead head;
    head.contentLanguage = QStringLiteral("de");
    head.includeScript = true;
    return head;
}

PageHead FromRow(const rc5::cRecordset &rs)
{
    auto text = [&](const char *column) { return StoredValue::Text(rs.Value(QLatin1String(column))); };
    PageHead head;
    head.id = text("headGUID");
    head.title = text("headTitle");
    head.description = text("headDescription");
    head.pageTopic = text("headPageTopic");
    head.audience = text("headAudience");
    head.pageType = text("headPageType");
    head.author = text("headAuthor");
    head.copyright = text("headCopyright");
    head.contentLanguage = text("headContentLanguage");
    head.version = text("headVersion");
    head.date = DateText(rs.Value(QStringLiteral("headDate")));
    head.includeScript = StoredValue::IsTrue(rs.Value(QStringLiteral("headIncludes")));
    return head;
}

PageHead Read(cModel &model, const PageHead &withoutRow)
{
    return withErrorTag(u" ucSettings.Read.", [&] {
        const auto rs = model.GetRecordset(QStringLiteral("Select * from head"), true);
        // With no head row, the caller's defaults stand in.
        if (rs->RecordCount() < 1)
            return withoutRow;
        // Only the first row is read, even if the table holds more.
        rs->MoveFirst();
        return FromRow(*rs);
    });
}

} // namespace HeadRecord

} // namespace lumo
