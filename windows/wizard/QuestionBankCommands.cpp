/*
 * Adds the question bank's menu entries and runs their three commands: questions read from a file
 * or from the clipboard, and the document's questions written out as GIFT. Both imports flow the
 * same way: readFile (on a worker thread, behind a progress dialog) or QuestionImport::Read gives
 * a Result, offer shows it in QuestionImportDialog, and only an accepted dialog hands the
 * questions to AddQuestions, which appends them as one undoable step. Each command runs inside
 * RunCommand under its own tag, so errors other than unreadable input reach the program's error
 * handling with that tag. All of them start in the folder startFolder gives.
 */
#include "windows/wizard/QuestionBankCommands.h"

#include "document/QuestionRows.h"
#include "gui/ExercisePane.h"
#include "gui/Icons.h"
#include "platform/AtomicFile.h"
#include "platform/RunCommand.h"
#include "platform/UserDialogs.h"
#include "quiz/GiftWriter.h"
#include "quiz/QuestionImport.h"
#include "windows/wizard/QuestionImportDialog.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/cSpecialOrdner.h"
#include "windows/wizard/fMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace lumo {

namespace {

const QString ImportTitle = QStringLiteral("Fragen importieren");
const QString ExportTitle = QStringLiteral("Als GIFT exportieren");
// From this size on the progress bar shows at once; a smaller file shows it
// only when its reading takes longer than a moment.
constexpr qint64 LargeFile = 512 * 1024;

// Holds the user's input to the window back while the import reads, so that
// no command starts in between; painting, timers and the progress dialog
// (a window of its own) go on.
class InputHold : public QObject
{
public:
    // Installed on the whole application, it sees every event before its receiver does; it is
    // removed again by the destructor, so its lifetime is the span of the hold.
    explicit InputHold(QWidget &window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    // Returning true swallows the event. Only input and close events are swallowed, and only for
    // widgets whose top-level window is the held one, so the progress dialog's own Cancel button
    // and any other window keep working; Close is among them so the window cannot be shut while
    // the thread still uses the shared state.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close: {
            auto *widget = qobject_cast<QWidget *>(watched);
            return widget && widget->window() == &m_window;
        }
        default: return false;
        }
    }

private:
    QWidget &m_window;
};

} // namespace

QuestionBankCommands::QuestionBankCommands(fMain &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("QuestionBankCommands"));
}

// Adds two entries to the open menu and one to the save menu, named so that callers can find them
// by object name, and returns them in that order.
QList<QAction *> QuestionBankCommands::AddEntries(QMenu *open, QMenu *save)
{
    auto entry = [](QMenu *menu, const QString &key, const QString &caption, const QString &picture) {
        QAction *action = menu->addAction(Icons::Icon(picture), caption);
        action->setObjectName(key);
        return action;
    };
    QAction *fromFile = entry(open, QStringLiteral("mnuImportQuestions"), QStringLiteral("Fragen &importieren…"),
                              QStringLiteral("from-text"));
    connect(fromFile, &QAction::triggered, this, &QuestionBankCommands::ImportFromFile);
    QAction *fromClipboard = entry(open, QStringLiteral("mnuImportClipboard"),
                                   QStringLiteral("Fragen aus der &Zwischenablage importieren"),
                                   QStringLiteral("paste"));
    connect(fromClipboard, &QAction::triggered, this, &QuestionBankCommands::ImportFromClipboard);
    QAction *gift = entry(save, QStringLiteral("mnuExportGift"), QStringLiteral("Als &GIFT exportieren…"),
                          QStringLiteral("save"));
    connect(gift, &QAction::triggered, this, &QuestionBankCommands::ExportGift);
    return {fromFile, fromClipboard, gift};
}

// An untitled document starts in the program's documents folder; otherwise the document's folder
// with a trailing slash, e.g. "/data/quiz.lumo" gives "/data/".
QString QuestionBankCommands::startFolder() const
{
    const QString document = m_window.DocumentPath();
    return document.isEmpty() ? cSpecialOrdner::LumoDocuments() : QFileInfo(document).absolutePath() + u'/';
}

