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
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace lumo {

namespace {

const QString ImportTitle = QStringLiteral("Fragen importieren");
const QString ExportTitle = QStringLiteral("Als GIFT exportieren");

} // namespace

QuestionBankCommands::QuestionBankCommands(fMain &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("QuestionBankCommands"));
}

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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            UserDialogs::instance().message(QStringLiteral("Die Datei\r\n%1\r\nkann nicht gelesen werden: %2")
                                                .arg(QDir::toNativeSeparators(path), file.errorString()),
                                            ImportTitle, UserDialogs::Icon::Warning);
            return;
        }
        importText(QuestionImport::DecodeBytes(file.readAll()), QFileInfo(path).fileName());
    }, m_window.Context().Title());
}

void QuestionBankCommands::ImportFromClipboard()
{
    RunCommand(u" Main.mnuImportClipboard_Click.", [&] {
        // Like every command it ends the offer of the last step; a finished
        // import offers its own.
        m_window.Body()->EndUndoOffer();
        const QString text = QGuiApplication::clipboard()->text();
        if (text.trimmed().isEmpty()) {
            UserDialogs::instance().message(QStringLiteral("Die Zwischenablage enthält keinen Text."), ImportTitle,
                                            UserDialogs::Icon::Information);
            return;
        }
        importText(text, QStringLiteral("Zwischenablage"));
    }, m_window.Context().Title());
}

void QuestionBankCommands::importText(const QString &text, const QString &source)
{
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
    QuestionImportDialog dialog(result, source, &m_window);
    if (dialog.exec() != QDialog::Accepted || result.questions.isEmpty())
        return;
    AddQuestions(result.questions);
}

QStringList QuestionBankCommands::AddQuestions(const QList<Question> &questions)
{
    ExercisePane *body = m_window.Body();
    ProgramContext &context = m_window.Context();
    // One step of the window's structural history: the slim bar and Ctrl+Z in
    // the overview take the whole import back.
    QStringList guids;
    const QString note = questions.size() == 1
        ? QStringLiteral("1 Frage importiert.")
        : QStringLiteral("%1 Fragen importiert.").arg(questions.size());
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
        request.types = {{QStringLiteral("*.gift"), QStringLiteral("GIFT Datei")}};
        const QString document = m_window.DocumentPath();
        request.proposedName = (document.isEmpty() ? QStringLiteral("fragen") : QFileInfo(document).completeBaseName())
            + QStringLiteral(".gift");
        QString path;
        for (;;) {
            path = UserDialogs::instance().saveFile(request);
            if (path.isEmpty())
                return;
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".gift");
            if (!QFileInfo::exists(path) || WizardExport::AskOverwrite(QDir::toNativeSeparators(path)))
                break;
        }
        const GiftWriter::Written written = GiftWriter::Write(questions);
        QString why;
        if (!AtomicFile::Write(path, written.text.toUtf8(), &why)) {
            UserDialogs::instance().message(QStringLiteral("Die Datei\r\n%1\r\nkann nicht geschrieben werden: %2")
                                                .arg(QDir::toNativeSeparators(path), why),
                                            ExportTitle, UserDialogs::Icon::Critical);
            return;
        }
        QString text = QStringLiteral("%1 als GIFT gespeichert:\r\n%2")
                           .arg(QuestionImport::CountText(questions.size()), QDir::toNativeSeparators(path));
        const QString pictures = GiftWriter::PicturesNote(written.pictures);
        if (!pictures.isEmpty())
            text += QStringLiteral("\r\n\r\n") + pictures;
        UserDialogs::instance().message(text, ExportTitle, UserDialogs::Icon::Information);
    }, m_window.Context().Title());
}

} // namespace lumo
