/*
 * Test fixture built on WizardFixture for the worksheet tests. SetUp points LUMO_SHEET_PROGRAM at
 * the lumosheet built next to the tests. calcDocument and quizWithPictures write sample documents
 * under the test's own path and return their names. exporter opens a given document in the
 * matching program and builds a PageExport from the opened store, so it must be called on a
 * document that has already been written.
 */
#include "WorksheetFixture.h"

#include "CalcDocuments.h"
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "document/cModel.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace lumo {

void WorksheetFixture::SetUp()
{
    WizardFixture::SetUp();
    // The macro is pasted directly before "lumosheet", so it has to end with a path separator.
    qputenv("LUMO_SHEET_PROGRAM", LUMO_TEST_BIN_DIR "lumosheet");
}

QString WorksheetFixture::calcDocument(const QString &name, bool embedded)
{
    // For example, the name "rechnen" becomes doc/rechnen.lumocalc.
    const QString document = path(QStringLiteral("doc/") + name + QStringLiteral(".lumocalc"));
    CalcDocuments::Head head;
    head.title = QStringLiteral("Rechnen üben");
    head.description = QStringLiteral("Rechne sauber.");
    head.pageTopic = QStringLiteral("Grundrechenarten");
    head.audience = QStringLiteral("Klasse 5");
    // The embedded flag only sets the head's includes field; the three variants are the same
    // either way.
    head.includes = embedded;
    CalcDocuments::write(
        document,
        {{QStringLiteral("V1"),
          1,
          QStringLiteral("Berechne {$a} + {$b} = {?c}"),
          QStringLiteral("$a = Zufall(10,99)\r\n$b = Zufall(10,99)\r\n$c = $a + $b"),
          {}},
         {QStringLiteral("V2"),
          2,
          QStringLiteral("Teile {$a} durch {$b} (zwei Nachkommastellen): {?c,2}"),
          QStringLiteral("$a = Zufall(10,99)\r\n$b = Zufall(3,9)\r\n$c = $a / $b"),
          {}},
         {QStringLiteral("V3"),
          3,
          QStringLiteral("Verdopple und halbiere:\r\n||Zahl | Doppelt | Hälfte|\r\n| {$a} |{?c,0,6}|{?d,1}||\r\nEnde"),
          QStringLiteral("$a = Zufall(100,999)\r\n$c = $a * 2\r\n$d = $a / 2"),
          {}}},
        head);
    return document;
}

QString WorksheetFixture::quizWithPictures()
{
    // Filled blue, then the left 60 of 120 columns are painted white. Only the right half stays
    // blue, matching right answer index 1, "die rechte Hälfte".
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x25, 0x74, 0xd4));
    QPainter(&picture).fillRect(0, 0, 60, 80, Qt::white);
    // Saved under doc/bilder but named in the question with a backslash, "bilder\\halb.png".
    picture.save(path(QStringLiteral("doc/bilder/halb.png")));
    TestFiles::write(path(QStringLiteral("doc/kreis.svg")),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<circle cx='50' cy='50' r='40' fill='#e37b1c'/></svg>");
    const QString document = path(QStringLiteral("doc/quiz.lumoquiz"));
    QuizDocuments::writeFromSql(document, QString());
    // Nine columns and nine values, in the same order.
    QuizDocuments::execute(document,
                           QStringLiteral("INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,"
                                          "headAudience,headIncludes,headContentLanguage,headVersion,headDate) "
                                          "VALUES (?,?,?,?,?,?,?,?,?)"),
                           {QStringLiteral("ID"), QStringLiteral("Formen und Zahlen"), QString(),
                            QStringLiteral("Geometrie"), QStringLiteral("Klasse 6"), 0, QStringLiteral("de"), 1,
                            QStringLiteral("2024-01-02")});
    struct Question
    {
        QString text, image;
        QStringList responses;
        QList<int> right;
    };
    const QList<Question> questions = {
        {QStringLiteral("Welcher Teil ist blau?"),
         QStringLiteral("bilder\\halb.png"),
         {QStringLiteral("die linke Hälfte"), QStringLiteral("die rechte Hälfte"), QStringLiteral("nichts")},
         {1}},
        {QStringLiteral("Welche Zahlen sind gerade?"),
         QString(),
         {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("10")},
         {1, 3}},
        {QStringLiteral("Welche Form ist das?"),
         QStringLiteral("kreis.svg"),
         {QStringLiteral("Kreis"), QStringLiteral("Quadrat")},
         {0}},
    };
    // Counting from 1 gives the GUIDs Q1 to Q3 and bodyId 1 to 3.
    int id = 0;
    for (const Question &question : questions) {
        ++id;
        QString columns = QStringLiteral("bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponses");
        QString marks = QStringLiteral("?,?,?,?,?");
        QVariantList values{QStringLiteral("Q%1").arg(id), id, question.text, question.image,
                            int(question.responses.size())};
        for (int j = 0; j < question.responses.size(); ++j) {
            // Each response adds a numbered text column and a mark column, starting at 1. For
            // example, question 3 with two responses ends up with 5 + 4 = 9 columns.
            columns += QStringLiteral(",bodyResponse%1,bodyGuelty%1").arg(j + 1);
            marks += QStringLiteral(",?,?");
            // Marked 1 when its 0-based index is in right, so for {1, 3} the answers "4" and "10"
            // are marked.
            values << question.responses.at(j) << (question.right.contains(j) ? 1 : 0);
        }
        QuizDocuments::execute(document, QStringLiteral("INSERT INTO body (%1) VALUES (%2)").arg(columns, marks),
                               values);
    }
    return document;
}

PageExport WorksheetFixture::exporter(const QString &document)
{
    // The kind is decided only by the extension; anything other than .lumoquiz is treated as a
    // calc document.
    const bool quiz = document.endsWith(QStringLiteral(".lumoquiz"));
    open(quiz ? StartupProgram::LumoQuiz() : StartupProgram::LumoCalc(), document);
    // Uses the store of the document that open has just loaded into the context.
    return PageExport(quiz ? DocumentKind::Quiz : DocumentKind::Calc, context->document.Store(), context->archive, document);
}

} // namespace lumo
