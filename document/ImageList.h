#pragma once

#include <QString>
#include <QStringList>

namespace lumo {

class cModel;

// The list of images a page refers to, in the one shape that export and
// preview read: element 0 holds the number of images as decimal text,
// elements 1 to that number the stored image paths. The list starts with
// elements 0 to 32 and grows by 32 whenever it is full; elements after the
// last image are empty.
namespace ImageList {

constexpr int Step = 32;

// The non-empty values of column in the rows of sql (read-only), in order.
QStringList Read(cModel &model, const QString &sql, const QString &column);

} // namespace ImageList

} // namespace lumo