void QuestionBankCommands::ImportFromFile()
{
    RunCommand(u" Main.mnuImportQuestions_Click.", [&] {
        // Like every command it ends the offer of the last step; a finished
        // import offers its own.
        m_window.Body()->EndUndoOffer();
        UserDialogs::FileRequest request;
        request.title = ImportTitle;
        request.initialDir = startFolder();
        request.types = {{QStringLiteral("*.gift; *.txt; *.csv; *.tsv"),
                          QStringLiteral("Fragen (GIFT, Aiken, Tabelle)")},
                         {QStringLiteral("*.*"), QStringLiteral("Alle Dateien")}};
        const QString path = UserDialogs::instance().openFile(request);
        if (path.isEmpty())
            return;
        // Only the file name, not the whole path, appears in the warning and later in the dialog's
        // heading.
        const QString name = QFileInfo(path).fileName();
        // Stays empty when the reading was cancelled; then nothing is offered.
        std::optional<QuestionImport::Result> result;
        try {
            result = readFile(path);
        } catch (const LumoError &error) {
            // A file that cannot be read is the author's to mend, not a
            // fault of the program.
            UserDialogs::instance().message(QStringLiteral("Die Fragen aus „%1“ können nicht gelesen werden.\r\n\r\n%2")
                                                .arg(name, error.description()),
                                            ImportTitle, UserDialogs::Icon::Warning);
            return;
        }
        if (result)
            offer(*result, name);
    }, m_window.Context().Title());
}

// Runs QuestionImport::ReadFile on its own thread while a local event loop keeps the window
// painted and the progress dialog live. The loop ends when the thread finishes or the user
// cancels. Returns nothing on cancel, rethrows here on the calling thread whatever the reader
// threw, and otherwise moves out the result.
std::optional<QuestionImport::Result> QuestionBankCommands::readFile(const QString &path)
{
    // What the thread and the window share; the thread may outlive a
    // cancelled wait, so it holds its own reference.
    struct Reading
    {
        QuestionImport::Progress progress;
        QuestionImport::Result result;
        std::exception_ptr error;
    };
    auto reading = std::make_shared<Reading>();
    // The lambda captures the shared pointer by value, so Reading lives on even after this method
    // has returned from a cancelled wait.
    QThread *thread = QThread::create([reading, path] {
        try {
            reading->result = QuestionImport::ReadFile(path, std::nullopt, &reading->progress);
        } catch (...) {
            reading->error = std::current_exception();
        }
    });
    thread->setObjectName(QStringLiteral("QuestionImportReader"));

    QProgressDialog progress(QStringLiteral("Die Fragen aus „%1“ werden gelesen…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Abbrechen"), 0, 100, &m_window);
    progress.setObjectName(QStringLiteral("QuestionImportProgress"));
    progress.setWindowTitle(ImportTitle);
    progress.setAccessibleName(QStringLiteral("Fortschritt des Imports"));
    progress.setWindowModality(Qt::WindowModal);
    // Without these two the dialog would close or reset itself once the value reaches 100, before
    // the result has been taken.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const bool large = QFileInfo(path).size() >= LargeFile;
    progress.setMinimumDuration(large ? 0 : 400);
    progress.setValue(0);
    if (large)
        progress.show();

    QEventLoop loop;
    bool cancelled = false;
    QTimer poll;
    // Every 50 ms the dialog takes the percentage the reader has written into the shared progress.
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(reading->progress.percent); });
    // The finished signal comes from the worker thread, so the quit is queued to this thread and
    // still ends the loop even if the thread finishes just before exec starts.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    // Cancelling sets the flag the reader looks at and leaves the loop at once, without waiting
    // for the reader to stop.
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        reading->progress.cancelled = true;
        loop.quit();
    });
    {
        InputHold hold(m_window);
        thread->start();
        poll.start();
        // A reader that is already done needs no loop; exec would otherwise wait for a finished
        // signal already handled.
        if (!thread->isFinished())
            loop.exec();
        poll.stop();
    }
    progress.hide();
    // The thread object is left to delete itself when it finishes, because it must not be
    // destroyed while it still runs.
    if (cancelled && !thread->isFinished()) {
        // It stops at its next look at the flag; nobody waits for it.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        return std::nullopt;
    }
    // The thread has finished or is about to, so this wait is short; deleting it before wait
    // returns would destroy a running thread.
    thread->wait();
    delete thread;
    // A cancel that came after the reader had finished still discards its result.
    if (cancelled)
        return std::nullopt;
    if (reading->error)
        std::rethrow_exception(reading->error);
    return std::move(reading->result);
}

void QuestionBankCommands::ImportFromClipboard()
{
    RunCommand(u" Main.mnuImportClipboard_Click.", [&] {
        // Like every command it ends the offer of the last step; a finished
        // import offers its own.
        m_window.Body()->EndUndoOffer();
        const QString text = QGuiApplication::clipboard()->text();
        // Text that is only whitespace counts as empty and is answered with a note instead of an
        // import dialog.
        if (text.trimmed().isEmpty()) {
            UserDialogs::instance().message(QStringLiteral("Die Zwischenablage enthält keinen Text."), ImportTitle,
                                            UserDialogs::Icon::Information);
            return;
        }
        const QString source = QStringLiteral("Zwischenablage");
        QuestionImport::Result result;
        try {
            result = QuestionImport::Read(text);
        } catch (const LumoError &error) {
            // Bad input is the author's to mend, not a fault of the program.
            UserDialogs::instance().message(QStringLiteral("Die Fragen aus „%1“ können nicht gelesen werden.\r\n\r\n%2")
                                                .arg(source, error.description()),
                                            ImportTitle, UserDialogs::Icon::Warning);
            return;
        }
        offer(result, source);
    }, m_window.Context().Title());
}

