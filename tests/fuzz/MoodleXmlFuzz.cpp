#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "quiz/CarriedPictures.h"
#include "quiz/MoodleXmlWriter.h"
#include "quiz/QuestionImport.h"

namespace lumo {

// Input: the bytes of a Moodle XML file a teacher might import. Reading
// fails only with our error; what it reads fits a question row; every
// carried picture's name is safe (no folder, no hidden name, never "." or
// ".."); and written as Moodle XML and read again the questions have the
// same texts, responses and right ticks.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

namespace {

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
    const QByteArray bytes = FuzzBytes(data, size);
    QuestionImport::Result read;
    try {
        read = QuestionImport::ReadBytes(bytes, QuestionImport::Format::MoodleXml);
    } catch (const LumoError &) {
        return 0;
    }
    for (const Question &question : read.questions) {
        if (question.responseCount < Question::MinResponses || question.responseCount > Question::ResponseSlots)
            __builtin_trap();
    }
    for (const QuestionImport::Carried &carried : read.carried) {
        if (carried.question < 0 || carried.question >= read.questions.size())
            __builtin_trap();
        const QString name = CarriedPictures::SafeName(carried.name, carried.bytes);
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            __builtin_trap();
    }
    if (read.questions.isEmpty())
        return 0;

    QuestionImport::Result again;
    try {
        again = QuestionImport::Read(QString::fromUtf8(MoodleXmlWriter::Write(read.questions, QString()).xml),
                                     QuestionImport::Format::MoodleXml);
    } catch (const LumoError &) {
        __builtin_trap();
    }
    if (again.questions.size() != read.questions.size() || !again.skipped.isEmpty())
        __builtin_trap();
    for (qsizetype i = 0; i < read.questions.size(); ++i) {
        if (again.questions.at(i).question != read.questions.at(i).question
            || shown(again.questions.at(i)) != shown(read.questions.at(i))
            || again.questions.at(i).kind != read.questions.at(i).kind)
            __builtin_trap();
    }
    return 0;
}

} // namespace lumo
