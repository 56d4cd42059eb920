// LumoQuiz's window with 500 questions: showing the overview of all of them
// and moving one question (the store renumbered, the step recorded, the
// list and the editor following) against the editor showing one question,
// measured in the same run. The counters give each as a multiple of showing
// one question. LumoCalc's window with 500 variants likewise: its overview
// compiles every variant for its first mark (the runs follow in the
// background and are not timed). A keystroke in the shown variant's text
// and code with the overview beside it (its line follows the typing) and
// with the overview hidden, in the same run.
#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/ExerciseForm.h"
#include "editors/calc/VariantMarks.h"
#include "editors/calc/ucExercise.h"
#include "document/cModel.h"
#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "platform/cSettings.h"
#include "windows/overview/OverviewList.h"
#include "windows/shell/fMain.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace lumo {

namespace {

constexpr int Questions = 500;

struct Window
{
    QTemporaryDir dir;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<fMain> window;

    explicit Window(bool calc)
    {
        const QString document = dir.filePath(calc ? QStringLiteral("viele.lumocalc") : QStringLiteral("viele.lumoquiz"));
        if (calc) {
            cModel made(DocumentKind::Calc);
            made.CreateDB();
            auto connection = made.Connection();
            connection->Execute(QStringLiteral("BEGIN"));
            connection->Execute(QStringLiteral("DELETE FROM exercise"));
            for (int i = 1; i <= Questions; ++i) {
                connection->Execute(QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,"
                                                   "exerciseCode,exerciseImage,exerciseLB) VALUES (?,?,?,?,'',0)"),
                                    {QStringLiteral("%1-2222-3333-4444-555555555555").arg(i, 8, 10, QLatin1Char('0')),
                                     i, QStringLiteral("Ein Korb mit {$a} Birnen wird auf {$b} Kinder verteilt. "
                                                       "Jedes Kind bekommt {?c} Birnen, es bleiben {?r} übrig."),
                                     QStringLiteral("$b = Zufall(2,5)\r\n$a = $b * Zufall(2,6) + Zufall(0,$b - 1)\r\n"
                                                    "$c = Abrunden( $a / $b )\r\n$r = Rest( $a , $b ) + %1 - %1")
                                         .arg(i)});
            }
            connection->Execute(QStringLiteral("COMMIT"));
            made.SaveFile(document);
        } else {
            cModel made(DocumentKind::Quiz);
            made.CreateDB();
            auto connection = made.Connection();
            connection->Execute(QStringLiteral("BEGIN"));
            for (int i = 1; i <= Questions; ++i) {
                connection->Execute(
                    QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,"
                                   "bodyResponse2,bodyGuelty2,bodyResponse3,bodyGuelty3,bodyResponses) VALUES "
                                   "(?,?,?,'',?,1,?,0,?,0,3)"),
                    {QStringLiteral("%1-2222-3333-4444-555555555555").arg(i, 8, 10, QLatin1Char('0')), i,
                     QStringLiteral("Welche Zahl ist das Ergebnis von %1 mal sieben, wenn man noch drei addiert?")
                         .arg(i),
                     QString::number(i * 7 + 3), QString::number(i * 7), QString::number(i * 8)});
            }
            connection->Execute(QStringLiteral("COMMIT"));
            made.SaveFile(document);
        }
        const StartupProgram program = calc ? StartupProgram::LumoCalc() : StartupProgram::LumoQuiz();
        context = std::make_unique<ProgramContext>(program, dir.filePath(QStringLiteral("program")));
        context->settings = std::make_unique<cSettings>(program.title, dir.filePath(QStringLiteral("settings.ini")));
        context->document.SetStore(std::make_unique<cModel>(program.documentKind));
        window = std::make_unique<fMain>(*context, calc ? LumoCalcWindow::Profile() : LumoQuizWindow::Profile());
        window->show();
        window->OpenFile(document);
        window->Button(window->Profile().bodyKey)->trigger();
        QApplication::processEvents();
        if (window->Overview()->model()->rowCount() != Questions)
            std::fprintf(stderr, "the overview lists %d questions\n", window->Overview()->model()->rowCount());
    }
};

Window &window()
{
    static Window w(false);
    return w;
}

Window &calcWindow()
{
    static Window w(true);
    return w;
}

std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> measured;
    return measured;
}

