/*
 * Wires four menu entries to question-bank import and export. An import reads a file on a worker
 * thread, or the clipboard on the GUI thread, and turns it into a QuestionImport::Result. offer
 * then shows that result in the import dialog, places any carried pictures and hands the questions
 * to AddQuestions, which appends them as one recorded step. An export saves the shown question and
 * reads every question row. It asks the author about questions the page export would warn about,
 * asks for a target path, writes GIFT text or Moodle XML through AtomicFile and reports the
 * result.
 */
#include "windows/commands/questionbank/QuestionBankCommands.h"

#include "document/QuestionRows.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "gui/ExercisePane.h"
#include "gui/Icons.h"
#include "platform/AtomicFile.h"
#include "platform/RunCommand.h"
#include "platform/UserDialogs.h"
#include "quiz/GiftWriter.h"
#include "quiz/MoodleXmlWriter.h"
#include "quiz/QuestionImport.h"
#include "quiz/QuestionNotes.h"
#include "windows/commands/questionbank/QuestionImportDialog.h"
#include "windows/commands/SaveFileRequest.h"
#include "windows/commands/file/cSpecialOrdner.h"
#include "document/Document.h"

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

// Window titles shared by the dialogs and messages of each command, so every box of one command
// carries the same title.
const QString ImportTitle = QStringLiteral("Fragen importieren");
const QString GiftTitle = QStringLiteral("Als GIFT exportieren");
const QString MoodleTitle = QStringLiteral("Als Moodle-XML exportieren");
// From this size on the progress bar shows at once; a smaller file shows it
// only when its reading takes longer than a moment.
constexpr qint64 LargeFile = 512 * 1024;

