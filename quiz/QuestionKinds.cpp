/*
 * Converts between the texts that the kinds other than multiple choice keep in their response
 * columns and their parts. Decimal brings any number to one shortest form with a point;
 * ShownDecimal and NumberText write it back with a comma, "−" and "±"; ReadNumber and ReadPair
 * split a stored item. Range turns an interval into middle and tolerance by reckoning on digit
 * strings (Scaled and the digit helpers) with no floating point, so halving stays exact. It passes
 * each result back through Decimal to drop the zeros that reckoning leaves.
 */
#include "quiz/QuestionKinds.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumo {

namespace QuestionKinds {

namespace {

const QString Arrow = QStringLiteral("->");
const QChar PlusMinus(0x00B1);

// A decimal text as sign, digits and the number of digits after the point,
// for the few sums the import needs (a range's middle and half width).
struct Scaled
{
    bool negative = false;
    QString digits;
    int places = 0;
};

// Takes Decimal's form: at most a leading "-", digits and one point. The fraction is padded to
// places and never cut, so places must be at least the places of decimal, as Range ensures by
// taking the larger of both ends. For example, "-1.5" at 2 places gives negative, "150", 2.
Scaled scaled(const QString &decimal, int places)
{
    Scaled s;
    s.negative = decimal.startsWith(QLatin1Char('-'));
    const QString body = s.negative ? decimal.mid(1) : decimal;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? body : body.left(point);
    QString fraction = point < 0 ? QString() : body.mid(point + 1);
    fraction = fraction.leftJustified(places, QLatin1Char('0'));
    s.digits = whole + fraction;
    s.places = places;
    return s;
}

int placesOf(const QString &decimal)
{
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(decimal.size() - point - 1);
}

// Digits of a non-negative whole number: a + b, a - b (a >= b), a / 2 with
// the remainder.
QString addDigits(const QString &a, const QString &b)
{
    QString out;
    int carry = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 || j >= 0 || carry; --i, --j) {
        const int sum = (i >= 0 ? a.at(i).digitValue() : 0) + (j >= 0 ? b.at(j).digitValue() : 0) + carry;
        out.prepend(QChar(u'0' + sum % 10));
        carry = sum / 10;
    }
    return out;
}

int compareDigits(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Requires a >= b, as sum checks with compareDigits first. The result keeps a's length, leading
// zeros included: "102" - "7" gives "095".
QString subtractDigits(const QString &a, const QString &b)
{
    QString out;
    int borrow = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0; --i, --j) {
        int diff = a.at(i).digitValue() - (j >= 0 ? b.at(j).digitValue() : 0) - borrow;
        borrow = diff < 0 ? 1 : 0;
        out.prepend(QChar(u'0' + (diff + 10) % 10));
    }
    return out;
}

// Halves from the left and appends one digit for the remainder, "5" or "0". The result therefore
// stands for one more decimal place, and the callers raise places by one: "7" gives "35" (3.5),
// and "10" gives "050" (5.0).
QString halfDigits(const QString &a)
{
    QString out;
    int rest = 0;
    for (const QChar c : a) {
        const int n = rest * 10 + c.digitValue();
        out += QChar(u'0' + n / 2);
        rest = n % 2;
    }
    return out + (rest ? QStringLiteral("5") : QStringLiteral("0"));
}

// Signed sum of two scaled numbers of the same places.
Scaled sum(const Scaled &a, const Scaled &b)
{
    Scaled r;
    r.places = a.places;
    // With opposite signs, the smaller magnitude is taken from the larger, and the larger one's
    // sign is kept. Equal magnitudes give zeros with a's sign, which decimalOf drops.
    if (a.negative == b.negative) {
        r.negative = a.negative;
        r.digits = addDigits(a.digits, b.digits);
    } else if (compareDigits(a.digits, b.digits) >= 0) {
        r.negative = a.negative;
        r.digits = subtractDigits(a.digits, b.digits);
    } else {
        r.negative = b.negative;
        r.digits = subtractDigits(b.digits, a.digits);
    }
    return r;
}

QString decimalOf(const Scaled &s)
{
    // Pads to places + 1 digits so a whole digit stands before the point ("5" at 2 places is
    // "0.05"). Decimal then strips leftover zeros and the sign of zero: "0.50" comes back as
    // "0.5".
    QString digits = s.digits.rightJustified(s.places + 1, QLatin1Char('0'));
    QString text = digits.left(digits.size() - s.places);
    if (s.places > 0)
        text += QLatin1Char('.') + digits.right(s.places);
    return Decimal(QString(s.negative ? QStringLiteral("-") : QString()) + text).value_or(QStringLiteral("0"));
}

} // namespace

QString Name(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::TrueFalse: return QStringLiteral("Wahr oder falsch");
    case QuestionKind::ShortAnswer: return QStringLiteral("Kurzantwort");
    case QuestionKind::Number: return QStringLiteral("Zahl");
    case QuestionKind::Matching: return QStringLiteral("Zuordnung");
    case QuestionKind::MultipleChoice: break;
    }
    return QStringLiteral("Mehrfachauswahl");
}