void record(benchmark::State &state, const std::string &name, double total)
{
    const double each = total / double(state.iterations());
    seconds()[name] = each;
    const std::string baseline = name.rfind("calc", 0) == 0 ? "calc one" : "one";
    const auto one = seconds().find(baseline);
    if (one != seconds().end() && name != baseline)
        state.counters["x_one"] = each / one->second;
}

template<typename F>
double timed(benchmark::State &state, F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    return took;
}

// The baseline: the editor shows another question (Read of one row).
void BM_ShowOneQuestion(benchmark::State &state)
{
    fMain &w = *window().window;
    int position = 0;
    double total = 0;
    for (auto _ : state) {
        position = (position + 7) % Questions;
        total += timed(state, [&] { w.Body()->ShowPosition(position); });
    }
    record(state, "one", total);
}

// The overview shown: every question read, marked and listed, the shown
// one selected; the list lays out what it shows.
void BM_ShowOverview(benchmark::State &state)
{
    fMain &w = *window().window;
    QAction *toggle = w.Button(QStringLiteral("btnOverview"));
    double total = 0;
    for (auto _ : state) {
        toggle->trigger();
        QApplication::processEvents();
        total += timed(state, [&] {
            toggle->trigger();
            w.Overview()->doItemsLayout();
        });
        benchmark::DoNotOptimize(w.Overview()->model()->rowCount());
    }
    record(state, "overview", total);
}

// One question moved one place down or up, by Alt+arrow.
void BM_MoveOneQuestion(benchmark::State &state)
{
    fMain &w = *window().window;
    w.Body()->ShowPosition(Questions / 2);
    bool down = true;
    double total = 0;
    for (auto _ : state) {
        QAction *move = w.Button(down ? QStringLiteral("mnuMoveDown") : QStringLiteral("mnuMoveUp"));
        total += timed(state, [&] {
            move->trigger();
            w.Overview()->doItemsLayout();
        });
        down = !down;
    }
    record(state, "move", total);
}

// LumoCalc: the editor shows another variant (the check of the shown
// variant starts later, after a pause in typing).
void BM_CalcShowOneVariant(benchmark::State &state)
{
    fMain &w = *calcWindow().window;
    int position = 0;
    double total = 0;
    for (auto _ : state) {
        position = (position + 7) % Questions;
        total += timed(state, [&] { w.Body()->ShowPosition(position); });
    }
    record(state, "calc one", total);
}

// LumoCalc's overview shown with no mark known yet: every variant compiled.
void BM_CalcShowOverview(benchmark::State &state)
{
    fMain &w = *calcWindow().window;
    QAction *toggle = w.Button(QStringLiteral("btnOverview"));
    auto &marks = static_cast<ucExercise *>(w.Body())->Marks();
    double total = 0;
    for (auto _ : state) {
        toggle->trigger();
        marks.Clear();
        QApplication::processEvents();
        total += timed(state, [&] {
            toggle->trigger();
            w.Overview()->doItemsLayout();
        });
    }
    record(state, "calc overview", total);
}

// One character typed into the text (range 0) or the code (range 1) of the
// shown variant and taken out again, untimed; with the overview shown
// (range 1) or hidden (range 0).
void BM_CalcKeystroke(benchmark::State &state)
{
    fMain &w = *calcWindow().window;
    auto &pane = *static_cast<ucExercise *>(w.Body());
    QAction *toggle = w.Button(QStringLiteral("btnOverview"));
    const bool overview = state.range(1) != 0;
    if (toggle->isChecked() != overview)
        toggle->trigger();
    w.Body()->ShowPosition(Questions / 2);
    ExerciseEdit *edit = state.range(0) == 0 ? pane.Form().txtText : pane.Form().txtCode;
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    const auto press = [edit](int key, const QString &text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &up);
    };
    double total = 0;
    for (auto _ : state) {
        total += timed(state, [&] { press(Qt::Key_X, QStringLiteral("x")); });
        press(Qt::Key_Backspace, QString());
    }
    record(state, std::string("calc key ") + (state.range(0) == 0 ? "text" : "code") + (overview ? " overview" : ""),
           total);
    if (!toggle->isChecked())
        toggle->trigger();
}

BENCHMARK(BM_CalcKeystroke)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_CalcShowOneVariant)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);
BENCHMARK(BM_CalcShowOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_ShowOneQuestion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_ShowOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_MoveOneQuestion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}

} // namespace lumo
