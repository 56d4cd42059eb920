#pragma once

#include <QString>
#include <QStringList>

namespace lumo {

class LumoError;

// Every message box and file dialog of the programs goes through this
// interface, so that tests can answer them without a person. The widget
// implementation is installed by the programs at start; without one (tests,
// command line) questions get their default answer and notices go to
// standard error.
class UserDialogs
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileType
    {
        QString pattern;     // "*.lumocalc" or "*.JPG; *.GIF"
        QString description; // "LumoCalc Datei"
    };
    struct FileRequest
    {
        QString title;
        QString initialDir;
        QList<FileType> types;
        int filterIndex = 1; // 1-based; below 1 counts as 1
        QString proposedName; // save dialog only
    };

    virtual ~UserDialogs() = default;

    virtual Answer message(const QString &text, const QString &title, Icon icon,
                           Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok) = 0;
    // Empty when cancelled.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;

    static UserDialogs &instance();
    // Installs an implementation (not owned); null restores the default.
    static void setInstance(UserDialogs *dialogs);
};

// The standard error box of a user command: title "Fehler...", critical icon,
// OK button. Its text is also written to standard error.
void ShowErrorBox(const LumoError &error, const QString &handlerTag);

} // namespace lumo
