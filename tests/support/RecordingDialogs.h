#pragma once

#include "UserDialogs.h"

#include <QList>

// Answers message boxes for tests and records what they showed. Installed
// for its lifetime; file dialogs are always cancelled.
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

    RecordingDialogs();
    ~RecordingDialogs() override;

    // The answer to every question (Yes/No, OK/Cancel boxes).
    Answer questionAnswer = Answer::Yes;
    QList<Message> messages;

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons, Answer) override;
    QString openFile(const FileRequest &) override { return {}; }
    QString saveFile(const FileRequest &) override { return {}; }
};
