// The notes under a question's responses name what the page does and why:
// one table of questions, each with the sentences the editor shows, checked
// against the page's script, the export's list and lumo check.
#include "LumoRun.h"

#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "quiz/QuestionNotes.h"
#include "quiz/QuestionScript.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// One row of the table that both the parameterised test and the whole-document test walk;
// questionOf builds the question from it and its notes are compared line by line.
struct NoteCase
{
    // The question's text and, after the name filter below, the test's name, so each entry must
    // stay unique once its non-alphanumeric characters become underscores.
    const char *what;
    QuestionKind kind;
    // Becomes both responseCount and storedResponseCount; for multiple choice it may be smaller
    // than rows, as in the tick-beyond-the-count case where only response 1 counts and the tick on
    // response 2 yields "no tick".
    int count;
    // Multiple choice: one character a row, "a" filled, "+" filled and
    // ticked, "-" empty, "*" empty and ticked; true or false: "10", "00",
    // "11". Other kinds: unused.
    const char *rows;
    // The other kinds' stored rows.
    QStringList items;
    // The sentences expected from QuestionNotes::Lines, in order; an empty list means the question
    // has no notes and adds no line in the document test.
    QStringList notes;
    // Multiple choice: the responses the page shows, "+" right, "a" not.
    const char *page = nullptr;
};

// Shared by two cases; the table expects this plain gap sentence only where a filled but unticked
// response lies behind the gap, such as response 4 in "+-+a++", and not in "a-+-" or "a-++".
const QString Gap2 = QStringLiteral("Antwort 2 ist leer: die Antworten danach erscheinen nicht auf der Seite.");

