/*
 * Turns the answer part inside a GIFT question's braces into draft responses for true-false,
 * numeric, matching and short-answer questions. pieces splits the inner text at unescaped markers
 * and stops at the overall feedback. withoutFeedback and takeWeight then strip each piece's "#"
 * feedback and "%n%" weight. accept records the kind, the response and whether it is right.
 * Numbers and Matching clear every response and set skipReason on the first piece they cannot
 * read.
 */
#include "quiz/GiftAnswers.h"

#include "quiz/QuestionKinds.h"

#include <QLocale>

namespace lumo {

namespace GiftAnswers {

namespace {

struct Piece
{
    // The character that opened the piece, such as "=" or "~".
    QChar marker;
    QString raw;
};

// The answers after each unescaped marker of `markers`, up to the overall
// feedback "####".
QList<Piece> pieces(const QString &inner, QStringView markers)
{
    QList<Piece> out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        // A backslash and the character after it are kept as written and never open a piece. Text
        // before the first marker is dropped.
        if (c == QLatin1Char('\\')) {
            if (!out.isEmpty())
                out.last().raw += inner.mid(i, 2);
            ++i;
            continue;
        }
        if (QStringView(inner).mid(i).startsWith(u"####"))
            break;
        if (markers.contains(c)) {
            out.append({c, QString()});
            continue;
        }
        if (!out.isEmpty())
            out.last().raw += c;
    }
    return out;
}

// Takes a leading weight "%50%" off; 100 without one.
double takeWeight(QString &raw)
{
    raw = raw.trimmed();
    if (!raw.startsWith(QLatin1Char('%')))
        return 100;
    const qsizetype close = raw.indexOf(QLatin1Char('%'), 1);
    // A "%" with no closing "%" gives -1, below full marks, so every caller skips that answer.
    if (close < 0)
        return -1;
    bool ok = false;
    // QLocale::c reads "." as the decimal point in any user locale. "%50%x" gives 50 and leaves
    // "x".
    const double weight = QLocale::c().toDouble(raw.mid(1, close - 1).trimmed(), &ok);
    raw.remove(0, close + 1);
    return ok ? weight : -1;
}

// The answer without its feedback after an unescaped "#".
QString withoutFeedback(const QString &raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QLatin1Char('\\'))
            ++i;
        else if (raw.at(i) == QLatin1Char('#'))
            return raw.left(i);
    }
    return raw;
}

// "3.14:0.01", "1..5" or "56" as value and tolerance.
std::optional<QuestionKinds::NumberAnswer> number(const QString &raw)
{
    const QString text = raw.trimmed();
    // A range needs text before "..", so "1..5" passes "1" and "5" to Range, while "..5" is read
    // as a value.
    const qsizetype range = text.indexOf(QLatin1String(".."));
    if (range > 0)
        return QuestionKinds::Range(text.left(range), text.mid(range + 2));
    const QStringList parts = text.split(QLatin1Char(':'));
    // A comma in the value and more than one ":" are refused, not guessed; "3.14:0.01" gives value
    // 3.14 and tolerance 0.01.
    if (parts.size() > 2 || parts.at(0).contains(QLatin1Char(',')))
        return std::nullopt;
    const auto value = QuestionKinds::Decimal(parts.at(0));
    if (!value)
        return std::nullopt;
    QuestionKinds::NumberAnswer answer{*value};
    if (parts.size() == 2) {
        const auto tolerance = QuestionKinds::Decimal(parts.at(1));
        // A negative or comma-written tolerance makes the whole answer unreadable.
        if (!tolerance || tolerance->startsWith(QLatin1Char('-')) || parts.at(1).contains(QLatin1Char(',')))
            return std::nullopt;
        answer.tolerance = *tolerance;
    }
    return answer;
}

void accept(QuestionDraft &draft, QuestionKind kind, const QString &response, bool right = true)
{
    draft.kind = kind;
    draft.responses.append(response);
    draft.right.append(right);
}

} // namespace

void TrueFalse(const QString &answers, QuestionDraft &draft)
{
    // Only a leading capital "T" means true, so "T" and "TRUE" are true and anything else is
    // false. "Wahr" always comes first.
    const bool isTrue = answers.startsWith(QLatin1Char('T'));
    accept(draft, QuestionKind::TrueFalse, QStringLiteral("Wahr"), isTrue);
    accept(draft, QuestionKind::TrueFalse, QStringLiteral("Falsch"), !isTrue);
}

void Numbers(const QString &inner, QuestionDraft &draft)
{
    QList<Piece> answers = pieces(inner, u"=~");
    // One answer needs no "=": {#3.14:0.01}.
    if (answers.isEmpty())
        answers.append({QLatin1Char('='), inner});
    for (const Piece &piece : std::as_const(answers)) {
        QString raw = withoutFeedback(piece.raw);
        const double weight = takeWeight(raw);
        // Only "=" answers worth full marks are kept. "~" answers and partial weights such as
        // "%50%" are dropped, while several full "=" answers each become a right response.
        if (piece.marker != QLatin1Char('=') || weight < 100)
            continue;
        const auto answer = number(raw);
        if (!answer) {
            // One unreadable number discards the responses gathered so far and marks the whole
            // question skipped.
            draft.responses.clear();
            draft.right.clear();
            draft.skipReason = QStringLiteral("Die Zahl „%1“ lässt sich nicht lesen.").arg(raw.trimmed());
            return;
        }
        accept(draft, QuestionKind::Number, QuestionKinds::NumberText(*answer));
    }
    draft.kind = QuestionKind::Number;
}

void Matching(const QString &inner, const TextOf &textOf, QuestionDraft &draft)
{
    for (const Piece &piece : pieces(inner, u"=")) {
        const QString raw = withoutFeedback(piece.raw);
        qsizetype arrow = -1;
        // The loop stops one character early because "->" needs two; an escaped "\-" never starts
        // an arrow.
        for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
            if (raw.at(i) == QLatin1Char('\\'))
                ++i;
            else if (raw.at(i) == QLatin1Char('-') && raw.at(i + 1) == QLatin1Char('>')) {
                arrow = i;
                break;
            }
        }
        if (arrow < 0) {
            draft.responses.clear();
            draft.right.clear();
            draft.skipReason = QStringLiteral("Ein Paar der Zuordnung hat kein „->“.");
            return;
        }
        QString left = textOf(raw.left(arrow)), right = textOf(raw.mid(arrow + 2));
        // The arrow separates the columns: one inside a text would split it
        // anew when the row is read.
        left.replace(QLatin1String("->"), QStringLiteral("→"));
        // A pair whose left text is empty is recorded, but not as right.
        accept(draft, QuestionKind::Matching, QuestionKinds::PairText({left, right}), !left.isEmpty());
    }
}

void ShortAnswers(const QString &inner, const TextOf &textOf, QuestionDraft &draft)
{
    for (const Piece &piece : pieces(inner, u"=~")) {
        QString raw = withoutFeedback(piece.raw);
        const double weight = takeWeight(raw);
        if (piece.marker != QLatin1Char('=') || weight < 100)
            continue;
        const QString text = textOf(raw);
        // An answer whose text comes out empty is not recorded at all.
        if (!text.isEmpty())
            accept(draft, QuestionKind::ShortAnswer, text);
    }
    // The kind is set even when no answer was kept.
    draft.kind = QuestionKind::ShortAnswer;
}

} // namespace GiftAnswers

} // namespace lumo