// Holds the user's input to the window back while the import reads, so that
// no command starts in between; painting, timers and the progress dialog
// (a window of its own) go on.
class InputHold : public QObject
{
public:
    // The filter is installed on the application object, so it sees events for every object before
    // their receivers do. It lives only as long as the scope that holds it, because the destructor
    // removes it again.
    explicit InputHold(QWidget &window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    // Swallows only the listed input events, and only when their target is a widget inside
    // m_window. The progress dialog is a top-level window of its own, so widget->window() differs
    // and its Abbrechen button still works. Close is in the list so the main window cannot be shut
    // while the thread is reading. Objects that are not widgets pass unfiltered.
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

// m_window binds to *context.window, so the context's window must be non-null and must outlive
// this object.
QuestionBankCommands::QuestionBankCommands(const CommandContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_window(*context.window)
{
    setObjectName(QStringLiteral("QuestionBankCommands"));
}

// Each action gets an object name, so it can be looked up by name later. The list comes back in
// the order the entries were added: both imports first, then GIFT, then Moodle XML.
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
    QAction *moodle = entry(save, QStringLiteral("mnuExportMoodleXml"), QStringLiteral("Als &Moodle-XML exportieren…"),
                            QStringLiteral("save"));
    moodle->setStatusTip(QStringLiteral("Alle Fragen mit ihren Bildern als Moodle-XML-Datei für eine Lernplattform"));
    connect(moodle, &QAction::triggered, this, &QuestionBankCommands::ExportMoodleXml);
    return {fromFile, fromClipboard, gift, moodle};
}

// The saved document's folder with a trailing slash, or the Lumo documents folder when the
// document is untitled.
QString QuestionBankCommands::startFolder() const
{
    const QString document = m_context.DocumentPath();
    return document.isEmpty() ? cSpecialOrdner::LumoDocuments() : QFileInfo(document).absolutePath() + u'/';
}

void QuestionBankCommands::ImportFromFile()
{
    RunCommand(u" Main.mnuImportQuestions_Click.", [&] {
        // Like every command it ends the offer of the last step; a finished
        // import offers its own.
        m_context.pane->EndUndoOffer();
        UserDialogs::FileRequest request;
        request.title = ImportTitle;
        request.initialDir = startFolder();
        request.types = {{QStringLiteral("*.gift; *.txt; *.csv; *.tsv; *.xml"),
                          QStringLiteral("Fragen (GIFT, Aiken, Tabelle, Moodle-XML)")},
                         {QStringLiteral("*.*"), QStringLiteral("Alle Dateien")}};
        // An empty path means the file dialog was cancelled, and nothing else happens.
        const QString path = UserDialogs::instance().openFile(request);
        if (path.isEmpty())
            return;
        const QString name = QFileInfo(path).fileName();
        // Stays empty when the reading was cancelled, and then no dialog is offered.
        std::optional<QuestionImport::Result> result;
        try {
            // Only LumoError is caught here; any other exception rethrown by readFile passes on to
            // RunCommand.
            result = readFile(path);
        } catch (const LumoError &error) {
            // A file that cannot be read is the author's to mend, not a
            // fault of the program.
            UserDialogs::instance().message(QStringLiteral("Die Fragen aus „%1“ können nicht gelesen werden.\r\n\r\n%2")
                                                .arg(name, error.description()),
                                            ImportTitle, UserDialogs::Icon::Warning);
            return;
        }
        // The file's folder is passed along so that pictures for an untitled document land beside
        // the imported file.
        if (result)
            offer(std::move(*result), name, QFileInfo(path).absolutePath());
    }, m_context.Title());
}

// Starts the reader thread and spins a local event loop until the thread finishes or the author
// cancels. A 50 ms timer copies the thread's percent into the dialog meanwhile. The thread's
// exception is carried back through an exception_ptr and rethrown here on the GUI thread.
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
    // The shared_ptr and the path are captured by value, so the lambda never touches this stack
    // frame once readFile has returned.
    QThread *thread = QThread::create([reading, path] {
        try {
            reading->result = QuestionImport::ReadFile(path, std::nullopt, &reading->progress);
        } catch (...) {
            reading->error = std::current_exception();
        }
    });
    thread->setObjectName(QStringLiteral("QuestionImportReader"));

    // A stack object parented to the window and made window-modal below, so it blocks the main
    // window but not the rest of the program.
    QProgressDialog progress(QStringLiteral("Die Fragen aus „%1“ werden gelesen…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Abbrechen"), 0, 100, &m_window);
    progress.setObjectName(QStringLiteral("QuestionImportProgress"));
    progress.setWindowTitle(ImportTitle);
    progress.setAccessibleName(QStringLiteral("Fortschritt des Imports"));
    progress.setWindowModality(Qt::WindowModal);
    // With autoClose and autoReset off, reaching 100 neither hides nor resets the dialog; it stays
    // until progress.hide() below.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const bool large = QFileInfo(path).size() >= LargeFile;
    progress.setMinimumDuration(large ? 0 : 400);
    // Setting the first value starts the minimum-duration clock that decides when the dialog
    // appears.
    progress.setValue(0);
    if (large)
        progress.show();

    QEventLoop loop;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(reading->progress.percent); });
    // finished is emitted from the worker thread, so it reaches the loop queued on the GUI thread
    // and quits it there.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    // Sets both the local flag, which this function checks after the loop, and the flag in the
    // shared progress, which the reader checks.
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        reading->progress.cancelled = true;
        loop.quit();
    });
    {
        InputHold hold(m_window);
        thread->start();
        poll.start();
        // Skips the loop when the reading was already done before it could start.
        if (!thread->isFinished())
            loop.exec();
        // The block ends here, so the input filter is removed before the dialog hides and before
        // any message box is shown.
        poll.stop();
    }
    progress.hide();
    // A reader still running after a cancel deletes itself when it finishes. Its Reading survives
    // through the lambda's own reference.
    if (cancelled && !thread->isFinished()) {
        // It stops at its next look at the flag; nobody waits for it.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        return std::nullopt;
    }
    // Here the thread has finished, or was never cancelled and the loop quit on finished; wait
    // makes sure it is done before delete.
    thread->wait();
    delete thread;
    // Cancelled, but it finished in the meantime: the result is thrown away all the same.
    if (cancelled)
        return std::nullopt;
    // Rethrown here so that a LumoError from the reader reaches the catch in ImportFromFile.
    if (reading->error)
        std::rethrow_exception(reading->error);
    return std::move(reading->result);
}

