// Reading and appending imported questions: every reader and the store write
// should grow linearly, so 100,000 questions cost about ten times 10,000.
#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "quiz/HtmlText.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionSource.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace lumo {

namespace {

using Format = QuestionImport::Format;

// n questions of the format, each different, with umlauts, several right
// answers here and there, and in GIFT titles, comments, HTML and weights.
QString questions(Format format, int n)
{
    QString text;
    text.reserve(n * 90);
    for (int i = 1; i <= n; ++i) {
        const QString number = QString::number(i);
        switch (format) {
        case Format::Gift:
            if (i % 10 == 0)
                text += QStringLiteral("// Gruppe ") + number + u'\n';
            if (i % 7 == 0)
                text += QStringLiteral("::F") + number + QStringLiteral("::[html]<p>Wie viel ist <b>") + number
                    + QStringLiteral(" + 1</b>?</p> {=") + QString::number(i + 1) + QStringLiteral(" ~") + number
                    + QStringLiteral(" ~%-50%null}\n\n");
            else if (i % 5 == 0)
                text += QStringLiteral("Welche Zahlen sind größer als ") + number + QStringLiteral("? {~%50%")
                    + QString::number(i + 1) + QStringLiteral(" ~%50%") + QString::number(i + 2) + QStringLiteral(" ~")
                    + QString::number(i - 1) + QStringLiteral("}\n\n");
            else
                text += QStringLiteral("::F") + number + QStringLiteral(":: Welche Zahl folgt auf ") + number
                    + QStringLiteral("? Überlegen Sie gründlich. {\n  =") + QString::number(i + 1)
                    + QStringLiteral("#Richtig\n  ~") + QString::number(i + 2) + QStringLiteral("\n  ~")
                    + QString::number(i - 1) + QStringLiteral("\n}\n\n");
            break;
        case Format::Aiken:
            text += QStringLiteral("Welche Zahl folgt auf ") + number + QStringLiteral("? Überlegen Sie.\nA. ")
                + QString::number(i + 1) + QStringLiteral("\nB. ") + QString::number(i + 2) + QStringLiteral("\nC) ")
                + QString::number(i - 1) + QStringLiteral("\nANSWER: A\n\n");
            break;
        case Format::Table:
            text += QStringLiteral("Welche Zahl folgt auf ") + number + QStringLiteral("?;*") + QString::number(i + 1)
                + QStringLiteral(";\"") + QString::number(i + 2) + QStringLiteral(" \"\"zwei\"\"\";") + QString::number(i - 1)
                + QStringLiteral("\r\n");
            break;
        }
    }
    return text;
}

// The bytes read, decoded, read as questions and appended to a new document,
// which is saved: what lumo import does between reading the file and its
// report.
void importAll(benchmark::State &state, Format format)
{
    const int n = int(state.range(0));
    const QByteArray bytes = questions(format, n).toUtf8();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.lumoquiz"));
    for (auto _ : state) {
        const QuestionImport::Result result =
            QuestionImport::Read(QuestionSource::Decode(bytes).text, format);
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

void BM_Import_Gift(benchmark::State &state)
{
    importAll(state, Format::Gift);
}
BENCHMARK(BM_Import_Gift)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Import_Aiken(benchmark::State &state)
{
    importAll(state, Format::Aiken);
}
BENCHMARK(BM_Import_Aiken)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Import_Table(benchmark::State &state)
{
    importAll(state, Format::Table);
}
BENCHMARK(BM_Import_Table)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

// Only the readers, without the store: what the window does off its thread.
void BM_Read_Gift(benchmark::State &state)
{
    const QString text = questions(Format::Gift, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QuestionImport::Read(text, Format::Gift));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Read_Gift)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// n GIFT questions, every other one of which cannot be read, in each of the
// ways a bank goes wrong: a blank line before "}", "~=", a cloze question, a
// second pair of braces, a weight that is no number, an answer without text
// and a "{" that is never closed.
QString halfBroken(int n)
{
    QString text;
    text.reserve(n * 90);
    for (int i = 1; i <= n; ++i) {
        const QString number = QString::number(i);
        if (i % 2 == 0) {
            text += QStringLiteral("::F") + number + QStringLiteral(":: Welche Zahl folgt auf ") + number
                + QStringLiteral("? {\n  =") + QString::number(i + 1) + QStringLiteral("\n  ~") + QString::number(i + 2)
                + QStringLiteral("\n}\n\n");
            continue;
        }
        text += QStringLiteral("::K") + number + QStringLiteral(":: Frage ") + number;
        switch ((i / 2) % 7) {
        case 0: text += QStringLiteral(" {\n  =a\n  ~b\n\n}\n\n"); break;
        case 1: text += QStringLiteral(" {~=a ~b}\n\n"); break;
        case 2: text += QStringLiteral(" {1:MC:~a~=b} und {1:SA:=c}\n\n"); break;
        case 3: text += QStringLiteral(" {=a ~b}\nNoch eine {=c ~d}\n\n"); break;
        case 4: text += QStringLiteral(" {=a ~%viel%b}\n\n"); break;
        case 5: text += QStringLiteral(" {=a ~#nur Rückmeldung}\n\n"); break;
        default: text += QStringLiteral(" {=a ~b\n\n"); break;
        }
    }
    return text;
}

// As BM_Read_Gift, with half the questions skipped: the same time for the
// same length of text.
void BM_Read_Gift_HalfBroken(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QString text = halfBroken(n);
    for (auto _ : state) {
        const QuestionImport::Result result = QuestionImport::Read(text, Format::Gift);
        if (result.questions.size() != n / 2 || result.skipped.size() != n - n / 2)
            state.SkipWithError("not every question read or skipped");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Read_Gift_HalfBroken)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A table cell of nothing but quotes: 1.28 million once took minutes.
void BM_Table_QuoteCell(benchmark::State &state)
{
    const QString text = QStringLiteral("Frage;a") + QString(state.range(0), u'"') + QStringLiteral(";*b\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(QuestionImport::Read(text, Format::Table));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Table_QuoteCell)->Arg(128000)->Arg(1280000)->Unit(benchmark::kMillisecond);

// HTML full of "<" that no ">" closes, and of pictures without an end.
void BM_Html_OpenTags(benchmark::State &state)
{
    const QString text = QStringLiteral("<img src=a <b ").repeated(int(state.range(0)));
    for (auto _ : state) {
        QList<HtmlText::Picture> pictures;
        benchmark::DoNotOptimize(HtmlText::ToPlain(text, &pictures));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Html_OpenTags)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// UTF-8 with a bad byte in every line, and the same as UTF-16.
void BM_Decode(benchmark::State &state)
{
    const QString text = questions(Format::Gift, int(state.range(0)));
    QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); i += 500) {
        if (utf8.at(i) >= 'a' && utf8.at(i) <= 'z')
            utf8[i] = '\xFF';
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QuestionSource::Decode(utf8));
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_Decode)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace lumo
