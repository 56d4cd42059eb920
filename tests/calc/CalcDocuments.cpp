/*
 * Builds stored calculation documents for the tests. write creates a new database in a cModel,
 * replaces its head and exercise rows with the given ones and saves it to a path. fromJson reads
 * the variants list of a golden input into the same Variant form.
 */
#include "CalcDocuments.h"

#include "platform/Guid.h"
#include "document/cModel.h"

#include <QJsonArray>

namespace lumo {

namespace CalcDocuments {

void write(const QString &path, const QList<Variant> &variants, const Head &head)
{
    cModel model(DocumentKind::Calc);
    model.CreateDB();
    auto db = model.Connection();
    // A new database already contains rows, so both tables are cleared to leave exactly the given
    // head and variants.
    db->Execute(QStringLiteral("DELETE FROM exercise"));
    db->Execute(QStringLiteral("DELETE FROM head"));
    // The includes flag is stored as 1 or 0.
    db->Execute(QStringLiteral("INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,headAudience,"
                               "headPageType,headAuthor,headCopyright,headContentLanguage,headIncludes,headVersion,"
                               "headDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {head.guid, head.title, head.description, head.pageTopic, head.audience, head.pageType, head.author,
                 head.copyright, head.language, head.includes ? 1 : 0, head.version, head.date});
    for (const Variant &v : variants) {
        // An empty GUID is replaced by a new one so that every row has one. Given GUIDs are kept,
        // which lets tests select a variant by its GUID.
        db->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,"
                                   "exerciseImage) VALUES (?,?,?,?,?)"),
                    {v.guid.isEmpty() ? NewGuid() : v.guid, v.id, v.text, v.code, v.image});
    }
    // The file is saved only after all rows have been inserted.
    model.SaveFile(path);
}

QList<Variant> fromJson(const QJsonObject &object)
{
    QList<Variant> variants;
    for (const QJsonValue &value : object.value(QStringLiteral("variants")).toArray()) {
        const QJsonObject o = value.toObject();
        Variant v;
        v.guid = o.value(QStringLiteral("guid")).toString();
        // Missing keys give empty strings and id 0.
        v.id = o.value(QStringLiteral("id")).toInteger();
        v.text = o.value(QStringLiteral("text")).toString();
        v.code = o.value(QStringLiteral("code")).toString();
        v.image = o.value(QStringLiteral("image")).toString();
        variants.append(v);
    }
    return variants;
}

}

} // namespace lumo
