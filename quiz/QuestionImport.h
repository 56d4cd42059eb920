#pragma once

#include "document/Question.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace lumo {

class cModel;

// Questions from a text in one of three formats (GIFT, Aiken, a table from a
// spreadsheet) for a LumoQuiz document: what will be added, what is
// skipped and why, and adding them.
namespace QuestionImport {

enum class Format { Gift, Aiken, Table };

struct Skipped
{
    int line = 0; // 1-based
    QString reason;
    // The note concerns the whole question of this number among those the
    // import adds (1-based), not a place in its text; 0 for a line.
    int question = 0;
};

struct Result
{
    Format format = Format::Gift;
    // The questions to add, with the line each starts on.
    QList<Question> questions;
    QList<int> lines;
    QList<Skipped> skipped;
    // What was read but not taken as written, question by question: bytes
    // that are no text, pictures outside the file's folder or on the web,
    // partial credit that was not kept.
    QList<Skipped> notes;
    // The reading was called off (Progress::cancelled); nothing is complete.
    bool cancelled = false;
};

// How far a reading on another thread has come, and the call to stop it:
// both may be touched from any thread.
struct Progress
{
    std::atomic<int> percent{0};
    std::atomic<bool> cancelled{false};
};

// "gift", "aiken" or "table" as the command line names them.
std::optional<Format> FormatNamed(const QString &name);
// "GIFT", "Aiken", "Tabelle".
QString FormatCaption(Format format);

// The text of a file's bytes as QuestionSource::Decode finds it.
QString DecodeBytes(const QByteArray &bytes);

// The format of a text by its content: Aiken when options are followed by
// an ANSWER line, a table when every line holds a tab, GIFT when the text
// has answers in "{ }", a table when every line holds a ";"; none else.
std::optional<Format> Detect(const QString &text);

// The questions of the text in the format given, or in the one detected.
// A question that cannot be read, with more than ten responses, none, no
// text or a text longer than a question row takes is skipped with its line
// and the reason; the others are taken. A text of no known format, or one
// without a single question (only categories, comments and descriptions),
// fails with error 48, tag " QuestionImport.Read.".
// folder: the folder of the file the text comes from, the only place its
// pictures are taken from (QuestionPictures); empty for a text of no file.
// Every reader takes time in proportion to the text.
Result Read(const QString &text, std::optional<Format> format = std::nullopt, const QString &folder = {},
            Progress *progress = nullptr);

// The questions of a file's bytes (QuestionSource::Decode, then Read), the
// lines with bytes that are no text among the notes.
Result ReadBytes(const QByteArray &bytes, std::optional<Format> format = std::nullopt, const QString &folder = {},
                 Progress *progress = nullptr);

// The questions of the file at path (QuestionSource::ReadFile, then
// ReadBytes with the file's folder). Errors as both say.
Result ReadFile(const QString &path, std::optional<Format> format = std::nullopt, Progress *progress = nullptr);

// Appends the questions after the last one of the document, each with a
// new GUID, in one transaction; their GUIDs in order. Tag
// " QuestionImport.Append.".
QStringList Append(cModel &model, const QList<Question> &questions);

// "1 Frage", "12 Fragen".
QString CountText(qsizetype count);
// The start of a question's text on one line, at most maxLength characters
// with "…" where it was cut.
QString FirstWords(const QString &text, int maxLength = 60);
// "Zeile 7: Freitextfrage: ...", or for a note on a whole question
// "Frage 12: Teilpunkte werden nicht übernommen."
QString SkippedText(const Skipped &skipped);

} // namespace QuestionImport

} // namespace lumo
