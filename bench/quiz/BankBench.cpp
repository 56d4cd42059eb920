// Moodle XML beside the other formats: 10,000 against 100,000 questions read
// from Moodle XML and appended to a document; 1,000 against 10,000 pictures
// a bank carries written beside the document (each file flushed to the
// disk, which the wall time shows); and a document's questions, every tenth
// with a picture, written as GIFT and as Moodle XML files. Each should grow
// linearly.
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/AtomicFile.h"
#include "quiz/GiftWriter.h"
#include "quiz/MoodleXmlWriter.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionSource.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace lumo {

namespace {

// n questions of the five types Moodle and LumoQuiz share, each different;
// every pictureEvery-th carries a picture (0: none).
QByteArray moodleBank(int n, int pictureEvery)
{
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(600, 'p');
    const QByteArray base64 = picture.toBase64();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    xml.reserve(n * 700);
    for (int i = 1; i <= n; ++i) {
        const QByteArray number = QByteArray::number(i);
        const bool withPicture = pictureEvery > 0 && i % pictureEvery == 0;
        xml += "  <question type=\"";
        switch (i % 5) {
        case 0: xml += "multichoice"; break;
        case 1: xml += "truefalse"; break;
        case 2: xml += "shortanswer"; break;
        case 3: xml += "numerical"; break;
        default: xml += "matching"; break;
        }
        xml += "\">\n    <name><text>F" + number + "</text></name>\n    <questiontext format=\"html\">\n"
               "      <text><![CDATA[<p>Welche Zahl folgt auf <b>" + number + "</b>? Überlegen Sie gründlich.</p>";
        if (withPicture)
            xml += "<p><img src=\"@@PLUGINFILE@@/bild" + number + ".png\" alt=\"Bild\"></p>";
        xml += "]]></text>\n";
        if (withPicture)
            xml += "      <file name=\"bild" + number + ".png\" path=\"/\" encoding=\"base64\">" + base64 + "</file>\n";
        xml += "    </questiontext>\n    <defaultgrade>1.0000000</defaultgrade>\n";
        switch (i % 5) {
        case 0:
            xml += "    <single>true</single>\n    <answer fraction=\"100\"><text>" + QByteArray::number(i + 1)
                + "</text></answer>\n    <answer fraction=\"0\"><text>" + QByteArray::number(i + 2)
                + "</text></answer>\n    <answer fraction=\"0\"><text>" + QByteArray::number(i - 1)
                + "</text></answer>\n";
            break;
        case 1:
            xml += "    <answer fraction=\"100\"><text>true</text></answer>\n"
                   "    <answer fraction=\"0\"><text>false</text></answer>\n";
            break;
        case 2:
            xml += "    <usecase>0</usecase>\n    <answer fraction=\"100\"><text>Zahl " + number + "</text></answer>\n";
            break;
        case 3:
            xml += "    <answer fraction=\"100\"><text>" + number + ".5</text><tolerance>0.25</tolerance></answer>\n";
            break;
        default:
            xml += "    <subquestion format=\"html\"><text>A" + number
                + "</text><answer><text>a</text></answer></subquestion>\n"
                  "    <subquestion format=\"html\"><text>B"
                + number + "</text><answer><text>b</text></answer></subquestion>\n";
            break;
        }
        xml += "  </question>\n";
    }
    xml += "</quiz>\n";
    return xml;
}

// What lumo import does with a Moodle XML file: decoded, read, the
// questions appended and saved.
void BM_Import_MoodleXml(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = moodleBank(n, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.lumoquiz"));
    for (auto _ : state) {
        QuestionImport::Result result = QuestionImport::ReadBytes(bytes, QuestionImport::Format::MoodleXml);
        if (result.questions.size() != n)
            state.SkipWithError("not every question read");
        cModel model(DocumentKind::Quiz);
        model.CreateDB();
        QuestionImport::Append(model, result.questions);
        model.SaveFile(path);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Import_MoodleXml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

// The pictures of a bank whose every question carries one, read and
// written into a fresh folder.
void BM_Import_MoodleXmlPictures(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = moodleBank(n, 1);
    for (auto _ : state) {
        QTemporaryDir dir;
        QuestionImport::Result result = QuestionImport::ReadBytes(bytes, QuestionImport::Format::MoodleXml);
        if (result.carried.size() != n || !QuestionImport::PlacePictures(result, dir.path(), true).isEmpty())
            state.SkipWithError("not every picture written");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Import_MoodleXmlPictures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// A document of n questions of every kind, every tenth with a picture.
struct Bank
{
    QTemporaryDir dir;
    cModel model{DocumentKind::Quiz};

    explicit Bank(int n)
    {
        QuestionImport::Result result = QuestionImport::ReadBytes(moodleBank(n, 10), QuestionImport::Format::MoodleXml);
        QuestionImport::PlacePictures(result, dir.path(), true);
        model.CreateDB();
        QuestionImport::Append(model, result.questions);
    }
};

// What lumo export -o x.gift and -o x.xml do after opening the document.
void exportAll(benchmark::State &state, bool gift)
{
    const int n = int(state.range(0));
    Bank bank(n);
    const QString target = bank.dir.filePath(gift ? QStringLiteral("fragen.gift") : QStringLiteral("fragen.xml"));
    for (auto _ : state) {
        const QList<Question> questions = QuestionRows::ReadAll(bank.model);
        const QByteArray bytes = gift ? GiftWriter::Write(questions).text.toUtf8()
                                      : MoodleXmlWriter::Write(questions, bank.dir.path()).xml;
        QString why;
        if (!AtomicFile::Write(target, bytes, &why))
            state.SkipWithError("not written");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Export_Gift(benchmark::State &state)
{
    exportAll(state, true);
}
BENCHMARK(BM_Export_Gift)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Export_MoodleXml(benchmark::State &state)
{
    exportAll(state, false);
}
BENCHMARK(BM_Export_MoodleXml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

} // namespace lumo
