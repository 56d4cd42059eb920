#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "quiz/GiftWriter.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionSource.h"

#include <optional>

namespace lumo {

// Input: one byte naming the format (detected, GIFT, Aiken, table), then the
// bytes of a file a teacher might import, in any encoding. The decoding
// gives well-formed text and names damaged lines in order; reading fails
// only with our error; what it reads fits a question row, and written as
// GIFT and read again it gives the same questions, responses and right
// ticks.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

namespace {

std::optional<QuestionImport::Format> formatOf(uint8_t byte)
{
    switch (byte % 4) {
    case 1:
        return QuestionImport::Format::Gift;
    case 2:
        return QuestionImport::Format::Aiken;
    case 3:
        return QuestionImport::Format::Table;
    default:
        return std::nullopt;
    }
}

// The responses the page shows, with their ticks.
QList<std::pair<QString, bool>> shown(const Question &question)
{
    QList<std::pair<QString, bool>> result;
    for (int i = 0; i < question.responseCount; ++i)
        result.append({question.responses.at(i), question.correct.at(i)});
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = FuzzBytes(data + 1, size - 1);
    const QuestionSource::Decoded decoded = QuestionSource::Decode(bytes);
    if (!decoded.text.isValidUtf16())
        __builtin_trap();
    for (qsizetype i = 0; i < decoded.damagedLines.size(); ++i) {
        if (decoded.damagedLines.at(i) < 1 || (i > 0 && decoded.damagedLines.at(i) <= decoded.damagedLines.at(i - 1)))
            __builtin_trap();
    }
    // Without a byte-order mark a text is read as UTF-8 only when it has
    // no more damaged parts than sound sequences.
    if (decoded.encoding == QuestionSource::Encoding::Windows1252 && decoded.text.size() != bytes.size())
        __builtin_trap();
    QuestionImport::Result read;
    try {
        read = QuestionImport::ReadBytes(bytes, formatOf(data[0]));
    } catch (const LumoError &) {
        return 0;
    }
    if (read.notes.size() < decoded.damagedLines.size())
        __builtin_trap();
    for (const Question &question : read.questions) {
        if (question.responseCount < Question::MinResponses || question.responseCount > Question::ResponseSlots)
            __builtin_trap();
    }
    if (read.questions.isEmpty())
        return 0;

    QuestionImport::Result again;
    try {
        again = QuestionImport::Read(GiftWriter::Write(read.questions).text, QuestionImport::Format::Gift);
    } catch (const LumoError &) {
        __builtin_trap();
    }
    if (again.questions.size() != read.questions.size() || !again.skipped.isEmpty())
        __builtin_trap();
    for (qsizetype i = 0; i < read.questions.size(); ++i) {
        if (again.questions.at(i).question != read.questions.at(i).question
            || shown(again.questions.at(i)) != shown(read.questions.at(i)))
            __builtin_trap();
    }
    return 0;
}

} // namespace lumo
