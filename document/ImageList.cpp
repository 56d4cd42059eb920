/*
 * Collects the non-empty image paths of a query's rows into the counted list shape that export and
 * preview read.
 */
#include "document/ImageList.h"

#include "document/StoredValue.h"
#include "document/cModel.h"

namespace lumo {

namespace ImageList {

QStringList Read(cModel &model, const QString &sql, const QString &column)
{
    QStringList list(Step + 1);
    int count = 0;
    const auto rs = model.GetRecordset(sql, true);
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const QString image = StoredValue::Text(rs->Value(column));
            if (image.isEmpty())
                continue;
            ++count;
            // The list grows when the count passes the last index; for example, the 33rd image
            // grows 33 elements to 65.
            if (count > list.size() - 1)
                list.resize(list.size() + Step);
            list[count] = image;
        }
    }
    // Element 0 is filled last, once the count is known.
    list[0] = QString::number(count);
    return list;
}

} // namespace ImageList

} // namespace lumo
