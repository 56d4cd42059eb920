#pragma once

#include <QString>

#include <array>

namespace lumo {

// One LumoQuiz question (a row of table body) as the editor shows it.
struct Question
{
    static constexpr int ResponseSlots = 10;
    // Bounds of the response count; a question always offers at least one
    // response.
    static constexpr int MinResponses = 1;
    static constexpr int DefaultResponses = 4;

    QString guid;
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
    std::array<bool, Question::ResponseSlots> responses{};
    std::array<bool, Question::ResponseSlots> flags{};

    static QuestionEdits all()
    {
        QuestionEdits marks;
        marks.question = marks.image = marks.imageAlt = marks.responseCount = true;
        marks.responses.fill(true);
        marks.flags.fill(true);
        return marks;
    }
};

} // namespace lumo
