// Question banks as teachers' files hold them (tests/quiz/banks): a
// question that cannot be read among good ones costs only itself, partial
// credit is kept apart and named, the reasons of what is skipped are true,
// a bank survives GIFT -> document -> GIFT -> document in real document
// files, and lumo import tells by its exit status what became of a file.
#include "LumoRun.h"
#include "QuestionDescriptions.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/LumoError.h"
#include "quiz/GiftWriter.h"
#include "quiz/QuestionImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using namespace Qt::StringLiterals;
using QuestionDescriptions::describe;

QString bankFile(const QString &name)
{
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/banks/") + name;
}

const QString NotTaken = u": LumoQuiz übernimmt diese Art von Fragen nicht."_s;
const QString Rhine = u"Welche Zahl ist gerade?|*4|3|5"_s;
const QString Sky = u"Welche Farbe hat der Himmel?|*blau|grün"_s;
const QString Spider = u"Wie viele Beine hat eine Spinne?|*acht|sechs"_s;

struct BankCase
{
    const char *file;
    QStringList questions;
    QList<int> lines;
    QStringList skipped;
    QStringList notes;
};

std::ostream &operator<<(std::ostream &out, const BankCase &c)
{
    return out << c.file;
}

class QuestionBankFile : public ::testing::TestWithParam<BankCase>
{
};

TEST_P(QuestionBankFile, TakesEveryGoodQuestionAndNamesTheOthersWithTheirLine)
{
    const BankCase &c = GetParam();
    const QuestionImport::Result result = QuestionImport::ReadFile(bankFile(QString::fromLatin1(c.file)));
    EXPECT_EQ(describe(result.questions), c.questions);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(describe(result.skipped), c.skipped);
    EXPECT_EQ(describe(result.notes), c.notes);
}

const BankCase bankCases[] = {
    {"blank-line-before-brace.gift", {Rhine, Sky, Spider}, {2, 10, 12},
     {u"Zeile 4: Die Klammer „{“ wird erst nach einer Leerzeile mit „}“ geschlossen; eine Leerzeile trennt die "
      u"Fragen."_s},
     {}},
    {"tilde-equals.gift", {Rhine, Sky}, {1, 5},
     {u"Zeile 3: „~=“ ist kein Zeichen einer Antwort: Eine richtige Antwort beginnt mit „=“, eine falsche mit „~“."_s},
     {}},
    {"cloze.gift", {Rhine, Sky}, {1, 5}, {u"Zeile 3: Lückentextfrage (Cloze)"_s + NotTaken}, {}},
    {"second-braces.gift", {Rhine, Sky}, {1, 6},
     {u"Zeile 4: Eine zweite Klammer „{“ in derselben Frage; trennen Sie Fragen durch eine Leerzeile."_s}, {}},
    {"bad-weight.gift", {Rhine, Sky}, {1, 8}, {u"Zeile 5: Das Gewicht „%viel%“ ist keine Zahl von -100 bis 100."_s}, {}},
    {"answer-without-text.gift", {Rhine, Sky}, {1, 8}, {u"Zeile 5: Eine Antwort hat keinen Text."_s}, {}},
    {"missing-and-stray-brace.gift", {Rhine, Sky, Spider}, {1, 5, 9},
     {u"Zeile 3: Die Klammer „{“ wird nicht mit „}“ geschlossen."_s,
      u"Zeile 7: Vor der Klammer „}“ steht kein „{“; im Text schreiben Sie „\\}“."_s},
     {}},
    {"aiken-broken.txt",
     {u"Welche Stadt liegt an der Donau?|*Wien|Hamburg"_s, u"Welche Farbe hat der Himmel?|grün|*blau"_s}, {1, 19},
     {u"Zeile 9: „C“ ist keine Option der Frage."_s, u"Zeile 11: Eine Option ohne Frage davor."_s,
      u"Zeile 15: Der Frage fehlt die Zeile „ANSWER: …“."_s, u"Zeile 24: „ANSWER:“ steht vor den Optionen einer Frage."_s,
      u"Zeile 26: Der Frage fehlt die Zeile „ANSWER: …“."_s},
     {}},
    {"table-broken.csv", {u"2+2?|*4|5"_s, u"3+3?|5|*6"_s, u"4+4?|*8|9"_s}, {2, 4, 6},
     {u"Zeile 1: Die Kopfzeile der Tabelle."_s, u"Zeile 3: Das Anführungszeichen einer Zelle wird nicht geschlossen."_s,
      u"Zeile 5: Die Frage hat keine Antworten."_s},
     {}},
    // In a question with an answer marked "=" only full marks are right; without one every positive weight is,
    // and only unequal shares are partial credit.
    {"partial-credit.gift",
     {u"Wo wuchs Jesus auf?|Bethlehem|Galiläa|*Nazareth"_s, u"Welche Zahl ist prim?|*7|8|9"_s,
      u"Welche Zahlen sind gerade?|*2|*4|5"_s, u"Welche Tiere sind Säugetiere?|*Wal|*Hund|Hai"_s,
      u"Welche sind Farben?|*rot|*grün|*blau|laut"_s},
     {2, 4, 6, 8, 10}, {},
     {u"Frage 1: Teilpunkte werden nicht übernommen."_s, u"Frage 4: Teilpunkte werden nicht übernommen."_s}},
    // An essay with general feedback is an essay; a picture on the web is named.
    {"reasons.gift", {u"Welche Zahl ist gerade?|*4|3"_s, u"Welches Tier ist das?|*Katze|Hund"_s}, {5, 7},
     {u"Zeile 1: Freitextfrage"_s + NotTaken, u"Zeile 3: Freitextfrage"_s + NotTaken},
     {u"Zeile 7: Das Bild „https://example.org/tier.png“ ist eine Internetadresse und wird nicht übernommen."_s}},
};

