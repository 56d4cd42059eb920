#pragma once

#include "document/Variant.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace lumo {

class cModel;

namespace rc5 {
class cRecordset;
}

// The variants of a LumoCalc document (table exercise) read from and
// written to the store. Errors are passed on untagged.
namespace VariantRows {

// Every variant in order of exerciseId.
QList<Variant> ReadAll(cModel &model);
// The variant with this GUID, if there is one.
std::optional<Variant> Read(cModel &model, const QString &guid);
// The variants' GUIDs in order of exerciseId.
QStringList Guids(cModel &model);
// The stored exerciseImage paths in order of exerciseId (ImageList shape).
QStringList Images(cModel &model);

// Writes the edited fields of the row with the variant's GUID (the line
// break as 0 or 1). Whether the stored row changed by it: a field written
// with what it held already is no change.
bool Update(cModel &model, const Variant &variant, const VariantEdits &edits);

// The current row of an exercise recordset, and the edited fields written
// into it (not committed).
Variant FromRow(const rc5::cRecordset &row);
void ToRow(rc5::cRecordset &row, const Variant &variant, const VariantEdits &edits);

} // namespace VariantRows

} // namespace lumo
