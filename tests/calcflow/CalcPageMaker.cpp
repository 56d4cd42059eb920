// Writes a LumoCalc exercise the way a teacher does, in the program's own
// window, and saves a picture of the window for the README:
//     lumo_calc_page_maker FOLDER --shots SHOTFOLDER
// leaves FOLDER/Obst.lumocalc and SHOTFOLDER/lumocalc.png.
#include "apps/lumocalc/LumoCalcWindow.h"
#include "RecordingDialogs.h"

#include "editors/calc/ExerciseEdit.h"
#include "apps/startup/Startup.h"
#include "editors/calc/VariantStatus.h"
#include "gui/WidgetWindow.h"
#include "windows/shell/fMain.h"
#include "editors/calc/ucExercise.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace lumo {

namespace {

// Looks a control up by object name and type anywhere below the window; a missing one throws
// std::runtime_error naming it, which main catches, prints and turns into exit code 1.
template<typename T>
T *find(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

// Replaces the control's whole text the way typing would. An editable combo box takes the text in
// its line edit; a QLineEdit is cleared and then given the text; an ExerciseEdit has everything
// selected so that InsertAtCaret overwrites it. A control of any other kind only gets the focus
// and no text.
void type(QWidget *window, const char *name, const QString &text)
{
    QWidget *widget = find<QWidget>(window, name);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    widget->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->clear();
        edit->insert(text);
    } else if (auto *editor = qobject_cast<ExerciseEdit *>(widget)) {
        editor->selectAll();
        editor->InsertAtCaret(text);
    }
}

}

} // namespace lumo

using namespace lumo;

// Exit codes: 2 when the folder argument is missing, 1 when the startup fails, a control is
// missing, any dialog message was recorded or the window never showed for the picture, otherwise
// 0, with the document's path on stdout.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Set only when empty, so a value from the caller's environment wins over the one built in.
    if (qEnvironmentVariableIsEmpty("LUMO_CHECK_PROGRAM"))
        qputenv("LUMO_CHECK_PROGRAM", LUMO_PROGRAM_DIR "lumocheck");
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "lumo_calc_page_maker FOLDER [--shots SHOTFOLDER]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // mkpath(".") makes the folder and any missing parents, so a fresh path works.
    folder.mkpath(QStringLiteral("."));

    // Made before the startup so that the window's file choices and message boxes go to it:
    // chooseFile queues the answer to the next file dialog, and messages collects every box shown.
    RecordingDialogs dialogs;
    Startup startup(StartupProgram::LumoCalc());
    startup.SetProgramFolder(QStringLiteral(LUMO_PROGRAM_DIR));
    // The settings live inside the output folder, so a run does not read or write the user's own
    // settings.
    startup.SetSettingsStore(folder.filePath(QStringLiteral("Lumo.ini")));
    if (startup.Main({QStringLiteral("LumoCalc")}, &LumoCalcWindow::Create) != 0)
        return 1;
    // The started window is a WidgetWindow; its widget is the fMain that holds the buttons and
    // controls used below.
    auto *window = qobject_cast<fMain *>(dynamic_cast<WidgetWindow *>(startup.Window())->Widget());
    try {
        type(window, "txtTitle", QStringLiteral("Rechnen mit Obst"));
        type(window, "txtDescription", QStringLiteral("Addieren und Teilen im Zahlenraum bis 100"));
        type(window, "txtPageTopic", QStringLiteral("Mathematik"));
        type(window, "txtAudience", QStringLiteral("Klasse 3"));
        type(window, "txtAuthor", QStringLiteral("Frau Müller"));
        // The head is typed first because its fields sit on the page that shows at start; the
        // exercise fields exist only once this page has shown.
        window->Button(QStringLiteral("btnExercise"))->trigger();
        type(window, "txtText",
             QStringLiteral("<b>Obstkorb</b>\n"
                            "Im Korb liegen {$a} Äpfel und {$b} Birnen.\n"
                            "Wie viel Obst ist es zusammen? {?c} Stück\n\n"
                            "{$k} Kinder teilen sich die Äpfel gerecht.\n"
                            "Jedes Kind bekommt {?d} Äpfel, es bleiben {?r} übrig."));
        type(window, "txtCode",
             QStringLiteral("// Zahlen des Korbs\n"
                            "$a = Zufall(12,30)\n"
                            "$b = Zufall(5,20)\n"
                            "$c = $a + $b\n"
                            "\n"
                            "// Äpfel gerecht teilen\n"
                            "$k = ZufallAus(2,3,4)\n"
                            "$d = Abrunden( $a / $k )\n"
                            "$r = Rest( $a , $k )"));
        // The answer must be queued before ChooseImage, which opens the file dialog that consumes
        // it.
        dialogs.chooseFile(folder.filePath(QStringLiteral("bilder/obstkorb.png")));
        auto &exercise = *qobject_cast<ucExercise *>(window->Body());
        exercise.ChooseImage();
        // Selects the seventeenth entry of the list (rows count from 0) without inserting anything
        // into the code.
        find<QListWidget>(window, "lstFunctions")->setCurrentRow(16);
        window->Button(QStringLiteral("btnAdd"))->trigger();
        type(window, "txtText", QStringLiteral("Die Wurzel aus {$q} ist {?w}."));
        type(window, "txtCode", QStringLiteral("$w = Zufall(2,12)\n$q = Potenz( $w ,2)"));
        // Back to the first variant before saving, so the saved document and the picture show
        // variant 1 of 2.
        window->Button(QStringLiteral("btnFirst"))->trigger();
        // Saving under "Obst" leaves Obst.lumocalc, the path printed at the end.
        dialogs.chooseFile(folder.filePath(QStringLiteral("Obst")));
        window->Button(QStringLiteral("mnuSaveAs"))->trigger();
        // Forces a check now and waits up to 5 s for it; a check still pending only prints a
        // warning and does not fail the run.
        exercise.Status().CheckNow();
        if (!QTest::qWaitFor([&] { return !exercise.Status().Pending(); }, 5000))
            std::fprintf(stderr, "the status line did not answer\n");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // Any box the program showed counts as a failure, after all of them are printed with title and
    // text.
    for (const auto &message : dialogs.messages)
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
    if (!dialogs.messages.isEmpty())
        return 1;
    // The option is taken only after the folder argument and only when a folder name follows it;
    // otherwise no picture is written.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--shots")); at > 0 && at + 1 < arguments.size()) {
        const QDir shots(arguments.at(at + 1));
        // Grabbing needs the window on screen; without that the run fails.
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        auto *code = find<ExerciseEdit>(window, "txtCode");
        code->setFocus();
        // Focus and caret at the end of the code make the picture show the code editor active; the
        // 300 ms wait lets the repaint happen before the grab.
        code->moveCursor(QTextCursor::End);
        QTest::qWait(300);
        window->grab().save(shots.filePath(QStringLiteral("lumocalc.png")), "PNG");
    }
    QTextStream(stdout) << folder.filePath(QStringLiteral("Obst.lumocalc")) << '\n';
    return 0;
}
