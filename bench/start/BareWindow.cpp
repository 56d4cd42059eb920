#include "gui/FirstPaint.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QToolBar>

using namespace lumo;

// The yardstick of the start-up benchmark: a plain Qt main window with a
// toolbar and a text pane, nothing of Lumo's own, ending at its first paint
// under LUMO_EXIT_AFTER_FIRST_PAINT=1 exactly as the programs do.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QToolBar *toolBar = window.addToolBar(QStringLiteral("tb"));
    for (const char *text : {"Neu", "Kopieren", "Info"})
        toolBar->addAction(QString::fromLatin1(text));
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(860, 560);
    FirstPaint::ExitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