void QuestionBankCommands::offer(const QuestionImport::Result &result, const QString &source)
{
    QuestionImportDialog dialog(result, source, &m_window);
    // A rejected dialog or an empty result appends nothing; with no questions the dialog's import
    // button is disabled anyway.
    if (dialog.exec() != QDialog::Accepted || result.questions.isEmpty())
        return;
    AddQuestions(result.questions);
}

// Returns the GUIDs of the appended questions in the order QuestionImport::Append gives them.
QStringList QuestionBankCommands::AddQuestions(const QList<Question> &questions)
{
    ExercisePane *body = m_window.Body();
    ProgramContext &context = m_window.Context();
    // One step of the window's structural history: the slim bar and Ctrl+Z in
    // the overview take the whole import back.
    QStringList guids;
    // E.g. three questions give "3 Fragen importiert."; a single one uses the singular text.
    const QString note = questions.size() == 1
        ? QStringLiteral("1 Frage importiert.")
        : QStringLiteral("%1 Fragen importiert.").arg(questions.size());
    // The lambda returns the first new GUID, or an empty string when Append gave none, as the row
    // the step refers to.
    body->RecordStep(note, [&] {
        guids = QuestionImport::Append(*context.model, questions);
        return guids.value(0);
    });
    body->FocusFirstField();
    return guids;
}

void QuestionBankCommands::ExportGift()
{
    RunCommand(u" Main.mnuExportGift_Click.", [&] {
        ProgramContext &context = m_window.Context();
        // The body's Save runs before the rows are read, so the export is taken from the model
        // after it.
        m_window.Body()->Save();
        const QList<Question> questions = QuestionRows::ReadAll(*context.model);
        if (questions.isEmpty()) {
            UserDialogs::instance().message(QStringLiteral("Das Dokument hat noch keine Fragen."), ExportTitle,
                                            UserDialogs::Icon::Information);
            return;
        }
        UserDialogs::FileRequest request;
        request.title = ExportTitle;
        request.initialDir = startFolder();
        request.types = {{QStringLiteral("*.gift"), QStringLiteral("GIFT-Datei")}};
        const QString document = m_window.DocumentPath();
        // An untitled document proposes "fragen.gift"; "/data/quiz.lumo" proposes "quiz.gift".
        request.proposedName = (document.isEmpty() ? QStringLiteral("fragen") : QFileInfo(document).completeBaseName())
            + QStringLiteral(".gift");
        QString path;
        // The save dialog comes back until the user gives a path that is new or agrees to
        // overwrite; an empty answer ends the command.
        for (;;) {
            path = UserDialogs::instance().saveFile(request);
            if (path.isEmpty())
                return;
            // Only a name without any suffix gets ".gift": "quiz" becomes "quiz.gift", while
            // "quiz.txt" stays as it is and is checked for overwriting under that name.
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".gift");
            if (!QFileInfo::exists(path) || WizardExport::AskOverwrite(QDir::toNativeSeparators(path)))
                break;
        }
        const GiftWriter::Written written = GiftWriter::Write(questions);
        QString why;
        // The text is written as UTF-8 through AtomicFile; on failure the reason it reports is
        // shown and no success message follows.
        if (!AtomicFile::Write(path, written.text.toUtf8(), &why)) {
            UserDialogs::instance().message(QStringLiteral("Die Datei\r\n%1\r\nkann nicht geschrieben werden: %2")
                                                .arg(QDir::toNativeSeparators(path), why),
                                            ExportTitle, UserDialogs::Icon::Critical);
            return;
        }
        QString text = QStringLiteral("%1 als GIFT gespeichert:\r\n%2")
                           .arg(QuestionImport::CountText(questions.size()), QDir::toNativeSeparators(path));
        // A non-empty note about the questions' pictures is appended below the count and path,
        // separated by a blank line.
        const QString pictures = GiftWriter::PicturesNote(written.pictures);
        if (!pictures.isEmpty())
            text += QStringLiteral("\r\n\r\n") + pictures;
        UserDialogs::instance().message(text, ExportTitle, UserDialogs::Icon::Information);
    }, m_window.Context().Title());
}

} // namespace lumo
