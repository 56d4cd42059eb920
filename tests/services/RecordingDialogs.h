#pragma once

#include "UserDialogs.h"

#include <QList>

// Answers message boxes for tests and records what they showed. Installed
// for its lifetime.
class RecordingDialogs final : public UserDialogs
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    RecordingDialogs() { UserDialogs::setInstance(this); }
    ~RecordingDialogs() override { UserDialogs::setInstance(nullptr); }

    // The answer to every question (Yes/No, OK/Cancel boxes).
    Answer questionAnswer = Answer::Yes;
    QList<Message> messages;

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons, Answer) override
    {
        messages.append({text, title, icon, buttons});
        return buttons == Buttons::Ok ? Answer::Ok : questionAnswer;
    }
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
};
