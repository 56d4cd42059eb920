#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace lumo {

namespace rc5 {
class cRecordset;
}

// Helpers on the values of a question row.
namespace QuestionRecord {

constexpr int ResponseSlots = 10;
// Bounds of the response count; a question always offers at least one response.
constexpr int MinResponses = 1;
constexpr int DefaultResponses = 4;

// One question as the editor shows it.
struct Question
{
    QString guid;
    QString question;
    QString image;
    // What the picture shows, for learners who cannot see it.
    QString imageAlt;
    std::array<QString, ResponseSlots> responses;
    std::array<bool, ResponseSlots> correct{};
    int responseCount = DefaultResponses;
};

// Which fields the author touched since the question was shown; only those
// are written back, so that untouched cells keep their stored form (a text
// longer than the editor takes, a response count beyond ten, a flag of -1).
struct EditMarks
{
    bool question = false;
    bool image = false;
    bool imageAlt = false;
    bool responseCount = false;
    std::array<bool, ResponseSlots> responses{};
    std::array<bool, ResponseSlots> flags{};

    static EditMarks all();
};

// "bodyResponse1" ... "bodyResponse10" for slot 0 ... 9.
QString ResponseColumn(int slot);
// "bodyGuelty1" ... "bodyGuelty10" for slot 0 ... 9.
QString FlagColumn(int slot);

// The column of the picture's description; documents of older versions of
// the program do not have it.
QString ImageAltColumn();

// The current row of a body recordset. A flag stored with either sign counts
// as ticked; a response count outside 1 ... 10 is brought into that range;
// a row without the description column reads as one with an empty
// description.
Question ReadQuestion(const rc5::cRecordset &body);
// Writes the marked fields only; flags as 0 or 1; the description when it
// is marked and differs from the stored one (a row without its column takes
// none: error 5). Nothing is committed.
void WriteQuestion(rc5::cRecordset &body, const Question &question, const EditMarks &marks);

// The question text as the editor shows it (lines ended by LF) and as the
// document stores it (lines ended by CR LF).
QString ShownText(const QString &stored);
QString StoredText(const QString &shown);

int ClampResponseCount(int count);

// The file a picture path names, read the way the export reads stored paths:
// "\" separates folders, a relative path is taken from the document's folder
// when there is one.
QString PictureFile(const QString &path, const QString &documentFolder);

// Caption of the question frame: "Frage 2 von 5".
QString PositionCaption(int position, int count);
// Caption of the question frame while the document has no question.
QString EmptyCaption();

// Value of a text of binary digits, the rightmost digit having weight 1:
// "1011" gives 11, "" gives 0. A character that is not a digit fails with
// error 5, a value beyond 32 bits with error 6 (tag " ucQuestions.BinaryToDecimal.").
qint32 BinaryToDecimal(QStringView Binary);

// The file name of a stored path: the text after the last "\" or "/", or the
// whole path when it has none.
QString GetFileTitle(const QString &Path);

// The folder of a stored path: the text up to and including the last "\" or
// "/" when that separator stands after the first character, else empty.
QString GetFilePath(const QString &Path);

}

} // namespace lumo
