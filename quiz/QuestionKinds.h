#pragma once

#include "document/Question.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumo {

// How the kinds other than multiple choice keep their answers in the
// response columns, so that a program that knows only multiple choice still
// shows a sensible question: true or false as the responses "Wahr" and
// "Falsch" with the right one ticked; short answers as responses, all
// ticked; numbers as "3,14 ± 0,01" (the value alone when the tolerance is
// 0), all ticked; matching pairs as "Hund -> bellt", ticked, and extra right
// items as "-> Ablenker", unticked.
namespace QuestionKinds {

// "Mehrfachauswahl", "Wahr oder falsch", "Kurzantwort", "Zahl", "Zuordnung".
QString Name(QuestionKind kind);
// The kind a question's page shows: a kind this program does not know is
// shown as multiple choice, which its response columns read as.
QuestionKind Shown(const Question &question);

// The items the page lists: up to the first empty one, at most as many as
// the response count offers.
QStringList Listed(const Question &question);

// A number as a decimal text in its shortest form with a point: "-3.14",
// "0.5", "56". Reads a sign ("+", "-", "−", "–"), digits with a comma or a
// point and blanks at the ends; nothing else.
std::optional<QString> Decimal(const QString &text);
// The decimal text as a German reader writes it: "−3,14".
QString ShownDecimal(const QString &decimal);

struct NumberAnswer
{
    QString value;            // decimal text
    QString tolerance = "0";  // decimal text, never negative
};
// "3,14 ± 0,01", "3.14", "56" ("+/-" stands for "±"); empty when the text
// holds no such number.
std::optional<NumberAnswer> ReadNumber(const QString &stored);
// "3,14 ± 0,01", or "56" without tolerance.
QString NumberText(const NumberAnswer &answer);
// The interval low..high as value and tolerance: 1..5 gives 3 ± 2; empty
// when either end is no number.
std::optional<NumberAnswer> Range(const QString &low, const QString &high);

struct Pair
{
    QString left;   // empty for an extra right item
    QString right;
};
// "Hund -> bellt", "-> Ablenker"; empty when there is no "->" or no right
// item.
std::optional<Pair> ReadPair(const QString &stored);
QString PairText(const Pair &pair);

} // namespace QuestionKinds

} // namespace lumo