// The clipboard text is read synchronously on the GUI thread, with no progress dialog and no input
// hold.
void QuestionBankCommands::ImportFromClipboard()
{
    RunCommand(u" Main.mnuImportClipboard_Click.", [&] {
        // Like every command it ends the offer of the last step; a finished
        // import offers its own.
        m_context.pane->EndUndoOffer();
        const QString text = QGuiApplication::clipboard()->text();
        // Text made only of whitespace counts as empty.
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
        // An untitled document receives clipboard pictures in the Lumo documents folder, because
        // the text has no folder of its own.
        offer(std::move(result), source, cSpecialOrdner::LumoDocuments());
    }, m_context.Title());
}

void QuestionBankCommands::offer(QuestionImport::Result result, const QString &source, const QString &sourceFolder)
{
    {
        // The dialog lives in its own scope, so it is closed and destroyed before the document
        // changes. The method returns on a cancel or when nothing is left to append.
        QuestionImportDialog dialog(result, source, &m_window);
        if (dialog.exec() != QDialog::Accepted || result.questions.isEmpty())
            return;
    }
    // Pictures that could not be placed; the questions are still added, and the message lists each
    // failure on its own line.
    QList<QuestionImport::Skipped> failed;
    if (!result.carried.isEmpty()) {
        // Beside the document, which then names them by their file names
        // alone; an untitled document keeps where they were written.
        const QString document = m_context.DocumentPath();
        const bool besideDocument = !document.isEmpty();
        const QString folder = besideDocument ? QFileInfo(document).absolutePath() : sourceFolder;
        failed = QuestionImport::PlacePictures(result, folder, besideDocument);
    }
    AddQuestions(result.questions);
    if (!failed.isEmpty()) {
        QStringList lines;
        for (const auto &entry : std::as_const(failed))
            lines.append(QuestionImport::SkippedText(entry));
        UserDialogs::instance().message(QStringLiteral("Die Fragen sind importiert, diese Bilder aber nicht:\r\n")
                                            + lines.join(QStringLiteral("\r\n")),
                                        ImportTitle, UserDialogs::Icon::Warning);
    }
}

// The note names the count, so 1 gives "1 Frage importiert." and 3 gives "3 Fragen importiert.".
// guids is filled inside the step's lambda, and its first entry is handed back, or an empty string
// when the list is empty. The list returned is whatever that lambda filled in.
QStringList QuestionBankCommands::AddQuestions(const QList<Question> &questions)
{
    ExercisePane *body = m_context.pane;
    // One step of the window's structural history: the slim bar and Ctrl+Z in
    // the overview take the whole import back.
    QStringList guids;
    const QString note = questions.size() == 1
        ? QStringLiteral("1 Frage importiert.")
        : QStringLiteral("%1 Fragen importiert.").arg(questions.size());
    body->RecordStep(note, [&] {
        guids = QuestionImport::Append(m_context.document.Store(), questions);
        return guids.value(0);
    });
    body->FocusFirstField();
    return guids;
}

void QuestionBankCommands::ExportGift()
{
    RunCommand(u" Main.mnuExportGift_Click.", [&] { exportBank(BankFormat::Gift); }, m_context.Title());
}

void QuestionBankCommands::ExportMoodleXml()
{
    RunCommand(u" Main.mnuExportMoodleXml_Click.", [&] { exportBank(BankFormat::MoodleXml); },
               m_context.Title());
}