INSTANTIATE_TEST_SUITE_P(Banks, QuestionBankFile, ::testing::ValuesIn(bankCases), [](const auto &info) {
    std::string name = info.param.file;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

// Weights of a question with one right answer and of one with several, as
// the notes name them: the number counts the questions taken, in order.
TEST(QuestionBankWeights, PartialCreditIsNamedByTheNumberOfTheQuestionTaken)
{
    const struct { const char16_t *text; QStringList questions; QStringList notes; } cases[] = {
        {u"A {~%25%a ~%50%b =c}\n", {u"A|a|b|*c"_s}, {u"Frage 1: Teilpunkte werden nicht übernommen."_s}},
        {u"A {=%100%a ~%0%b ~%-100%c}\n", {u"A|*a|b|c"_s}, {}},
        {u"A {=%50%a ~b}\n", {u"A|a|b"_s}, {u"Frage 1: Teilpunkte werden nicht übernommen."_s}},
        {u"A {=a =b ~c}\n", {u"A|*a|*b|c"_s}, {}},
        {u"A {~%50%a ~%50%b ~%-100%c}\n", {u"A|*a|*b|c"_s}, {}},
        {u"A {~%100%a ~b}\n", {u"A|*a|b"_s}, {}},
        {u"A {~%60%a ~%40%b ~c}\n", {u"A|*a|*b|c"_s}, {u"Frage 1: Teilpunkte werden nicht übernommen."_s}},
        {u"A {~%-50%a ~b}\n", {u"A|a|b"_s}, {}},
        {u"A {~%50%a ~b ~c}\n", {u"A|*a|b|c"_s}, {u"Frage 1: Teilpunkte werden nicht übernommen."_s}},
        {u"A {~%33.33333%a ~%33.33333%b ~%33.33333%c ~d}\n", {u"A|*a|*b|*c|d"_s}, {}},
        // A skipped question counts for nothing.
        {u"Aufsatz {}\n\nA {=a ~b}\n\nB {~%20%a =b}\n", {u"A|*a|b"_s, u"B|a|*b"_s},
         {u"Frage 2: Teilpunkte werden nicht übernommen."_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const QuestionImport::Result result = QuestionImport::Read(QString::fromUtf16(c.text));
        EXPECT_EQ(describe(result.questions), c.questions);
        EXPECT_EQ(describe(result.notes), c.notes);
    }
}

TEST(QuestionBankReasons, ABankOfCategoriesAndDescriptionsHoldsNoQuestions)
{
    try {
        QuestionImport::ReadFile(bankFile(u"only-categories.gift"_s));
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        EXPECT_EQ(error.description(), u"Der Text enthält keine Fragen, nur Kategorien, Kommentare oder "
                                       u"Beschreibungen ohne Antworten in „{ }“."_s);
    }
}

// Pictures on the web are named wherever a question names one: in the text
// of a GIFT question or of one of its answers, which show text alone.
TEST(QuestionBankReasons, APictureOnTheWebIsNamedWhereverItStands)
{
    const QString web = u"Das Bild „https://example.org/a.png“ ist eine Internetadresse und wird nicht übernommen."_s;
    const QString inAnswer =
        u"Das Bild „https://example.org/a.png“ steht in einer Antwort, die nur Text zeigt, und wird nicht übernommen."_s;
    const struct { const char16_t *text; QStringList questions; QStringList notes; } cases[] = {
        {u"[html]Frage <img src=\"https\\://example.org/a.png\"> {=a ~b}\n", {u"Frage|*a|b"_s}, {u"Zeile 1: "_s + web}},
        {u"[html]Frage {=a ~b} danach <img src=\"https\\://example.org/a.png\">\n", {u"Frage _____ danach|*a|b"_s},
         {u"Zeile 1: "_s + web}},
        {u"[html]Frage {\n=a <img src\\=\"https\\://example.org/a.png\">\n~b\n}\n", {u"Frage|*a|b"_s},
         {u"Zeile 2: "_s + inAnswer}},
        {u"[html]Stadt? {=Paris<img src\\=\"https\\://example.org/a.png\"> =paris}\n", {u"(2) Stadt?|*Paris|*paris"_s},
         {u"Zeile 1: "_s + inAnswer}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const QuestionImport::Result result = QuestionImport::Read(QString::fromUtf16(c.text));
        EXPECT_EQ(describe(result.questions), c.questions);
        EXPECT_EQ(describe(result.notes), c.notes);
    }
    // Aiken and tables hold plain text, as the platforms read Aiken: a tag
    // stays text the page shows, nothing is lost without a word.
    const QString tag = u"<img src=\"https://example.org/a.png\">"_s;
    for (const QString &text : {u"Frage "_s + tag + u"\nA. a\nB. b\nANSWER: A\n"_s, u"Frage "_s + tag + u";*a;b\n"_s}) {
        const QuestionImport::Result result = QuestionImport::Read(text);
        EXPECT_EQ(describe(result.questions), QStringList{u"Frage "_s + tag + u"|*a|b"_s});
        EXPECT_TRUE(result.notes.isEmpty());
    }
}

QList<Question> storedIn(const QString &path)
{
    cModel model(DocumentKind::Quiz);
    model.OpenFile(path);
    return QuestionRows::ReadAll(model);
}

void saveAsDocument(const QList<Question> &questions, const QString &path)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    QuestionImport::Append(model, questions);
    model.SaveFile(path);
}

// GIFT -> document -> GIFT -> document: the weights the export writes say
// what the document holds, so the second document holds the same questions
// and the second GIFT is the first.
TEST(QuestionBankRoundTrip, GiftDocumentGiftDocumentIsStable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(u"erstes.lumoquiz"_s);
    const QString second = dir.filePath(u"zweites.lumoquiz"_s);
    QList<Question> read = QuestionImport::ReadFile(bankFile(u"partial-credit.gift"_s)).questions;
    for (const QString &name : {u"blank-line-before-brace.gift"_s, u"reasons.gift"_s})
        read.append(QuestionImport::ReadFile(bankFile(name)).questions);
    // The picture on the web was not taken; nothing else differs from a file of the document's own.
    saveAsDocument(read, first);

    const QList<Question> once = storedIn(first);
    const QString gift = GiftWriter::Write(once).text;
    EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/partial_credit.gift"),
                                         gift.toUtf8()));
    const QuestionImport::Result back = QuestionImport::Read(gift);
    EXPECT_TRUE(back.skipped.isEmpty());
    EXPECT_TRUE(back.notes.isEmpty()) << describe(back.notes).join(u'\n').toStdString();
    saveAsDocument(back.questions, second);

    const QList<Question> twice = storedIn(second);
    EXPECT_EQ(describe(twice), describe(once));
    EXPECT_EQ(GiftWriter::Write(twice).text, gift);
}

// lumo import: 0 when every question was taken, 1 when some were skipped,
// 2 when nothing could be taken (the document is then left as it was).
TEST(QuestionBankImport, TheExitStatusSaysWhatBecameOfTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString onlyBad = dir.filePath(u"nur-kaputt.gift"_s);
    TestFiles::write(onlyBad, "Kaputt {=a ~b\n\nLücke {1:MC:~a~=b}\n");
    const struct { QString file; int exitCode; QString out; QString err; bool written; } cases[] = {
        {bankFile(u"partial-credit.gift"_s), 0,
         u"5 Fragen aus GIFT in „%1“ übernommen:\n  Zeile 2: Wo wuchs Jesus auf?\n  Zeile 4: Welche Zahl ist prim?\n"
         u"  Zeile 6: Welche Zahlen sind gerade?\n  Zeile 8: Welche Tiere sind Säugetiere?\n"
         u"  Zeile 10: Welche sind Farben?\nHinweise:\n  Frage 1: Teilpunkte werden nicht übernommen.\n"
         u"  Frage 4: Teilpunkte werden nicht übernommen.\n"_s,
         {}, true},
        {bankFile(u"blank-line-before-brace.gift"_s), 1,
         u"3 Fragen aus GIFT in „%1“ übernommen:\n  Zeile 2: Welche Zahl ist gerade?\n"
         u"  Zeile 10: Welche Farbe hat der Himmel?\n  Zeile 12: Wie viele Beine hat eine Spinne?\n"
         u"1 Frage übersprungen:\n  Zeile 4: Die Klammer „{“ wird erst nach einer Leerzeile mit „}“ geschlossen; "
         u"eine Leerzeile trennt die Fragen.\n"_s,
         {}, true},
        {onlyBad, 2,
         u"0 Fragen aus GIFT in „%1“ übernommen.\n2 Fragen übersprungen:\n"
         u"  Zeile 1: Die Klammer „{“ wird nicht mit „}“ geschlossen.\n"
         u"  Zeile 3: Lückentextfrage (Cloze): LumoQuiz übernimmt diese Art von Fragen nicht.\n"_s,
         {}, false},
        {bankFile(u"only-categories.gift"_s), 2, {},
         u"lumo import: %2: Der Text enthält keine Fragen, nur Kategorien, Kommentare oder Beschreibungen ohne "
         u"Antworten in „{ }“.\n"_s,
         false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString document = dir.filePath(u"bank%1.lumoquiz"_s.arg(++n));
        const LumoRun run = LumoRun::of({u"import"_s, document, c.file});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.outText(), c.out.isEmpty() ? QString() : c.out.arg(document));
        EXPECT_EQ(run.errText(), c.err.isEmpty() ? QString() : QString(c.err).replace(u"%2"_s, c.file));
        EXPECT_EQ(QFileInfo::exists(document), c.written);
    }
}

} // namespace

} // namespace lumo
