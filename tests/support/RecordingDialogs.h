#pragma once

#include "platform/UserDialogs.h"

#include <QList>
#include <QStringList>

namespace lumo {

// Answers message boxes and file dialogs for tests and records what they
// showed. Installed for its lifetime. File dialogs take their answers from a
// queue, in the order they open; a dialog with no answer left is cancelled.
class RecordingDialogs final : public UserDialogs
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer = Answer::Ok; // the button a plain Enter would press
    };

    enum class FileDialogKind { Open, Save };

    // What a file dialog was asked to show.
    struct FileDialog
    {
        FileDialogKind kind = FileDialogKind::Open;
        QString title;
        QString initialDir;
        // One entry per file type, as the type list shows it:
        // "LumoCalc Datei (*.lumocalc)".
        QStringList filters;
        int filterIndex = 1;
        QString proposedName;
        // What the dialog answered: a path, or empty when cancelled.
        QString answer;
    };

    RecordingDialogs();
    ~RecordingDialogs() override;

    // The answer to every question (Yes/No, OK/Cancel boxes).
    Answer questionAnswer = Answer::Yes;
    QList<Message> messages;

    // Answers still waiting for a file dialog; an empty path cancels.
    QStringList fileAnswers;
    QList<FileDialog> fileDialogs;

    // The next file dialog chooses this path.
    void chooseFile(const QString &path);
    // The next file dialog is cancelled.
    void cancelFileDialog();

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons, Answer) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;

private:
    QString answerFileDialog(FileDialogKind kind, const FileRequest &request);
};

} // namespace lumo
