#include "QuizPage.h"

#include "LumoError.h"
#include "QuestionScript.h"
#include "cModel.h"

#include <QDate>
#include <QDateTime>

namespace {

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A stored date in the form the head editor shows ("dd.mm.yyyy"); a value
// that is no recognisable date is shown as it stands.
QString dateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString stored = value.toString().trimmed();
    QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(stored, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : stored;
}

bool isTicked(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number != 0;
    const QString stored = value.toString().trimmed();
    return stored.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

PageHead QuizPage::ReadHead(cModel &model)
{
    return withErrorTag(u" ucSettings.Read.", [&] {
        PageHead head;
        auto rs = model.GetRecordset(QStringLiteral("Select * from head"), true);
        if (rs->RecordCount() < 1) {
            head.contentLanguage = QStringLiteral("de");
            head.includeScript = true;
            return head;
        }
        rs->MoveFirst();
        head.id = text(rs->Value(QStringLiteral("headGUID")));
        head.title = text(rs->Value(QStringLiteral("headTitle")));
        head.description = text(rs->Value(QStringLiteral("headDescription")));
        head.pageTopic = text(rs->Value(QStringLiteral("headPageTopic")));
        head.audience = text(rs->Value(QStringLiteral("headAudience")));
        head.pageType = text(rs->Value(QStringLiteral("headPageType")));
        head.author = text(rs->Value(QStringLiteral("headAuthor")));
        head.copyright = text(rs->Value(QStringLiteral("headCopyright")));
        head.contentLanguage = text(rs->Value(QStringLiteral("headContentLanguage")));
        head.version = text(rs->Value(QStringLiteral("headVersion")));
        head.date = dateText(rs->Value(QStringLiteral("headDate")));
        head.includeScript = isTicked(rs->Value(QStringLiteral("headIncludes")));
        return head;
    });
}

namespace {

QString assemble(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode, bool scriptOnly)
{
    if (scriptOnly)
        return QuestionScript::ToHtml(model, PreviewMode);
    const QString frame = PageFrame::ToHtml(head, PreviewMode, archive);
    const QString script = QuestionScript::ToHtml(model, PreviewMode);
    return PageFrame::InsertScript(frame, script);
}

}

QString QuizPage::CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool scriptOnly)
{
    return withErrorTag(u" Main.CreateCode.", [&] {
        const PageHead head = scriptOnly ? PageHead() : ReadHead(model);
        return assemble(model, head, archive, PreviewMode, scriptOnly);
    });
}

QString QuizPage::CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                             bool scriptOnly)
{
    return withErrorTag(u" Main.CreateCode.", [&] { return assemble(model, head, archive, PreviewMode, scriptOnly); });
}
