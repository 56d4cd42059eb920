#pragma once

#include <QString>

#include <array>

namespace lumo {

// What a question asks for. The number is what column bodyKind stores; a
// document from before the column holds multiple choice only.
enum class QuestionKind : int {
    MultipleChoice = 0,
    TrueFalse = 1,
    ShortAnswer = 2,
    Number = 3,
    Matching = 4,
};

// One LumoQuiz question (a row of table body) as the editor shows it.
struct Question
{
    static constexpr int ResponseSlots = 10;
    // Bounds of the response count; a question always offers at least one
    // response.
    static constexpr int MinResponses = 1;
    static constexpr int DefaultResponses = 4;

    // Short answers whose case counts carry this bit beside their kind in
    // bodyKind.
    static constexpr qint64 CaseSensitiveBit = 256;

    QString guid;
    QuestionKind kind = QuestionKind::MultipleChoice;
    // Short answers only: "Paris" does not accept "paris".
    bool caseSensitive = false;
    // The stored bodyKind as a whole number (0 for a row without the
    // column); a number this program does not know leaves kind at multiple
    // choice, which is how the response columns read anyway.
    qint64 storedKind = 0;
    QString question;
    QString image;
    // What the picture shows, for learners who cannot see it; empty in a
    // document from before the column.
    QString imageAlt;
    std::array<QString, ResponseSlots> responses;
    std::array<bool, ResponseSlots> correct{};
    // Brought into MinResponses ... ResponseSlots; a cell that is no number
    // reads as DefaultResponses.
    int responseCount = DefaultResponses;
    // The stored count as a whole number, unclamped (0 when the cell holds
    // no number): the page is given what the document says.
    qint64 storedResponseCount = DefaultResponses;

    // Whether a stored bodyKind is one this program knows.
    static bool KnownKind(qint64 stored)
    {
        const qint64 kind = stored & ~CaseSensitiveBit;
        if (kind < 0 || kind > qint64(QuestionKind::Matching))
            return false;
        return !(stored & CaseSensitiveBit) || kind == qint64(QuestionKind::ShortAnswer);
    }
    // The bodyKind value of kind and case flag.
    qint64 KindValue() const
    {
        const bool flag = caseSensitive && kind == QuestionKind::ShortAnswer;
        return qint64(kind) | (flag ? CaseSensitiveBit : 0);
    }
};

// Which fields the author touched since the question was shown; only those
// are written back, so that untouched cells keep their stored form (a text
// longer than the editor takes, a response count beyond ten, a flag of -1).
struct QuestionEdits
{
    bool question = false;
    bool image = false;
    bool imageAlt = false;
    bool responseCount = false;
    // The kind and its case flag (column bodyKind).
    bool kind = false;
    std::array<bool, Question::ResponseSlots> responses{};
    std::array<bool, Question::ResponseSlots> flags{};

    static QuestionEdits all()
    {
        QuestionEdits marks;
        marks.question = marks.image = marks.imageAlt = marks.responseCount = marks.kind = true;
        marks.responses.fill(true);
        marks.flags.fill(true);
        return marks;
    }
};

} // namespace lumo
