/*
 * Reads the numeric parameters of placeholders and turns a value into a 16-bit whole number.
 * ValueOf accepts only digits, an optional fraction and trailing blanks; ToInt16 throws the
 * overflow error for non-finite or out-of-range values.
 */
#include "calc/NumberParameter.h"

#include "platform/LumoError.h"

#include <QString>
#include <cfenv>
#include <cmath>

namespace lumo {

namespace NumberParameter {

std::optional<double> ValueOf(QStringView digits)
{
    // The leading "0" makes an empty parameter read as 0 and ".5" as "0.5".
    const QString text = QLatin1Char('0') + digits.toString();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9')
        ++i;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9')
            ++i;
    }
    const qsizetype numberEnd = i;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // Anything after the blanks rejects the text: "2a" stops scanning at "a" and gives nothing.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QStringView(text).left(numberEnd).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

qint16 ToInt16(double value)
{
    if (!std::isfinite(value))
        throw LumoError::runtime(LumoErrors::Overflow);
    // rint honours the rounding mode, which is to-nearest-even unless
    // somebody changed it; do not rely on that.
    const int previous = std::fegetround();
    // With to-nearest rounding, 2.5 rounds to 2 and 3.5 to 4; the caller's mode is restored right
    // after.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::rint(value);
    std::fesetround(previous);
    // Range is checked after rounding: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // overflows.
    if (rounded > 32767.0 || rounded < -32768.0)
        throw LumoError::runtime(LumoErrors::Overflow);
    return qint16(rounded);
}

}

} // namespace lumo
