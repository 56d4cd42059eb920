// One keystroke in the variant editor's text and code editors holding long
// texts: the character is inserted, its line coloured and the undo state
// recorded. Measured beside a bare plain-text editor with a highlighter that
// colours nothing, holding the same text and given the same keystroke in
// the same run; the counters give the ratio to it and, for the long texts,
// the ratio to the short ones.
#include "editors/calc/ExerciseEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

namespace lumo {

namespace {

class NoHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &) override {}
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QString content(ExerciseEdit::Language language, int lines)
{
    static const char *code[] = {
        "$a = Zufall(2,20)", "$b = Zufall(3,30)", "$k = $a * $b", "$f = Runden( $b * 1.5 ) // Preis",
        "$p = $a * $f", "$g = $p - $k", "if ($g > 100) {", "$g = $g - 1",
        "} else {", "$g = $g + 1", "}", "$s = Potenz($a , 2) + Wurzel( $b )",
        "$r = Rest($k , 7)", "$q = $g / $p", "$m = ( $a + $b ) / 2", "$z = ZufallAus(1,2,3)",
        "// Zwischenergebnisse", "$w = Absolut( $g ) + Abrunden( $m )", "$v = Aufrunden( $q )", "$n = Zahlwort( $a )",
    };
    static const char *text[] = {
        "Ein Händler kauft {$a} Kisten zu je {$b} Euro und verkauft sie für {$p,2} Euro.",
        "Wie viel zahlt er? {?k}", "Wie viel gewinnt er? {?g,2}", "",
        "||Menge | Preis|", "| {$a} |{$b}||", "Summe: {?s,1,6} Rest: {?r} Anteil: {?q,-2} Mittel: {$m,1}",
        "Runde das Ergebnis auf zwei Stellen nach dem Komma.",
    };
    QString result;
    for (int i = 0; i < lines; ++i) {
        if (i)
            result += QStringLiteral("\r\n");
        result += language == ExerciseEdit::Language::Code ? QString::fromUtf8(code[i % 20])
                                                           : QString::fromUtf8(text[i % 8]);
    }
    return result;
}

void press(QWidget *target, int key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// The caret in the middle of the middle line.
void placeCaret(QPlainTextEdit &edit)
{
    const QTextBlock block = edit.document()->findBlockByNumber(edit.document()->blockCount() / 2);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() / 2);
    edit.setTextCursor(cursor);
    edit.centerCursor();
}

// Inserts one character, timed; takes it out again untimed so every
// keystroke meets the same line.
double keystroke(QPlainTextEdit &edit)
{
    const double start = threadSeconds();
    press(&edit, Qt::Key_X, QStringLiteral("x"));
    const double spent = threadSeconds() - start;
    press(&edit, Qt::Key_Backspace, QString());
    return spent;
}

std::map<std::pair<int, int>, double> &perKeyByLines()
{
    static std::map<std::pair<int, int>, double> results;
    return results;
}

void BM_Keystroke(benchmark::State &state, ExerciseEdit::Language language)
{
    const int lines = int(state.range(0));
    const QString stored = content(language, lines);

    ExerciseEdit edit(language);
    edit.resize(800, 600);
    edit.show();
    edit.Load(stored);
    placeCaret(edit);

    QPlainTextEdit bare;
    new NoHighlighter(bare.document());
    bare.setFont(edit.font());
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(800, 600);
    bare.show();
    bare.setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    placeCaret(bare);
    QApplication::processEvents();

    double mine = 0;
    double base = 0;
    for (auto _ : state) {
        mine += keystroke(edit);
        base += keystroke(bare);
    }
    const double n = double(state.iterations());
    state.counters["us_per_key"] = mine * 1e6 / n;
    state.counters["bare_us_per_key"] = base * 1e6 / n;
    state.counters["ratio_to_bare"] = mine / base;
    perKeyByLines()[{int(language), lines}] = mine / n;
    const auto shorter = perKeyByLines().find({int(language), 2000});
    if (lines != 2000 && shorter != perKeyByLines().end())
        state.counters["ratio_to_2000_lines"] = (mine / n) / shorter->second;
}

BENCHMARK_CAPTURE(BM_Keystroke, Text, ExerciseEdit::Language::Text)
    ->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, Code, ExerciseEdit::Language::Code)
    ->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten megabytes of placeholders in the text editor, in lines of about 80
// characters (range 80) or as one line (range 0): Load and the first paint,
// wall time, since the author waits for the window.
QString placeholders(int lineLength)
{
    const QString unit = QStringLiteral("{$a} {?b} ");
    QString text;
    text.reserve(10 * 1024 * 1024 / 2 + 100);
    int onLine = 0;
    while (text.size() * 2 < 10 * 1024 * 1024) {
        text += unit;
        onLine += int(unit.size());
        if (lineLength > 0 && onLine >= lineLength) {
            text += QStringLiteral("\r\n");
            onLine = 0;
        }
    }
    return text;
}

void BM_LoadTenMegabytes(benchmark::State &state)
{
    const QString stored = placeholders(int(state.range(0)));
    for (auto _ : state) {
        ExerciseEdit edit(ExerciseEdit::Language::Text);
        edit.resize(800, 600);
        edit.show();
        edit.Load(stored);
        edit.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LoadTenMegabytes)->Arg(80)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same in a bare plain-text editor that colours nothing.
void BM_LoadTenMegabytesBare(benchmark::State &state)
{
    const QString stored = placeholders(int(state.range(0))).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (auto _ : state) {
        QPlainTextEdit bare;
        new NoHighlighter(bare.document());
        bare.setFont(ExerciseEdit::EditorFont());
        bare.setLineWrapMode(QPlainTextEdit::NoWrap);
        bare.resize(800, 600);
        bare.show();
        bare.setPlainText(stored);
        bare.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LoadTenMegabytesBare)->Arg(80)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}

} // namespace lumo
