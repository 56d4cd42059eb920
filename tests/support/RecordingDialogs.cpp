/*
 * Answers boxes and file dialogs without showing anything. Messages are recorded and answered at
 * once, while file dialogs take their answers in order from the front of fileAnswers.
 */
#include "RecordingDialogs.h"

namespace lumo {

RecordingDialogs::RecordingDialogs()
{
    // Installed while the object exists; the destructor clears the instance again.
    UserDialogs::setInstance(this);
}

RecordingDialogs::~RecordingDialogs()
{
    UserDialogs::setInstance(nullptr);
}

UserDialogs::Answer RecordingDialogs::message(const QString &text, const QString &title, Icon icon, Buttons buttons,
                                              Answer defaultAnswer)
{
    messages.append({text, title, icon, buttons, defaultAnswer});
    // Boxes with only OK are answered Ok; all other boxes get questionAnswer, whatever their
    // defaultAnswer is.
    return buttons == Buttons::Ok ? Answer::Ok : questionAnswer;
}

void RecordingDialogs::chooseFile(const QString &path)
{
    fileAnswers.append(path);
}

void RecordingDialogs::cancelFileDialog()
{
    fileAnswers.append(QString());
}

QString RecordingDialogs::openFile(const FileRequest &request)
{
    return answerFileDialog(FileDialogKind::Open, request);
}

QString RecordingDialogs::saveFile(const FileRequest &request)
{
    return answerFileDialog(FileDialogKind::Save, request);
}

QString RecordingDialogs::answerFileDialog(FileDialogKind kind, const FileRequest &request)
{
    FileDialog seen;
    seen.kind = kind;
    seen.title = request.title;
    seen.initialDir = request.initialDir;
    for (const FileType &type : request.types)
        seen.filters.append(type.description + QLatin1String(" (") + type.pattern + QLatin1Char(')'));
    seen.filterIndex = request.filterIndex;
    seen.proposedName = request.proposedName;
    // With no answer queued the dialog counts as cancelled and returns an empty path.
    seen.answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    fileDialogs.append(seen);
    return seen.answer;
}

} // namespace lumo
