#pragma once

#include <QObject>
#include <QString>

class QWebEngineProfile;

namespace lumo {

class SealedPage;

// Prints an exported exercise page as a worksheet: the page is loaded in a
// web engine page of its own whose Math.random is seeded before the page's
// scripts run, then the page's own script draws the copies and grades them
// empty for the key (sheet.js), the page turns into its print form and is
// written as a PDF on A4 with margins of 2 cm. The page is sealed as the
// preview's (SealedPage): it loads its own file, its framework files and
// the pictures beside it and nothing else, opens no other page and sends
// nothing. Needs a Gui application object; shows no window.
class SheetPrinter : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        QString page; // the exported page, with its framework files and pictures beside it
        QString pdf; // where the PDF goes (written by the engine, not atomically)
        int copies = 1;
        bool key = true;
        quint32 seed = 0;
        int space = 0; // lines to work in under each task
    };

    enum class Outcome {
        Printed,
        Failed,      // detail says why
        OutOfMemory, // the page's scripts wanted more than ScriptMemoryMb
    };
    // The memory the page's scripts may take.
    static constexpr int ScriptMemoryMb = 512;

    // The engine's switches for printing (the seal's and the memory limit);
    // before the application object.
    static void PrepareEngine();

    explicit SheetPrinter(QObject *parent = nullptr);
    ~SheetPrinter() override;

    // Starts the job; Finished follows once, also on failure.
    void Print(const Job &job);

    // The driver script and the print style sheet, as the page gets them.
    static QString DriverScript();
    static QString PrintStyleSheet();

signals:
    // Printed: detail is what the sheet holds (JSON: the copies' variants
    // and answers, the quiz's right boxes); Failed: a German sentence why not.
    void Finished(lumo::SheetPrinter::Outcome outcome, const QString &detail);

private:
    void loaded(bool ok);
    void built(const QString &json);
    void waitForPictures(int attemptsLeft);
    void fail(const QString &why, Outcome outcome = Outcome::Failed);

    Job m_job;
    QWebEngineProfile *m_profile = nullptr;
    SealedPage *m_page = nullptr;
    QString m_detail;
    bool m_done = false;
};

} // namespace lumo
