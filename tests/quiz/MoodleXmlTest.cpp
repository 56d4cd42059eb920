// Moodle XML: every kind read from small banks of our own with the rules of
// weights, case and tolerance; skipped types named; XML that cannot be read;
// the pictures a bank carries written beside the document under safe names
// that take no file's place; the export as a golden file; and round trips
// Moodle XML -> document -> Moodle XML and GIFT -> document -> GIFT through
// real document files, pictures compared byte for byte.
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/AtomicFile.h"
#include "platform/LumoError.h"
#include "quiz/CarriedPictures.h"
#include "quiz/GiftWriter.h"
#include "quiz/MoodleXmlFormat.h"
#include "quiz/MoodleXmlWriter.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

// Named: in a unity build the other tests' helpers share the file.
namespace moodle_xml_test {

using namespace Qt::StringLiterals;
using Format = QuestionImport::Format;

// "(kind) Text|*right|wrong", the picture as "[name|alt]" after the text.
QString describe(const Question &question, bool withPicture = true)
{
    // Compared as ShownText returns it, so the expectations below hold the question text as the
    // page shows it; for example "Welche sind <b>gerade</b>?" is expected as "Welche sind
    // gerade?".
    QString out = QuestionRecord::ShownText(question.question);
    // Kind 0 gets no prefix. In the expectations below, the multichoice questions are the ones
    // that start without "(n)".
    if (question.KindValue() != 0)
        out.prepend(QStringLiteral("(%1) ").arg(question.KindValue()));
    // The picture part is added only when it is asked for and the question has an image, so a
    // question without a picture describes as its text and answers alone.
    if (withPicture && !question.image.isEmpty())
        out += QStringLiteral(" [") + question.image + u'|' + question.imageAlt + u']';
    // Only the first responseCount slots are read. Each slot adds "|", and a right slot adds "*"
    // before its text, so a single right answer "Na" gives "|*Na" and a wrong empty-sided pair
    // gives "|-> quakt".
    for (int slot = 0; slot < question.responseCount; ++slot)
        out += u'|' + QString(question.correct[slot] ? QStringLiteral("*") : QString()) + question.responses[slot];
    return out;
}

// One entry per question in order, so comparing the lists also checks the count and the order of
// the questions.
QStringList describe(const QList<Question> &questions, bool withPicture = true)
{
    QStringList out;
    for (const Question &question : questions)
        out.append(describe(question, withPicture));
    return out;
}

// SkippedText gives the full "Zeile N: ..." sentence, so the tests check the source line as well
// as the reason.
QStringList describe(const QList<QuestionImport::Skipped> &skipped)
{
    QStringList out;
    for (const auto &entry : skipped)
        out.append(QuestionImport::SkippedText(entry));
    return out;
}

// A bank of the questions given, one element a line after the header.
QString bank(const QStringList &questions)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"_s + questions.join(u'\n') + u"\n</quiz>\n"_s;
}

// Every question gets the same name "N". The text goes into CDATA so HTML can be passed unescaped,
// and rest follows the question text (options, answers, subquestions).
QString question(const QString &type, const QString &text, const QString &rest, const QString &format = u"html"_s)
{
    return u"<question type=\""_s + type + u"\"><name><text>N</text></name><questiontext format=\""_s + format
        + u"\"><text><![CDATA["_s + text + u"]]></text></questiontext>"_s + rest + u"</question>"_s;
}

QString answer(const QString &fraction, const QString &text, const QString &extra = QString())
{
    // The answer text is put in raw, not in CDATA, so a caller that needs markup wraps it in CDATA
    // itself, as with "4 &amp; mehr".
    return u"<answer fraction=\""_s + fraction + u"\"><text>"_s + text + u"</text>"_s + extra + u"</answer>"_s;
}

// Two different PNGs. The picture tests tell by their bytes which source ended up in which written
// file.
const QByteArray PictureA = TestFiles::png("Bild A");
const QByteArray PictureB = TestFiles::png("Bild B");

// The path defaults to the root "/". Path and name together are what a @@PLUGINFILE@@ reference
// names: path "/sub/" with "a b.png" is matched by "@@PLUGINFILE@@/sub/a%20b.png".
QString file(const QString &name, const QByteArray &bytes, const QString &path = u"/"_s)
{
    return u"<file name=\""_s + name + u"\" path=\""_s + path + u"\" encoding=\"base64\">"_s
        + QString::fromLatin1(bytes.toBase64()) + u"</file>"_s;
}

