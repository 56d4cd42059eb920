#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumo {

// Messages a broken or hostile other end may write on the browser socket,
// each as it goes over the wire (length in front), and what the reading end
// must do with it.
struct HostileMessage
{
    const char *name;
    QByteArray bytes;
    // The reader ends the connection (the message cannot be skipped);
    // otherwise it passes the message over and goes on.
    bool ends;
};

// The table; browserSide: messages for the browser program to read ("Show"
// and alike), else for the program to read ("Loaded", "State").
QList<HostileMessage> HostileMessages(bool browserSide);

// A well-formed message with the length in front.
QByteArray Framed(const QByteArray &message);

} // namespace lumo
