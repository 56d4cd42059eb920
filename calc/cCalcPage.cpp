#include "cCalcPage.h"

#include "LumoError.h"
#include "cExerciseScript.h"
#include "cModel.h"

#include <QDateTime>

namespace {

QString dateText(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate date = dateTime.isValid() ? dateTime.date() : QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

bool flag(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return text.toDouble() != 0.0;
}

} // namespace

PageHead cCalcPage::ReadHead(cModel &model)
{
    return withErrorTag(u" ucSettings.Read.", [&] {
        PageHead head;
        const auto rs = model.GetRecordset(QStringLiteral("Select * from head"), true);
        if (rs->RecordCount() == 0)
            return head;
        rs->MoveFirst();
        auto text = [&](const char *column) { return rs->Value(QLatin1String(column)).toString(); };
        head.title = text("headTitle");
        head.description = text("headDescription");
        head.pageTopic = text("headPageTopic");
        head.audience = text("headAudience");
        head.pageType = text("headPageType");
        head.author = text("headAuthor");
        head.copyright = text("headCopyright");
        head.id = text("headGUID");
        head.version = text("headVersion");
        head.contentLanguage = text("headContentLanguage");
        head.date = dateText(rs->Value(QStringLiteral("headDate")));
        head.includeScript = flag(rs->Value(QStringLiteral("headIncludes")));
        return head;
    });
}

QString cCalcPage::CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                              const QString &VariantGuid)
{
    return withErrorTag(u" Main.CreateCode.", [&] {
        if (ScriptOnly)
            return cExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
        const QString frame = PageFrame::ToHtml(ReadHead(model), PreviewMode, archive);
        const QString script = cExerciseScript::ToHtml(model, PreviewMode, VariantGuid);
        return PageFrame::InsertScript(frame, script);
    });
}