// A question with a picture in its text and the files the text carries.
QString withPicture(const QString &text, const QString &source, const QString &files)
{
    // A truefalse question whose right answer is "true". Its picture sits in a second paragraph
    // with the alt text "Zu sehen", and the carried files go inside questiontext after the text.
    return u"<question type=\"truefalse\"><questiontext format=\"html\"><text><![CDATA[<p>"_s + text
        + u"</p><p><img src=\""_s + source + u"\" alt=\"Zu sehen\"></p>]]></text>"_s + files
        + u"</questiontext>"_s + answer(u"100"_s, u"true"_s) + answer(u"0"_s, u"false"_s) + u"</question>"_s;
}

TEST(MoodleXml, ReadsEveryKindWithItsRules)
{
    // Lines: 3 is the category, 4 to 10 are readable kinds, 11 to 16 are kinds that are skipped,
    // and 17 and 18 are the plain and HTML truefalse questions.
    const QString text = bank({
        u"<question type=\"category\"><category><text>$course$/Top/Erdkunde</text></category></question>"_s,
        // One right answer: partial weights do not become right ones.
        question(u"multichoice"_s, u"<p>Wo wuchs Jesus auf?</p>"_s,
                 u"<single>true</single>"_s + answer(u"25"_s, u"Bethlehem"_s) + answer(u"50"_s, u"Galilee"_s)
                     + answer(u"100"_s, u"Nazareth"_s)),
        // Several: every positive weight is right.
        question(u"multichoice"_s, u"Welche sind <b>gerade</b>?"_s,
                 u"<single>false</single><shuffleanswers>1</shuffleanswers>"_s + answer(u"50"_s, u"2"_s)
                     + answer(u"-100"_s, u"3"_s) + answer(u"50"_s, u"<![CDATA[<p>4 &amp; mehr</p>]]>"_s)),
        question(u"truefalse"_s, u"Die Sonne ist ein Planet."_s,
                 answer(u"0"_s, u"true"_s) + answer(u"100"_s, u"false"_s)),
        question(u"shortanswer"_s, u"Zeichen von Natrium?"_s,
                 u"<usecase>1</usecase>"_s + answer(u"100"_s, u"Na"_s) + answer(u"0"_s, u"NA"_s)),
        question(u"shortanswer"_s, u"Hauptstadt von Frankreich?"_s,
                 u"<usecase>0</usecase>"_s + answer(u"100"_s, u"Paris"_s) + answer(u"100"_s, u"paris"_s)),
        question(u"numerical"_s, u"Pi auf zwei Stellen?"_s,
                 answer(u"100"_s, u"3.14"_s, u"<tolerance>0.01</tolerance>"_s) + answer(u"100"_s, u"-1.5"_s)),
        question(u"matching"_s, u"Wer macht was?"_s,
                 u"<subquestion format=\"html\"><text>Hund</text><answer><text>bellt</text></answer></subquestion>"
                 u"<subquestion format=\"html\"><text><![CDATA[<p>Katze</p>]]></text><answer><text>miaut</text>"
                 u"</answer></subquestion>"
                 u"<subquestion format=\"html\"><text></text><answer><text>quakt</text></answer></subquestion>"_s),
        question(u"cloze"_s, u"{1:SHORTANSWER:=Berlin} ist die Hauptstadt."_s, QString()),
        question(u"essay"_s, u"Erzähle."_s, QString()),
        question(u"description"_s, u"Nur Text."_s, QString()),
        question(u"ddwtos"_s, u"Ziehe [[1]]."_s, QString()),
        question(u"calculated"_s, u"{a} + {b}?"_s, QString()),
        question(u"sonderbar"_s, u"Unbekannt."_s, QString()),
        // Plain text stays as written; HTML shows as its text.
        question(u"truefalse"_s, u"a <b> c"_s, answer(u"100"_s, u"true"_s) + answer(u"0"_s, u"false"_s),
                 u"plain_text"_s),
        question(u"truefalse"_s, u"<p>a &amp; b<br>c</p>"_s, answer(u"100"_s, u"true"_s) + answer(u"0"_s, u"false"_s)),
    });
    // Detect must recognise the text on its own before Read, which is called without a format, is
    // trusted to pick the same one.
    ASSERT_EQ(QuestionImport::Detect(text), Format::MoodleXml);
    const QuestionImport::Result result = QuestionImport::Read(text);
    EXPECT_EQ(result.format, Format::MoodleXml);
    // Single answer: only the 100 weight is right. Several answers: each positive weight is right.
    // Truefalse shows as Wahr/Falsch. The usecase 1 bank comes back as kind 258 without its
    // zero-weight "NA", while usecase 0 is kind 2 with both answers. Numbers take a decimal comma,
    // "±" and "−". A subquestion with no text gives an unmarked "-> quakt".
    EXPECT_EQ(describe(result.questions),
              (QStringList{u"Wo wuchs Jesus auf?|Bethlehem|Galilee|*Nazareth"_s,
                           u"Welche sind gerade?|*2|3|*4 & mehr"_s,
                           u"(1) Die Sonne ist ein Planet.|Wahr|*Falsch"_s,
                           u"(258) Zeichen von Natrium?|*Na"_s,
                           u"(2) Hauptstadt von Frankreich?|*Paris|*paris"_s,
                           u"(3) Pi auf zwei Stellen?|*3,14 ± 0,01|*−1,5"_s,
                           u"(4) Wer macht was?|*Hund -> bellt|*Katze -> miaut|-> quakt"_s,
                           u"(1) a <b> c|*Wahr|Falsch"_s,
                           u"(1) a & b\nc|*Wahr|Falsch"_s}));
    EXPECT_EQ(result.lines, (QList<int>{4, 5, 6, 7, 8, 9, 10, 17, 18}));
    // Known but unsupported types are named by caption and type. An unknown type is quoted as
    // written.
    EXPECT_EQ(describe(result.skipped),
              (QStringList{u"Zeile 11: Lückentext (cloze) wird nicht übernommen."_s,
                           u"Zeile 12: Freitextfrage (essay) wird nicht übernommen."_s,
                           u"Zeile 13: Beschreibung (description) wird nicht übernommen."_s,
                           u"Zeile 14: Drag-and-Drop auf Text (ddwtos) wird nicht übernommen."_s,
                           u"Zeile 15: Berechnete Frage (calculated) wird nicht übernommen."_s,
                           u"Zeile 16: Der Fragetyp „sonderbar“ wird nicht übernommen."_s}));

    // The weights' rule marks the questions whose partial credit was dropped.
    const QList<QuestionDraft> drafts = MoodleXmlFormat::Read(text);
    // The drafts come before conversion. Draft 0 is the single-answer question whose 25 and 50
    // weights were dropped. Draft 1 turned its partial weights into right answers, so nothing was
    // lost there.
    ASSERT_GE(drafts.size(), 2);
    EXPECT_TRUE(drafts.at(0).partialCreditDropped);
    EXPECT_FALSE(drafts.at(1).partialCreditDropped);
}

