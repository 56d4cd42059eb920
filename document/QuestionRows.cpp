/*
 * Maps rows of table body to Question values and back. FromRow reads the current row and tolerates
 * the absent bodyImageAlt and bodyKind columns of older documents. ToRow writes only the fields
 * marked in QuestionEdits. ReadAll and Read query through the model, and Update finds a row by
 * GUID, applies ToRow and commits with UpdateBatch. Append inserts new rows in one transaction,
 * with fresh GUIDs and ids following the highest stored bodyId.
 */
#include "document/QuestionRows.h"

#include "document/ImageList.h"
#include "document/StoreTransaction.h"
#include "document/StoredValue.h"
#include "document/cModel.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "platform/rc5/RichClient.h"

#include <algorithm>

namespace lumo {

namespace QuestionRows {

namespace {

// Rows come in bodyId order, which Append raises by one for each new row.
const QString InOrder = QStringLiteral("SELECT * FROM body ORDER BY bodyId");
const QString ByGuid = QStringLiteral("SELECT * FROM body WHERE bodyGUID=?");
// Documents of older versions of the program do not have it.
const QString ImageAlt = QStringLiteral("bodyImageAlt");
const QString Kind = QStringLiteral("bodyKind");

QString responseColumn(int slot)
{
    // Slots count from 0 and columns from 1: slot 0 is bodyResponse1, slot 9 is bodyResponse10.
    return QStringLiteral("bodyResponse") + QString::number(slot + 1);
}

QString flagColumn(int slot)
{
    return QStringLiteral("bodyGuelty") + QString::number(slot + 1);
}

// Compared without case, so a column stored as BODYKIND is found too.
bool hasField(const rc5::cRecordset &rs, const QString &name)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        if (rs.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The number of responses as a whole number, whatever the cell holds.
qint64 wholeNumber(const QVariant &value)
{
    // For example, "7" gives 7, while "3.9" fails as an integer, reads as the double 3.9 and is
    // truncated to 3; "abc" gives 0.
    bool ok = false;
    qlonglong n = value.toLongLong(&ok);
    if (!ok) {
        const double d = value.toDouble(&ok);
        n = ok ? qlonglong(d) : 0;
    }
    return n;
}

} // namespace

Question FromRow(const rc5::cRecordset &body)
{
    Question question;
    question.guid = StoredValue::Text(body.Value(QStringLiteral("bodyGUID")));
    question.question = StoredValue::Text(body.Value(QStringLiteral("bodyQuestion")));
    question.image = StoredValue::Text(body.Value(QStringLiteral("bodyImage")));
    if (hasField(body, ImageAlt))
        question.imageAlt = StoredValue::Text(body.Value(ImageAlt));
    if (hasField(body, Kind)) {
        const QVariant kind = body.Value(Kind);
        bool whole = false;
        // A null cell reads as 0, multiple choice. For example, 258 (2 | 256) is a case-sensitive
        // short answer, 257 fails KnownKind and leaves multiple choice while storedKind keeps 257,
        // and "x" becomes -1.
        const qint64 stored = kind.isNull() ? 0 : kind.toLongLong(&whole);
        // A cell that is no whole number is no kind this program knows.
        question.storedKind = kind.isNull() || whole ? stored : -1;
        if (Question::KnownKind(question.storedKind)) {
            question.kind = QuestionKind(question.storedKind & ~Question::CaseSensitiveBit);
            question.caseSensitive = (question.storedKind & Question::CaseSensitiveBit) != 0;
        }
    }
    for (int slot = 0; slot < Question::ResponseSlots; ++slot) {
        question.responses[slot] = StoredValue::Text(body.Value(responseColumn(slot)));
        question.correct[slot] = StoredValue::IsTrue(body.Value(flagColumn(slot)));
    }
    const QVariant count = body.Value(QStringLiteral("bodyResponses"));
    bool isNumber = false;
    const int value = count.toInt(&isNumber);
    // For example, 15 gives responseCount 10 with storedResponseCount 15, 0 gives 1, and "abc"
    // gives 4 with storedResponseCount 0.
    question.responseCount = isNumber ? std::clamp(value, int(Question::MinResponses), int(Question::ResponseSlots))
                                      : Question::DefaultResponses;
    question.storedResponseCount = wholeNumber(count);
    return question;
}

void ToRow(rc5::cRecordset &body, const Question &question, const QuestionEdits &edits)
{
    if (edits.question)
        body.SetValue(QStringLiteral("bodyQuestion"), question.question);
    if (edits.responseCount)
        body.SetValue(QStringLiteral("bodyResponses"), question.responseCount);
    if (edits.image)
        body.SetValue(QStringLiteral("bodyImage"), question.image);
    // An empty description over a row that has none stored is no change.
    if (edits.imageAlt && hasField(body, ImageAlt)) {
        // Written only when the text differs, so an unchanged description leaves nothing pending
        // for Update to report.
        if (StoredValue::Text(body.Value(ImageAlt)) != question.imageAlt)
            body.SetValue(ImageAlt, question.imageAlt);
    } else if (edits.imageAlt && !question.imageAlt.isEmpty()) {
        // Without the column a description has nowhere to go, so a non-empty one throws instead of
        // being dropped.
        throw LumoError::runtime(LumoErrors::InvalidArgument);
    }
    // Multiple choice over a row without the column is no change either.
    if (edits.kind && hasField(body, Kind)) {
        const QVariant stored = body.Value(Kind);
        bool whole = false;
        const qint64 value = stored.toLongLong(&whole);
        // A cell that is no whole number is always overwritten; an equal number is left alone, so
        // no change is pending.
        if (!whole || value != question.KindValue())
            body.SetValue(Kind, question.KindValue());
    } else if (edits.kind && question.KindValue() != 0) {
        // Only plain multiple choice has the value 0, which is how a row without the column
        // already reads.
        throw LumoError::runtime(LumoErrors::InvalidArgument);
    }
    for (int slot = 0; slot < Question::ResponseSlots; ++slot) {
        if (edits.responses[slot])
            body.SetValue(responseColumn(slot), question.responses[slot]);
        if (edits.flags[slot])
            body.SetValue(flagColumn(slot), question.correct[slot] ? 1 : 0);
    }
}

QList<Question> ReadAll(cModel &model)
{
    QList<Question> questions;
    const auto rs = model.GetRecordset(InOrder, true);
    // An empty table gives an empty list without moving the cursor.
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            questions.append(FromRow(*rs));
    }
    return questions;
}

std::optional<Question> Read(cModel &model, const QString &guid)
{
    const auto rs = model.GetRecordset(ByGuid, true, {guid});
    // An unknown GUID gives nothing; if several rows share one, only the first is read.
    if (rs->RecordCount() < 1)
        return std::nullopt;
    rs->MoveFirst();
    return FromRow(*rs);
}

QStringList Images(cModel &model)
{
    return ImageList::Read(model, QStringLiteral("SELECT bodyImage FROM body ORDER BY bodyId"),
                           QStringLiteral("bodyImage"));
}

bool Update(cModel &model, const Question &question, const QuestionEdits &edits)
{
    const auto rs = model.GetRecordset(ByGuid, false, {question.guid});
    // No row with that GUID: nothing is written and the result is false.
    if (rs->RecordCount() < 1)
        return false;
    rs->MoveFirst();
    ToRow(*rs, question, edits);
    // Taken before UpdateBatch, so the result tells whether ToRow set any value; with no edits
    // marked it is false.
    const bool changed = rs->HasPendingChanges();
    rs->UpdateBatch();
    return changed;
}

QStringList Append(cModel &model, const QList<Question> &questions)
{
    QStringList guids;
    if (questions.isEmpty())
        return guids;
    // The insert names bodyImageAlt and bodyKind, so the columns an older document lacks are added
    // first.
    model.AddMissingColumns();
    const auto connection = model.Connection();
    // All the rows or none, through one statement prepared once: the time
    // grows with the rows and nothing else.
    StoreTransaction transaction(model);
    const QVariant last = connection->Scalar(QStringLiteral("SELECT MAX(bodyId) FROM body"));
    // An empty table gives a null MAX, so numbering starts at 1; otherwise it continues after the
    // highest id, for example 7 gives 8, 9, and so on.
    qint64 number = last.isValid() && !last.isNull() ? last.toLongLong() : 0;
    QString columns = QStringLiteral("bodyGUID,bodyId,bodyQuestion,bodyImage,bodyImageAlt,bodyKind,bodyResponses");
    QString marks = QStringLiteral("?,?,?,?,?,?,?");
    for (int slot = 0; slot < Question::ResponseSlots; ++slot) {
        columns += u',' + responseColumn(slot) + u',' + flagColumn(slot);
        marks += QStringLiteral(",?,?");
    }
    const auto insert = connection->CreateCommand(QStringLiteral("INSERT INTO body (") + columns
                                                  + QStringLiteral(") VALUES (") + marks + u')');
    guids.reserve(questions.size());
    QVariantList row;
    // Seven fixed columns plus two per slot make 27 values, one for each mark in the statement.
    row.reserve(7 + 2 * Question::ResponseSlots);
    for (const Question &question : questions) {
        const QString guid = NewGuid();
        row.clear();
        // No description stays no value, as an edited row keeps it.
        row << guid << ++number << question.question << question.image
            << (question.imageAlt.isEmpty() ? QVariant() : QVariant(question.imageAlt)) << question.KindValue()
            << question.responseCount;
        for (int slot = 0; slot < Question::ResponseSlots; ++slot)
            row << question.responses[slot] << (question.correct[slot] ? 1 : 0);
        insert->Execute(row);
        guids.append(guid);
    }
    // The GUIDs come back in the order of the questions given.
    transaction.Commit();
    return guids;
}

} // namespace QuestionRows

} // namespace lumo
