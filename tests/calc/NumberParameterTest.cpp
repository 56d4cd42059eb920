// The number parameters of placeholders.
#include "platform/LumoError.h"
#include "calc/NumberParameter.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumo {

namespace {

// Only digits with at most one point are accepted, with trailing spaces allowed and an empty
// string giving 0. Signs, exponents, commas, inner or leading blanks and tabs give std::nullopt.
TEST(CalcNumberParameter, Values)
{
    struct Case
    {
        const char16_t *digits;
        std::optional<double> value;
    };
    const Case cases[] = {
        {u"", 0.0},       {u"2", 2.0},     {u"12", 12.0},   {u"2 ", 2.0},         {u"2.5", 2.5},
        {u".5", 0.5},     {u"2.", 2.0},    {u"007", 7.0},   {u"x", std::nullopt}, {u"-1", std::nullopt},
        {u"+1", std::nullopt}, {u"1e3", std::nullopt}, {u"1,5", std::nullopt}, {u"1 2", std::nullopt},
        {u"\t1", std::nullopt}, {u" 1", std::nullopt}, {u"1.2.3", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberParameter::ValueOf(QStringView(c.digits)), c.value) << QString::fromUtf16(c.digits).toStdString();
}

// Exact halves go to the even neighbour (0.5 to 0, 2.5 to 2, 3.5 to 4), and the int16 limits 32767
// and -32768 are still accepted.
TEST(CalcNumberParameter, RoundingHalvesToEven)
{
    const std::pair<double, qint16> cases[] = {{0.5, 0},  {1.5, 2},      {2.5, 2},      {3.5, 4},        {2.4, 2},
                                               {2.6, 3},  {32767.0, 32767}, {32767.4, 32767}, {-32768.0, -32768}};
    for (const auto &[value, whole] : cases)
        EXPECT_EQ(NumberParameter::ToInt16(value), whole) << value;
}

// 32767.5 rounds to the even 32768, which is above the range, so it fails like 32768 itself.
TEST(CalcNumberParameter, Overflow)
{
    for (double value : {32767.5, 32768.0, 40000.0, 1e300, -32769.0}) {
        try {
            NumberParameter::ToInt16(value);
            // Reached only when ToInt16 returned instead of throwing.
            ADD_FAILURE() << value;
        } catch (const LumoError &e) {
            // Every out-of-range value must raise LumoError number 6.
            EXPECT_EQ(e.number(), 6);
        }
    }
}

}

} // namespace lumo
