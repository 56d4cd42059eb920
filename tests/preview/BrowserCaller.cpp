#include "preview/client/BrowserClient.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

using namespace lumo;

// A program that shows the page of its argument in the browser program,
// prints the browser's process id once the page is up and then dies without
// any clean-up, as a program killed by the user does.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    BrowserClient client;
    client.Show(QString::fromLocal8Bit(argv[1]), QStringLiteral("Aufrufer"));
    const auto state = client.State();
    if (!state)
        return 1;
    std::printf("%lld\n", static_cast<long long>(state->processId));
    std::fflush(stdout);
    std::raise(SIGKILL);
    return 0;
}
