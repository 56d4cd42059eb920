#pragma once

#include <QString>

namespace lumo {

// One variant of a LumoCalc exercise (a row of table exercise) as read from
// the store: texts as stored (an empty cell reads as an empty text).
struct Variant
{
    QString guid;
    // exerciseId as a number and as its stored text: the page takes the
    // number, messages about a number out of range quote the text.
    double number = 0;
    QString numberText;
    QString text;
    QString code;
    QString image;
    // exerciseLB: any whole number other than 0.
    bool lineBreak = false;
};

// Which fields of a variant the author edited; only these are written back,
// so that an untouched cell keeps its stored form (a picture path longer
// than the field takes, a flag of 5, a text in another line-end form).
struct VariantEdits
{
    bool text = false;
    bool code = false;
    bool image = false;
    bool lineBreak = false;

    bool any() const { return text || code || image || lineBreak; }
    static VariantEdits all() { return {true, true, true, true}; }
};

} // namespace lumo
