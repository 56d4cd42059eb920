#pragma once

#include <QStringView>
#include <optional>

namespace lumo {

// Numeric parameters of placeholders ({$a,2}, {?a,2,6}). The compiler reads a
// parameter as the text "0" followed by what the author wrote (sign already
// taken off), so an empty parameter is 0. Accepted: decimal digits with an
// optional "." and fraction, followed by optional blanks; nothing else.
namespace NumberParameter {

// Value of "0" followed by digits, or nothing when that is not a number.
std::optional<double> ValueOf(QStringView digits);

// Rounded to the nearest whole number, halves to the even neighbour. A
// result outside the signed 16-bit range fails with the overflow error (6).
qint16 ToInt16(double value);

}

} // namespace lumo