QuestionKind Shown(const Question &question)
{
    return Question::KnownKind(question.storedKind) ? question.kind : QuestionKind::MultipleChoice;
}

QStringList Listed(const Question &question)
{
    QStringList listed;
    // A stored count out of range can neither reach past the slots nor list fewer than
    // MinResponses, unless an empty slot comes first.
    const int count = std::clamp(question.responseCount, int(Question::MinResponses), int(Question::ResponseSlots));
    for (int slot = 0; slot < count && !question.responses[slot].isEmpty(); ++slot)
        listed.append(question.responses[slot]);
    return listed;
}

std::optional<QString> Decimal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^([+\\-\\x{2212}\\x{2013}]?)\\s*(\\d*)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // "+007,50" gives "7.5", "-,5" gives "-0.5", and "-0,0" gives "0", since zero keeps no sign.
    // Either side of the point may be empty, but not both, so "," alone is no number.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    const bool zero = whole == QLatin1String("0") && fraction.isEmpty();
    if (!zero && !m.captured(1).isEmpty() && m.captured(1) != QLatin1String("+"))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString ShownDecimal(const QString &decimal)
{
    QString shown = decimal;
    shown.replace(QLatin1Char('.'), QLatin1Char(','));
    if (shown.startsWith(QLatin1Char('-')))
        shown.replace(0, 1, QChar(0x2212));
    return shown;
}

std::optional<NumberAnswer> ReadNumber(const QString &stored)
{
    QString text = stored;
    // "3,14 +/- 0,01" becomes "3,14 ± 0,01" and splits into value and tolerance. A second "±"
    // makes the text no number.
    text.replace(QLatin1String("+/-"), QString(PlusMinus));
    const QStringList parts = text.split(PlusMinus);
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<QString> value = Decimal(parts.at(0));
    if (!value)
        return std::nullopt;
    NumberAnswer answer;
    answer.value = *value;
    if (parts.size() == 2) {
        const std::optional<QString> tolerance = Decimal(parts.at(1));
        if (!tolerance || tolerance->startsWith(QLatin1Char('-')))
            return std::nullopt;
        answer.tolerance = *tolerance;
    }
    return answer;
}

QString NumberText(const NumberAnswer &answer)
{
    QString text = ShownDecimal(answer.value);
    // Compares the text, so only a tolerance in Decimal's form, as ReadNumber and Range give it,
    // is left out when it is zero.
    if (answer.tolerance != QLatin1String("0"))
        text += QStringLiteral(" ± ") + ShownDecimal(answer.tolerance);
    return text;
}

std::optional<NumberAnswer> Range(const QString &low, const QString &high)
{
    std::optional<QString> a = Decimal(low), b = Decimal(high);
    if (!a || !b)
        return std::nullopt;
    // Both ends are scaled to the larger places so their digits line up: 0.5..2 becomes "05" and
    // "20" at 1 place.
    const int places = std::max(placesOf(*a), placesOf(*b));
    Scaled lo = scaled(*a, places), hi = scaled(*b, places);
    // Written the wrong way round, the range is the same.
    Scaled negLo = lo;
    negLo.negative = !negLo.negative;
    // The width is hi - lo. When it comes out negative, the ends are swapped and the sign dropped:
    // 5..1 gives -4, then lo 1 and hi 5.
    Scaled width = sum(hi, negLo);
    if (width.negative) {
        std::swap(lo, hi);
        width.negative = false;
    }
    // The middle and half width each gain one place from halfDigits. For 0.5..2 the sum "25"
    // halves to "125" (1.25) and the width "15" to "075" (0.75), so the answer is 1.25 ± 0.75.
    Scaled middle = sum(lo, hi);
    middle.digits = halfDigits(middle.digits);
    middle.places += 1;
    width.digits = halfDigits(width.digits);
    width.places += 1;
    NumberAnswer answer;
    answer.value = decimalOf(middle);
    answer.tolerance = decimalOf(width);
    return answer;
}

std::optional<Pair> ReadPair(const QString &stored)
{
    // Only the first "->" splits, so the right item may hold another one. The left may be empty,
    // for an extra right item, but the right may not.
    const qsizetype at = stored.indexOf(Arrow);
    if (at < 0)
        return std::nullopt;
    Pair pair{stored.left(at).trimmed(), stored.mid(at + Arrow.size()).trimmed()};
    if (pair.right.isEmpty())
        return std::nullopt;
    return pair;
}

QString PairText(const Pair &pair)
{
    // An extra right item is written without a left side: {"", "Ablenker"} gives "-> Ablenker".
    return pair.left.isEmpty() ? Arrow + QLatin1Char(' ') + pair.right
                               : pair.left + QLatin1Char(' ') + Arrow + QLatin1Char(' ') + pair.right;
}

} // namespace QuestionKinds

} // namespace lumo