// The bank starts with a byte order mark, a comment and tab indentation before <quiz>, and must
// still be detected as Moodle XML.
TEST(MoodleXml, IsKnownByItsQuizElementAndByName)
{
    // Indented by tabs on every line, it is still no table.
    EXPECT_EQ(QuestionImport::Detect(u"\uFEFF<?xml version=\"1.0\"?>\n<!-- Moodle -->\n<quiz>\n\t<question "
                                     u"type=\"category\">\n\t</question>\n</quiz>\n"_s),
              Format::MoodleXml);
    // A self-closing root element is enough.
    EXPECT_EQ(QuestionImport::Detect(u"<quiz/>"_s), Format::MoodleXml);
    // The root's name must match exactly: "quizz" is not taken.
    EXPECT_NE(QuestionImport::Detect(u"<quizz>\n</quizz>\n"_s), Format::MoodleXml);
    EXPECT_EQ(QuestionImport::FormatNamed(u"moodle"_s), Format::MoodleXml);
    EXPECT_EQ(QuestionImport::FormatCaption(Format::MoodleXml), u"Moodle-XML"_s);
}

TEST(MoodleXml, XmlThatCannotBeReadNamesItsLine)
{
    // Each case either throws with error or reads to questions and skipped.
    struct Case
    {
        const char16_t *text;
        const char16_t *error; // empty: read, with the skipped entry
        QStringList questions;
        QStringList skipped;
    } cases[] = {
        // No document type, so no entity of one is ever expanded.
        {u"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaa\">]>\n<quiz>&a;</quiz>\n",
         u"Zeile 2: Eine Dokumenttypdefinition (DOCTYPE) liest LumoQuiz nicht.", {}, {}},
        {u"<fragen>\n</fragen>\n", u"Zeile 1: Das erste Element ist <fragen>, nicht <quiz> wie in Moodle-XML.", {}, {}},
        {u"<quiz>\n<question type=\"truefalse\">\n<questiontext><text>A</text>\n", u"Zeile 4: Die Datei endet, bevor "
                                                                                u"alle Elemente geschlossen sind.",
         {}, {}},
        // What came before broken XML is kept.
        {u"<quiz>\n<question type=\"truefalse\"><questiontext><text>A</text></questiontext>"
         u"<answer fraction=\"100\"><text>true</text></answer></question>\n"
         u"<question type=\"truefalse\"><questiontext><text>B</wrong></questiontext></question>\n</quiz>\n",
         u"", {u"(1) A|*Wahr|Falsch"_s},
         {u"Zeile 3: Spalte 56: Hier ist die Datei kein gültiges XML. Was danach folgt, wird nicht gelesen."_s}},
        // Nesting beyond any question costs that question only.
        {u"<quiz>\n<question type=\"truefalse\"><questiontext><text>A</text></questiontext>"
         u"<x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x><x></x></x></x></x></x></x></x></x></x></x></x></x></x>"
         u"</x></x></x></x></x></question>\n"
         u"<question type=\"truefalse\"><questiontext><text>B</text></questiontext></question>\n</quiz>\n",
         u"", {u"(1) B|*Wahr|Falsch"_s}, {u"Zeile 2: Die Frage ist tiefer als 16 Ebenen verschachtelt."_s}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The first UTF-16 unit of the literal tells the throwing cases from the reading ones.
        if (c.error[0]) {
            try {
                QuestionImport::Read(text, Format::MoodleXml);
                // Reaching this line means Read returned instead of throwing.
                ADD_FAILURE() << "read: " << text.toStdString();
            } catch (const LumoError &error) {
                // Every failure to read is reported as BadFileFormat, with a description that
                // names the line.
                EXPECT_EQ(error.number(), LumoErrors::BadFileFormat);
                EXPECT_EQ(error.description(), QString::fromUtf16(c.error));
            }
            continue;
        }
        // Broken XML after valid questions is not thrown but reported as a skipped entry, and what
        // was read before it is kept.
        const QuestionImport::Result result = QuestionImport::Read(text, Format::MoodleXml);
        EXPECT_EQ(describe(result.questions), c.questions) << text.toStdString();
        EXPECT_EQ(describe(result.skipped), c.skipped) << text.toStdString();
    }

    // A question of more parts than any needs costs itself; nesting beyond
    // any sense ends the reading, so that memory stays bounded.
    const QString good = u"<question type=\"truefalse\"><questiontext><text>A</text></questiontext></question>\n"_s;
    QuestionImport::Result large = QuestionImport::Read(
        u"<quiz>\n"_s + good + u"<question type=\"multichoice\">"_s + u"<answer/>"_s.repeated(5000)
            + u"</question>\n"_s + good + u"</quiz>\n"_s,
        Format::MoodleXml);
    EXPECT_EQ(large.questions.size(), 2);
    EXPECT_EQ(describe(large.skipped), QStringList{u"Zeile 3: Die Frage hat mehr als 4096 Teile."_s});
    // 300 nested elements exceed the limit of 256 levels, and reading stops there. The good
    // question after them is lost, leaving 1.
    QuestionImport::Result deep = QuestionImport::Read(
        u"<quiz>\n"_s + good + u"<question type=\"truefalse\">"_s + u"<x>"_s.repeated(300) + u"</x>"_s.repeated(300)
            + u"</question>\n"_s + good + u"</quiz>\n"_s,
        Format::MoodleXml);
    EXPECT_EQ(deep.questions.size(), 1);
    EXPECT_EQ(describe(deep.skipped),
              QStringList{u"Zeile 3: Die Elemente sind hier tiefer als 256 Ebenen verschachtelt. Was danach folgt, "
                          u"wird nicht gelesen."_s});
}

// The pictures a bank carries, written into the document's folder: safe
// names, never over a file that is there, each picture once; what cannot
// be taken is named and its question imported without it.
TEST(MoodleXml, CarriedPicturesGetSafeNamesThatTakeNoFilesPlace)
{
    // Two folders keep the bank apart from the document. The document folder already holds
    // bild.png, so no imported picture may take that name.
    QTemporaryDir root;
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(u"bank"_s) && dir.mkpath(u"doc"_s));
    const QString folder = dir.filePath(u"doc"_s);
    const QByteArray existing = TestFiles::png("schon da");
    TestFiles::write(folder + u"/bild.png"_s, existing);
    // This picture lies beside the bank, and question Neun names it by a relative src without
    // carrying it.
    const QByteArray beside = TestFiles::png("neben der Datei");
    TestFiles::write(dir.filePath(u"bank/neben.png"_s), beside);

    TestFiles::write(dir.filePath(u"bank/fragen.xml"_s),
                     bank({withPicture(u"Eins"_s, u"@@PLUGINFILE@@/bild.png"_s, file(u"bild.png"_s, PictureA)),
                           withPicture(u"Zwei"_s, u"@@PLUGINFILE@@/bild.png"_s, file(u"bild.png"_s, PictureB)),
                           // The same picture again is the same file.
                           withPicture(u"Drei"_s, u"@@PLUGINFILE@@/bild.png"_s, file(u"bild.png"_s, PictureA)),
                           withPicture(u"Vier"_s, u"@@PLUGINFILE@@/../x.png"_s, file(u"../x.png"_s, PictureA)),
                           withPicture(u"Fünf"_s, u"@@PLUGINFILE@@/.versteckt.png"_s,
                                       file(u".versteckt.png"_s, PictureB)),
                           withPicture(u"Sechs"_s, u"@@PLUGINFILE@@/kaputt.png"_s,
                                       u"<file name=\"kaputt.png\" path=\"/\" encoding=\"base64\">@@@</file>"_s),
                           withPicture(u"Sieben"_s, u"@@PLUGINFILE@@/x.sh"_s, file(u"x.sh"_s, "#!/bin/sh\n")),
                           withPicture(u"Acht"_s, u"@@PLUGINFILE@@/sub/a%20b.png"_s,
                                       file(u"a b.png"_s, PictureB, u"/sub/"_s)),
                           withPicture(u"Neun"_s, u"neben.png"_s, QString()),
                           withPicture(u"Zehn"_s, u"@@PLUGINFILE@@/foto"_s,
                                       file(u"foto"_s, PictureA) + file(u"ungenutzt.png"_s, PictureA)),
                           withPicture(u"Elf"_s, u"@@PLUGINFILE@@/x.jpg"_s, file(u"x.jpg"_s, PictureB))})
                         .toUtf8());
    // Read from a file, the relative src of Neun resolves against the bank's folder, which is why
    // its image is expected as an absolute path.
    QuestionImport::Result result = QuestionImport::ReadFile(dir.filePath(u"bank/fragen.xml"_s));
    ASSERT_EQ(result.questions.size(), 11);
    // Nothing is written before the import is decided.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"bild.png"_s});
    // Refused pictures (bad Base64, not an image, not named in the text) are already in
    // result.notes, so the returned failures stay empty when every write succeeds.
    const QList<QuestionImport::Skipped> failed = QuestionImport::PlacePictures(result, folder, true);
    EXPECT_TRUE(failed.isEmpty()) << describe(failed).join(u'\n').toStdString();

    QStringList images;
    for (const Question &q : std::as_const(result.questions))
        images.append(q.image);
    // Eins finds bild.png taken and gets bild-2.png. Zwei's other bytes get bild-3.png. Drei's
    // equal bytes reuse bild-2.png. "../x.png" keeps only x.png, and the leading dot is dropped.
    // "sub/a%20b.png" becomes "a b.png". "foto" gets .png from its content. Elf's PNG bytes make
    // x.jpg into x.png, which Vier took with other bytes, so it becomes x-2.png.
    EXPECT_EQ(images, (QStringList{u"bild-2.png"_s, u"bild-3.png"_s, u"bild-2.png"_s, u"x.png"_s, u"versteckt.png"_s,
                                   QString(), QString(), u"a b.png"_s, dir.filePath(u"bank/neben.png"_s),
                                   u"foto.png"_s, u"x-2.png"_s}));
    EXPECT_EQ(result.questions.at(0).imageAlt, u"Zu sehen"_s);
    // The file that was there keeps its bytes.
    EXPECT_EQ(TestFiles::read(folder + u"/bild.png"_s), existing);
    // Each written name holds the bytes of the picture that was carried under it.
    for (const auto &[name, bytes] : {std::pair{u"bild-2.png"_s, PictureA}, std::pair{u"bild-3.png"_s, PictureB},
                                      std::pair{u"x.png"_s, PictureA}, std::pair{u"versteckt.png"_s, PictureB},
                                      std::pair{u"a b.png"_s, PictureB}, std::pair{u"foto.png"_s, PictureA},
                                      std::pair{u"x-2.png"_s, PictureB}})
        EXPECT_EQ(TestFiles::read(folder + u'/' + name), bytes) << name.toStdString();
    // 8 files: the bild.png that was there plus 7 written. QDir::Hidden makes sure a hidden file
    // would be counted too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 8);
    // "../x.png" stays inside the document folder and writes nothing into the folder above it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"x.png"_s)));
    EXPECT_EQ(describe(result.notes),
              (QStringList{u"Zeile 8: Das Bild „kaputt.png“ ist kein gültiges Base64 und wird nicht übernommen."_s,
                           u"Zeile 9: Das Bild „x.sh“ ist kein JPG-, GIF-, PNG- oder SVG-Bild und wird nicht übernommen."_s,
                           u"Zeile 12: Das Bild „ungenutzt.png“ steht nicht im Fragetext und wird nicht übernommen."_s}));
}

