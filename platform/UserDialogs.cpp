/*
 * Holds the process-wide dialog provider, a headless one unless setInstance installs another, and
 * shows error boxes through it.
 */
#include "platform/UserDialogs.h"

#include "platform/LumoError.h"

#include <cstdio>

namespace lumo {

namespace {

// Without a person: notices to standard error, questions answered by their
// default, file dialogs cancelled.
class HeadlessDialogs final : public UserDialogs
{
public:
    Answer message(const QString &text, const QString &title, Icon, Buttons buttons, Answer defaultAnswer) override
    {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(text));
        // With only an OK button the answer is Ok, whatever default was passed.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return defaultAnswer;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
};

HeadlessDialogs headless;
UserDialogs *current = &headless;

}

UserDialogs &UserDialogs::instance()
{
    return *current;
}

void UserDialogs::setInstance(UserDialogs *dialogs)
{
    // Null restores the headless provider, so instance() never returns a null reference.
    current = dialogs ? dialogs : &headless;
}

void ShowErrorBox(const LumoError &error, const QString &handlerTag)
{
    const QString text = standardErrorText(error, handlerTag);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // The text has already gone to standard error; the headless provider would only print it
    // again, so only another provider is asked.
    if (current != &headless)
        current->message(text, QStringLiteral("Fehler..."), UserDialogs::Icon::Critical);
}

} // namespace lumo
