// Writes a LumoQuiz test the way a teacher does, in the program's own
// window, and exports its page through the window: for the browser test
// that scores such a page, and for the README's pictures.
//     lumo_quiz_page_maker FOLDER [--include] [--shots SHOTFOLDER]
// leaves FOLDER/Formen.lumoquiz, its pictures in FOLDER/bilder/ and the page
// in FOLDER/web/formen.html, and prints the page's path. With --shots the
// window's head and questions pages are saved as PNG pictures there.
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "RecordingDialogs.h"

#include "apps/startup/Startup.h"
#include "gui/WidgetDialogs.h"
#include "gui/WidgetWindow.h"
#include "windows/shell/fMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <cstdio>

namespace lumo {

namespace {

// One question as it is typed into the editor. The correct field holds zero-based response
// indexes, matched against the txtResponseN/chkResponseN slot numbers in main. The colour is used
// only when drawing the question's picture.
struct Question
{
    QString text;
    QString picture;
    QStringList responses;
    QList<int> correct;
    QColor colour;
};

// Built once on first call as a function-local static, so the picture drawing and the typing loop
// in main walk the same three questions in the same order.
const QList<Question> &questions()
{
    static const QList<Question> list{
        {QStringLiteral("Welche Form hat keine Ecken?"), QStringLiteral("kreis.png"),
         {QStringLiteral("Kreis"), QStringLiteral("Quadrat"), QStringLiteral("Dreieck")}, {0}, QColor(0x2b, 0x6c, 0xb0)},
        {QStringLiteral("Welche Formen haben vier gleich lange Seiten?"), QStringLiteral("quadrat.png"),
         {QStringLiteral("Quadrat"), QStringLiteral("Raute"), QStringLiteral("Rechteck"), QStringLiteral("Kreis")},
         {0, 1}, QColor(0x3c, 0x9a, 0x5f)},
        {QStringLiteral("Wie viele Ecken hat ein Dreieck?"), QStringLiteral("dreieck.png"),
         {QStringLiteral("zwei"), QStringLiteral("drei"), QStringLiteral("vier")}, {1}, QColor(0xc0, 0x5a, 0x2e)},
    };
    return list;
}

// Draws a 240×160 PNG whose shape comes from the prefix of the picture name: "kreis…" gives a
// circle, "quadrat…" a square, and any other name a triangle; "dreieck.png" reaches the triangle
// that way.
void drawPicture(const Question &question, const QString &file)
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf6, 0xf9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(question.colour.darker(130), 4));
    painter.setBrush(question.colour);
    if (question.picture.startsWith(u"kreis"))
        painter.drawEllipse(QRect(70, 30, 100, 100));
    else if (question.picture.startsWith(u"quadrat"))
        painter.drawRect(QRect(70, 30, 100, 100));
    else
        painter.drawPolygon(QPolygon({QPoint(120, 25), QPoint(180, 135), QPoint(60, 135)}));
    // The painter is ended before saving, so the image is no longer being painted on when it is
    // written.
    painter.end();
    image.save(file, "PNG");
}

// Searches the whole child tree of window by object name and type. A missing control throws, which
// stops the run at the first gap; main catches it, prints "no control …" and returns 1.
template<typename T>
T *find(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

// Key by key, as a keyboard types; letters beyond ASCII come as text, as an
// input method delivers them.
void typeKeys(QWidget *widget, const QString &text)
{
    // Characters below 0x80 are sent as key clicks of their Latin-1 code. Others, such as "ü", are
    // sent as a key event that carries only the text, with Qt::Key_unknown.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Combo boxes are typed into through their line edit. Focus is set first so key events go to that
// widget. Line edits are cleared so the typed text replaces any earlier value; other widgets are
// not cleared.
void type(QWidget *window, const char *name, const QString &text)
{
    QWidget *widget = find<QWidget>(window, name);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    widget->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->clear();
    typeKeys(widget, text);
}

}

} // namespace lumo

