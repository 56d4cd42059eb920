/*
 * Converts rows of the exercise table into Variant values and back. Reads use read-only
 * recordsets, either in exerciseId order or by GUID. Update opens the row writable, lets ToRow set
 * only the fields marked in VariantEdits, and commits them with UpdateBatch. GUID lookups bind the
 * GUID as a parameter of the ByGuid statement.
 */
#include "document/VariantRows.h"

#include "document/ImageList.h"
#include "document/StoredValue.h"
#include "document/cModel.h"
#include "platform/rc5/RichClient.h"

namespace lumo {

namespace VariantRows {

namespace {

const QString InOrder = QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId");
const QString ByGuid = QStringLiteral("SELECT * FROM exercise WHERE exerciseGUID=?");

} // namespace

Variant FromRow(const rc5::cRecordset &row)
{
    Variant variant;
    variant.guid = row.Value(QStringLiteral("exerciseGUID")).toString();
    const QVariant number = row.Value(QStringLiteral("exerciseId"));
    variant.number = number.toDouble();
    // The stored text is kept next to the number: a value that does not convert, such as the text
    // "abc", reads as number 0, while numberText still quotes "abc".
    variant.numberText = number.toString();
    variant.text = row.Value(QStringLiteral("exerciseText")).toString();
    variant.code = row.Value(QStringLiteral("exerciseCode")).toString();
    variant.image = row.Value(QStringLiteral("exerciseImage")).toString();
    const QVariant lineBreak = row.Value(QStringLiteral("exerciseLB"));
    // NULL is false; any other value goes through toLongLong, so 5 or -1 is true and 0 is false.
    variant.lineBreak = !lineBreak.isNull() && lineBreak.toLongLong() != 0;
    return variant;
}

void ToRow(rc5::cRecordset &row, const Variant &variant, const VariantEdits &edits)
{
    if (edits.image)
        row.SetValue(QStringLiteral("exerciseImage"), variant.image);
    if (edits.text)
        row.SetValue(QStringLiteral("exerciseText"), variant.text);
    if (edits.code)
        row.SetValue(QStringLiteral("exerciseCode"), variant.code);
    if (edits.lineBreak)
        row.SetValue(QStringLiteral("exerciseLB"), variant.lineBreak ? 1 : 0);
}

QList<Variant> ReadAll(cModel &model)
{
    QList<Variant> variants;
    const auto rs = model.GetRecordset(InOrder, true);
    // The RecordCount check keeps MoveFirst from running on an empty result.
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            variants.append(FromRow(*rs));
    }
    return variants;
}

std::optional<Variant> Read(cModel &model, const QString &guid)
{
    // The GUID travels as a parameter: a stored GUID is never part of the
    // statement text.
    const auto rs = model.GetRecordset(ByGuid, true, {guid});
    if (rs->RecordCount() < 1)
        return std::nullopt;
    rs->MoveFirst();
    return FromRow(*rs);
}

QStringList Guids(cModel &model)
{
    QStringList guids;
    const auto rs = model.GetRecordset(QStringLiteral("SELECT exerciseGUID FROM exercise ORDER BY exerciseId"), true);
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            guids.append(StoredValue::Text(rs->Value(QStringLiteral("exerciseGUID"))));
    }
    return guids;
}

QStringList Images(cModel &model)
{
    return ImageList::Read(model, QStringLiteral("SELECT exerciseImage FROM exercise ORDER BY exerciseId"),
                           QStringLiteral("exerciseImage"));
}

bool Update(cModel &model, const Variant &variant, const VariantEdits &edits)
{
    const auto rs = model.GetRecordset(ByGuid, false, {variant.guid});
    // A GUID without a row returns false, and nothing is written.
    if (rs->RecordCount() < 1)
        return false;
    rs->MoveFirst();
    ToRow(*rs, variant, edits);
    // Read before UpdateBatch commits the batch, so the result reflects what ToRow set on this
    // row.
    const bool changed = rs->HasPendingChanges();
    rs->UpdateBatch();
    return changed;
}

} // namespace VariantRows

} // namespace lumo
