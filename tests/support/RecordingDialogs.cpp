#include "RecordingDialogs.h"

RecordingDialogs::RecordingDialogs()
{
    UserDialogs::setInstance(this);
}

RecordingDialogs::~RecordingDialogs()
{
    UserDialogs::setInstance(nullptr);
}

UserDialogs::Answer RecordingDialogs::message(const QString &text, const QString &title, Icon icon, Buttons buttons,
                                              Answer)
{
    messages.append({text, title, icon, buttons});
    return buttons == Buttons::Ok ? Answer::Ok : questionAnswer;
}