// Save comes first, so edits to the shown question reach the store before every row is read back.
void QuestionBankCommands::exportBank(BankFormat format)
{
    const bool gift = format == BankFormat::Gift;
    const QString title = gift ? GiftTitle : MoodleTitle;
    const QString extension = gift ? QStringLiteral(".gift") : QStringLiteral(".xml");
    cModel &store = m_context.document.Store();
    m_context.pane->Save();
    const QList<Question> questions = QuestionRows::ReadAll(store);
    if (questions.isEmpty()) {
        UserDialogs::instance().message(QStringLiteral("Das Dokument hat noch keine Fragen."), title,
                                        UserDialogs::Icon::Information);
        return;
    }
    // The questions the page export warns about come out of these files
    // the same way; the author decides before anything is written.
    const QStringList notes = KindTraits::For(DocumentKind::Quiz).Builder().Notes(store);
    if (!notes.isEmpty()) {
        // The default answer is No, so confirming the box without choosing keeps the file
        // unwritten.
        const UserDialogs::Answer answer = UserDialogs::instance().message(
            QuestionNotes::ExportHeading(gift ? QStringLiteral("in der GIFT-Datei")
                                              : QStringLiteral("in der Moodle-XML-Datei"))
                + QStringLiteral("\r\n") + notes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nTrotzdem exportieren?"),
            title, UserDialogs::Icon::Warning, UserDialogs::Buttons::YesNo, UserDialogs::Answer::No);
        if (answer != UserDialogs::Answer::Yes)
            return;
    }
    const QString document = m_context.DocumentPath();
    const QString path =
        SaveFileRequest(title, startFolder(), gift ? QStringLiteral("*.gift") : QStringLiteral("*.xml"),
                        gift ? QStringLiteral("GIFT-Datei") : QStringLiteral("Moodle-XML-Datei"))
            .Propose(SaveFileRequest::BesideDocument(document, extension, QStringLiteral("fragen") + extension))
            .Ask([&extension](const QString &chosen) {
                // A name without a suffix gets the format's extension: "fragen" becomes
                // "fragen.gift", while "fragen.txt" is kept as chosen.
                return QFileInfo(chosen).suffix().isEmpty() ? chosen + extension : chosen;
            });
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString pictures;
    if (gift) {
        const GiftWriter::Written written = GiftWriter::Write(questions);
        // GIFT text is written as UTF-8 bytes.
        bytes = written.text.toUtf8();
        pictures = GiftWriter::PicturesNote(written.pictures);
    } else {
        const MoodleXmlWriter::Written written =
            MoodleXmlWriter::Write(questions, document.isEmpty() ? QString() : QFileInfo(document).absolutePath());
        bytes = written.xml;
        if (!written.pictureProblems.isEmpty())
            pictures = QStringLiteral("Diese Bilder fehlen in der Datei:\r\n  ")
                + written.pictureProblems.join(QStringLiteral("\r\n  "));
    }
    QString why;
    // AtomicFile fills why on failure; the error box names the path in native separators.
    if (!AtomicFile::Write(path, bytes, &why)) {
        UserDialogs::instance().message(QStringLiteral("Die Datei\r\n%1\r\nkann nicht geschrieben werden: %2")
                                            .arg(QDir::toNativeSeparators(path), why),
                                        title, UserDialogs::Icon::Critical);
        return;
    }
    QString text = QStringLiteral("%1 als %2 gespeichert:\r\n%3")
                       .arg(QuestionImport::CountText(questions.size()),
                            gift ? QStringLiteral("GIFT") : QStringLiteral("Moodle-XML"),
                            QDir::toNativeSeparators(path));
    if (!pictures.isEmpty())
        text += QStringLiteral("\r\n\r\n") + pictures;
    // Only Moodle XML with missing pictures shows a warning; a GIFT picture note keeps the
    // information icon.
    UserDialogs::instance().message(text, title,
                                    !gift && !pictures.isEmpty() ? UserDialogs::Icon::Warning
                                                                 : UserDialogs::Icon::Information);
}

} // namespace lumo