TEST(MoodleXml, APictureThatCannotBeWrittenIsNamedAndItsQuestionStays)
{
    QTemporaryDir root;
    QuestionImport::Result result = QuestionImport::Read(
        bank({withPicture(u"Eins"_s, u"@@PLUGINFILE@@/bild.png"_s, file(u"bild.png"_s, PictureA))}));
    // The target folder does not exist, so writing the one picture fails.
    const QList<QuestionImport::Skipped> failed =
        QuestionImport::PlacePictures(result, root.filePath(u"fehlt/nicht/da"_s), true);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.at(0).reason.startsWith(u"Das Bild „bild.png“ kann nicht in den Ordner"_s))
        << failed.at(0).reason.toStdString();
    // A failure to write is also added to the result's notes, in the same words.
    EXPECT_EQ(describe(result.notes), describe(failed));
    ASSERT_EQ(result.questions.size(), 1);
    // The question is kept but loses its picture, so it points at no missing file.
    EXPECT_TRUE(result.questions.at(0).image.isEmpty());
}

TEST(CarriedPictures, NamesAreSafeAndFollowTheContent)
{
    // Each case maps a carried name and its bytes to the name the picture is written under.
    const struct
    {
        QString name;
        QByteArray bytes;
        QString safe;
    } cases[] = {
        {u"../../etc/x.png"_s, PictureA, u"x.png"_s},
        {u"..\\..\\x.png"_s, PictureA, u"x.png"_s},
        {u".bashrc"_s, PictureA, u"bashrc.png"_s},
        {u".."_s, PictureA, u"bild.png"_s},
        {u"a:b?.png"_s, PictureA, u"a_b_.png"_s},
        {u"CON.png"_s, PictureA, u"_CON.png"_s},
        {u"foto.JPEG"_s, QByteArray("\xFF\xD8\xFF\xE0", 4), u"foto.JPEG"_s},
        {u"foto.php"_s, QByteArray("GIF89a"), u"foto.gif"_s},
        {u"zeichnung"_s, QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
         u"zeichnung.svg"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CarriedPictures::SafeName(c.name, c.bytes), c.safe) << c.name.toStdString();
    // Refusal gives a reason only for bytes that are no picture.
    EXPECT_TRUE(CarriedPictures::Refusal(u"x.png"_s, "nur Text").has_value());
    EXPECT_FALSE(CarriedPictures::Refusal(u"x.png"_s, PictureA).has_value());
}

TEST(AtomicFileWriteNew, NeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.png"_s);
    QString why;
    EXPECT_TRUE(AtomicFile::WriteNew(path, "neu", &why)) << why.toStdString();
    // The second write to the same path fails, and the first content stays.
    EXPECT_FALSE(AtomicFile::WriteNew(path, "anders", &why));
    EXPECT_EQ(why, u"Eine Datei dieses Namens gibt es schon."_s);
    EXPECT_EQ(TestFiles::read(path), QByteArray("neu"));
    // A link to nowhere is a name taken, too.
    const QString link = dir.filePath(u"link.png"_s);
    // A dangling symbolic link: its target does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath(u"nirgends"_s), link));
    // The link's name counts as taken even though it points nowhere.
    EXPECT_FALSE(AtomicFile::WriteNew(link, "x", &why));
    // Writing was not carried out through the link to its target.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"nirgends"_s)));
    // a.png and the link. QDir::System is needed to list a broken link.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

class MoodleXmlDocument : public ::testing::Test
{
protected:
    // Builds a quiz document from the golden SQL and sets a picture with quotes in its alt text on
    // body 1, then opens it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"question_kinds.lumoquiz"_s);
        // The first question shows a picture beside the document.
        TestFiles::write(dir.filePath(u"zahlen strahl.png"_s), PictureA);
        // The extra UPDATE runs after the golden SQL, so the picture lands on a row that already
        // exists.
        QuizDocuments::writeFromSql(
            path, QString::fromUtf8(TestFiles::read(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/question_kinds.sql")))
                + u"\nUPDATE body SET bodyImage = 'zahlen strahl.png', bodyImageAlt = 'Ein Strahl \"von\" 0 bis 10' "
                  u"WHERE bodyId = 1;\n"_s);
        model.OpenFile(path);
    }

    // Members are destroyed in reverse order, so model closes its document before dir removes the
    // folder.
    QTemporaryDir dir;
    QString path;
    cModel model{DocumentKind::Quiz};
};

TEST_F(MoodleXmlDocument, ExportAsTheGoldenFile)
{
    // Pictures are looked up in the document's folder and carried into the XML.
    const MoodleXmlWriter::Written written = MoodleXmlWriter::Write(QuestionRows::ReadAll(model), dir.path());
    EXPECT_TRUE(written.pictureProblems.isEmpty());
    EXPECT_TRUE(TestFiles::matchesGolden(QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/quiz/golden/question_kinds.xml"),
                                         written.xml));
}

TEST_F(MoodleXmlDocument, APictureThatCannotBeCarriedIsNamed)
{
    QFile::remove(dir.filePath(u"zahlen strahl.png"_s));
    const MoodleXmlWriter::Written written = MoodleXmlWriter::Write(QuestionRows::ReadAll(model), dir.path());
    EXPECT_EQ(written.pictureProblems, QStringList{u"Frage 1: Das Bild „zahlen strahl.png“ fehlt."_s});
    EXPECT_FALSE(written.xml.contains("<file "));
    // A file of that name that holds no image gives the content message instead.
    TestFiles::write(dir.filePath(u"zahlen strahl.png"_s), "kein Bild");
    EXPECT_EQ(MoodleXmlWriter::Write(QuestionRows::ReadAll(model), dir.path()).pictureProblems,
              QStringList{u"Frage 1: Das Bild „zahlen strahl.png“ ist der Inhalt ist kein JPG-, GIF-, PNG- oder "
                          u"SVG-Bild."_s});
}

// Moodle XML -> document -> Moodle XML: the same questions, right answers
// and pictures, through real document files; the second export is the
// first one's bytes.
TEST_F(MoodleXmlDocument, RoundTripKeepsQuestionsAnswersAndPictures)
{
    const QList<Question> original = QuestionRows::ReadAll(model);
    const MoodleXmlWriter::Written first = MoodleXmlWriter::Write(original, dir.path());
    const QString bankPath = dir.filePath(u"bank/fragen.xml"_s);
    // The bank and the second document sit in their own folders, so the picture must really be
    // carried through the XML.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"bank"_s) && QDir(dir.path()).mkpath(u"zweit"_s));
    TestFiles::write(bankPath, first.xml);

    QuestionImport::Result read = QuestionImport::ReadFile(bankPath);
    EXPECT_TRUE(read.skipped.isEmpty()) << describe(read.skipped).join(u'\n').toStdString();
    const QString second = dir.filePath(u"zweit/fragen.lumoquiz"_s);
    // Pictures are written beside the second document before it is saved, since its questions name
    // them relative to its folder.
    EXPECT_TRUE(QuestionImport::PlacePictures(read, QFileInfo(second).absolutePath(), true).isEmpty());
    {
        cModel target(DocumentKind::Quiz);
        target.CreateDB();
        QuestionImport::Append(target, read.questions);
        target.SaveFile(second);
    }
    cModel reopened(DocumentKind::Quiz);
    reopened.OpenFile(second);
    const QList<Question> back = QuestionRows::ReadAll(reopened);

    // What the page shows of each question: the unknown kind as multiple
    // choice, the number that is none left out, as the page does.
    EXPECT_EQ(describe(back),
              (QStringList{u"Welche sind gerade? [zahlen strahl.png|Ein Strahl \"von\" 0 bis 10]|*2|3|*4"_s,
                           u"(1) Die Sonne ist ein \"Planet\".|Wahr|*Falsch"_s,
                           u"(2) Hauptstadt von Frankreich?|*Paris|*Lutèce & <Lutetia>"_s,
                           u"(258) Zeichen von Natrium?|*Na"_s,
                           u"(3) Pi auf zwei Stellen?|*3,14 ± 0,01|*−1,5"_s,
                           u"(4) Wer macht was?|*Hund -> bellt|*Katze -> miaut|-> quakt"_s,
                           u"Ein künftiger Typ|*A|B"_s}));
    // The picture written beside the second document is byte for byte the first one.
    EXPECT_EQ(TestFiles::read(dir.filePath(u"zweit/zahlen strahl.png"_s)), PictureA);
    // Exporting again from the second folder gives exactly the first XML.
    EXPECT_EQ(MoodleXmlWriter::Write(back, QFileInfo(second).absolutePath()).xml, first.xml);
}

// GIFT -> document -> GIFT: the picture the GIFT names beside it is the
// document's, byte for byte, and the second GIFT is the first.
TEST(GiftRoundTrip, KeepsQuestionsAnswersAndPictures)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(u"bank"_s));
    // The picture that the GIFT's @@PLUGINFILE@@ reference names lies beside the bank.
    TestFiles::write(dir.filePath(u"bank/strahl.png"_s), PictureB);
    // Six questions: an HTML one with a picture, truefalse, numerical with a tolerance, two right
    // short answers, matching with an empty side, and weighted multiple choice.
    const QByteArray gift = "::Zahlen::[html]<p>Wo liegt 3?</p><img src=\"@@PLUGINFILE@@/strahl.png\" alt=\"Strahl\">"
                            "{=links ~rechts}\n\n"
                            "Die Erde ist rund. {TRUE}\n\n"
                            "Pi? {#3.14:0.01}\n\n"
                            "Hauptstadt? {=Paris =paris}\n\n"
                            "Wer? {=Hund -> bellt =Katze -> miaut = -> quakt}\n\n"
                            "Welche sind gerade? {~%50%2 ~%-100%3 ~%50%4}\n";
    TestFiles::write(dir.filePath(u"bank/fragen.gift"_s), gift);
    const QuestionImport::Result read = QuestionImport::ReadFile(dir.filePath(u"bank/fragen.gift"_s));
    ASSERT_EQ(read.questions.size(), 6);
    const QString document = dir.filePath(u"doc.lumoquiz"_s);
    {
        cModel model(DocumentKind::Quiz);
        model.CreateDB();
        QuestionImport::Append(model, read.questions);
        model.SaveFile(document);
    }
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const QList<Question> stored = QuestionRows::ReadAll(model);
    // PictureFile resolves the stored name against the document's folder, which is root.
    EXPECT_EQ(TestFiles::read(QuestionRecord::PictureFile(stored.at(0).image, root.path())), PictureB);

    // The writer names the pictures the GIFT refers to, so a caller can copy them beside it.
    const GiftWriter::Written first = GiftWriter::Write(stored);
    EXPECT_EQ(first.pictures, QStringList{u"strahl.png"_s});
    // Written into bank, where strahl.png lies, so the reference resolves when read back.
    TestFiles::write(dir.filePath(u"bank/zurueck.gift"_s), first.text.toUtf8());
    const QuestionImport::Result back = QuestionImport::ReadFile(dir.filePath(u"bank/zurueck.gift"_s));
    EXPECT_EQ(describe(back.questions), describe(stored));
    // Read from a file, the image comes back as the path of the picture beside the GIFT.
    EXPECT_EQ(TestFiles::read(back.questions.at(0).image), PictureB);
    // Writing the read-back questions again gives the first GIFT's text.
    EXPECT_EQ(GiftWriter::Write(back.questions).text, first.text);
}

} // namespace moodle_xml_test

} // namespace lumo
