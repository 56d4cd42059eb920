// lumo import of a Moodle XML file with the pictures it carries, and lumo
// export to a Moodle XML or GIFT file and to a page: all three name the
// questions that come out other than the editor shows them.
#include "LumoRun.h"
#include "QuizDocuments.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

using namespace Qt::StringLiterals;

TEST(QuestionBankTool, ImportsMoodleXmlWithItsPicturesBesideTheDocument)
{
    QTemporaryDir dir;
    const QByteArray picture = TestFiles::png("aus der Datei");
    const QByteArray other = TestFiles::png("schon da");
    TestFiles::write(dir.filePath(u"bild.png"_s), other);
    const QString bank = dir.filePath(u"fragen.xml"_s);
    TestFiles::write(bank,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                     "<question type=\"truefalse\"><questiontext format=\"html\"><text><![CDATA[<p>Rund?</p>"
                     "<img src=\"@@PLUGINFILE@@/bild.png\">]]></text><file name=\"bild.png\" path=\"/\" "
                     "encoding=\"base64\">"
                         + picture.toBase64()
                         + "</file></questiontext><answer fraction=\"100\"><text>true</text></answer></question>\n"
                           "<question type=\"essay\"><questiontext><text>Erzähle.</text></questiontext></question>\n"
                           "</quiz>\n");
    const QString document = dir.filePath(u"neu.lumoquiz"_s);
    const LumoRun run = LumoRun::of({u"import"_s, document, bank, u"--format"_s, u"moodle"_s});
    EXPECT_EQ(run.outText(), u"1 Frage aus Moodle-XML in „"_s + document
                                 + u"“ übernommen:\n  Zeile 3: Rund?\n1 Frage übersprungen:\n"
                                   u"  Zeile 4: Freitextfrage (essay) wird nicht übernommen.\n"_s)
        << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(document));
    // Beside the document, under a name that takes no file's place.
    EXPECT_EQ(TestFiles::read(dir.filePath(u"bild.png"_s)), other);
    EXPECT_EQ(TestFiles::read(dir.filePath(u"bild-2.png"_s)), picture);

    // The document names it, so its own export carries it again.
    const LumoRun exported = LumoRun::of({u"export"_s, document, u"-o"_s, dir.filePath(u"zurueck.xml"_s)});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QByteArray xml = TestFiles::read(dir.filePath(u"zurueck.xml"_s));
    EXPECT_TRUE(xml.contains("<file name=\"bild-2.png\" path=\"/\" encoding=\"base64\">" + picture.toBase64() + "</file>"))
        << xml.toStdString();
}

TEST(QuestionBankTool, EveryExportNamesTheQuestionsThatComeOutOtherwise)
{
    QTemporaryDir dir;
    const QString document = dir.filePath(u"fragen.lumoquiz"_s);
    // An empty answer 2 before a right answer 3, no right answer, and one
    // question as the editor shows it.
    QuizDocuments::writeFromSql(
        document,
        u"INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1,bodyResponse2,"
        "bodyResponse3,bodyGuelty3) VALUES ('A',1,'Wie lang?',3,'1 cm',0,'','3 cm',1);\n"
        "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1,bodyResponse2,"
        "bodyGuelty2) VALUES ('B',2,'Welche?',2,'a',0,'b',0);\n"
        "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponses,bodyResponse1,bodyGuelty1,bodyResponse2,"
        "bodyGuelty2) VALUES ('C',3,'Gut?',2,'ja',1,'nein',0);\n"_s);
    const struct
    {
        QString output;
        QString where;
        QString written;
    } cases[] = {
        {u"fragen.xml"_s, u"in der Moodle-XML-Datei"_s, u"3 Fragen als Moodle-XML in"_s},
        {u"fragen.gift"_s, u"in der GIFT-Datei"_s, u"3 Fragen als GIFT in"_s},
        {u"seite.html"_s, u"auf der Seite"_s, QString()},
    };
    for (const auto &c : cases) {
        const LumoRun run = LumoRun::of({u"export"_s, document, u"-o"_s, dir.filePath(c.output)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(c.output))) << c.output.toStdString();
        EXPECT_TRUE(run.outText().startsWith(c.written)) << run.out.toStdString();
        const QStringList lines = run.errText().split(u'\n', Qt::SkipEmptyParts);
        // The page export's own lines: the first two questions, not the third.
        ASSERT_GE(lines.size(), 3) << run.err.toStdString();
        EXPECT_EQ(lines.at(0), u"Diese Fragen erscheinen "_s + c.where + u" anders als im Editor:"_s);
        EXPECT_TRUE(lines.at(1).startsWith(u"  Frage 1: "_s)) << run.err.toStdString();
        EXPECT_TRUE(lines.last().startsWith(u"  Frage 2: "_s)) << run.err.toStdString();
    }
    // A GIFT question without a warning is written as before.
    const QString gift = QString::fromUtf8(TestFiles::read(dir.filePath(u"fragen.gift"_s)));
    EXPECT_TRUE(gift.endsWith(u"::Gut?::Gut? {\r\n\t=ja\r\n\t~nein\r\n}\r\n\r\n"_s)) << gift.toStdString();
}

} // namespace

} // namespace lumo
