#include "preview/client/BrowserChannel.h"
#include "preview/client/BrowserMessage.h"
#include "HostileMessages.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace lumo;

// A browser program that lies: started by BrowserClient in its place, it
// answers the first message with row LUMO_FAKE_MESSAGE of the hostile
// table, then with a proper "Loaded" whose page title is "danach", and then
// waits for the program to end the connection.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--connect"));
    if (at < 0 || at + 1 >= arguments.size())
        return 2;
    const int socket = BrowserChannel::ConnectTo(arguments.at(at + 1));
    if (socket < 0)
        return 2;
    const auto table = HostileMessages(false);
    const int row = qEnvironmentVariableIntValue("LUMO_FAKE_MESSAGE");
    if (row < 0 || row >= table.size())
        return 2;
    char buffer[4096];
    if (::read(socket, buffer, sizeof(buffer)) <= 0)
        return 1;
    const QByteArray answer =
        table.at(row).bytes
        + Framed(BrowserMessage::Encode(QStringLiteral("Loaded"),
                                        {{QStringLiteral("ok"), true}, {QStringLiteral("pageTitle"), QStringLiteral("danach")}}));
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(socket, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return 0; // the program has had enough
        sent += n;
    }
    while (::read(socket, buffer, sizeof(buffer)) > 0) {
    }
    return 0;
}
