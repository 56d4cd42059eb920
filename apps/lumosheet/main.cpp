#include "worksheet/engine/SheetPrinter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using namespace lumo;

namespace {

int usage()
{
    std::fputs("Aufruf: lumosheet SEITE PDF [--seed S] [--copies N] [--space N] [--no-key]\n", stderr);
    return 2;
}

} // namespace

// Prints one exported page as a worksheet (SheetPrinter). Started by the
// programs through Worksheet; prints what the sheet holds as JSON on
// standard output, or {"error": a German sentence}, or {"aborted":
// "memory"} when the page's scripts wanted more memory than they may have.
int main(int argc, char *argv[])
{
    // The sheet is never shown: no display is needed, and none is touched
    // where there is one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's sandbox refuses to start for root; the page is the
    // user's own exercise.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    SheetPrinter::PrepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    SheetPrinter::Job job;
    job.key = arguments.removeAll(QStringLiteral("--no-key")) == 0;
    for (const QString &option : {QStringLiteral("--seed"), QStringLiteral("--copies"), QStringLiteral("--space")}) {
        const qsizetype at = arguments.indexOf(option);
        if (at < 0)
            continue;
        if (at + 1 >= arguments.size())
            return usage();
        bool ok = false;
        const QString value = arguments.takeAt(at + 1);
        arguments.removeAt(at);
        if (option == QLatin1String("--seed"))
            job.seed = value.toUInt(&ok);
        else if (option == QLatin1String("--copies"))
            job.copies = value.toInt(&ok);
        else
            job.space = value.toInt(&ok);
        if (!ok)
            return usage();
    }
    if (arguments.size() != 2)
        return usage();
    job.page = QFileInfo(arguments.at(0)).absoluteFilePath();
    job.pdf = QFileInfo(arguments.at(1)).absoluteFilePath();

    SheetPrinter printer;
    int status = 1;
    QObject::connect(&printer, &SheetPrinter::Finished, &app, [&](SheetPrinter::Outcome outcome, const QString &detail) {
        // The engine writes its own notes to standard error: the answer,
        // also a failure, goes to standard output, where nothing else does.
        const auto json = [](const QJsonObject &object) {
            return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
        };
        switch (outcome) {
        case SheetPrinter::Outcome::Printed:
            QTextStream(stdout) << detail << Qt::endl;
            break;
        case SheetPrinter::Outcome::Failed:
            QTextStream(stdout) << json({{QStringLiteral("error"), detail}}) << Qt::endl;
            break;
        case SheetPrinter::Outcome::OutOfMemory:
            QTextStream(stdout) << json({{QStringLiteral("aborted"), QStringLiteral("memory")}}) << Qt::endl;
            break;
        }
        status = outcome == SheetPrinter::Outcome::Printed ? 0 : 1;
        app.quit();
    });
    printer.Print(job);
    app.exec();
    return status;
}