using namespace lumo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // Without a FOLDER argument the run ends with exit code 2 before any file is written.
    if (arguments.size() < 2) {
        std::fprintf(stderr, "lumo_quiz_page_maker FOLDER [--include]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    const bool include = arguments.contains(QStringLiteral("--include"));
    // mkpath also creates FOLDER itself when it is missing.
    folder.mkpath(QStringLiteral("bilder"));
    folder.mkpath(QStringLiteral("web"));
    // The pictures must exist before the window starts, because cmdImage later picks them from
    // bilder/.
    for (const Question &question : questions())
        drawPicture(question, folder.filePath(QStringLiteral("bilder/") + question.picture));

    // chooseFile sets the path that the next file choice receives. messages collects what the
    // program reported, and any entry makes the run fail below.
    RecordingDialogs dialogs;
    Startup startup(StartupProgram::LumoQuiz());
    startup.SetProgramFolder(QStringLiteral(LUMO_PROGRAM_DIR));
    // Settings are kept in FOLDER/Lumo.ini.
    startup.SetSettingsStore(folder.filePath(QStringLiteral("Lumo.ini")));
    // A nonzero result from startup ends the run with 1 before the window is used.
    if (startup.Main({QStringLiteral("LumoQuiz")}, &LumoQuizWindow::Create) != 0)
        return 1;
    auto *window = qobject_cast<fMain *>(dynamic_cast<WidgetWindow *>(startup.Window())->Widget());
    try {
        type(window, "txtTitle", QStringLiteral("Formen erkennen"));
        type(window, "txtDescription", QStringLiteral("Drei Fragen zu einfachen Formen"));
        type(window, "txtPageTopic", QStringLiteral("Geometrie"));
        type(window, "txtAudience", QStringLiteral("Klasse 3"));
        type(window, "txtAuthor", QStringLiteral("Frau Müller"));
        type(window, "txtCopyright", QStringLiteral("Grundschule am See"));
        // The box is clicked only when its state differs, so it ends up matching --include
        // whatever state the window starts with.
        if (find<QCheckBox>(window, "chkInclude")->isChecked() != include)
            find<QCheckBox>(window, "chkInclude")->click();
        window->Button(QStringLiteral("btnBody"))->trigger();
        for (const Question &question : questions()) {
            window->Button(QStringLiteral("btnAdd"))->trigger();
            type(window, "txtQuestion", question.text);
            dialogs.chooseFile(folder.filePath(QStringLiteral("bilder/") + question.picture));
            find<QToolButton>(window, "cmdImage")->click();
            // The slot count is set before typing so that slots 0 to n-1 exist; for the second
            // question that is four slots.
            find<QSlider>(window, "sliResponse")->setValue(int(question.responses.size()));
            for (int slot = 0; slot < question.responses.size(); ++slot) {
                const QByteArray name = "txtResponse" + QByteArray::number(slot);
                type(window, name.constData(), question.responses[slot]);
                auto *check = find<QCheckBox>(window, ("chkResponse" + QByteArray::number(slot)).constData());
                // Toggles only on mismatch. For the second question, with correct {0, 1}, slots 0
                // and 1 end checked and slots 2 and 3 end unchecked.
                if (check->isChecked() != question.correct.contains(slot))
                    check->click();
            }
        }
        window->Button(QStringLiteral("btnFirst"))->trigger();
        // Each chooseFile call must come before the trigger whose file choice it answers.
        dialogs.chooseFile(folder.filePath(QStringLiteral("Formen")));
        window->Button(QStringLiteral("mnuSaveAs"))->trigger();
        dialogs.chooseFile(folder.filePath(QStringLiteral("web/formen")));
        window->Button(QStringLiteral("mnuExportToFile"))->trigger();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // Every recorded message is printed to stderr, and any message at all fails the run even
    // though saving and exporting finished.
    for (const auto &message : dialogs.messages)
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
    if (!dialogs.messages.isEmpty())
        return 1;
    // --shots is used only when a folder follows it; index 0 is the program name, so at > 0
    // excludes it.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--shots")); at > 0 && at + 1 < arguments.size()) {
        const QDir shots(arguments.at(at + 1));
        // Waiting for exposure and then briefly after setting focus lets the page and the focus
        // frame be painted before grab().
        QTest::qWaitForWindowExposed(window);
        window->Button(QStringLiteral("btnHead"))->trigger();
        find<QWidget>(window, "txtTitle")->setFocus();
        QTest::qWait(200);
        window->grab().save(shots.filePath(QStringLiteral("lumoquiz-kopfdaten.png")), "PNG");
        window->Button(QStringLiteral("btnBody"))->trigger();
        window->Button(QStringLiteral("btnFirst"))->trigger();
        find<QWidget>(window, "txtQuestion")->setFocus();
        QTest::qWait(200);
        window->grab().save(shots.filePath(QStringLiteral("lumoquiz-fragen.png")), "PNG");
    }
    // The page path is printed to stdout only on success, after any screenshots.
    QTextStream(stdout) << folder.filePath(QStringLiteral("web/formen.html")) << '\n';
    return 0;
}