// Cases[0] must stay free of notes, since the check test builds its sound documents from it; the
// export test turns the whole table into one document, numbering each question by its place here.
const NoteCase Cases[] = {
    {"sound", QuestionKind::MultipleChoice, 4, "+a--", {}, {}, "+a"},
    {"right answer behind a gap", QuestionKind::MultipleChoice, 4, "a-+-", {},
     {QStringLiteral("Antwort 3 ist als richtig markiert, erscheint aber nicht auf der Seite: Antwort 2 ist leer.")},
     "a"},
    {"several right answers behind a gap", QuestionKind::MultipleChoice, 4, "a-++", {},
     {QStringLiteral("Antworten 3 und 4 sind als richtig markiert, erscheinen aber nicht auf der Seite: Antwort 2 "
                     "ist leer.")},
     "a"},
    {"three right answers behind a gap", QuestionKind::MultipleChoice, 6, "+-+a++", {},
     {Gap2,
      QStringLiteral("Antworten 3, 5 und 6 sind als richtig markiert, erscheinen aber nicht auf der Seite: Antwort 2 "
                     "ist leer.")},
     "+"},
    {"gap before wrong answers only", QuestionKind::MultipleChoice, 4, "+-a-", {}, {Gap2}, "+"},
    {"gap first", QuestionKind::MultipleChoice, 4, "-a--", {},
     {QStringLiteral("Antwort 1 ist leer: die Antworten danach erscheinen nicht auf der Seite.")}, ""},
    {"ticked empty response", QuestionKind::MultipleChoice, 4, "a*--", {},
     {QStringLiteral("Antwort 2 ist als richtig markiert, aber leer: sie erscheint nicht auf der Seite.")}, "a"},
    {"ticked empty gap and a right answer behind it", QuestionKind::MultipleChoice, 4, "a*-+", {},
     {QStringLiteral("Antwort 4 ist als richtig markiert, erscheint aber nicht auf der Seite: Antwort 2 ist leer."),
      QStringLiteral("Antwort 2 ist als richtig markiert, aber leer: sie erscheint nicht auf der Seite.")},
     "a"},
    {"no tick at all", QuestionKind::MultipleChoice, 4, "aa--", {},
     {QStringLiteral("Keine Antwort ist als richtig markiert.")}, "aa"},
    {"tick beyond the count", QuestionKind::MultipleChoice, 1, "a+--", {},
     {QStringLiteral("Keine Antwort ist als richtig markiert.")}, "a"},
    {"ten rows, the last right behind a gap", QuestionKind::MultipleChoice, 10, "aaaaaaaa-+", {},
     {QStringLiteral("Antwort 10 ist als richtig markiert, erscheint aber nicht auf der Seite: Antwort 9 ist leer.")},
     "aaaaaaaa"},
    {"true", QuestionKind::TrueFalse, 2, "10", {}, {}},
    {"neither true nor false", QuestionKind::TrueFalse, 2, "00", {},
     {QStringLiteral("Weder „wahr“ noch „falsch“ ist als richtig markiert: die Seite wertet jede Antwort als "
                     "falsch.")}},
    {"both true and false", QuestionKind::TrueFalse, 2, "11", {},
     {QStringLiteral("„Wahr“ und „falsch“ sind beide als richtig markiert: die Seite wertet jede Antwort als "
                     "richtig.")}},
    {"short answer behind a gap", QuestionKind::ShortAnswer, 3, "", {QStringLiteral("Paris"), {}, QStringLiteral("Lutetia")},
     {QStringLiteral("Antwort 2 ist leer: die Seite nimmt die Antworten danach nicht an.")}},
    {"short answer only behind a gap", QuestionKind::ShortAnswer, 2, "", {{}, QStringLiteral("Paris")},
     {QStringLiteral("Antwort 1 ist leer: die Seite nimmt die Antworten danach nicht an.")}},
    {"no short answer", QuestionKind::ShortAnswer, 2, "", {}, {QStringLiteral("Keine akzeptierte Antwort.")}},
    {"value that is no number", QuestionKind::Number, 2, "", {QStringLiteral("3,14 ± 0,01"), QStringLiteral("zwei")},
     {QStringLiteral("Wert 2 ist keine Zahl: die Seite lässt ihn weg.")}},
    {"tolerance that is no number", QuestionKind::Number, 1, "", {QStringLiteral("3 ± x")},
     {QStringLiteral("Die Toleranz von Wert 1 ist keine Zahl oder negativ: die Seite lässt den Wert weg.")}},
    {"value behind a gap", QuestionKind::Number, 2, "", {{}, QStringLiteral("3")},
     {QStringLiteral("Wert 1 ist leer: die Seite nimmt die Werte danach nicht an.")}},
    {"no value", QuestionKind::Number, 2, "", {}, {QStringLiteral("Keine akzeptierte Antwort.")}},
    {"pairs", QuestionKind::Matching, 2, "", {QStringLiteral("Hund -> bellt"), QStringLiteral("Katze -> miaut")}, {}},
    {"pair without its right item", QuestionKind::Matching, 2, "", {QStringLiteral("Hund -> bellt"), QStringLiteral("Katze ->")},
     {QStringLiteral("Zeile 2 ist rechts leer: die Seite lässt sie weg."),
      QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare.")}},
    {"line that is no pair", QuestionKind::Matching, 3, "",
     {QStringLiteral("Hund bellt"), QStringLiteral("Katze -> miaut"), QStringLiteral("Kuh -> muht")},
     {QStringLiteral("Zeile 1 ist kein Paar „links -> rechts“: die Seite lässt sie weg.")}},
    {"pair behind a gap", QuestionKind::Matching, 3, "",
     {QStringLiteral("Hund -> bellt"), {}, QStringLiteral("Katze -> miaut")},
     {QStringLiteral("Zeile 2 ist leer: die Zeilen danach erscheinen nicht auf der Seite.")}},
    {"one pair", QuestionKind::Matching, 2, "", {QStringLiteral("Hund -> bellt")},
     {QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare.")}},
};

// Builds the question the editor would hold, with kind and count set both as current and as stored
// values so neither differs from what a row would say.
Question questionOf(const NoteCase &c)
{
    Question question;
    question.question = QString::fromUtf8(c.what);
    question.kind = c.kind;
    question.storedKind = qint64(c.kind);
    question.responseCount = c.count;
    question.storedResponseCount = c.count;
    if (c.kind == QuestionKind::MultipleChoice || c.kind == QuestionKind::TrueFalse) {
        // Walks rows up to its terminating zero, so the string may be longer than count; each
        // character fills the slot of the same index, and the ten-row case is the longest.
        for (int slot = 0; c.rows[slot]; ++slot) {
            const char row = c.rows[slot];
            if (c.kind == QuestionKind::TrueFalse) {
                // True or false always gets the fixed texts and only the tick changes, so "11"
                // ticks both and "00" neither.
                question.responses[slot] = slot == 0 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
                question.correct[slot] = row == '1';
                continue;
            }
            // Filled slots get distinct texts R1, R2 and so on; "-" and "*" leave the slot empty,
            // and "*" still ticks it.
            question.responses[slot] = row == 'a' || row == '+' ? QStringLiteral("R%1").arg(slot + 1) : QString();
            question.correct[slot] = row == '+' || row == '*';
        }
        return question;
    }
    // Other kinds ignore rows and copy items as they are, keeping an empty item so a gap lands in
    // the same slot.
    for (int slot = 0; slot < c.items.size(); ++slot) {
        question.responses[slot] = c.items[slot];
        // As the editor stores them: every accepted answer ticked.
        question.correct[slot] = !c.items[slot].isEmpty();
    }
    return question;
}

// The responses the page shows and which of them are right, read from the
// question's script as the framework reads it: the responses up to the
// first empty one, as many as the count says, right by the trial code's
// bits (response 1 the highest).
QString pageOf(const Question &question)
{
    // The script for this question alone; only its responses are counted and its trial flags
    // decoded, the response texts are not checked.
    const QString script = QuestionScript::ToHtml(QList<Question>{question}, true);
    static const QRegularExpression response(QStringLiteral("q\\.addResponse\\(\"([^\"]*)\"\\);"));
    static const QRegularExpression count(QStringLiteral("new lumo\\.mcq\\.Question\\(\"[^\"]*\",(-?\\d+)\\)"));
    static const QRegularExpression trial(QStringLiteral("setTrial\\(\"([0-7]*)\"\\)"));
    int listed = 0;
    for (auto it = response.globalMatch(script); it.hasNext(); it.next())
        ++listed;
    const int n = count.match(script).captured(1).toInt();
    // A count that is zero, negative or not below the number listed shows all listed responses;
    // otherwise only the first n.
    const int shown = n > 0 && n < listed ? n : listed;
    // The trial code is octal; for "+a" the flags 10 give 2, and with two listed, response 1 reads
    // bit 1 (set, '+') and response 2 reads bit 0 (clear, 'a').
    const qint64 bits = trial.match(script).captured(1).toLongLong(nullptr, 8);
    QString page;
    for (int j = 0; j < shown; ++j)
        page += (bits >> (listed - 1 - j)) & 1 ? QLatin1Char('+') : QLatin1Char('a');
    return page;
}

class QuestionNoteCase : public ::testing::TestWithParam<NoteCase>
{
};

// The three views of the same notes must agree with the table: the line list, the editor's
// newline-joined text, and isEmpty.
TEST_P(QuestionNoteCase, TheNoteNamesWhatThePageDoesAndWhy)
{
    const NoteCase &c = GetParam();
    const Question question = questionOf(c);
    const QuestionNotes::Notes notes = QuestionNotes::Of(question);
    EXPECT_EQ(QuestionNotes::Lines(notes), c.notes);
    EXPECT_EQ(QuestionNotes::EditorText(notes), c.notes.join(QLatin1Char('\n')));
    EXPECT_EQ(notes.isEmpty(), c.notes.isEmpty());
    // A null page skips the page check for kinds other than multiple choice, while an empty
    // string, as in the gap-first case, expects a page with no response at all.
    if (c.page) {
        EXPECT_EQ(pageOf(question), QString::fromUtf8(c.page));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestionNoteCase, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string name = info.param.what;
    // Test names may hold only letters, digits and underscores; the cast keeps isalnum from
    // receiving a negative char, which would be undefined.
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// Every case as a question of one real document: the export's list and lumo
// check say the editor's sentences, after the question's number.
TEST(QuestionNotes, ExportAndCheckSayTheEditorsNotes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fragen.lumoquiz"));
    QList<Question> questions;
    QStringList expected;
    // Each note gets the question's 1-based place, read after the append, so the third case's
    // notes start with "Frage 3".
    for (const NoteCase &c : Cases) {
        questions.append(questionOf(c));
        for (const QString &note : c.notes)
            expected.append(QStringLiteral("Frage %1: ").arg(questions.size()) + note);
    }
    {
        cModel model(DocumentKind::Quiz);
        model.CreateDB();
        QuestionRows::Append(model, questions);
        model.SaveFile(path);
    }
    cModel model(DocumentKind::Quiz);
    model.OpenFile(path);
    // The notes read from the reopened document must match, so the saved rows keep everything the
    // notes depend on.
    EXPECT_EQ(QuestionNotes::ForDocument(model), expected);

    const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
    // With notes present, check exits with 1 and prints exactly the expected lines on standard
    // output; error output is printed only to explain a failure.
    EXPECT_EQ(run.exitCode, 1) << run.errText().toStdString();
    EXPECT_EQ(run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

    // The page is written all the same, and the same list follows it.
    const QString page = dir.filePath(QStringLiteral("fragen.html"));
    // Export still succeeds and writes the page; its notes go to error output under ExportHeading,
    // each indented by two spaces.
    const LumoRun exported = LumoRun::of({QStringLiteral("export"), path, QStringLiteral("-o"), page});
    EXPECT_EQ(exported.exitCode, 0) << exported.errText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(page));
    QStringList listed{QuestionNotes::ExportHeading()};
    for (const QString &line : expected)
        listed << QStringLiteral("  ") + line;
    EXPECT_EQ(exported.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), listed);
}

TEST(QuestionNotes, CheckOfADocumentWithoutNotes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gut.lumoquiz"));
    const struct
    {
        int questions;
        const char *said;
    } cases[] = {
        {0, "Das Dokument hat keine Fragen.\n"},
        {1, "Die Frage erscheint auf der Seite wie im Editor.\n"},
        {3, "Alle 3 Fragen erscheinen auf der Seite wie im Editor.\n"},
    };
    // Each count rewrites the same file from a fresh model, so no question from an earlier pass
    // remains in it.
    for (const auto &c : cases) {
        {
            cModel model(DocumentKind::Quiz);
            model.CreateDB();
            QList<Question> questions;
            for (int i = 0; i < c.questions; ++i)
                questions.append(questionOf(Cases[0]));
            QuestionRows::Append(model, questions);
            model.SaveFile(path);
        }
        const LumoRun run = LumoRun::of({QStringLiteral("check"), path});
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        // Compared whole, trailing newline included; the sentence differs for none, one and
        // several questions.
        EXPECT_EQ(run.outText(), QString::fromUtf8(c.said));
    }
}

} // namespace

} // namespace lumo
